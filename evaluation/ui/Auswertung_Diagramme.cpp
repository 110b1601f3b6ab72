// The charts of the evaluation window: their series and design, the time axes and limit lines, the
// single-value curves, the mirrors on the comparison page and the value axes of heart rate and SpO2.
#include "evaluation/ui/Auswertung.h"

#include "chart/ChartWidget.h"
#include "evaluation/core/Regeln.h"
#include "platform/core/DatumZeit.h"
#include "shell/core/Definition.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

using namespace Chart;
using Auswertung::Art;

namespace {

// Design ranges of the value axes.
constexpr double kBD_Min = 40, kBD_Max = 260, kHF_Min = 20, kHF_Max = 240, kHF_Std_Max = 250, kSpO2_Min = 50,
                 kSpO2_Max = 102;

template <class S> S* Reihe(TChartWidget* w, const char* name, QColor farbe) {
    S* s = w->chart().AddSeries<S>(QLatin1String(name));
    s->SetSeriesColor(farbe);
    return s;
}

void Werteachse(TChartWidget* w, double min, double max, double schritt = 0) {
    TChartAxis& a = w->chart().LeftAxis();
    a.SetMinMax(min, max);
    a.SetIncrement(schritt);
    QPen gitter = a.GridPen();
    gitter.setStyle(Qt::DotLine);
    gitter.setWidth(0);
    a.SetGridPen(gitter);
}

void Zeitachse_Design(TChartWidget* w) {
    TChartAxis& a = w->chart().BottomAxis();
    a.SetDateTime(true);
    a.SetDateTimeFormat(QStringLiteral("hh:mm"));
    a.SetMinMax(0, 1);
}

} // namespace

TChartWidget* TForm_Auswertung::Neues_Diagramm(TChartPanel* panel, const QString& name) {
    auto* w = new TChartWidget(panel);
    w->setObjectName(name);
    return w;
}

