#include "evaluation/core/Globale.h"

#include "platform/core/Globaler_Zustand.h"

namespace Auswertung {

Statistik_Satz Statistik_Gesamt;
Statistik_Satz Statistik_Tag;
Statistik_Satz Statistik_Nacht;
uint8_t Entsaettigung_Schwelle = 0;

void Globale_Zuruecksetzen() {
    Statistik_Gesamt = {};
    Statistik_Tag = {};
    Statistik_Nacht = {};
    Entsaettigung_Schwelle = 0;
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Auswertung"), &Globale_Zuruecksetzen);
} // namespace

void Veroeffentlichen(const Ergebnis& e) {
    Statistik_Gesamt = e.Statistik_Gesamt;
    Statistik_Tag = e.Statistik_Tag;
    Statistik_Nacht = e.Statistik_Nacht;

    Entsaettigung_Schwelle = e.Entsaettigung.Schwelle;
}

} // namespace Auswertung
