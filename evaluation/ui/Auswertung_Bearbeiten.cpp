// Editing the evaluation: the day/night phase editors with their re-split, the SpO2 parameters with their
// recomputation, the findings text, what a save writes and what leaving the window asks, and the page
// rules of the bottom bar.
//
// The day phase shown is the window's own (tagphase_): the opening presets it from the recording, an edit
// changes it, and a rebuild for another edit keeps it. Nothing pending is ever dropped by a rebuild; only
// a successful write clears what it wrote, and only the end of the run drops what was not saved.
#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "platform/ui/UpDown.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/core/Text.h"
#include "store/core/Aufnahmen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

using namespace Definition;
using Auswertung::Art;
using Text::T;

namespace {
// The night may start at 23:50 at the latest (the day start's own limit is the named default).
constexpr int kNachtphase_Von_Max = 1430;
} // namespace

void TForm_Auswertung::Bearbeitung_Verbinden() {
    UpDown_TagPhase_Von->OnChangingEx = [this](int v) { return UpDown_TagPhase_VonChangingEx(v); };
    UpDown_TagPhase_Bis->OnChangingEx = [this](int v) { return UpDown_TagPhase_BisChangingEx(v); };
    UpDown_NachtPhase_Von->OnChangingEx = [this](int v) { return UpDown_NachtPhase_VonChangingEx(v); };
    UpDown_NachtPhase_Bis->OnChangingEx = [this](int v) { return UpDown_NachtPhase_BisChangingEx(v); };

    // The handlers run inside the error guard: a failure is shown and the position stays.
    auto oxi = [this](Steuerelemente::TUpDown* ud, QLineEdit* edit, uint8_t TOxi_Aufnahme::*feld) {
        ud->OnChangingEx = [this, ud, edit, feld](int v) {
            bool erlaubt = false;
            Fehlerschutz::Ausfuehren(
                [&] { erlaubt = Oxi_Parameter_ChangingEx(ud, edit, aufnahme_.Proben.*feld, v); });
            return erlaubt;
        };
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edit));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { Oxi_BasislinieExit(edit); });
    };
    oxi(UpDown_Oxi_Basislinie, Oxi_Basislinie, &TOxi_Aufnahme::Basislinie);
    oxi(UpDown_Oxi_Schwankung, Oxi_Schwankung, &TOxi_Aufnahme::Schwankung);
    oxi(UpDown_Oxi_Dauer_Entsaettigung, Oxi_Dauer_Entsaettigung, &TOxi_Aufnahme::Dauer_Entsaettigung);
    connect(Oxi_waehrend_BD_Messung, &QCheckBox::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Oxi_waehrend_BD_MessungClick(); }));
    connect(Taste_SpO2_Uebernahme, &QPushButton::clicked, this, Fehlerschutz::Geschuetzt([this] {
                Taste_SpO2_Uebernahme->setEnabled(false);
                SpO2_Neu_Berechnen();
            }));

    connect(Befund->document(), &QTextDocument::modificationChanged, this, [this] { Speichern_Freigeben(); });
    connect(Taste_Speichern, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_SpeichernClick(); }));
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
    connect(Taste_Loeschen, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_LoeschenClick(); }));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { Seiten_Tasten(); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { Seiten_Tasten(); });

    Lupe_Erzeugen();
    connect(Datum_Vergleich_2, &QComboBox::activated, this,
            [this](int i) { Fehlerschutz::Ausfuehren([&] { Datum_Vergleich_2Change(i); }); });

    // the desaturation threshold as a red line on the SpO2 charts
    for (Chart::TChartWidget* c : {Chart_SpO, Chart_SpO_StdMW, Chart_Vergleich_1_SpO, Chart_Vergleich_2_SpO})
        c->chart().SetOnAfterDraw([this, c](Chart::TChart&, QPainter& p, const QRect& flaeche) {
            Schwelle_Zeichnen(c, p, flaeche);
        });
}

// ---- day and night phase ----------------------------------------------------------------------------

bool TForm_Auswertung::UpDown_TagPhase_VonChangingEx(int v) {
    if (v < 1 || v > Vorgaben::Tagphase_Von_Max || v >= UpDown_TagPhase_Bis->Position())
        return false;
    Label(QStringLiteral("TagPhase_Von"))->setText(Auswertung::Minuten_Text(v));
    UpDown_NachtPhase_Bis->Position_Setzen(v - 1);
    TagPhase_VonChange({v, UpDown_TagPhase_Bis->Position()});
    return true;
}