void TForm_Auswertung::Vergleich_Erzeugen() {
    auto* v = new QVBoxLayout(Seite_Vergleich);
    Seite_Vergleich_Grafik_Tabelle = new QTabWidget(Seite_Vergleich);
    Seite_Vergleich_Grafik_Tabelle->setObjectName(QStringLiteral("Seite_Vergleich_Grafik_Tabelle"));
    v->addWidget(Seite_Vergleich_Grafik_Tabelle);
    Seite_Vergleich_Grafik = new QWidget(Seite_Vergleich_Grafik_Tabelle);
    Seite_Vergleich_Grafik->setObjectName(QStringLiteral("Seite_Vergleich_Grafik"));
    Seite_Vergleich_Tabelle = new QWidget(Seite_Vergleich_Grafik_Tabelle);
    Seite_Vergleich_Tabelle->setObjectName(QStringLiteral("Seite_Vergleich_Tabelle"));
    Seite_Vergleich_Grafik_Tabelle->addTab(Seite_Vergleich_Grafik, QStringLiteral("Grafik"));
    Seite_Vergleich_Grafik_Tabelle->addTab(Seite_Vergleich_Tabelle, QStringLiteral("Tabelle"));

    auto* h = new QHBoxLayout(Seite_Vergleich_Grafik);
    h->setContentsMargins(0, 0, 0, 0);
    auto spalte = [&](QWidget*& panel, const char* name, QComboBox*& datum, const char* datum_name,
                      const char* label_name) -> TChartPanel* {
        panel = new QWidget(Seite_Vergleich_Grafik);
        panel->setObjectName(QLatin1String(name));
        auto* pv = new QVBoxLayout(panel);
        pv->setContentsMargins(0, 0, 0, 0);
        auto* titel = new QWidget(panel);
        auto* th = new QHBoxLayout(titel);
        th->setContentsMargins(4, 4, 4, 4);
        th->addWidget(Neues_Label(titel, QLatin1String(label_name)));
        datum = new QComboBox(titel);
        datum->setObjectName(QLatin1String(datum_name));
        datum->setMinimumWidth(220);
        th->addWidget(datum);
        th->addStretch(1);
        pv->addWidget(titel);
        auto* charts = new TChartPanel(panel);
        charts->installEventFilter(this);
        pv->addWidget(charts, 1);
        h->addWidget(panel, 1);
        if (std::string_view(name) == "Panel_Vergleich_1") {
            titel->setObjectName(QStringLiteral("Titelpanel_Vergleich_1"));
            Titelpanel_Vergleich_1 = titel;
        }
        return charts;
    };
    TChartPanel* eins = spalte(Panel_Vergleich_1, "Panel_Vergleich_1", Datum_Vergleich_1, "Datum_Vergleich_1",
                               "Label_Datum_Vergleich_1");
    TChartPanel* zwei = spalte(Panel_Vergleich_2, "Panel_Vergleich_2", Datum_Vergleich_2, "Datum_Vergleich_2",
                               "Label_Datum_Vergleich_2");
    Chart_Vergleich_1 = Neues_Diagramm(eins, QStringLiteral("Chart_Vergleich_1"));
    Chart_Vergleich_1_SpO = Neues_Diagramm(eins, QStringLiteral("Chart_Vergleich_1_SpO"));
    Chart_Vergleich_1_HF = Neues_Diagramm(eins, QStringLiteral("Chart_Vergleich_1_HF"));
    Chart_Vergleich_2 = Neues_Diagramm(zwei, QStringLiteral("Chart_Vergleich_2"));
    Chart_Vergleich_2_SpO = Neues_Diagramm(zwei, QStringLiteral("Chart_Vergleich_2_SpO"));
    Chart_Vergleich_2_HF = Neues_Diagramm(zwei, QStringLiteral("Chart_Vergleich_2_HF"));
    for (TChartWidget* c : {Chart_Vergleich_1, Chart_Vergleich_2})
        c->chart().SetAlign(TAlign::Top);
    for (TChartWidget* c : {Chart_Vergleich_1_SpO, Chart_Vergleich_2_SpO})
        c->chart().SetAlign(TAlign::Bottom);
    for (TChartWidget* c : {Chart_Vergleich_1_HF, Chart_Vergleich_2_HF})
        c->chart().SetAlign(TAlign::Client);

    // the comparison table: one column per recording
    auto* tv = new QVBoxLayout(Seite_Vergleich_Tabelle);
    Vergleich_Tabelle_Panel = new QFrame(Seite_Vergleich_Tabelle);
    Vergleich_Tabelle_Panel->setObjectName(QStringLiteral("Vergleich_Tabelle_Panel"));
    tv->addWidget(Vergleich_Tabelle_Panel, 0, Qt::AlignCenter);
    auto* g = new QGridLayout(Vergleich_Tabelle_Panel);
    QWidget* p = Vergleich_Tabelle_Panel;
    const char* const groessen[3] = {"BD", "HF", "SpO"};
    const char* const bereiche[4] = {"Gesamtzeit", "Tagphase", "Nachtphase", "Abweichung"};
    // the titles in the first column: the dates' row, each quantity's heading over its four rows, the rows
    g->addWidget(Neues_Label(p, QStringLiteral("Vergleich_Tabelle_Titel_Datum")), 0, 0);
    int titelzeile = 1;
    for (const char* gr : groessen) {
        const QString titel = QStringLiteral("Vergleich_Tabelle_Titel_") + QLatin1String(gr);
        g->addWidget(Neues_Label(p, titel), titelzeile++, 0);
        for (const char* b : bereiche)
            g->addWidget(Neues_Label(p, titel + QLatin1Char('_') + QLatin1String(b)), titelzeile++, 0);
    }
    for (int s = 0; s < 2; ++s) {
        const QString vor = s == 0 ? QStringLiteral("Vergleich_") : QStringLiteral("Vergleich_2_");
        g->addWidget(Neues_Label(p, s == 0 ? QStringLiteral("Vergleich_1_Tabelle_Datum")
                                           : QStringLiteral("Vergleich_2_Tabelle_Datum")),
                     0, s + 1);
        int zeile = 1;
        for (const char* gr : groessen) {
            ++zeile; // the quantity's heading
            for (const char* b : bereiche) {
                QLabel* l = Neues_Label(p, vor + QStringLiteral("Tabelle_") + QLatin1String(gr) +
                                               QLatin1Char('_') + QLatin1String(b));
                l->setAlignment(Qt::AlignRight);
                l->setMinimumWidth(140);
                g->addWidget(l, zeile++, s + 1);
            }
        }
    }
}

