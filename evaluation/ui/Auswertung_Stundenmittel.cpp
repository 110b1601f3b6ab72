// The hourly-means page: the table of the hours (its three charts come from the builder).
#include "evaluation/ui/Auswertung.h"

#include "chart/ChartWidget.h"
#include "evaluation/ui/Tabellen_Modell.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using Auswertung_Intern::TTabellen_Modell;

void TForm_Auswertung::Stundenmittel_Erzeugen() {
    grafik_stundenmittel_ = Grafik_Und_Tabelle_Erzeugen(
        {Seite_Stundenmittelwerte, &PageControl3, "PageControl3", &Seite_Grafik_Stundenmittelwerte,
         &Seite_Tabelle_Stundenmittelwerte, "Seite_Grafik_Stundenmittelwerte",
         "Seite_Tabelle_Stundenmittelwerte", &Chart_SysDia_StdMW, &Chart_SpO_StdMW, &Chart_HF_StdMW,
         "Chart_SysDia_StdMW", "Chart_SpO_StdMW", "Chart_HF_StdMW", &Tabelle_Stundenmittelwerte,
         "Tabelle_Stundenmittelwerte", &stundenmittel_modell_});
}

void TForm_Auswertung::Stundenmittelwerte_Anzeigen() {
    stundenmittel_ =
        Auswertung::Stundenmittel_Tabelle(ergebnis_, Auswertung::Tabellen_Texte::Aus_Sprachdatei());
    const Auswertung::Spaltenplan& s = stundenmittel_.Spalten();
    QSet<int> rechts;
    for (int c = 1; c < s.Anzahl_Spalten; ++c)
        rechts.insert(c);
    const Auswertung::Stundenmittel_Tabelle* tabelle = &stundenmittel_;
    Auswertung_Intern::TTabellen_Modell::Quelle quelle;
    quelle.zeilen = [tabelle] { return tabelle->RowCount(); };
    quelle.spalten = [tabelle] { return tabelle->ColCount(); };
    quelle.zelle = [tabelle](int c, int r) { return tabelle->Cells(c, r); };
    // the hour span left, the numbers right, every cell from its top
    for (int c = 0; c < s.Anzahl_Spalten; ++c)
        quelle.oben.insert(c);
    stundenmittel_modell_->Setzen(std::move(quelle), rechts, {}, {});
    const QFontMetrics fm(Tabelle_Stundenmittelwerte->font());
    Tabelle_Stundenmittelwerte->verticalHeader()->setDefaultSectionSize(fm.height() + 10);
    QHeaderView* kopf = Tabelle_Stundenmittelwerte->horizontalHeader();
    for (int c = 0; c < s.Anzahl_Spalten; ++c) {
        const int breite = c == s.Zeit
                               ? fm.horizontalAdvance(parameter_.Datumsformat + QStringLiteral("   ") +
                                                      parameter_.Zeitformat + QStringLiteral(" - ") +
                                                      parameter_.Zeitformat + QStringLiteral(":ss"))
                               : fm.horizontalAdvance(stundenmittel_.Cells(c, 0)) + 10;
        kopf->resizeSection(c, breite + 12);
    }
}
