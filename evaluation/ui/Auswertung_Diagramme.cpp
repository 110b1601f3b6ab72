// The charts of the evaluation window: the comparison page's widgets, and every chart designed and filled
// by the chart builder.
#include "evaluation/ui/Auswertung.h"

#include "chart/ChartWidget.h"
#include "basis/core/Definition.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Chart;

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
        // as wide as the recordings offered now, not as those of the first opening shown
        datum->setSizeAdjustPolicy(QComboBox::AdjustToContents);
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

    // the comparison table: one column per recording; centred on its page, scrolled in a window lower than
    // it needs
    auto* seite = new QVBoxLayout(Seite_Vergleich_Tabelle);
    seite->setContentsMargins(0, 0, 0, 0);
    auto* inhalt = new QWidget(Seite_Vergleich_Tabelle);
    inhalt->setObjectName(QStringLiteral("Vergleich_Tabelle_Inhalt"));
    auto* tv = new QVBoxLayout(inhalt);
    Vergleich_Tabelle_Panel = new QFrame(inhalt);
    Vergleich_Tabelle_Panel->setObjectName(QStringLiteral("Vergleich_Tabelle_Panel"));
    tv->addWidget(Vergleich_Tabelle_Panel, 0, Qt::AlignCenter);
    seite->addWidget(Einbettung::Rollbereich(inhalt, Seite_Vergleich_Tabelle));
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

// Every chart designed by the builder.
void TForm_Auswertung::Diagramme_Entwerfen() {
    diagramme_ = {Chart_SysDia,
                  Chart_HF,
                  Chart_SpO,
                  Chart_SysDia_StdMW,
                  Chart_HF_StdMW,
                  Chart_SpO_StdMW,
                  Chart_Vergleich_1,
                  Chart_Vergleich_1_SpO,
                  Chart_Vergleich_1_HF,
                  Chart_Vergleich_2,
                  Chart_Vergleich_2_SpO,
                  Chart_Vergleich_2_HF,
                  Chart_Histogramm_Gesamt_Systole,
                  Chart_Histogramm_Gesamt_Diastole,
                  Chart_Histogramm_Gesamt_HF,
                  Chart_Histogramm_Tagphase_Systole,
                  Chart_Histogramm_Tagphase_Diastole,
                  Chart_Histogramm_Tagphase_HF,
                  Chart_Histogramm_NachtPhase_Systole,
                  Chart_Histogramm_Nachtphase_Diastole,
                  Chart_Histogramm_Nachtphase_HF};
    for (int i = 0; i < Diagramme::kAnzahl; ++i)
        Diagramme::Entwerfen(diagramme_[static_cast<size_t>(i)]->chart(),
                             static_cast<Diagramme::TDiagramm>(i));
}

TChartWidget* TForm_Auswertung::Diagramm(Diagramme::TDiagramm d) const {
    return diagramme_.at(static_cast<size_t>(d));
}

TChartSeries* TForm_Auswertung::Reihe(Diagramme::TReihe r) const {
    return Diagramm(Diagramme::Diagramm(r))->chart().Series(Diagramme::Position(r));
}

Diagramme::TQuelle TForm_Auswertung::Diagrammquelle() const {
    Diagramme::TQuelle q;
    q.Ergebnis = &ergebnis_;
    q.Aufnahme = &aufnahme_.Aufnahme;
    q.Oxi = &aufnahme_.Proben;
    q.Grenzen = parameter_.Grenzen;
    q.Waehrend_BD_Messung = parameter_.SpO2.Waehrend_BD_Messung;
    q.Lupe = lupe_;
    q.Titel = Diagramme::TTitel::Aus_Sprachdatei();
    q.Vergleich = vergleich_ ? &*vergleich_ : nullptr;
    q.Vergleich_Selbst = vergleich_selbst_;
    return q;
}

// Every chart from the builder: what an earlier recording or build left goes with it.
void TForm_Auswertung::Diagramme_Fuellen() {
    const Diagramme::TQuelle q = Diagrammquelle();
    for (int i = 0; i < Diagramme::kAnzahl; ++i)
        Diagramme::Fuellen(diagramme_[static_cast<size_t>(i)]->chart(), static_cast<Diagramme::TDiagramm>(i),
                           q);
}

// The comparison page's second column alone.
void TForm_Auswertung::Vergleich_Fuellen() {
    const Diagramme::TQuelle q = Diagrammquelle();
    for (Diagramme::TDiagramm d : {Diagramme::TDiagramm::Vergleich_2, Diagramme::TDiagramm::Vergleich_2_SpO,
                                   Diagramme::TDiagramm::Vergleich_2_HF})
        Diagramme::Fuellen(Diagramm(d)->chart(), d, q);
}
