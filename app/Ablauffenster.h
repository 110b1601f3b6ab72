#pragma once
// What the flows ask of the windows (Ablauf::TFenster), tied to the program's windows: the main window's
// status panels, selection, held configuration, command buttons and commands, the patient search, the
// recordings list, the recorder configuration window and the evaluation window. Once all windows exist.
#include "ablauf/Fenster.h"

#include <functional>

class THauptfenster;

namespace Start {

Ablauf::TFenster Ablauffenster(THauptfenster& haupt);

// "Starten" as the practice software's request runs it (TFenster::Befehl_Starten): the recorder command
// Rekorder_Befehle::Starten; a test may put its own in.
extern std::function<void()> GDT_Starten;

} // namespace Start
