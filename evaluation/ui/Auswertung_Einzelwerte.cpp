// The single-values page: the charts of the measurements or samples and the table of the single values.
#include "evaluation/ui/Auswertung.h"

#include "chart/ChartWidget.h"
#include "evaluation/ui/Tabellen_Modell.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using Auswertung::Art;
using Auswertung_Intern::TTabellen_Modell;

namespace {

// With SpO2 beside the measurements a row is as high as the most lines it shows: the error codes, one per
// line, and beside them the comment followed by the codes' texts.
void Zeilenhoehe_Setzen(QTableView* t, const Auswertung::Einzelwerte_Tabelle& tabelle, int zeile) {
    const Auswertung::Spaltenplan& s = tabelle.Spalten();
    qsizetype zeilen = 1;
    for (int c : {s.Fehler, s.Bemerkungen})
        zeilen = std::max(zeilen, tabelle.Cells(c, zeile).count(QStringLiteral("\r\n")) + 1);
    t->verticalHeader()->resizeSection(zeile - 1,
                                       static_cast<int>(zeilen) * QFontMetrics(t->font()).height() + 10);
}

} // namespace

void TForm_Auswertung::Einzelwerte_Erzeugen() {
    grafik_einzelwerte_ = Grafik_Und_Tabelle_Erzeugen(
        {Seite_Einzelwerte, &PageControl2, "PageControl2", &Seite_Grafik_Einzelwerte,
         &Seite_Tabelle_Einzelwerte, "Seite_Grafik_Einzelwerte", "Seite_Tabelle_Einzelwerte", &Chart_SysDia,
         &Chart_SpO, &Chart_HF, "Chart_SysDia", "Chart_SpO", "Chart_HF", &Tabelle_EinzelWerte,
         "Tabelle_EinzelWerte", &einzelwerte_modell_});
}

void TForm_Auswertung::Einzelwerte_Anzeigen() {
    einzelwerte_ =
        Auswertung::Einzelwerte_Tabelle(aufnahme_.Aufnahme, aufnahme_.Proben, aufnahme_.Konfiguration,
                                        ergebnis_, parameter_, Auswertung::Tabellen_Texte::Aus_Sprachdatei());
    const Auswertung::Spaltenplan& s = einzelwerte_.Spalten();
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
    TTabellen_Modell::Quelle quelle;
    quelle.zeilen = [tabelle] { return tabelle->RowCount(); };
    quelle.spalten = [tabelle] { return tabelle->ColCount(); };
    quelle.zelle = [tabelle](int c, int r) { return tabelle->Cells(c, r); };
    const bool nur_spo2 = ergebnis_.Aufnahme_Art == Art::Nur_SpO2;
    quelle.oben = {s.Fehler, s.Bemerkungen};
    if (nur_spo2)
        quelle.oben += {s.HF, s.SpO2, s.Entsaettigung};
    else if (ergebnis_.Aufnahme_Art != Art::Leer) {
        quelle.schreibbar = s.Bemerkungen;
        // the editor holds the comment alone, never the texts the row adds to it
        const Definition::TAufnahme* bd = &aufnahme_.Aufnahme;
        quelle.bearbeiten = [tabelle, bd](int zeile) -> QString {
            const size_t i = static_cast<size_t>(tabelle->Index(zeile));
            return i < bd->Messwerte.size() ? bd->Messwerte[i].Bemerkung.Text().trimmed() : QString();
        };
        quelle.schreiben = [this](int zeile, const QString& text) { Bemerkung_Speichern(zeile, text); };
    }
    // the first row of a later download series (an SpO2-only table compares with the row shown before)
    quelle.serienbeginn = [this, tabelle, nur_spo2](int zeile) {
        if (zeile < 2 || zeile >= tabelle->RowCount())
            return false;
        const size_t a = static_cast<size_t>(tabelle->Index(zeile)),
                     b = static_cast<size_t>(tabelle->Index(zeile - 1));
        auto intervall = [this, nur_spo2](size_t i) -> int {
            const auto& oxi = aufnahme_.Proben.Messwerte;
            const auto& bd = aufnahme_.Aufnahme.Messwerte;
            if (nur_spo2)
                return i < oxi.size() ? oxi[i].Messintervall : 0;
            return i < bd.size() ? bd[i].Messintervall : 0;
        };
        return intervall(a) > 1 && intervall(a) != intervall(b);
    };
    einzelwerte_modell_->Setzen(std::move(quelle), rechts, mitte, rot);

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
    if (ergebnis_.Aufnahme_Art == Art::BD_Mit_SpO2)
        for (int r = 1; r < einzelwerte_.RowCount(); ++r)
            Zeilenhoehe_Setzen(Tabelle_EinzelWerte, einzelwerte_, r);
}

// A comment typed into a measurement's row: stored in the measurement, padded to its 80 characters, and the
// row made as high as what it now shows; the file follows with the next save.
void TForm_Auswertung::Bemerkung_Speichern(int zeile, const QString& text) {
    auto& messungen = aufnahme_.Aufnahme.Messwerte;
    const size_t i = static_cast<size_t>(einzelwerte_.Index(zeile));
    if (i >= messungen.size())
        return;
    ShortString<80> neu;
    neu.Setzen_Aufgefuellt(text.left(80));
    if (neu.Text().trimmed() == messungen[i].Bemerkung.Text().trimmed())
        return;
    messungen[i].Bemerkung = neu;
    Messwerte_Geaendert = true;
    Speichern_Freigeben();
    if (ergebnis_.Aufnahme_Art == Art::BD_Mit_SpO2)
        Zeilenhoehe_Setzen(Tabelle_EinzelWerte, einzelwerte_, zeile);
}

// Deletes the measurement of the selected row, after asking; the last measurement stays. Everything is
// computed anew without it, and the same row (or the new last one) is selected again.
void TForm_Auswertung::Taste_LoeschenClick() {
    auto& messungen = aufnahme_.Aufnahme.Messwerte;
    const QModelIndex aktuell = Tabelle_EinzelWerte->currentIndex();
    const QModelIndexList gewaehlt = Tabelle_EinzelWerte->selectionModel()->selectedRows();
    const int zeile = (gewaehlt.size() == 1 ? gewaehlt.front().row() : aktuell.row()) + 1;
    if (zeile < 1 || zeile >= einzelwerte_.RowCount() || messungen.size() < 2 ||
        ergebnis_.Aufnahme_Art == Art::Nur_SpO2)
        return;
    if (Oberflaeche::Dialog_Anzeigen(Text::T("MELDUNG", "Messwert_loeschen"), Oberflaeche::Bestaetigung,
                                     Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein |
                                         Oberflaeche::Tasten::Vorgabe_Nein) != Oberflaeche::Ergebnis::Ja)
        return;
    messungen.erase(messungen.begin() + einzelwerte_.Index(zeile));
    Messwerte_Geaendert = true;
    Aufbauen();
    const int zeilen = einzelwerte_.RowCount() - 1;
    Tabelle_EinzelWerte->selectRow(std::min(zeile, zeilen) - 1);
    Speichern_Freigeben();
}
