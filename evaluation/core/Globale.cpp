#include "evaluation/core/Globale.h"

#include "platform/core/Globaler_Zustand.h"
#include "basis/core/Definition.h"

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

    Definition::Stunde_Beginn.clear();
    Definition::Stunde_Ende.clear();
    const bool mit_bd = e.Aufnahme_Art == Art::Nur_BD || e.Aufnahme_Art == Art::BD_Mit_SpO2;
    if (!mit_bd || e.Stunden_Zeilen.empty())
        return;
    Definition::Stunde_Beginn.reserve(e.Stunden_Zeilen.size() + 1);
    Definition::Stunde_Ende.reserve(e.Stunden_Zeilen.size() + 1);
    Definition::Stunde_Beginn.push_back(0);
    Definition::Stunde_Ende.push_back(0);
    for (const Stunden_Zeile& z : e.Stunden_Zeilen) {
        Definition::Stunde_Beginn.push_back(z.Beginn);
        Definition::Stunde_Ende.push_back(z.Ende);
    }
}

} // namespace Auswertung
