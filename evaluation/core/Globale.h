#pragma once
// The evaluation's figures under the names the rest of the program reads them by: the statistics records
// of the current recording and the desaturation state. They are written only by Veroeffentlichen, from
// the result of the evaluation shown, on the main thread.
#include "evaluation/core/Auswertung.h"
#include "evaluation/core/Vergleich.h"

#include <cstdint>
#include <vector>

namespace Auswertung {

extern Statistik_Satz Statistik_Gesamt;
extern Statistik_Satz Statistik_Tag;
extern Statistik_Satz Statistik_Nacht;
// the recording chosen for the comparison, as last chosen (empty before the first choice)
extern Statistik_Satz Vergleich_Statistik_Gesamt;
extern Statistik_Satz Vergleich_Statistik_Tag;
extern Statistik_Satz Vergleich_Statistik_Nacht;

extern uint8_t Entsaettigung_Schwelle;
extern int32_t Entsaettigung_Min_Laenge;
extern int32_t Entsaettigung_Anzahl;
extern int32_t Entsaettigung_Max_Dauer; // seconds
extern std::vector<Entsaettigung_Ereignis> Entsaettigung_Ereignisse;
extern int32_t Entsaettigung_Ereignisse_Anzahl;

// Writes a result into the names above and the hour bounds of the hourly table into
// Definition::Stunde_Beginn / Stunde_Ende (entry 0, the title row, stays 0; one entry per blood-pressure
// row after it). Everything the previous result left is replaced.
void Veroeffentlichen(const Ergebnis& e);

// Writes a comparison's statistics into the Vergleich_Statistik_* names.
void Vergleich_Veroeffentlichen(const Vergleich_Ergebnis& v);

// Puts every name above back to its start value (between tests).
void Globale_Zuruecksetzen();

} // namespace Auswertung
