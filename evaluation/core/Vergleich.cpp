#include "evaluation/core/Vergleich.h"

#include "evaluation/core/Intern.h"

#include <algorithm>

namespace Auswertung {

using namespace Intern;

namespace {

constexpr int kPulsfenster_s = 300;

struct Vergleichswerte {
    Sammler Sys, Dia, HF, Puls, SpO2;
};

QString Zahl(const Sammler& s, const Parameter& par) {
    return F("%3.0f", {s.Mittelwert()}, par);
}

} // namespace

Vergleich_Ergebnis Vergleich_Auswerten(const TAufnahme& bd, const TOxi_Aufnahme& oxi, const Tagphase& phase,
                                       uint16_t waehrend_bd_messung, const Parameter& par) {
    Vergleich_Ergebnis v;
    v.Aufnahme_Art = Art_Der_Aufnahme(bd, oxi);
    const bool mit_bd = !bd.Messwerte.empty(), mit_proben = !oxi.Messwerte.empty();
    Vergleichswerte gesamt, tag, nacht;
    auto bereich = [&](double t) -> Vergleichswerte& { return phase.Enthaelt(t) ? tag : nacht; };
    auto dauer = [](Statistik_Satz& s) {
        if (s.Ende - s.Beginn < 1.0)
            s.Dauer = s.Ende - s.Beginn;
    };

    // ---- blood pressure
    const double erste_probe = mit_proben ? oxi.Messwerte.front().Zeit : 0;
    const double letzte_probe = mit_proben ? oxi.Messwerte.back().Zeit : 0;
    if (mit_bd) {
        v.Gesamt.Beginn = bd.Messwerte.front().Zeit;
        v.Gesamt.Ende = bd.Messwerte.back().Zeit;
        dauer(v.Gesamt);
        v.Gesamt.Anzahl = bd.Anzahl();
    }
    for (const Messwert_Satz& m : bd.Messwerte) {
        if (!Messung_Erfolgreich(m))
            continue;
        for (Vergleichswerte* u : {&gesamt, &bereich(m.Zeit)}) {
            u->Sys.Hinzu(m.Systole);
            u->Dia.Hinzu(m.Diastole);
            u->HF.Hinzu(m.HF);
        }
        v.Systole.push_back({m.Zeit, double(m.Systole)});
        v.Diastole.push_back({m.Zeit, double(m.Diastole)});
        v.MD.push_back({m.Zeit, double(m.MD)});
        // inside the sampled period the pulse curve stands for the heart rate
        if (!mit_proben || m.Zeit < erste_probe || m.Zeit > letzte_probe)
            v.HF.push_back({m.Zeit, double(m.HF)});
    }
    Statistik_Satz* saetze[3] = {&v.Gesamt, &v.Tag, &v.Nacht};
    const Vergleichswerte* umfaenge[3] = {&gesamt, &tag, &nacht};
    for (int i = 0; i < 3; ++i) {
        saetze[i]->Gueltig = umfaenge[i]->Sys.Anzahl();
        if (umfaenge[i]->Sys.Anzahl() > 0) {
            saetze[i]->Sys_Werte = umfaenge[i]->Sys.Werte();
            saetze[i]->Dia_Werte = umfaenge[i]->Dia.Werte();
            saetze[i]->HF_Werte = umfaenge[i]->HF.Werte();
        }
    }
    Vergleich_Texte& t = v.Texte;
    // a phase without a successful measurement: no pressure or heart-rate cell
    if (gesamt.Sys.Anzahl() > 0 && tag.Sys.Anzahl() > 0 && nacht.Sys.Anzahl() > 0) {
        QString* bd_zellen[3] = {&t.BD_Gesamtzeit, &t.BD_Tagphase, &t.BD_Nachtphase};
        QString* hf_zellen[3] = {&t.HF_Gesamtzeit, &t.HF_Tagphase, &t.HF_Nachtphase};
        for (int i = 0; i < 3; ++i) {
            *bd_zellen[i] =
                F("%3.0f / %-3.0f", {umfaenge[i]->Sys.Mittelwert(), umfaenge[i]->Dia.Mittelwert()}, par);
            *hf_zellen[i] = Zahl(umfaenge[i]->HF, par);
        }
        t.BD_Abweichung = SysDia_Abweichung_Text(v.Nacht, v.Tag, par);
        t.HF_Abweichung = Abweichung_Text(v.Nacht.HF_Werte.Mittelwert, v.Tag.HF_Werte.Mittelwert, par);
    }
    if (!mit_proben)
        return v;

    // ---- SpO2: the valid samples, as the current evaluation counts them
    if (!mit_bd) {
        v.Gesamt.Beginn = erste_probe;
        v.Gesamt.Ende = letzte_probe;
        dauer(v.Gesamt);
        v.Gesamt.Anzahl = 0;
    }
    int64_t summe = 0;
    int n = 0;
    const int abtastrate = std::max<int>(1, oxi.Abtastrate);
    for (const Oxi_Messwert_Satz& p : oxi.Messwerte) {
        if (!Probe_Gueltig(p, waehrend_bd_messung))
            continue;
        const int puls = Puls_Wert(p.Puls);
        v.SpO2.push_back({p.Zeit, double(p.SpO2)});
        for (Vergleichswerte* u : {&gesamt, &bereich(p.Zeit)}) {
            u->SpO2.Hinzu(p.SpO2);
            u->Puls.Hinzu(puls);
        }
        summe += puls;
        if (++n * abtastrate >= kPulsfenster_s) {
            v.HF.push_back({p.Zeit, double(summe / n)});
            summe = 0;
            n = 0;
        }
    }
    std::sort(v.HF.begin(), v.HF.end(), [](const Punkt& a, const Punkt& b) { return a.X < b.X; });

    QString* spo_zellen[3] = {&t.SpO_Gesamtzeit, &t.SpO_Tagphase, &t.SpO_Nachtphase};
    QString* hf_zellen[3] = {&t.HF_Gesamtzeit, &t.HF_Tagphase, &t.HF_Nachtphase};
    if (!mit_bd) {
        t.BD_Gesamtzeit.clear();
        t.BD_Tagphase.clear();
        t.BD_Nachtphase.clear();
        t.BD_Abweichung.clear();
    }
    for (int i = 0; i < 3; ++i) {
        const Vergleichswerte& u = *umfaenge[i];
        // a scope without valid samples shows no SpO2 mean (never one of an earlier comparison)
        if (u.SpO2.Anzahl() == 0)
            continue;
        saetze[i]->SpO2_Werte = u.SpO2.Werte();
        *spo_zellen[i] = Zahl(u.SpO2, par);
        // the heart rate of a scope with samples: pulse values and the measurements' heart rates together
        if (mit_bd && u.Sys.Anzahl() == 0)
            continue;
        Sammler hf = u.Puls;
        hf.Vereinigen(u.HF);
        saetze[i]->HF_Werte = hf.Werte();
        *hf_zellen[i] = Zahl(hf, par);
    }
    if (v.Tag.SpO2_Werte.Mittelwert > 0 && nacht.SpO2.Anzahl() > 0)
        t.SpO_Abweichung = Abweichung_Text(v.Nacht.SpO2_Werte.Mittelwert, v.Tag.SpO2_Werte.Mittelwert, par);
    if (!t.HF_Tagphase.isEmpty() && !t.HF_Nachtphase.isEmpty())
        t.HF_Abweichung = Abweichung_Text(v.Nacht.HF_Werte.Mittelwert, v.Tag.HF_Werte.Mittelwert, par);
    return v;
}

} // namespace Auswertung
