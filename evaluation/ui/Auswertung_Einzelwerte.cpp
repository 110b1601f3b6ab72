// The single-values page: the charts of the measurements or samples and the table of the single values.
#include "evaluation/ui/Auswertung.h"

#include "chart/ChartWidget.h"
#include "evaluation/ui/Tabellen_Modell.h"
#include "shell/core/Definition.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using Auswertung::Art;
using Auswertung_Intern::TTabellen_Modell;

void TForm_Auswertung::Einzelwerte_Erzeugen() {
    grafik_einzelwerte_ = Grafik_Und_Tabelle_Erzeugen(
        {Seite_Einzelwerte, &PageControl2, "PageControl2", &Seite_Grafik_Einzelwerte,
         &Seite_Tabelle_Einzelwerte, "Seite_Grafik_Einzelwerte", "Seite_Tabelle_Einzelwerte", &Chart_SysDia,
         &Chart_SpO, &Chart_HF, "Chart_SysDia", "Chart_SpO", "Chart_HF", &Tabelle_EinzelWerte,
         "Tabelle_EinzelWerte", &einzelwerte_modell_});
}

void TForm_Auswertung::Einzelwerte_Anzeigen() {
    using namespace Definition;
    einzelwerte_ =
        Auswertung::Einzelwerte_Tabelle(Aktuelle_Aufnahme, Aktuelle_Oxi_Aufnahme, Aktuelle_Konfiguration,
                                        ergebnis_, parameter_, Auswertung::Tabellen_Texte::Aus_Sprachdatei());
    const Auswertung::Spaltenplan& s = einzelwerte_.Spalten();
    Auswertung_Intern::Spalten_Veroeffentlichen(s);
    const bool mit_spo2 =
        ergebnis_.Aufnahme_Art == Art::BD_Mit_SpO2 || ergebnis_.Aufnahme_Art == Art::Nur_SpO2;
    QSet<int> rechts{s.Systole, s.Diastole, s.MD}, mitte, rot{s.Fehler};
    if (ergebnis_.Aufnahme_Art == Art::BD_Mit_SpO2)
        mitte = {s.HF, s.SpO2, s.Entsaettigung};
    else if (ergebnis_.Aufnahme_Art == Art::Nur_SpO2)
        rechts = {s.HF, s.SpO2}, mitte = {s.Entsaettigung};
    else
        rechts.insert(s.HF);
    if (mit_spo2)
        rot.insert(s.Entsaettigung);
    const Auswertung::Einzelwerte_Tabelle* tabelle = &einzelwerte_;
    einzelwerte_modell_->Setzen({[tabelle] { return tabelle->RowCount(); },
                                 [tabelle] { return tabelle->ColCount(); },
                                 [tabelle](int c, int r) { return tabelle->Cells(c, r); }},
                                rechts, mitte, rot);

    // widths measured with the table's font: the time from the format patterns, the others by title
    const QFontMetrics fm(Tabelle_EinzelWerte->font());
    QHeaderView* kopf = Tabelle_EinzelWerte->horizontalHeader();
    const int zeile = fm.height() + 10;
    if (ergebnis_.Aufnahme_Art != Art::BD_Mit_SpO2)
        Tabelle_EinzelWerte->verticalHeader()->setDefaultSectionSize(zeile);
    else
        Tabelle_EinzelWerte->verticalHeader()->setDefaultSectionSize(2 * fm.height() + 10);
    for (int c = 0; c < einzelwerte_.ColCount(); ++c) {
        int breite;
        if (c == s.Zeit)
            breite =
                fm.horizontalAdvance(parameter_.Datumsformat + QStringLiteral("   ") + parameter_.Zeitformat +
                                     QStringLiteral("++")) +
                (ergebnis_.Aufnahme_Art == Art::Nur_SpO2 ? fm.horizontalAdvance(QStringLiteral(":ss")) : 0);
        else if (c == s.Bemerkungen)
            breite = 480;
        else
            breite =
                fm.horizontalAdvance(einzelwerte_.Cells(c, 0).section(QStringLiteral("\r\n"), 0, 0)) + 10;
        kopf->resizeSection(c, breite + 12);
    }
    kopf->setMinimumHeight(mit_spo2 && ergebnis_.Aufnahme_Art == Art::BD_Mit_SpO2 ? 2 * fm.height() + 14
                                                                                  : 30);
}
