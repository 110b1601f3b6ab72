#pragma once
// The evaluation's figures under the names the rest of the program reads them by: the statistics records
// of the current recording and the desaturation threshold in force. They are written only by Veroeffentlichen, from
// the result of the evaluation shown, on the main thread.
#include "evaluation/core/Auswertung.h"

#include <cstdint>

namespace Auswertung {

extern Statistik_Satz Statistik_Gesamt;
extern Statistik_Satz Statistik_Tag;
extern Statistik_Satz Statistik_Nacht;
extern uint8_t Entsaettigung_Schwelle;

// Writes a result into the names above. Everything the previous result left is replaced.
void Veroeffentlichen(const Ergebnis& e);

// Puts every name above back to its start value (between tests).
void Globale_Zuruecksetzen();

} // namespace Auswertung
