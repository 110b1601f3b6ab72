#pragma once
// What the evaluation window shows, as the one value the reports and the outputs (ablauf/Ausgaben.h)
// take: read from the window and the current slots in one call.
#include "reports/core/Anzeige.h"

class TForm_Auswertung;

namespace Berichte_Fenster {

// What the window shows, for the reports' field bindings; whether the single-values table lists failed
// measurements is the caller's, from the parts it renders.
Berichte::TAnzeige Anzeige(const TForm_Auswertung& f);

} // namespace Berichte_Fenster