// The night starts at least two minutes after the day start, so that the day keeps a start before its
// end (a day phase of one minute would be no phase the next opening could read back).
bool TForm_Auswertung::UpDown_NachtPhase_VonChangingEx(int v) {
    if (v < 0 || v > kNachtphase_Von_Max || v - 1 <= UpDown_TagPhase_Von->Position())
        return false;
    Label(QStringLiteral("NachtPhase_Von"))->setText(Auswertung::Minuten_Text(v));
    UpDown_TagPhase_Bis->Position_Setzen(v - 1);
    return true;
}

bool TForm_Auswertung::UpDown_TagPhase_BisChangingEx(int v) {
    Label(QStringLiteral("TagPhase_Bis"))->setText(Auswertung::Minuten_Text(v));
    TagPhase_VonChange({UpDown_TagPhase_Von->Position(), v});
    return true;
}

bool TForm_Auswertung::UpDown_NachtPhase_BisChangingEx(int v) {
    Label(QStringLiteral("NachtPhase_Bis"))->setText(Auswertung::Minuten_Text(v));
    return true;
}

// The re-split: what depends on the day phase is computed anew and shown; the rest stays.
void TForm_Auswertung::TagPhase_VonChange(const Auswertung::Tagphase& phase) {
    tagphase_ = phase;
    Auswertung::Tagphase_Anwenden(ergebnis_, aufnahme_.Aufnahme, aufnahme_.Proben, parameter_, phase);
    Statistik_Anzeigen();
    TagNacht_Analyse_Anzeigen();
    Uebersicht_Masse_Erneuern();
    // the histograms and the limit lines follow the day phase; the magnifier's window stays
    Diagramme_Fuellen();
    // a comparison shown was split by the previous phase: it goes, to be chosen again
    if (!Beschriftung(QStringLiteral("Vergleich_2_Tabelle_Datum")).isEmpty()) {
        Vergleich_Leeren();
        Datum_Vergleich_2->setCurrentIndex(-1);
    }
    Tagphase_Geaendert = true;
    Speichern_Freigeben();
}

// ---- SpO2 parameters --------------------------------------------------------------------------------

bool TForm_Auswertung::Oxi_Parameter_ChangingEx(Steuerelemente::TUpDown* ud, QLineEdit* edit, uint8_t& feld,
                                                int v) {
    if (v < ud->Min() || v > ud->Max())
        return false;
    edit->setText(QString::number(v));
    feld = static_cast<uint8_t>(v);
    SpO2_Neu_Berechnen();
    return true;
}

void TForm_Auswertung::Oxi_waehrend_BD_MessungClick() {
    aufnahme_.Proben.Waehrend_BD_Messung = Oxi_waehrend_BD_Messung->isChecked() ? 1 : 0;
    SpO2_Neu_Berechnen();
}

