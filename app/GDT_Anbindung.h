#pragma once
// The practice software's request looked for whenever the program becomes the active application
// (TForm_Main.Anwendung_Aktiviert): the hook that runs the request's flow (ablauf/GDT_Anfrage.h) on the
// program's windows (Ablauffenster) and looks again when the flow asks for it. Connected once all
// windows exist.
class THauptfenster;

namespace Start {

void GDT_Anbinden(THauptfenster& haupt);

} // namespace Start
