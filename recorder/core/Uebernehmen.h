#pragma once
// Publishing what the recorder operations returned (Verbindung.h) into the recorder's result values
// (Rekorder_Daten.h, HID_Daten.h) and the shared records, which the windows and the rest of the program
// read. The callers of the operations call these, a command's flow once as it ends; the operations
// never do. Main thread.
#include "recorder/core/Verbindung.h"

#include <optional>

namespace Rekorder {

namespace Uebernehmen {
// Firmware_Version; while a recorder is read out (Programmzustand Einlesen) also the configuration and
// SpO2 settings that came with the answer: the values set in the configuration window survive the
// query of the start sequence.
void Firmware(const TFirmware& f);
// Likewise, the answer taken while a recorder was read out (einlesen) or not: a command that publishes
// an answer as it ends publishes it as it was when it came.
void Firmware(const TFirmware& f, bool einlesen);
// Geraetetyp_Text, and Geraetenummer_Text when the answer brought it.
void Geraetetexte(const std::optional<TGeraetetexte>& t);
// Rekorder_Stammdaten when a block arrived.
void Stammdaten(const std::optional<Rekorder_Stammdaten_Satz>& s);
} // namespace Uebernehmen

} // namespace Rekorder