// A changed parameter changes which samples count and what a desaturation is: everything is built anew,
// with the day phase as shown.
void TForm_Auswertung::SpO2_Neu_Berechnen() {
    Oberflaeche::Warten_Waehrend warten(QStringLiteral("\r\n") +
                                        T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
    SpO2_Parameter_Geaendert = true;
    Aufbauen();
}

Steuerelemente::TUpDown* TForm_Auswertung::UpDown_Zu(const QLineEdit* edit) const {
    if (edit == Oxi_Basislinie)
        return UpDown_Oxi_Basislinie;
    if (edit == Oxi_Schwankung)
        return UpDown_Oxi_Schwankung;
    return UpDown_Oxi_Dauer_Entsaettigung;
}

// Enter takes the typed value through the up-down, which refuses one outside its range.
void TForm_Auswertung::Oxi_BasislinieKeyDown(QLineEdit* edit) {
    bool zahl = false;
    const int v = edit->text().toInt(&zahl);
    if (zahl)
        UpDown_Zu(edit)->Position_Setzen(v);
}

// Leaving the edit shows the value in force again: a refused or unconfirmed value goes.
void TForm_Auswertung::Oxi_BasislinieExit(QLineEdit* edit) {
    edit->setText(QString::number(UpDown_Zu(edit)->Position()));
}

// ---- save, cancel, pages ----------------------------------------------------------------------------

bool TForm_Auswertung::Aenderungen_Ausstehend() const {
    return !Taste_Speichern->isHidden() && (Messwerte_Geaendert || Tagphase_Geaendert ||
                                            SpO2_Parameter_Geaendert || Befund->document()->isModified());
}

void TForm_Auswertung::Speichern_Freigeben() {
    Taste_Speichern->setEnabled(Aenderungen_Ausstehend());
}

// The .SPO first, then the .VEX once with the measurements, the day phase and the findings text, each
// from the open recording into its own files. Each write replaces its file as a whole; a flag is cleared
// only after its file was written.
void TForm_Auswertung::Taste_SpeichernClick() {
    if (Taste_Speichern->isHidden())
        return; // opened read-only: nothing can be written
    struct Am_Ende {
        TForm_Auswertung* f;
        ~Am_Ende() { f->Speichern_Freigeben(); }
    } am_ende{this};
    if (SpO2_Parameter_Geaendert) {
        aufnahme_.Proben =
            Datenbank::SpO2_Neu_Schreiben(Datenbank::SpO2_Pfad(aufnahme_.Vex), aufnahme_.Proben);
        SpO2_Parameter_Geaendert = false;
    }
    if (Messwerte_Geaendert || Tagphase_Geaendert || Befund->document()->isModified()) {
        if (Tagphase_Geaendert)
            aufnahme_.Aufnahme.Konfig_Zeile.Setzen(
                Auswertung::Tagphase_In_Konfig_Zeile(aufnahme_.Aufnahme.Konfig_Zeile.Text(), tagphase_));
        aufnahme_.Befund = Befund->toPlainText();
        Datenbank::Aufnahme_Neu_Schreiben(aufnahme_);
        Messwerte_Geaendert = false;
        Tagphase_Geaendert = false;
        Befund->document()->setModified(false);
    }
}

void TForm_Auswertung::Taste_AbbruchClick() {
    if (Aenderungen_Ausstehend()) {
        const int antwort =
            Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Aenderungen_speichern"), Oberflaeche::Bestaetigung,
                                         Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein);
        if (antwort == Oberflaeche::Ergebnis::Ja)
            Taste_SpeichernClick(); // a failed save throws: the window stays open with its changes
        else if (antwort != Oberflaeche::Ergebnis::Nein)
            return; // Esc or the frame's close box: back to the evaluation, nothing is dropped
    }
    ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch);
}

void TForm_Auswertung::Aenderungen_Verwerfen() {
    Messwerte_Geaendert = false;
    Tagphase_Geaendert = false;
    SpO2_Parameter_Geaendert = false;
    Befund->document()->setModified(false);
    Speichern_Freigeben();
}

int TForm_Auswertung::Anzeigen() {
    // the next opening reads the files again: what was not saved ends with this run
    struct Verwerfen {
        TForm_Auswertung* f;
        ~Verwerfen() { f->Aenderungen_Verwerfen(); }
    } verwerfen{this};
    return TEingebettetes_Formular::Anzeigen();
}

// The export and delete buttons serve the single-values table, the magnifier its charts. A recording
// with neither measurements nor samples has no rows to export (nor is it offered any other output).
void TForm_Auswertung::Seiten_Tasten() {
    const bool einzelwerte = PageControl1->currentWidget() == Seite_Einzelwerte;
    const bool tabelle = einzelwerte && PageControl2->currentWidget() == Seite_Tabelle_Einzelwerte;
    Taste_Text_Export->setEnabled(tabelle && ergebnis_.Aufnahme_Art != Art::Leer);
    Taste_Loeschen->setEnabled(tabelle);
    Panel_Lupe->setVisible(einzelwerte && PageControl2->currentWidget() == Seite_Grafik_Einzelwerte);
    Speichern_Freigeben();
}

void TForm_Auswertung::Schwelle_Zeichnen(Chart::TChartWidget* chart, QPainter& p, const QRect& flaeche) {
    const int y = chart->chart().LeftAxis().CalcPosValue(ergebnis_.Entsaettigung.Schwelle);
    if (y < flaeche.top() || y > flaeche.bottom())
        return;
    p.setPen(QColor(Qt::red));
    p.drawLine(flaeche.left(), y, flaeche.right(), y);
}