void TForm_Auswertung::Reihen_Erzeugen() {
    const QColor blau = clBlue, gruen = clGreen, rot = clRed, fuchsia = clFuchsia, aqua = clAqua,
                 teal = clTeal;
    // single values
    Series11 = Reihe<TArrowSeries>(Chart_SysDia, "Series11", aqua);
    Series11->SetArrowHeight(0);
    Series11->SetColorEachPoint(false);
    Series7 = Reihe<TFastLineSeries>(Chart_SysDia, "Series7", rot);
    Series8 = Reihe<TFastLineSeries>(Chart_SysDia, "Series8", rot);
    Series13 = Reihe<TLineSeries>(Chart_SysDia, "Series13", fuchsia);
    Series2 = Reihe<TLineSeries>(Chart_SysDia, "Series2", gruen);
    Series1 = Reihe<TLineSeries>(Chart_SysDia, "Series1", blau);
    Series3 = Reihe<TLineSeries>(Chart_HF, "Series3", rot);
    LineSeries5 = Reihe<TLineSeries>(Chart_SpO, "LineSeries5", blau);
    // hourly means
    Series12 = Reihe<TArrowSeries>(Chart_SysDia_StdMW, "Series12", aqua);
    Series12->SetArrowHeight(0);
    Series12->SetColorEachPoint(false);
    Series9 = Reihe<TFastLineSeries>(Chart_SysDia_StdMW, "Series9", rot);
    Series10 = Reihe<TFastLineSeries>(Chart_SysDia_StdMW, "Series10", rot);
    Series14 = Reihe<TLineSeries>(Chart_SysDia_StdMW, "Series14", fuchsia);
    Series5 = Reihe<TLineSeries>(Chart_SysDia_StdMW, "Series5", gruen);
    Series4 = Reihe<TLineSeries>(Chart_SysDia_StdMW, "Series4", blau);
    Series6 = Reihe<TLineSeries>(Chart_HF_StdMW, "Series6", rot);
    LineSeries6 = Reihe<TLineSeries>(Chart_SpO_StdMW, "LineSeries6", rot);
    for (TLineSeries* s : {Series4, Series5, Series14, Series6, LineSeries6})
        s->SetPointerVisible(true);
    // comparison
    ArrowSeries1 = Reihe<TArrowSeries>(Chart_Vergleich_1, "ArrowSeries1", teal);
    FastLineSeries1 = Reihe<TFastLineSeries>(Chart_Vergleich_1, "FastLineSeries1", rot);
    FastLineSeries2 = Reihe<TFastLineSeries>(Chart_Vergleich_1, "FastLineSeries2", rot);
    Series15 = Reihe<TLineSeries>(Chart_Vergleich_1, "Series15", fuchsia);
    LineSeries2 = Reihe<TLineSeries>(Chart_Vergleich_1, "LineSeries2", gruen);
    LineSeries1 = Reihe<TLineSeries>(Chart_Vergleich_1, "LineSeries1", blau);
    LineSeries7 = Reihe<TLineSeries>(Chart_Vergleich_1_SpO, "LineSeries7", blau);
    LineSeries8 = Reihe<TLineSeries>(Chart_Vergleich_1_HF, "LineSeries8", rot);
    ArrowSeries2 = Reihe<TArrowSeries>(Chart_Vergleich_2, "ArrowSeries2", teal);
    FastLineSeries3 = Reihe<TFastLineSeries>(Chart_Vergleich_2, "FastLineSeries3", rot);
    FastLineSeries4 = Reihe<TFastLineSeries>(Chart_Vergleich_2, "FastLineSeries4", rot);
    Series16 = Reihe<TLineSeries>(Chart_Vergleich_2, "Series16", fuchsia);
    LineSeries4 = Reihe<TLineSeries>(Chart_Vergleich_2, "LineSeries4", gruen);
    LineSeries3 = Reihe<TLineSeries>(Chart_Vergleich_2, "LineSeries3", blau);
    LineSeries9 = Reihe<TLineSeries>(Chart_Vergleich_2_SpO, "LineSeries9", blau);
    LineSeries10 = Reihe<TLineSeries>(Chart_Vergleich_2_HF, "LineSeries10", rot);
    for (TArrowSeries* a : {ArrowSeries1, ArrowSeries2})
        a->SetArrowHeight(0);

    // design of the axes
    for (TChartWidget* w : {Chart_SysDia, Chart_SysDia_StdMW, Chart_Vergleich_1, Chart_Vergleich_2})
        Werteachse(w, kBD_Min, kBD_Max);
    for (TChartWidget* w : {Chart_HF, Chart_Vergleich_1_HF, Chart_Vergleich_2_HF})
        Werteachse(w, kHF_Min, kHF_Max, 10);
    Werteachse(Chart_HF_StdMW, kHF_Min, kHF_Std_Max);
    for (TChartWidget* w : {Chart_SpO, Chart_Vergleich_1_SpO, Chart_Vergleich_2_SpO})
        Werteachse(w, kSpO2_Min, kSpO2_Max, 5);
    Werteachse(Chart_SpO_StdMW, kSpO2_Min, kSpO2_Max);
    for (TChartWidget* w : {Chart_SysDia, Chart_HF, Chart_SpO, Chart_SysDia_StdMW, Chart_HF_StdMW,
                            Chart_SpO_StdMW, Chart_Vergleich_1, Chart_Vergleich_1_SpO, Chart_Vergleich_1_HF,
                            Chart_Vergleich_2, Chart_Vergleich_2_SpO, Chart_Vergleich_2_HF})
        Zeitachse_Design(w);
}

