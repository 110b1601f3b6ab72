#include "evaluation/diagramme/Diagramme.h"

#include "chart/Chart.h"
#include "evaluation/core/Regeln.h"
#include "platform/core/DatumZeit.h"
#include "basis/core/Sprache.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Diagramme {

namespace {

using namespace Chart;
using Auswertung::Art;

// Design ranges of the value axes.
constexpr double kBD_Min = 40, kBD_Max = 260, kHF_Min = 20, kHF_Max = 240, kHF_Std_Max = 250, kSpO2_Min = 50,
                 kSpO2_Max = 102;

// What a chart shows: the pressures, the heart rate or SpO2 over time, or one histogram.
enum class TGroesse { Blutdruck, HF, SpO2, Histogramm };
// Whose points: the single values of the current recording, its hourly means, the comparison column.
enum class TSpalte { Einzelwerte, Stundenmittel, Vergleich_1, Vergleich_2, Histogramm };

struct TEintrag {
    const char* Name;
    TGroesse Groesse;
    TSpalte Spalte;
};

using D = TDiagramm;

const TEintrag kDiagramme[kAnzahl] = {
    {"Chart_SysDia", TGroesse::Blutdruck, TSpalte::Einzelwerte},
    {"Chart_HF", TGroesse::HF, TSpalte::Einzelwerte},
    {"Chart_SpO", TGroesse::SpO2, TSpalte::Einzelwerte},
    {"Chart_SysDia_StdMW", TGroesse::Blutdruck, TSpalte::Stundenmittel},
    {"Chart_HF_StdMW", TGroesse::HF, TSpalte::Stundenmittel},
    {"Chart_SpO_StdMW", TGroesse::SpO2, TSpalte::Stundenmittel},
    {"Chart_Vergleich_1", TGroesse::Blutdruck, TSpalte::Vergleich_1},
    {"Chart_Vergleich_1_SpO", TGroesse::SpO2, TSpalte::Vergleich_1},
    {"Chart_Vergleich_1_HF", TGroesse::HF, TSpalte::Vergleich_1},
    {"Chart_Vergleich_2", TGroesse::Blutdruck, TSpalte::Vergleich_2},
    {"Chart_Vergleich_2_SpO", TGroesse::SpO2, TSpalte::Vergleich_2},
    {"Chart_Vergleich_2_HF", TGroesse::HF, TSpalte::Vergleich_2},
    {"Chart_Histogramm_Gesamt_Systole", TGroesse::Histogramm, TSpalte::Histogramm},
    {"Chart_Histogramm_Gesamt_Diastole", TGroesse::Histogramm, TSpalte::Histogramm},
    {"Chart_Histogramm_Gesamt_HF", TGroesse::Histogramm, TSpalte::Histogramm},
    {"Chart_Histogramm_Tagphase_Systole", TGroesse::Histogramm, TSpalte::Histogramm},
    {"Chart_Histogramm_Tagphase_Diastole", TGroesse::Histogramm, TSpalte::Histogramm},
    {"Chart_Histogramm_Tagphase_HF", TGroesse::Histogramm, TSpalte::Histogramm},
    {"Chart_Histogramm_NachtPhase_Systole", TGroesse::Histogramm, TSpalte::Histogramm},
    {"Chart_Histogramm_Nachtphase_Diastole", TGroesse::Histogramm, TSpalte::Histogramm},
    {"Chart_Histogramm_Nachtphase_HF", TGroesse::Histogramm, TSpalte::Histogramm},
};

// Each series with its name and chart, in the order of TReihe. A chart's series stand together, in its
// drawing order; for the pressures: bars, two limit lines, mean, diastolic, systolic.
using R = TReihe;
struct TReihenplatz {
    TReihe Reihe;
    const char* Name;
    TDiagramm Diagramm;
};
constexpr TReihenplatz kReihenplaetze[kReihen] = {
    {R::Series11, "Series11", D::SysDia},
    {R::Series7, "Series7", D::SysDia},
    {R::Series8, "Series8", D::SysDia},
    {R::Series13, "Series13", D::SysDia},
    {R::Series2, "Series2", D::SysDia},
    {R::Series1, "Series1", D::SysDia},
    {R::Series3, "Series3", D::HF},
    {R::LineSeries5, "LineSeries5", D::SpO},
    {R::Series12, "Series12", D::SysDia_StdMW},
    {R::Series9, "Series9", D::SysDia_StdMW},
    {R::Series10, "Series10", D::SysDia_StdMW},
    {R::Series14, "Series14", D::SysDia_StdMW},
    {R::Series5, "Series5", D::SysDia_StdMW},
    {R::Series4, "Series4", D::SysDia_StdMW},
    {R::Series6, "Series6", D::HF_StdMW},
    {R::LineSeries6, "LineSeries6", D::SpO_StdMW},
    {R::ArrowSeries1, "ArrowSeries1", D::Vergleich_1},
    {R::FastLineSeries1, "FastLineSeries1", D::Vergleich_1},
    {R::FastLineSeries2, "FastLineSeries2", D::Vergleich_1},
    {R::Series15, "Series15", D::Vergleich_1},
    {R::LineSeries2, "LineSeries2", D::Vergleich_1},
    {R::LineSeries1, "LineSeries1", D::Vergleich_1},
    {R::LineSeries7, "LineSeries7", D::Vergleich_1_SpO},
    {R::LineSeries8, "LineSeries8", D::Vergleich_1_HF},
    {R::ArrowSeries2, "ArrowSeries2", D::Vergleich_2},
    {R::FastLineSeries3, "FastLineSeries3", D::Vergleich_2},
    {R::FastLineSeries4, "FastLineSeries4", D::Vergleich_2},
    {R::Series16, "Series16", D::Vergleich_2},
    {R::LineSeries4, "LineSeries4", D::Vergleich_2},
    {R::LineSeries3, "LineSeries3", D::Vergleich_2},
    {R::LineSeries9, "LineSeries9", D::Vergleich_2_SpO},
    {R::LineSeries10, "LineSeries10", D::Vergleich_2_HF},
    {R::BarSeries3, "BarSeries3", D::Histogramm_Gesamt_Systole},
    {R::BarSeries1, "BarSeries1", D::Histogramm_Gesamt_Diastole},
    {R::BarSeries2, "BarSeries2", D::Histogramm_Gesamt_HF},
    {R::BarSeries4, "BarSeries4", D::Histogramm_Tagphase_Systole},
    {R::BarSeries5, "BarSeries5", D::Histogramm_Tagphase_Diastole},
    {R::BarSeries6, "BarSeries6", D::Histogramm_Tagphase_HF},
    {R::BarSeries7, "BarSeries7", D::Histogramm_Nachtphase_Systole},
    {R::BarSeries8, "BarSeries8", D::Histogramm_Nachtphase_Diastole},
    {R::BarSeries9, "BarSeries9", D::Histogramm_Nachtphase_HF},
};

constexpr bool In_Reihenfolge() {
    for (int i = 0; i < kReihen; ++i)
        if (static_cast<int>(kReihenplaetze[i].Reihe) != i)
            return false;
    return true;
}
static_assert(In_Reihenfolge(), "the table lists the series in the order of TReihe");

// Where each chart's series begin in TReihe, and how many it has.
struct TBereich {
    int Erste = 0, Anzahl = 0;
};
constexpr std::array<TBereich, kAnzahl> Bereiche() {
    std::array<TBereich, kAnzahl> b{};
    for (int i = 0; i < kReihen; ++i) {
        TBereich& e = b[static_cast<size_t>(kReihenplaetze[i].Diagramm)];
        if (e.Anzahl == 0)
            e.Erste = i;
        ++e.Anzahl;
    }
    return b;
}
constexpr std::array<TBereich, kAnzahl> kBereiche = Bereiche();

// Every chart has series, and a chart's series stand together in the order of the charts.
constexpr bool Geordnet() {
    int naechste = 0;
    for (const TBereich& b : kBereiche) {
        if (b.Anzahl == 0 || b.Erste != naechste)
            return false;
        naechste += b.Anzahl;
    }
    return naechste == kReihen;
}
static_assert(Geordnet(), "each chart's series stand together, chart by chart");

constexpr std::array<TReihe, kReihen> Alle_Reihen() {
    std::array<TReihe, kReihen> r{};
    for (int i = 0; i < kReihen; ++i)
        r[static_cast<size_t>(i)] = static_cast<TReihe>(i);
    return r;
}
constexpr std::array<TReihe, kReihen> kAlle_Reihen = Alle_Reihen();

const TReihenplatz& Platz(TReihe r) {
    return kReihenplaetze[static_cast<int>(r)];
}

const TEintrag& Eintrag(TDiagramm d) {
    return kDiagramme[static_cast<int>(d)];
}

int Histogramm_Index(TDiagramm d) {
    return static_cast<int>(d) - static_cast<int>(TDiagramm::Histogramm_Gesamt_Systole);
}

void Werteachse(TChart& c, double min, double max, double schritt) {
    TChartAxis& a = c.LeftAxis();
    a.SetMinMax(min, max);
    a.SetIncrement(schritt);
}

void Gitter_Punktiert(TChart& c) {
    QPen gitter = c.LeftAxis().GridPen();
    gitter.setStyle(Qt::DotLine);
    gitter.setWidth(0);
    c.LeftAxis().SetGridPen(gitter);
}

// The design range of a value axis.
void Design_Werteachse(TChart& c, const TEintrag& e) {
    const bool stunden = e.Spalte == TSpalte::Stundenmittel;
    switch (e.Groesse) {
    case TGroesse::Blutdruck:
        Werteachse(c, kBD_Min, kBD_Max, 0);
        break;
    case TGroesse::HF:
        Werteachse(c, kHF_Min, stunden ? kHF_Std_Max : kHF_Max, stunden ? 0 : 10);
        break;
    case TGroesse::SpO2:
        Werteachse(c, kSpO2_Min, kSpO2_Max, stunden ? 0 : 5);
        break;
    case TGroesse::Histogramm:
        Werteachse(c, 0, 100, 0);
        break;
    }
}

// ---- points --------------------------------------------------------------------------------------------

// Points gathered in any order and added in time order (equal times keep their order), so a series
// is filled in one pass however its sources interleave.
struct TPunkte {
    std::vector<Auswertung::Punkt> p;
    void Add(double x, double y) { p.push_back({x, y}); }
    void In(TChartSeries& s) {
        std::stable_sort(p.begin(), p.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
        for (const Auswertung::Punkt& q : p)
            s.AddXY(q.X, q.Y);
    }
};

// One rule for every time chart of a recording: from the start's full hour; a blood-pressure recording
// over 24 hours in steps of 2 hours, and to its end when it lasts longer; an SpO2-only recording to its
// last sample, in steps by its length. An empty recording leaves the axis as it is.
void Zeitachse(TChart& c, Art art, double beginn, double ende) {
    if (art == Art::Leer)
        return;
    const int64_t b = DatumZeit::Millisekunden(beginn), e = DatumZeit::Millisekunden(ende);
    const int64_t stunde = Auswertung::kMsProStunde;
    const int64_t min = b - ((b % stunde) + stunde) % stunde;
    int64_t max;
    double schritt;
    if (art != Art::Nur_SpO2) {
        const int64_t tag_spaeter = b - ((b % 1000) + 1000) % 1000 + DatumZeit::kMsProTag;
        max = std::max(tag_spaeter, e);
        schritt = 1.0 / 12;
    } else {
        max = e;
        const int64_t stunden = std::max<int64_t>(0, e - b) / stunde;
        schritt = stunden < 2 ? 1.0 / 96 : stunden < 5 ? 1.0 / 48 : 1.0 / 24;
    }
    TChartAxis& a = c.BottomAxis();
    a.SetMinMax(DatumZeit::Aus_Millisekunden(min), DatumZeit::Aus_Millisekunden(std::max(min, max)));
    a.SetIncrement(schritt);
}

// The day and night limits as two step lines, one point per minute over the chart's time axis; the day
// phase is the one the evaluation used.
void Grenzwertlinien(TChart& c, TChartSeries& sys, TChartSeries& dia, const Auswertung::Grenzwerte& gw,
                     const Auswertung::Tagphase& f) {
    const TChartAxis& a = c.BottomAxis();
    const int64_t min = DatumZeit::Millisekunden(a.Minimum()), max = DatumZeit::Millisekunden(a.Maximum());
    const int64_t minute = Auswertung::kMsProMinute;
    int64_t t = min;
    do {
        const double x = DatumZeit::Aus_Millisekunden(t);
        const bool tag = f.Enthaelt(x);
        sys.AddXY(x, tag ? gw.Tag_Systole : gw.Nacht_Systole);
        dia.AddXY(x, tag ? gw.Tag_Diastole : gw.Nacht_Diastole);
        t = (t - ((t % minute) + minute) % minute) + minute;
    } while (t < max);
}

void Balken(TChartSeries& s, double x, double dia, double sys) {
    static_cast<TArrowSeries&>(s).AddArrow(x, dia + 1, x, sys - 1, QColor(128, 128, 128));
}

// Heart rate 20 beyond the recording's extremes, SpO2 from 10 below its lowest value; the design range
// when the recording has no such values.
void Werteachse_Der_Aufnahme(TChart& c, TGroesse g, const Auswertung::Ergebnis& e) {
    const Auswertung::Statistik_Satz& gesamt = e.Statistik_Gesamt;
    if (g == TGroesse::HF) {
        const Auswertung::Kennwerte& k = gesamt.HF_Werte;
        if (e.Aufnahme_Art != Art::Leer && k.Maximum > 0 && k.Minimum <= k.Maximum)
            c.LeftAxis().SetMinMax(k.Minimum - 20, k.Maximum + 20);
    } else if (g == TGroesse::SpO2) {
        const Auswertung::Kennwerte& k = gesamt.SpO2_Werte;
        const bool mit_spo2 = e.Aufnahme_Art == Art::BD_Mit_SpO2 || e.Aufnahme_Art == Art::Nur_SpO2;
        if (mit_spo2 && k.Maximum > 0 && k.Minimum <= kSpO2_Max)
            c.LeftAxis().SetMinMax(k.Minimum - 10, kSpO2_Max);
    }
}

// The current recording's single values into a chart of the quantity (also the comparison columns).
void Einzelwerte(TChart& c, TGroesse g, const TQuelle& q) {
    const Auswertung::Ergebnis& e = *q.Ergebnis;
    const Art art = e.Aufnahme_Art;
    if (art == Art::Leer)
        return;
    const Auswertung::Statistik_Satz& gesamt = e.Statistik_Gesamt;
    Zeitachse(c, art, gesamt.Beginn, gesamt.Ende);
    static const std::vector<Definition::Messwert_Satz> keine_messungen;
    static const std::vector<Definition::Oxi_Messwert_Satz> keine_proben;
    const auto& messungen = q.Aufnahme && art != Art::Nur_SpO2 ? q.Aufnahme->Messwerte : keine_messungen;
    const auto& proben = q.Oxi ? q.Oxi->Messwerte : keine_proben;
    const bool mit_proben = !proben.empty();
    switch (g) {
    case TGroesse::Blutdruck: {
        if (art == Art::Nur_SpO2)
            return;
        TPunkte sys, dia, md;
        for (const Definition::Messwert_Satz& m : messungen)
            if (Auswertung::Messung_Erfolgreich(m)) {
                sys.Add(m.Zeit, m.Systole);
                dia.Add(m.Zeit, m.Diastole);
                md.Add(m.Zeit, m.MD);
            }
        for (size_t i = 0; i < sys.p.size(); ++i)
            Balken(*c.Series(0), sys.p[i].X, dia.p[i].Y, sys.p[i].Y);
        Grenzwertlinien(c, *c.Series(1), *c.Series(2), q.Grenzen, e.Tagphase_Fenster);
        md.In(*c.Series(3));
        dia.In(*c.Series(4));
        sys.In(*c.Series(5));
        break;
    }
    case TGroesse::HF: {
        // with samples the chart shows the pulse, and a measurement's own heart rate only where its
        // interval gave no values
        TPunkte hf;
        for (size_t i = 0; i < messungen.size(); ++i) {
            const Definition::Messwert_Satz& m = messungen[i];
            if (!Auswertung::Messung_Erfolgreich(m))
                continue;
            const bool puls = mit_proben && i < e.SpO2_Intervalle.size() && e.SpO2_Intervalle[i].Werte;
            if (!puls)
                hf.Add(m.Zeit, m.HF);
        }
        if (mit_proben)
            for (const Auswertung::Punkt& p : e.Pulsmittel)
                hf.Add(p.X, p.Y);
        hf.In(*c.Series(0));
        Werteachse_Der_Aufnahme(c, g, e);
        break;
    }
    case TGroesse::SpO2: {
        if (!mit_proben)
            return;
        TPunkte spo;
        for (const Definition::Oxi_Messwert_Satz& p : proben)
            if (Auswertung::Probe_Gueltig(p, q.Waehrend_BD_Messung))
                spo.Add(p.Zeit, p.SpO2);
        spo.In(*c.Series(0));
        Werteachse_Der_Aufnahme(c, g, e);
        break;
    }
    case TGroesse::Histogramm:
        break;
    }
}

// Each hour at its end: the pressures and heart rate of the measurements, with samples the pulse and
// SpO2 means.
void Stundenmittel(TChart& c, TGroesse g, const TQuelle& q) {
    const Auswertung::Ergebnis& e = *q.Ergebnis;
    const Art art = e.Aufnahme_Art;
    const bool mit_bd = art == Art::Nur_BD || art == Art::BD_Mit_SpO2;
    const bool mit_spo2 = art == Art::BD_Mit_SpO2 || art == Art::Nur_SpO2;
    const Auswertung::Statistik_Satz& gesamt = e.Statistik_Gesamt;
    TPunkte punkte;
    switch (g) {
    case TGroesse::Blutdruck: {
        if (!mit_bd)
            return;
        Zeitachse(c, art, gesamt.Beginn, gesamt.Ende);
        TPunkte sys, dia, md;
        for (const Auswertung::Stunden_Zeile& z : e.Stunden_Zeilen) {
            sys.Add(z.Ende, z.Systole);
            dia.Add(z.Ende, z.Diastole);
            md.Add(z.Ende, z.MD);
            Balken(*c.Series(0), z.Ende, z.Diastole, z.Systole);
        }
        if (!e.Stunden_Zeilen.empty())
            Grenzwertlinien(c, *c.Series(1), *c.Series(2), q.Grenzen, e.Tagphase_Fenster);
        md.In(*c.Series(3));
        dia.In(*c.Series(4));
        sys.In(*c.Series(5));
        return;
    }
    case TGroesse::HF:
        if (!mit_bd && !mit_spo2)
            return;
        Zeitachse(c, art, gesamt.Beginn, gesamt.Ende);
        if (mit_spo2)
            for (const Auswertung::SpO2_Stunde& h : e.SpO2_Stunden)
                punkte.Add(h.Ende, h.Puls);
        else
            for (const Auswertung::Stunden_Zeile& z : e.Stunden_Zeilen)
                punkte.Add(z.Ende, z.HF);
        punkte.In(*c.Series(0));
        Werteachse_Der_Aufnahme(c, g, e);
        return;
    case TGroesse::SpO2:
        if (!mit_spo2)
            return;
        Zeitachse(c, art, gesamt.Beginn, gesamt.Ende);
        for (const Auswertung::SpO2_Stunde& h : e.SpO2_Stunden)
            punkte.Add(h.Ende, h.SpO2);
        punkte.In(*c.Series(0));
        Werteachse_Der_Aufnahme(c, g, e);
        return;
    case TGroesse::Histogramm:
        return;
    }
}

// The comparison recording in the second column: its own time axis, the current recording's value axes
// and limits.
void Vergleich(TChart& c, TGroesse g, const TQuelle& q) {
    const Auswertung::Vergleich_Ergebnis& v = *q.Vergleich;
    const bool mit_bd = v.Aufnahme_Art == Art::Nur_BD || v.Aufnahme_Art == Art::BD_Mit_SpO2;
    const Auswertung::Statistik_Satz& g_v = v.Gesamt;
    Werteachse_Der_Aufnahme(c, g, *q.Ergebnis); // the value axes are the first column's
    Zeitachse(c, v.Aufnahme_Art, g_v.Beginn, g_v.Ende);
    switch (g) {
    case TGroesse::Blutdruck: {
        TPunkte sys, dia, md;
        for (size_t k = 0; k < v.Systole.size() && k < v.Diastole.size() && k < v.MD.size(); ++k) {
            const double t = v.Systole[k].X;
            sys.Add(t, v.Systole[k].Y);
            dia.Add(t, v.Diastole[k].Y);
            md.Add(t, v.MD[k].Y);
            Balken(*c.Series(0), t, v.Diastole[k].Y, v.Systole[k].Y);
        }
        if (mit_bd)
            Grenzwertlinien(c, *c.Series(1), *c.Series(2), q.Grenzen, q.Ergebnis->Tagphase_Fenster);
        md.In(*c.Series(3));
        dia.In(*c.Series(4));
        sys.In(*c.Series(5));
        return;
    }
    case TGroesse::HF: {
        TPunkte hf;
        for (const Auswertung::Punkt& p : v.HF)
            hf.Add(p.X, p.Y);
        hf.In(*c.Series(0));
        return;
    }
    case TGroesse::SpO2: {
        TPunkte spo;
        for (const Auswertung::Punkt& p : v.SpO2)
            spo.Add(p.X, p.Y);
        spo.In(*c.Series(0));
        return;
    }
    case TGroesse::Histogramm:
        return;
    }
}

void Histogramm(TChart& c, TDiagramm d, const TQuelle& q) {
    const int i = Histogramm_Index(d);
    const Auswertung::Ergebnis& e = *q.Ergebnis;
    const Auswertung::Histogramm_Satz* saetze[3] = {&e.Histogramm_Gesamt, &e.Histogramm_Tag,
                                                    &e.Histogramm_Nacht};
    const Auswertung::Histogramm_Satz& s = *saetze[i / 3];
    const Auswertung::Histogramm& h = i % 3 == 0 ? s.Systole : i % 3 == 1 ? s.Diastole : s.HF;
    if (h.N == 0)
        return;
    for (int k = 0; k < Auswertung::Histogramm::kKlassen; ++k)
        c.Series(0)->AddXY(Auswertung::Histogramm::X(k), h.Prozent[static_cast<size_t>(k)]);
}

void Titel_Setzen(TChart& c, TDiagramm d, const TTitel& t) {
    const TEintrag& e = Eintrag(d);
    switch (e.Groesse) {
    case TGroesse::Blutdruck:
        c.LeftAxis().SetTitleCaption(t.Blutdruck);
        break;
    case TGroesse::HF:
        c.LeftAxis().SetTitleCaption(t.HF);
        break;
    case TGroesse::SpO2:
        c.LeftAxis().SetTitleCaption(t.SpO2);
        break;
    case TGroesse::Histogramm: {
        const int i = Histogramm_Index(d) % 3;
        c.SetTitle(i == 0 ? t.Systole : i == 1 ? t.Diastole : t.HF_Histogramm);
        break;
    }
    }
}

} // namespace

QString Name(TDiagramm d) {
    return QLatin1String(Eintrag(d).Name);
}

QString Name(TReihe r) {
    return QLatin1String(Platz(r).Name);
}

TDiagramm Diagramm(TReihe r) {
    return Platz(r).Diagramm;
}

int Position(TReihe r) {
    return static_cast<int>(r) - kBereiche[static_cast<size_t>(Platz(r).Diagramm)].Erste;
}

std::span<const TReihe> Reihen(TDiagramm d) {
    const TBereich& b = kBereiche[static_cast<size_t>(d)];
    return std::span<const TReihe>(kAlle_Reihen)
        .subspan(static_cast<size_t>(b.Erste), static_cast<size_t>(b.Anzahl));
}

TTitel TTitel::Aus_Sprachdatei() {
    auto T = [](const char* schluessel) {
        return Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"), QLatin1String(schluessel));
    };
    // the pressures without their unit, joined, with one unit at the end
    const QString s = T("Label_Systole") + QChar(' '), d = T("Label_Diastole") + QChar(' '),
                  m = T("Label_MD") + QChar(' ');
    const QString hf = T("Label_HF") + QChar(' ');
    TTitel t;
    t.Blutdruck = s + QStringLiteral("/ ") + m + QStringLiteral("/ ") + d + QStringLiteral(" [mmHg]");
    t.HF = hf + QStringLiteral("[min-1]");
    t.Systole = s;
    t.Diastole = d;
    t.HF_Histogramm = hf;
    return t;
}

void Entwerfen(TChart& c, TDiagramm d) {
    const TEintrag& e = Eintrag(d);
    const bool stunden = e.Spalte == TSpalte::Stundenmittel;
    const std::span<const TReihe> reihen = Reihen(d);
    auto linie = [&](TReihe r, QColor farbe) {
        auto* s = c.AddSeries<TLineSeries>(Name(r));
        s->SetSeriesColor(farbe);
        s->SetPointerVisible(stunden);
        return s;
    };
    switch (e.Groesse) {
    case TGroesse::Blutdruck: {
        const bool vergleich = e.Spalte == TSpalte::Vergleich_1 || e.Spalte == TSpalte::Vergleich_2;
        auto* balken = c.AddSeries<TArrowSeries>(Name(reihen[0]));
        balken->SetSeriesColor(vergleich ? clTeal : clAqua);
        balken->SetArrowHeight(0);
        balken->SetColorEachPoint(false);
        for (size_t i = 1; i <= 2; ++i)
            c.AddSeries<TFastLineSeries>(Name(reihen[i]))->SetSeriesColor(clRed);
        linie(reihen[3], clFuchsia);
        linie(reihen[4], clGreen);
        linie(reihen[5], clBlue);
        break;
    }
    case TGroesse::HF:
        linie(reihen[0], clRed);
        break;
    case TGroesse::SpO2:
        linie(reihen[0], stunden ? clRed : clBlue);
        break;
    case TGroesse::Histogramm: {
        const int i = Histogramm_Index(d) % 3;
        auto* b = c.AddSeries<TBarSeries>(Name(reihen[0]));
        b->SetSeriesColor(i == 0 ? clBlue : i == 1 ? clGreen : clRed);
        TChartAxis& unten = c.BottomAxis();
        unten.SetMinMax(20, 280);
        unten.SetIncrement(20);
        c.RightAxis().SetVisible(true);
        break;
    }
    }
    Design_Werteachse(c, e);
    Gitter_Punktiert(c);
    if (e.Groesse != TGroesse::Histogramm) {
        TChartAxis& a = c.BottomAxis();
        a.SetDateTime(true);
        a.SetDateTimeFormat(QStringLiteral("hh:mm"));
        a.SetMinMax(0, 1);
    }
}

void Fuellen(TChart& c, TDiagramm d, const TQuelle& q) {
    const TEintrag& e = Eintrag(d);
    for (int i = 0; i < c.SeriesCount(); ++i) {
        c.Series(i)->SetDataSource(nullptr);
        c.Series(i)->Clear();
    }
    Design_Werteachse(c, e);
    if (e.Groesse != TGroesse::Histogramm) {
        c.BottomAxis().SetMinMax(0, 1);
        c.BottomAxis().SetIncrement(0);
    }
    Titel_Setzen(c, d, q.Titel);
    static const Auswertung::Ergebnis leer;
    TQuelle quelle = q;
    if (!quelle.Ergebnis)
        quelle.Ergebnis = &leer;
    switch (e.Spalte) {
    case TSpalte::Einzelwerte:
        Einzelwerte(c, e.Groesse, quelle);
        if (quelle.Lupe && quelle.Lupe->Ende > quelle.Lupe->Beginn) {
            c.BottomAxis().SetMinMax(quelle.Lupe->Beginn, quelle.Lupe->Ende);
            c.BottomAxis().SetIncrement(quelle.Lupe->Schritt);
        }
        break;
    case TSpalte::Vergleich_1:
        Einzelwerte(c, e.Groesse, quelle);
        break;
    case TSpalte::Vergleich_2:
        if (quelle.Vergleich)
            Vergleich(c, e.Groesse, quelle);
        else if (quelle.Vergleich_Selbst)
            Einzelwerte(c, e.Groesse, quelle);
        else {
            // empty, on the current recording's axes
            const Auswertung::Statistik_Satz& g = quelle.Ergebnis->Statistik_Gesamt;
            Zeitachse(c, quelle.Ergebnis->Aufnahme_Art, g.Beginn, g.Ende);
            Werteachse_Der_Aufnahme(c, e.Groesse, *quelle.Ergebnis);
        }
        break;
    case TSpalte::Stundenmittel:
        Stundenmittel(c, e.Groesse, quelle);
        break;
    case TSpalte::Histogramm:
        Histogramm(c, d, quelle);
        break;
    }
}

std::unique_ptr<TChart> Erstellen(TDiagramm d, const TQuelle& q) {
    auto c = std::make_unique<TChart>();
    Entwerfen(*c, d);
    Fuellen(*c, d, q);
    return c;
}

} // namespace Diagramme
