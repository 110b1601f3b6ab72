#pragma once
// What the evaluation window shows, as the one value the reports and the outputs (ablauf/Ausgaben.h)
// take: read from the window and the open recording it holds, in one call.
#include "reports/core/Anzeige.h"

class TForm_Auswertung;

namespace Berichte_Fenster {

// What the window shows, for the reports' field bindings: the open recording (pointed to, so the window
// must stay on it while the report runs), the result, the tables, the findings text as typed and the
// caption of the recording's start; whether the single-values table lists failed measurements is the
// caller's, from the parts it renders.
Berichte::TAnzeige Anzeige(const TForm_Auswertung& f);

} // namespace Berichte_Fenster