// ---- time axes and limit lines -------------------------------------------------------------------------

// One rule for every time chart of a recording: from the start's full hour; a blood-pressure recording
// over 24 hours in steps of 2 hours, and to its end when it lasts longer; an SpO2-only recording to its
// last sample, in steps by its length.
void TForm_Auswertung::Zeitachse_Einstellen(TChartWidget* chart) {
    const Auswertung::Statistik_Satz& g = ergebnis_.Statistik_Gesamt;
    Zeitachse_Setzen(chart, ergebnis_.Aufnahme_Art, g.Beginn, g.Ende);
}

// The time axis of a recording of a kind from its start to its end.
void TForm_Auswertung::Zeitachse_Setzen(TChartWidget* chart, Art art, double beginn, double ende) {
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
    TChartAxis& a = chart->chart().BottomAxis();
    a.SetMinMax(DatumZeit::Aus_Millisekunden(min), DatumZeit::Aus_Millisekunden(std::max(min, max)));
    a.SetIncrement(schritt);
}

// The day and night limits of the settings as two step lines, one point per minute over the chart's
// time axis; the day phase is the one the evaluation used.
void TForm_Auswertung::Grenzwertlinien(TChartWidget* chart, TChartSeries* sys, TChartSeries* dia) {
    sys->Clear();
    dia->Clear();
    const TChartAxis& a = chart->chart().BottomAxis();
    const int64_t min = DatumZeit::Millisekunden(a.Minimum()), max = DatumZeit::Millisekunden(a.Maximum());
    const Auswertung::Grenzwerte& gw = parameter_.Grenzen;
    const Auswertung::Tagphase& f = ergebnis_.Tagphase_Fenster;
    const int64_t minute = Auswertung::kMsProMinute;
    int64_t t = min;
    do {
        const double x = DatumZeit::Aus_Millisekunden(t);
        const bool tag = f.Enthaelt(x);
        sys->AddXY(x, tag ? gw.Tag_Systole : gw.Nacht_Systole);
        dia->AddXY(x, tag ? gw.Tag_Diastole : gw.Nacht_Diastole);
        t = (t - ((t % minute) + minute) % minute) + minute;
    } while (t < max);
}

