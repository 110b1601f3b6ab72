// The histogram page: the share of the systolic, diastolic and heart-rate values per class of 10, for the
// whole recording and its day and night phases (the charts' series come from the builder).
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
    };
    const Seite seiten[3] = {
        {
            &Seite_Histogramme_Gesamt,
            "Seite_Histogramme_Gesamt",
            "Gesamtzeit",
            {&Chart_Histogramm_Gesamt_Systole, &Chart_Histogramm_Gesamt_Diastole,
             &Chart_Histogramm_Gesamt_HF},
            {"Chart_Histogramm_Gesamt_Systole", "Chart_Histogramm_Gesamt_Diastole",
             "Chart_Histogramm_Gesamt_HF"},
        },
        {
            &Seite_Histogramme_Tagphase,
            "Seite_Histogramme_Tagphase",
            "Tagphase",
            {&Chart_Histogramm_Tagphase_Systole, &Chart_Histogramm_Tagphase_Diastole,
             &Chart_Histogramm_Tagphase_HF},
            {"Chart_Histogramm_Tagphase_Systole", "Chart_Histogramm_Tagphase_Diastole",
             "Chart_Histogramm_Tagphase_HF"},
        },
        {
            &Seite_Histogramme_Nachtphase,
            "Seite_Histogramme_Nachtphase",
            "Nachtphase",
            {&Chart_Histogramm_NachtPhase_Systole, &Chart_Histogramm_Nachtphase_Diastole,
             &Chart_Histogramm_Nachtphase_HF},
            {"Chart_Histogramm_NachtPhase_Systole", "Chart_Histogramm_Nachtphase_Diastole",
             "Chart_Histogramm_Nachtphase_HF"},
        },
    };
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
        }
    }
}
