#pragma once
// The part of "Einlesen" that needs no window: the download of the recorder found, the recording's
// header (title, version line, device texts, configuration line) and the new recording's files.
//
// The recording takes the next number after the patient's highest one ("Patient_<ID>_<n>.VEX", the .SPO
// beside it when samples came), created exclusively by the store, so an existing recording is never
// overwritten. Either both files are stored whole or neither is left behind: a failure of either write
// removes what this read-out created and passes the store's error (which names the file) on.
#include <QString>

namespace Rekorder {
class TRekorder_Operationen;
}

namespace Aufnahme_Einlesen {

// Downloads and stores; returns the path of the new .VEX, which stays open as the current recording
// (the caller closes it), or an empty path when the recorder delivered no measurements and no samples.
// basis: "Patient_" + the cleaned ID.
QString Herunterladen_Und_Speichern(Rekorder::TRekorder_Operationen& o, const QString& basis);

// Konfig_Zeile of the current recording: day phase hours of the settings, device type and number,
// options of entry 1, day phase minutes.
void Konfigurationszeile_Erstellen();

} // namespace Aufnahme_Einlesen