// ---- single values ----------------------------------------------------------------------------------

void TForm_Auswertung::Einzelwerte_Diagramme() {
    using Definition::Aktuelle_Aufnahme;
    using Definition::Aktuelle_Oxi_Aufnahme;
    const Art art = ergebnis_.Aufnahme_Art;
    if (art == Art::Leer)
        return;
    for (TChartWidget* c :
         {Chart_SysDia, Chart_HF, Chart_SpO, Chart_Vergleich_1_SpO, Chart_Vergleich_1_HF,
          Chart_Vergleich_2_SpO, Chart_Vergleich_2_HF, Chart_Vergleich_1, Chart_Vergleich_2})
        Zeitachse_Einstellen(c);

    const bool mit_proben = !Aktuelle_Oxi_Aufnahme.Messwerte.empty();
    const QColor grau(128, 128, 128);
    if (art != Art::Nur_SpO2) {
        const auto& messungen = Aktuelle_Aufnahme.Messwerte;
        for (size_t i = 0; i < messungen.size(); ++i) {
            const Definition::Messwert_Satz& m = messungen[i];
            if (!Auswertung::Messung_Erfolgreich(m))
                continue;
            Series1->AddXY(m.Zeit, m.Systole);
            Series2->AddXY(m.Zeit, m.Diastole);
            Series13->AddXY(m.Zeit, m.MD);
            Series11->AddArrow(m.Zeit, m.Diastole + 1, m.Zeit, m.Systole - 1, grau);
            // with samples the heart-rate chart shows the pulse, and a measurement's own heart rate only
            // where its interval gave no values
            const bool puls =
                mit_proben && i < ergebnis_.SpO2_Intervalle.size() && ergebnis_.SpO2_Intervalle[i].Werte;
            if (!puls)
                Series3->AddXY(m.Zeit, m.HF);
        }
        Grenzwertlinien(Chart_SysDia, Series7, Series8);
    }
    if (mit_proben) {
        const uint16_t waehrend = parameter_.SpO2.Waehrend_BD_Messung;
        for (const Definition::Oxi_Messwert_Satz& p : Aktuelle_Oxi_Aufnahme.Messwerte)
            if (Auswertung::Probe_Gueltig(p, waehrend))
                LineSeries5->AddXY(p.Zeit, p.SpO2);
        for (const Auswertung::Punkt& p : ergebnis_.Pulsmittel)
            Series3->AddXY(p.X, p.Y);
    }
    Spiegel_Verbinden();
}

