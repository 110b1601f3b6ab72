#include "evaluation/core/Globale.h"

#include "platform/core/Globaler_Zustand.h"
#include "basis/core/Definition.h"

namespace Auswertung {

Statistik_Satz Statistik_Gesamt;
Statistik_Satz Statistik_Tag;
Statistik_Satz Statistik_Nacht;
Statistik_Satz Vergleich_Statistik_Gesamt;
Statistik_Satz Vergleich_Statistik_Tag;
Statistik_Satz Vergleich_Statistik_Nacht;

uint8_t Entsaettigung_Schwelle = 0;
int32_t Entsaettigung_Min_Laenge = 0;
int32_t Entsaettigung_Anzahl = 0;
int32_t Entsaettigung_Max_Dauer = 0;
std::vector<Entsaettigung_Ereignis> Entsaettigung_Ereignisse;
int32_t Entsaettigung_Ereignisse_Anzahl = 0;

void Globale_Zuruecksetzen() {
    Statistik_Gesamt = {};
    Statistik_Tag = {};
    Statistik_Nacht = {};
    Vergleich_Statistik_Gesamt = {};
    Vergleich_Statistik_Tag = {};
    Vergleich_Statistik_Nacht = {};
    Entsaettigung_Schwelle = 0;
    Entsaettigung_Min_Laenge = 0;
    Entsaettigung_Anzahl = 0;
    Entsaettigung_Max_Dauer = 0;
    Entsaettigung_Ereignisse.clear();
    Entsaettigung_Ereignisse_Anzahl = 0;
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Auswertung"), &Globale_Zuruecksetzen);
} // namespace

void Vergleich_Veroeffentlichen(const Vergleich_Ergebnis& v) {
    Vergleich_Statistik_Gesamt = v.Gesamt;
    Vergleich_Statistik_Tag = v.Tag;
    Vergleich_Statistik_Nacht = v.Nacht;
}

void Veroeffentlichen(const Ergebnis& e) {
    Statistik_Gesamt = e.Statistik_Gesamt;
    Statistik_Tag = e.Statistik_Tag;
    Statistik_Nacht = e.Statistik_Nacht;

    const Entsaettigung_Zustand& z = e.Entsaettigung;
    Entsaettigung_Schwelle = z.Schwelle;
    Entsaettigung_Min_Laenge = z.Min_Laenge;
    Entsaettigung_Anzahl = z.Anzahl;
    Entsaettigung_Max_Dauer = z.Max_Dauer;
    Entsaettigung_Ereignisse = z.Ereignisse;
    Entsaettigung_Ereignisse_Anzahl = static_cast<int32_t>(z.Ereignisse.size());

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
