// The histogram page: the share of the systolic, diastolic and heart-rate values per class of 10, for the
// whole recording and its day and night phases.
#include "evaluation/ui/Auswertung.h"

#include "chart/ChartWidget.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace Chart;

void TForm_Auswertung::Histogramme_Erzeugen() {
    auto* v = new QVBoxLayout(Seite_Histogramme);
    PageControl5 = new QTabWidget(Seite_Histogramme);
    PageControl5->setObjectName(QStringLiteral("PageControl5"));
    v->addWidget(PageControl5);
    struct Seite {
        QWidget** seite;
        const char* name;
        const char* titel;
        TChartWidget** charts[3];
        const char* chart_namen[3];
        TBarSeries** reihen[3];
        const char* reihen_namen[3];
    };
    const Seite seiten[3] = {
        {&Seite_Histogramme_Gesamt,
         "Seite_Histogramme_Gesamt",
         "Gesamtzeit",
         {&Chart_Histogramm_Gesamt_Systole, &Chart_Histogramm_Gesamt_Diastole, &Chart_Histogramm_Gesamt_HF},
         {"Chart_Histogramm_Gesamt_Systole", "Chart_Histogramm_Gesamt_Diastole",
          "Chart_Histogramm_Gesamt_HF"},
         {&BarSeries3, &BarSeries1, &BarSeries2},
         {"BarSeries3", "BarSeries1", "BarSeries2"}},
        {&Seite_Histogramme_Tagphase,
         "Seite_Histogramme_Tagphase",
         "Tagphase",
         {&Chart_Histogramm_Tagphase_Systole, &Chart_Histogramm_Tagphase_Diastole,
          &Chart_Histogramm_Tagphase_HF},
         {"Chart_Histogramm_Tagphase_Systole", "Chart_Histogramm_Tagphase_Diastole",
          "Chart_Histogramm_Tagphase_HF"},
         {&BarSeries4, &BarSeries5, &BarSeries6},
         {"BarSeries4", "BarSeries5", "BarSeries6"}},
        {&Seite_Histogramme_Nachtphase,
         "Seite_Histogramme_Nachtphase",
         "Nachtphase",
         {&Chart_Histogramm_NachtPhase_Systole, &Chart_Histogramm_Nachtphase_Diastole,
          &Chart_Histogramm_Nachtphase_HF},
         {"Chart_Histogramm_NachtPhase_Systole", "Chart_Histogramm_Nachtphase_Diastole",
          "Chart_Histogramm_Nachtphase_HF"},
         {&BarSeries7, &BarSeries8, &BarSeries9},
         {"BarSeries7", "BarSeries8", "BarSeries9"}},
    };
    const QColor farben[3] = {clBlue, clGreen, clRed};
    for (const Seite& s : seiten) {
        QWidget* w = new QWidget(PageControl5);
        w->setObjectName(QLatin1String(s.name));
        *s.seite = w;
        PageControl5->addTab(w, QString::fromLatin1(s.titel));
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        auto* panel = new TChartPanel(w);
        panel->installEventFilter(this);
        l->addWidget(panel);
        for (int i = 0; i < 3; ++i) {
            TChartWidget* c = Neues_Diagramm(panel, QLatin1String(s.chart_namen[i]));
            *s.charts[i] = c;
            c->chart().SetAlign(i < 2 ? TAlign::Top : TAlign::Client);
            TChart& ch = c->chart();
            ch.BottomAxis().SetMinMax(20, 280);
            ch.BottomAxis().SetIncrement(20);
            ch.LeftAxis().SetMinMax(0, 100);
            ch.RightAxis().SetVisible(true);
            QPen gitter = ch.LeftAxis().GridPen();
            gitter.setStyle(Qt::DotLine);
            ch.LeftAxis().SetGridPen(gitter);
            TBarSeries* b = ch.AddSeries<TBarSeries>(QLatin1String(s.reihen_namen[i]));
            b->SetSeriesColor(farben[i]);
            *s.reihen[i] = b;
        }
    }
}

// The nine histograms of the result: 29 bars each (classes 10 to 290), none for a scope without values.
void TForm_Auswertung::Histogramme_Anzeigen() {
    const Auswertung::Histogramm_Satz* saetze[3] = {&ergebnis_.Histogramm_Gesamt, &ergebnis_.Histogramm_Tag,
                                                    &ergebnis_.Histogramm_Nacht};
    TBarSeries* reihen[3][3] = {{BarSeries3, BarSeries1, BarSeries2},
                                {BarSeries4, BarSeries5, BarSeries6},
                                {BarSeries7, BarSeries8, BarSeries9}};
    for (int s = 0; s < 3; ++s) {
        const Auswertung::Histogramm* h[3] = {&saetze[s]->Systole, &saetze[s]->Diastole, &saetze[s]->HF};
        for (int g = 0; g < 3; ++g) {
            TBarSeries* b = reihen[s][g];
            b->Clear();
            if (h[g]->N == 0)
                continue;
            for (int k = 0; k < Auswertung::Histogramm::kKlassen; ++k)
                b->AddXY(Auswertung::Histogramm::X(k), h[g]->Prozent[static_cast<size_t>(k)]);
        }
    }
}
