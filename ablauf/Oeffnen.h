#pragma once
// Opening a recording for evaluation: from the recording chosen (the recordings list, a recording the
// practice software asked for) to the evaluation window and back. Widget-free: messages and the wait
// window go through Oberflaeche, the evaluation window through the one call of TOeffnen_Fenster.
//
// The steps, in order: the recording is opened in the store's current slot (read/write, or read-only
// when another workstation writes it) and read with its findings into one value, the open recording
// (Datenbank::Offene_Aufnahme); its .SPO is loaded into it (an unreadable one is told, and the recording
// is shown without samples); a read-only recording is told; its configuration is published as the one
// the main window holds (Veroeffentlichen); the evaluation window runs on the value, which it keeps for
// its run; the recording is closed on every path.
#include "basis/core/Records.h"
#include "store/core/Aufnahmen.h"

#include <QString>
#include <functional>

namespace Ablauf {

// One recording opened and read: the open recording, and what could not be read of it.
// The file stays open in the store's current slot until the caller closes it.
struct TGeoeffnet {
    Datenbank::Offene_Aufnahme Aufnahme; // with its findings; the PDF name only when writable
    QString SpO2_Fehler;                 // the message of a .SPO that could not be read; else empty
};

// Opens and reads the recording at the path, its samples with it. A .VEX that cannot be opened or read
// throws (EDatei_Fehler, EDatei_Beschaedigt), nothing opened; a .SPO that cannot be read does not.
TGeoeffnet Aufnahme_Oeffnen(const QString& pfad);

// What opening asks of the windows: the evaluation window on the recording opened, which it takes for
// its run, its modal result; and the main window's hold of the configuration for programming a recorder
// (TForm_Main::Konfiguration_Halten).
struct TOeffnen_Fenster {
    std::function<int(Datenbank::Offene_Aufnahme)> Auswertung_Zeigen;
    std::function<void(const Definition::BD_Konfiguration&)> Konfiguration_Halten;
};

// What outlasts the opening of a recording, published once: its configuration as the one held for
// programming a recorder, which the configuration window builds on. Nothing else of it is published:
// the recording and its patient copy are in the value.
void Veroeffentlichen(const Datenbank::Offene_Aufnahme& a, const TOeffnen_Fenster& f);

// The whole opening, from the path to the evaluation's end, with the wait window while reading; the
// recording closed and the wait window gone on every path. Returns the evaluation window's result;
// failures of the store pass to the caller's error guard.
int Aufnahme_Auswerten(const QString& pfad, const TOeffnen_Fenster& f);

} // namespace Ablauf