// Column 1 of the comparison page shows the current recording's curves.
void TForm_Auswertung::Spiegel_Verbinden() {
    const bool nur_spo2 = ergebnis_.Aufnahme_Art == Art::Nur_SpO2;
    if (!nur_spo2) {
        Chart_Vergleich_1->chart().LeftAxis().Assign(Chart_SysDia->chart().LeftAxis());
        struct Spiegel {
            TChartSeries *spiegel, *quelle;
            bool farbe;
        };
        const Spiegel spiegel[] = {{LineSeries1, Series1, true},      {LineSeries2, Series2, false},
                                   {FastLineSeries1, Series7, false}, {FastLineSeries2, Series8, false},
                                   {ArrowSeries1, Series11, false},   {Series15, Series13, true},
                                   {LineSeries7, LineSeries5, true},  {LineSeries8, Series3, true}};
        for (const Spiegel& s : spiegel) {
            s.spiegel->SetDataSource(s.quelle);
            if (s.farbe)
                s.spiegel->SetSeriesColor(s.quelle->SeriesColor());
        }
        return;
    }
    Chart_Vergleich_1_SpO->chart().LeftAxis().Assign(Chart_SpO->chart().LeftAxis());
    Chart_Vergleich_1_HF->chart().LeftAxis().Assign(Chart_HF->chart().LeftAxis());
    LineSeries7->SetDataSource(LineSeries5);
    LineSeries7->SetSeriesColor(LineSeries5->SeriesColor());
    LineSeries8->SetDataSource(Series3);
    LineSeries8->SetSeriesColor(Series3->SeriesColor());
}

// Every comparison series loses its source, and with it its points.
void TForm_Auswertung::Spiegel_Loesen() {
    for (TChartSeries* s :
         {static_cast<TChartSeries*>(LineSeries1), static_cast<TChartSeries*>(LineSeries2),
          static_cast<TChartSeries*>(ArrowSeries1), static_cast<TChartSeries*>(Series15),
          static_cast<TChartSeries*>(Series16), static_cast<TChartSeries*>(LineSeries3),
          static_cast<TChartSeries*>(LineSeries4), static_cast<TChartSeries*>(ArrowSeries2),
          static_cast<TChartSeries*>(FastLineSeries1), static_cast<TChartSeries*>(FastLineSeries2),
          static_cast<TChartSeries*>(FastLineSeries3), static_cast<TChartSeries*>(FastLineSeries4),
          static_cast<TChartSeries*>(LineSeries7), static_cast<TChartSeries*>(LineSeries8),
          static_cast<TChartSeries*>(LineSeries9), static_cast<TChartSeries*>(LineSeries10)})
        s->SetDataSource(nullptr);
}

// ---- value axes -----------------------------------------------------------------------------------------

// Heart rate 20 beyond the recording's extremes, SpO2 from 10 below its lowest value; the design ranges
// when the recording has no such values.
void TForm_Auswertung::Werteachsen_Einstellen() {
    Werteachse(Chart_HF, kHF_Min, kHF_Max, 10);
    Werteachse(Chart_HF_StdMW, kHF_Min, kHF_Std_Max);
    Werteachse(Chart_Vergleich_1_HF, kHF_Min, kHF_Max, 10);
    for (TChartWidget* w : {Chart_SpO, Chart_Vergleich_1_SpO})
        Werteachse(w, kSpO2_Min, kSpO2_Max, 5);
    Werteachse(Chart_SpO_StdMW, kSpO2_Min, kSpO2_Max);

    const Auswertung::Statistik_Satz& g = ergebnis_.Statistik_Gesamt;
    const Auswertung::Kennwerte& hf = g.HF_Werte;
    if (Chart_HF->chart().Visible() && hf.Maximum > 0 && hf.Minimum <= hf.Maximum) {
        for (TChartWidget* w : {Chart_HF, Chart_HF_StdMW})
            w->chart().LeftAxis().SetMinMax(hf.Minimum - 20, hf.Maximum + 20);
        Chart_Vergleich_1_HF->chart().LeftAxis().SetMinMax(hf.Minimum - 20, hf.Maximum + 20);
    }
    const Auswertung::Kennwerte& spo2 = g.SpO2_Werte;
    if (Chart_SpO->chart().Visible() && spo2.Maximum > 0 && spo2.Minimum <= kSpO2_Max)
        for (TChartWidget* w : {Chart_SpO, Chart_SpO_StdMW, Chart_Vergleich_1_SpO})
            w->chart().LeftAxis().SetMinMax(spo2.Minimum - 10, kSpO2_Max);
}
