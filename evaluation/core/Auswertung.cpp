#include "evaluation/core/Auswertung.h"

#include "evaluation/core/Intern.h"
#include "platform/core/DatumZeit.h"
#include "basis/core/Sprache.h"

#include <limits>

namespace Auswertung {

using namespace Intern;

SpO2_Parameter SpO2_Parameter::Aus_Aufnahme(const TOxi_Aufnahme& oxi) {
    return {oxi.Basislinie, oxi.Schwankung, oxi.Dauer_Entsaettigung, oxi.Waehrend_BD_Messung};
}

Texte Texte::Aus_Sprachdatei() {
    Texte t;
    t.Stunden = Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"), QStringLiteral("Text_Stunden"));
    t.Anzahl_Entsaettigung =
        Sprache::Text_Lesen(QStringLiteral("Entsaettigung_SPO2"), QStringLiteral("Anzahl_Entsaettigung"));
    t.Dauer_Max_Entsaettigung =
        Sprache::Text_Lesen(QStringLiteral("Entsaettigung_SPO2"), QStringLiteral("Dauer_Max_Entsaettigung"));
    return t;
}

Art Art_Der_Aufnahme(const TAufnahme& bd, const TOxi_Aufnahme& oxi) {
    const bool mit_bd = bd.Anzahl() > 0, mit_spo2 = oxi.Anzahl() > 0;
    if (mit_bd)
        return mit_spo2 ? Art::BD_Mit_SpO2 : Art::Nur_BD;
    return mit_spo2 ? Art::Nur_SpO2 : Art::Leer;
}

namespace {

bool Mit_BD(Art a) {
    return a == Art::Nur_BD || a == Art::BD_Mit_SpO2;
}

void Uebersicht_Berechnen(Ergebnis& e, const TAufnahme& bd, const TOxi_Aufnahme& oxi, const Parameter& par) {
    Statistik_Satz& g = e.Statistik_Gesamt;
    if (Mit_BD(e.Aufnahme_Art)) {
        g.Beginn = bd.Messwerte.front().Zeit;
        g.Ende = bd.Messwerte.back().Zeit;
        g.Anzahl = bd.Anzahl();
    } else {
        g.Beginn = oxi.Messwerte.front().Zeit;
        g.Ende = oxi.Messwerte.back().Zeit;
        g.Anzahl = oxi.Anzahl();
    }
    int64_t dauer = DatumZeit::Millisekunden(g.Ende) - DatumZeit::Millisekunden(g.Beginn);
    if (dauer < 0)
        dauer = 0;
    g.Dauer = DatumZeit::Aus_Millisekunden(dauer);

    Uebersicht_Texte& t = e.Uebersicht;
    auto zeitpunkt = [&](double z) {
        return DatumZeit::Datum_Text(z, par.Datumsformat) + QStringLiteral("  (") +
               DatumZeit::Zeit_Text(z, par.Zeitformat) + QStringLiteral(")");
    };
    t.Aufnahme_Beginn = zeitpunkt(g.Beginn);
    t.Aufnahme_Ende = zeitpunkt(g.Ende);
    const long long stunden = dauer / kMsProStunde, minuten = (dauer / kMsProMinute) % 60;
    const bool ganze_tage = dauer >= DatumZeit::kMsProTag;
    t.Aufnahme_Dauer =
        F(ganze_tage ? "%2d:%2.2d " : "%2.2d:%2.2d ", {stunden, minuten}, par) + par.Sprache.Stunden;
    t.Anzahl_der_Messungen = F("%3d", {g.Anzahl}, par);
}

void Gesamt_Berechnen(Ergebnis& e, const TAufnahme& bd, const TOxi_Aufnahme& oxi, const Parameter& par) {
    constexpr int kOhne_Grenze = std::numeric_limits<int>::max();
    Bereich b;
    for (const Messwert_Satz& m : bd.Messwerte)
        if (Messung_Erfolgreich(m))
            Messung_Zuordnen(b, m, kOhne_Grenze, kOhne_Grenze);
    for (const Oxi_Messwert_Satz& p : oxi.Messwerte)
        if (Probe_Gueltig(p, par.SpO2.Waehrend_BD_Messung))
            Probe_Zuordnen(b, p);
    const bool mit_bd = Mit_BD(e.Aufnahme_Art);
    Statistik_Fuellen(e.Statistik_Gesamt, e.Texte_Gesamt, b, Umfang::Gesamt, mit_bd, par);
    const int32_t gueltig = e.Statistik_Gesamt.Gueltig;
    e.Uebersicht.Erfolgreiche_Messungen = F("%3d", {gueltig}, par);
    e.Uebersicht.Gruppe_TagNachtphase_Sichtbar = gueltig >= 2;
    if (mit_bd)
        e.Histogramm_Gesamt = {b.H_Sys.Ergebnis(), b.H_Dia.Ergebnis(), b.H_HF.Ergebnis()};
}

void Entsaettigung_Berechnen(Ergebnis& e, const TAufnahme& bd, const TOxi_Aufnahme& oxi,
                             const Parameter& par) {
    if (oxi.Messwerte.empty())
        return;
    e.Entsaettigung.Schwelle = Schwelle_Berechnen(par.SpO2);
    e.Entsaettigung.Min_Laenge = Min_Laenge_Berechnen(par.SpO2, oxi);
    if (e.Aufnahme_Art == Art::BD_Mit_SpO2)
        SpO2_Intervalle_Berechnen(e, bd, oxi, par);
    // SpO2-only recordings count their desaturations hour by hour with the hourly means.
}

} // namespace

Ergebnis Auswerten(const TAufnahme& bd, const TOxi_Aufnahme& oxi, const Parameter& par,
                   const Tagphase& phase) {
    Ergebnis e;
    e.Aufnahme_Art = Art_Der_Aufnahme(bd, oxi);
    if (e.Aufnahme_Art == Art::Leer) {
        Tagphase_Anwenden(e, bd, oxi, par, phase); // nothing to split; keeps the window
        e.Uebersicht.Anzahl_der_Messungen = e.Uebersicht.Erfolgreiche_Messungen = F("%3d", {0}, par);
        return e;
    }
    Uebersicht_Berechnen(e, bd, oxi, par);
    Gesamt_Berechnen(e, bd, oxi, par);
    Entsaettigung_Berechnen(e, bd, oxi, par);
    Stundenmittel_Berechnen(e, bd, oxi, par);
    if (!oxi.Messwerte.empty()) {
        Entsaettigung_Texte(e, par);
        Pulsmittel_Berechnen(e, oxi, par);
    }
    Tagphase_Anwenden(e, bd, oxi, par, phase);
    return e;
}

void Tagphase_Anwenden(Ergebnis& e, const TAufnahme& bd, const TOxi_Aufnahme& oxi, const Parameter& par,
                       const Tagphase& phase) {
    e.Tagphase_Fenster = phase.Gueltig()                        ? phase
                         : par.Tagphase_Einstellungen.Gueltig() ? par.Tagphase_Einstellungen
                                                                : Tagphase{};
    e.Statistik_Tag = Statistik_Satz{};
    e.Statistik_Nacht = Statistik_Satz{};
    e.Texte_Tag = Statistik_Texte{};
    e.Texte_Nacht = Statistik_Texte{};
    e.Histogramm_Tag = Histogramm_Satz{};
    e.Histogramm_Nacht = Histogramm_Satz{};
    e.Analyse = Analyse_Texte{};
    if (e.Aufnahme_Art == Art::Leer)
        return;

    const Tagphase& f = e.Tagphase_Fenster;
    const Grenzwerte& g = par.Grenzen;
    Bereich tag, nacht;
    for (const Messwert_Satz& m : bd.Messwerte) {
        if (!Messung_Erfolgreich(m))
            continue;
        if (f.Enthaelt(m.Zeit))
            Messung_Zuordnen(tag, m, g.Tag_Systole, g.Tag_Diastole);
        else
            Messung_Zuordnen(nacht, m, g.Nacht_Systole, g.Nacht_Diastole);
    }
    for (const Oxi_Messwert_Satz& p : oxi.Messwerte)
        if (Probe_Gueltig(p, par.SpO2.Waehrend_BD_Messung))
            Probe_Zuordnen(f.Enthaelt(p.Zeit) ? tag : nacht, p);

    const bool mit_bd = Mit_BD(e.Aufnahme_Art);
    Statistik_Fuellen(e.Statistik_Tag, e.Texte_Tag, tag, Umfang::Phase, mit_bd, par);
    Statistik_Fuellen(e.Statistik_Nacht, e.Texte_Nacht, nacht, Umfang::Phase, mit_bd, par);
    if (mit_bd) {
        e.Histogramm_Tag = {tag.H_Sys.Ergebnis(), tag.H_Dia.Ergebnis(), tag.H_HF.Ergebnis()};
        e.Histogramm_Nacht = {nacht.H_Sys.Ergebnis(), nacht.H_Dia.Ergebnis(), nacht.H_HF.Ergebnis()};
    }
    Analyse_Fuellen(e, par);
}

} // namespace Auswertung
