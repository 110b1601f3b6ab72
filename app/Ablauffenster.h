#pragma once
// What the flows ask of the windows (Ablauf::TFenster), tied to the program's windows: the main window's
// status panels, selection and held configuration, the patient search, the recordings list, the recorder
// configuration window and the evaluation window. Once all windows exist.
#include "ablauf/Fenster.h"

class THauptfenster;

namespace Start {

Ablauf::TFenster Ablauffenster(THauptfenster& haupt);

} // namespace Start
