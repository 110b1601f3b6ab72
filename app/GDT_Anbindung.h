#pragma once
// The exchange with the practice software in the main window (gdt/): the request looked for
// whenever the program becomes the active application (TForm_Main.Anwendung_Aktiviert), and the command
// "GDT-Export", which answers with the evaluation shown. Connected once all windows exist.
#include <functional>

class THauptfenster;
class TForm_Auswertung;

namespace Start {

void GDT_Anbinden(THauptfenster& haupt, TForm_Auswertung& auswertung);

// "Starten" for the patient a 6302 request imported: the recorder command (Rekorder_Befehle::Starten)
// from GDT_Anbinden on; a test may put its own in.
extern std::function<void()> GDT_Starten;

} // namespace Start
