#pragma once
// Opening a recording for evaluation: from the recording chosen (the recordings list, a recording the
// practice software asked for) to the evaluation window and back. Widget-free: messages and the wait
// window go through Oberflaeche, the evaluation window through the one call of TOeffnen_Fenster.
//
// The steps, in order: the recording is opened as the current recording (read/write, or read-only when
// another workstation writes it) and read with its findings; its .SPO is loaded (an unreadable one is
// told, and the recording is shown without samples); a read-only recording is told; what was read is
// published once; the evaluation window runs; the recording is closed on every path.
#include "basis/core/Records.h"
#include "store/core/Aufnahmen.h"

#include <QString>
#include <functional>

namespace Ablauf {

// One recording opened and read: the recording, its samples, whether it may be written and its files.
// The recording stays open as the current recording until the caller closes it.
struct TGeoeffnet {
    Datenbank::Gelesene_Aufnahme Aufnahme; // with its findings text
    Definition::TOxi_Aufnahme Proben;      // the .SPO's samples; none without a readable .SPO
    QString SpO2_Fehler;                   // the message of a .SPO that could not be read; else empty
    bool Schreibbar = false;               // false: another workstation writes it
    QString Vex;                           // the recording's path
    QString Spo;                           // the .SPO's path when there is one; else empty
    QString Pdf;                           // the name of its PDF report, opened read/write; else empty
};

// Opens and reads the recording at the path, its samples with it. A .VEX that cannot be opened or read
// throws (EDatei_Fehler, EDatei_Beschaedigt), nothing opened; a .SPO that cannot be read does not.
TGeoeffnet Aufnahme_Oeffnen(const QString& pfad);

// The one place an opened recording goes into the program-wide values: the current recording, patient,
// configuration and findings text, the samples (Mit_BD and Laufzeit as held, which no file stores) and
// the .SPO's path; the PDF name only when it was opened read/write.
void Veroeffentlichen(TGeoeffnet g);

// What opening asks of the windows: the evaluation window on the recording just published, writable or
// not; its modal result.
struct TOeffnen_Fenster {
    std::function<int(bool schreibbar)> Auswertung_Zeigen;
};

// The whole opening, from the path to the evaluation's end, with the wait window while reading; the
// recording closed and the wait window gone on every path. Returns the evaluation window's result;
// failures of the store pass to the caller's error guard.
int Aufnahme_Auswerten(const QString& pfad, const TOeffnen_Fenster& f);

} // namespace Ablauf
