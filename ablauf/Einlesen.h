#pragma once
// "Einlesen": reads the recorder out, stores the recording of its patient and opens the evaluation on
// it. Widget-free: questions and the wait window go through Oberflaeche, the windows through TFenster.
//
// The steps, in order: the recorder is found (Befehl.h); it holds data; its patient block and identity
// are read; the patient comes from the recorder, or from the patient search when the recorder holds
// none, and is added to the database when new (its file prefix checked against the other patients');
// a recorder read out before is read again only when the user says so; the downloads; the recording
// stored; the evaluation opened on it.
//
// Storing (Herunterladen_Und_Speichern): the download of the recorder found, the recording's header
// (title, version line, configuration line with the device texts that Rekorder::Kennung_Lesen read
// before) and the new recording's files.
//
// The recording takes the next number after the patient's highest one ("Patient_<ID>_<n>.VEX", the .SPO
// beside it when samples came), created exclusively by the store, so an existing recording is never
// overwritten. Either both files are stored whole or neither is left behind: a failure of either write
// removes what this read-out created and passes the store's error (which names the file) on.
//
// Once the downloads are complete the recording is stored: a query after them that fails (the battery
// type, the serial configuration, the USB identity texts, the USB configuration refresh) costs only what
// it would have added, and the result names what is missing. The same holds for a USB SpO2 download that
// fails after a complete blood-pressure download: the measurements are stored without any sample.
// The read-out is remembered as not stored (Rekorder::Auslesungen) from the start of the download until
// everything the recorder held is stored.
#include "ablauf/Fenster.h"

#include <QString>
#include <QStringList>

namespace Rekorder {
class TRekorder_Operationen;
}

namespace Ablauf {

// The whole command, from the search to the evaluation. Failures of the link, the recorder and the
// store are thrown for the caller's error guard; the status panels 0-2 are cleared on every path.
void Einlesen(Rekorder::TRekorder_Operationen& o, const TFenster& f);

struct Ergebnis {
    // The new .VEX, which stays open as the current recording (the caller closes it); empty when the
    // recorder delivered no measurements and no samples.
    QString vex;
    // What the stored recording lacks, one language text each, for the message after storing.
    QStringList fehlt;
};

// Downloads and stores. basis: "Patient_" + the cleaned ID; kennung: the recorder's identity
// (Rekorder::Kennung_Lesen), empty to remember nothing.
Ergebnis Herunterladen_Und_Speichern(Rekorder::TRekorder_Operationen& o, const QString& basis,
                                     const QString& kennung);

// Konfig_Zeile of the current recording: day phase hours of the settings, device type and number,
// options of entry 1, day phase minutes.
void Konfigurationszeile_Erstellen();

} // namespace Ablauf
