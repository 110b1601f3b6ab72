#include "evaluation/core/Intern.h"
#include "platform/core/DatumZeit.h"

namespace Auswertung::Intern {

void Messung_Zuordnen(Bereich& b, const Messwert_Satz& m, int grenze_sys, int grenze_dia) {
    b.Sys.Hinzu(m.Systole);
    b.Dia.Hinzu(m.Diastole);
    b.MD.Hinzu(m.MD);
    b.HF.Hinzu(m.HF);
    b.H_Sys.Hinzu(m.Systole);
    b.H_Dia.Hinzu(m.Diastole);
    b.H_HF.Hinzu(m.HF);
    const double sys = m.Systole, dia = m.Diastole;
    // strict comparisons: among equal extremes the earliest measurement keeps its time
    if (!b.Mit_Extremen) {
        b.Mit_Extremen = true;
        b.Sys_Min = b.Sys_Max = sys;
        b.Dia_Min = b.Dia_Max = dia;
        b.Sys_Min_Zeit = b.Sys_Max_Zeit = b.Dia_Min_Zeit = b.Dia_Max_Zeit = m.Zeit;
    } else {
        if (sys < b.Sys_Min) {
            b.Sys_Min = sys;
            b.Sys_Min_Zeit = m.Zeit;
        }
        if (sys > b.Sys_Max) {
            b.Sys_Max = sys;
            b.Sys_Max_Zeit = m.Zeit;
        }
        if (dia < b.Dia_Min) {
            b.Dia_Min = dia;
            b.Dia_Min_Zeit = m.Zeit;
        }
        if (dia > b.Dia_Max) {
            b.Dia_Max = dia;
            b.Dia_Max_Zeit = m.Zeit;
        }
    }
    if (m.Systole > grenze_sys)
        ++b.Sys_Ueber;
    if (m.Diastole > grenze_dia)
        ++b.Dia_Ueber;
}

void Probe_Zuordnen(Bereich& b, const Oxi_Messwert_Satz& p) {
    b.Puls.Hinzu(Puls_Wert(p.Puls));
    b.SpO2.Hinzu(p.SpO2);
}

namespace {

void Kennwerte_Text(Kennwerte_Texte& t, const Kennwerte& k, const Parameter& par) {
    t.Minimum = F("%3.0f ", {k.Minimum}, par);
    t.Mittelwert = F("%3.0f ", {k.Mittelwert}, par);
    t.Maximum = F("%3.0f ", {k.Maximum}, par);
    t.StdAbw = F("%3.1f ", {k.StdAbw}, par);
}

QString Zeitpunkt_Text(double zeit, const Parameter& par) {
    return DatumZeit::Zeit_Text(zeit, par.Zeitformat) + QStringLiteral(" - ") +
           DatumZeit::Datum_Text(zeit, par.Datumsformat);
}

} // namespace

void Statistik_Fuellen(Statistik_Satz& s, Statistik_Texte& t, const Bereich& b, Umfang umfang, bool mit_bd,
                       const Parameter& par) {
    const bool phase = umfang == Umfang::Phase;
    t = Statistik_Texte{};
    s.Sys_Werte = s.Dia_Werte = s.MD_Werte = s.HF_Werte = s.SpO2_Werte = Kennwerte{};
    s.Sys_Min = s.Sys_Max = s.Dia_Min = s.Dia_Max = 0;
    s.Sys_Min_Zeit = s.Sys_Max_Zeit = s.Dia_Min_Zeit = s.Dia_Max_Zeit = 0;
    s.Sys_Ueber_Grenzwert = s.Dia_Ueber_Grenzwert = 0;

    const int32_t n_bd = b.Sys.Anzahl();
    const int32_t n_spo2 = b.SpO2.Anzahl();

    if (mit_bd) {
        s.Gueltig = n_bd;
        if (!phase || n_bd > 0)
            t.N = F("N=%3d", {n_bd}, par);
        if (n_bd > 0) {
            s.Sys_Werte = b.Sys.Werte();
            s.Dia_Werte = b.Dia.Werte();
            s.MD_Werte = b.MD.Werte();
            s.HF_Werte = b.HF.Werte();
            Kennwerte_Text(t.Sys, s.Sys_Werte, par);
            Kennwerte_Text(t.Dia, s.Dia_Werte, par);
            Kennwerte_Text(t.MD, s.MD_Werte, par);
            Kennwerte_Text(t.HF, s.HF_Werte, par);
            if (phase) {
                s.Sys_Min = b.Sys_Min;
                s.Sys_Min_Zeit = b.Sys_Min_Zeit;
                s.Sys_Max = b.Sys_Max;
                s.Sys_Max_Zeit = b.Sys_Max_Zeit;
                s.Dia_Min = b.Dia_Min;
                s.Dia_Min_Zeit = b.Dia_Min_Zeit;
                s.Dia_Max = b.Dia_Max;
                s.Dia_Max_Zeit = b.Dia_Max_Zeit;
                s.Sys_Ueber_Grenzwert = b.Sys_Ueber;
                s.Dia_Ueber_Grenzwert = b.Dia_Ueber;
                t.Kl_Sys = F("%3.0f mmHg ", {s.Sys_Min}, par);
                t.Gr_Sys = F("%3.0f mmHg ", {s.Sys_Max}, par);
                t.Kl_Dia = F("%3.0f mmHg ", {s.Dia_Min}, par);
                t.Gr_Dia = F("%3.0f mmHg ", {s.Dia_Max}, par);
                t.Kl_Sys_Datum = Zeitpunkt_Text(s.Sys_Min_Zeit, par);
                t.Gr_Sys_Datum = Zeitpunkt_Text(s.Sys_Max_Zeit, par);
                t.Kl_Dia_Datum = Zeitpunkt_Text(s.Dia_Min_Zeit, par);
                t.Gr_Dia_Datum = Zeitpunkt_Text(s.Dia_Max_Zeit, par);
            }
        }
    } else {
        s.Gueltig = n_spo2;
        if (n_spo2 > 0)
            t.N = F("N=%3d", {n_spo2}, par);
    }

    // With valid samples in the scope the heart rate is taken over pulse values and the measurements'
    // heart rates together; without, the measurements' heart rates alone stand.
    if (n_spo2 > 0) {
        s.SpO2_Werte = b.SpO2.Werte();
        Kennwerte_Text(t.SpO2, s.SpO2_Werte, par);
        Sammler hf = b.Puls;
        hf.Vereinigen(b.HF);
        s.HF_Werte = hf.Werte();
        Kennwerte_Text(t.HF, s.HF_Werte, par);
    }
}

void Analyse_Fuellen(Ergebnis& e, const Parameter& par) {
    const bool mit_bd = e.Aufnahme_Art == Art::Nur_BD || e.Aufnahme_Art == Art::BD_Mit_SpO2;
    e.Analyse = Analyse_Texte{};
    struct Zeile {
        const Statistik_Satz& s;
        const Statistik_Texte& t;
        Analyse_Zeile& z;
        bool phase;
        int gw_sys, gw_dia;
    };
    const Grenzwerte& g = par.Grenzen;
    Zeile zeilen[] = {
        {e.Statistik_Gesamt, e.Texte_Gesamt, e.Analyse.Gesamt, false, 0, 0},
        {e.Statistik_Tag, e.Texte_Tag, e.Analyse.Tag, true, g.Tag_Systole, g.Tag_Diastole},
        {e.Statistik_Nacht, e.Texte_Nacht, e.Analyse.Nacht, true, g.Nacht_Systole, g.Nacht_Diastole},
    };
    for (Zeile& r : zeilen) {
        if (r.s.Gueltig <= 0)
            continue;
        r.z.Anzahl = F("%3d", {r.s.Gueltig}, par);
        r.z.HF = r.t.HF.Mittelwert.isEmpty() ? QString() : F("%3.0f", {r.s.HF_Werte.Mittelwert}, par);
        r.z.SpO2 = r.t.SpO2.Mittelwert;
        if (!mit_bd)
            continue;
        r.z.SysDia = F("%3.0f / %-3.0f", {r.s.Sys_Werte.Mittelwert, r.s.Dia_Werte.Mittelwert}, par);
        int32_t sys_ueber = r.s.Sys_Ueber_Grenzwert, dia_ueber = r.s.Dia_Ueber_Grenzwert;
        if (r.phase) {
            r.z.GW = F("%3d / %-3d", {r.gw_sys, r.gw_dia}, par);
        } else {
            sys_ueber = e.Statistik_Tag.Sys_Ueber_Grenzwert + e.Statistik_Nacht.Sys_Ueber_Grenzwert;
            dia_ueber = e.Statistik_Tag.Dia_Ueber_Grenzwert + e.Statistik_Nacht.Dia_Ueber_Grenzwert;
        }
        const double gueltig = r.s.Gueltig;
        r.z.Sys_Gr_GW = F("%3d ( %2.1f%%)", {sys_ueber, double(sys_ueber) / gueltig * 100.0}, par);
        r.z.Dia_Gr_GW = F("%3d ( %2.1f%%)", {dia_ueber, double(dia_ueber) / gueltig * 100.0}, par);
    }

    // Night against day, only where both phases have the figure.
    const Statistik_Satz &tag = e.Statistik_Tag, &nacht = e.Statistik_Nacht;
    if (tag.Gueltig <= 0 || nacht.Gueltig <= 0)
        return;
    if (mit_bd) {
        e.Analyse.SysDia_Abweichung = SysDia_Abweichung_Text(nacht, tag, par);
    }
    if (!e.Texte_Tag.HF.Mittelwert.isEmpty() && !e.Texte_Nacht.HF.Mittelwert.isEmpty())
        e.Analyse.HF_Abweichung = Abweichung_Text(nacht.HF_Werte.Mittelwert, tag.HF_Werte.Mittelwert, par);
    if (!e.Texte_Tag.SpO2.Mittelwert.isEmpty() && !e.Texte_Nacht.SpO2.Mittelwert.isEmpty())
        e.Analyse.SpO2_Abweichung =
            Abweichung_Text(nacht.SpO2_Werte.Mittelwert, tag.SpO2_Werte.Mittelwert, par);
}

} // namespace Auswertung::Intern
