#include "reports/ui/PDF_Export.h"
#include "reports/ui/Teileboxen.h"

#include "shell/core/Definition.h"
#include "shell/core/Einstellungen_Modell.h"
#include "shell/ui/Main.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Text.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using Text::T;

TForm_PDF_Export::TForm_PDF_Export(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form_PDF_Export"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto* haupt = new QVBoxLayout(this);
    Gruppe_Anzeige = new QGroupBox(this);
    Gruppe_Anzeige->setObjectName(QStringLiteral("Gruppe_Anzeige"));
    auto* l = new QVBoxLayout(Gruppe_Anzeige);
    PDF_Export_Zusammenfassung = Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Zusammenfassung");
    PDF_Export_Zusammenfassung->setChecked(true);
    PDF_Export_Einzelwerte_Grafik = Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Einzelwerte_Grafik");
    PDF_Export_Einzelwerte_Tabelle = Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Einzelwerte_Tabelle");
    PDF_Export_mit_Fehlmessungen = Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_mit_Fehlmessungen", true);
    PDF_Export_Stundenmittelwerte_Grafik =
        Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Stundenmittelwerte_Grafik");
    PDF_Export_Stundenmittelwerte_Tabelle =
        Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Stundenmittelwerte_Tabelle");
    PDF_Export_Statistik = Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Statistik");
    PDF_Export_Histogramme = Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Histogramme");
    PDF_Export_Histogramm_Gesamt = Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Histogramm_Gesamt", true);
    PDF_Export_Histogramm_Tagphase =
        Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Histogramm_Tagphase", true);
    PDF_Export_Histogramm_Nachtphase =
        Teileboxen::Box(Gruppe_Anzeige, l, "PDF_Export_Histogramm_Nachtphase", true);
    haupt->addWidget(Gruppe_Anzeige);

    auto* tasten = new QHBoxLayout;
    Taste_Drucken = new QPushButton(this);
    Taste_Drucken->setObjectName(QStringLiteral("Taste_Drucken"));
    Taste_Drucken->setDefault(true);
    Taste_Abbruch = new QPushButton(this);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    tasten->addStretch();
    tasten->addWidget(Taste_Drucken);
    tasten->addWidget(Taste_Abbruch);
    haupt->addLayout(tasten);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(Taste_Drucken, &QPushButton::clicked, this, [this] {
        Taste_DruckenClick();
        done(Oberflaeche::Ergebnis::OK);
    });
    connect(Taste_Abbruch, &QPushButton::clicked, this, [this] { done(Oberflaeche::Ergebnis::Abbruch); });
    connect(PDF_Export_Einzelwerte_Tabelle, &QCheckBox::clicked, this,
            [this] { PDF_Export_Einzelwerte_TabelleClick(); });
    connect(PDF_Export_Histogramme, &QCheckBox::clicked, this, [this] { PDF_Export_HistogrammeClick(); });
    for (QCheckBox* b :
         {PDF_Export_Zusammenfassung, PDF_Export_Einzelwerte_Grafik, PDF_Export_Stundenmittelwerte_Grafik,
          PDF_Export_Stundenmittelwerte_Tabelle, PDF_Export_Statistik, PDF_Export_Histogramm_Gesamt,
          PDF_Export_Histogramm_Tagphase, PDF_Export_Histogramm_Nachtphase})
        connect(b, &QCheckBox::clicked, this, [this] { Taste_Drucken_Freigeben(); });
}

int TForm_PDF_Export::Anzeigen() {
    FormShow();
    return exec();
}

void TForm_PDF_Export::Texte_Setzen() {
    // texts as the settings window shows its boxes of the same names
    setWindowTitle(Text::Ohne_Zugriffstaste(T("Form_Einstellungen", "Ausdruck_PDF_Export")));
    Taste_Drucken->setText(T("Form_Einstellungen", "Ausdruck_PDF_Export"));
    Taste_Abbruch->setText(T("Form_PrintDlg", "Taste_Abbrechen"));
    Gruppe_Anzeige->setTitle(Text::Ohne_Zugriffstaste(T("Form_Einstellungen", "Ausdruck_PDF_Export")));
    PDF_Export_Zusammenfassung->setText(T("Form_Einstellungen", "Ausdruck_Zusammenfassung"));
    PDF_Export_Einzelwerte_Grafik->setText(T("Form_Einstellungen", "Ausdruck_Einzelwerte_Grafik"));
    PDF_Export_Einzelwerte_Tabelle->setText(T("Form_Einstellungen", "Ausdruck_Einzelwerte_Tabelle"));
    PDF_Export_mit_Fehlmessungen->setText(T("Form_Einstellungen", "Ausdruck_mit_Fehlmessungen"));
    PDF_Export_Stundenmittelwerte_Grafik->setText(
        T("Form_Einstellungen", "Ausdruck_Stundenmittelwerte_Grafik"));
    PDF_Export_Stundenmittelwerte_Tabelle->setText(
        T("Form_Einstellungen", "Ausdruck_Stundenmittelwerte_Tabelle"));
    PDF_Export_Statistik->setText(T("Form_Einstellungen", "Ausdruck_Statistik"));
    PDF_Export_Histogramme->setText(T("Neue_Texte_2", "Histogramme"));
    PDF_Export_Histogramm_Gesamt->setText(T("Form_Auswertung", "Label_Gesamtzeit"));
    PDF_Export_Histogramm_Tagphase->setText(T("Form_Auswertung", "Label_Tagphase"));
    PDF_Export_Histogramm_Nachtphase->setText(T("Form_Auswertung", "Label_Nachtphase"));
}

void TForm_PDF_Export::FormShow() {
    Texte_Setzen();
    const Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Werte();
    Teileboxen::Oder(PDF_Export_Zusammenfassung, w.PDF_Export_Zusammenfassung);
    Teileboxen::Oder(PDF_Export_Einzelwerte_Grafik, w.PDF_Export_Einzelwerte_Grafik);
    Teileboxen::Oder(PDF_Export_Einzelwerte_Tabelle, w.PDF_Export_Einzelwerte_Tabelle);
    // the settings enable their box exactly when their table box is ticked
    PDF_Export_mit_Fehlmessungen->setEnabled(w.PDF_Export_Einzelwerte_Tabelle);
    Teileboxen::Oder(PDF_Export_mit_Fehlmessungen, w.PDF_Export_Mit_Fehlermeldungen);
    Teileboxen::Oder(PDF_Export_Stundenmittelwerte_Grafik, w.PDF_Export_Stundenmittelwerte_Grafik);
    Teileboxen::Oder(PDF_Export_Stundenmittelwerte_Tabelle, w.PDF_Export_Stundenmittelwerte_Tabelle);
    Teileboxen::Oder(PDF_Export_Statistik, w.PDF_Export_Statistik);
    Teileboxen::Oder(PDF_Export_Histogramme, w.PDF_Export_Histogramme);
    const bool histogramme = PDF_Export_Histogramme->isChecked();
    for (QCheckBox* b :
         {PDF_Export_Histogramm_Gesamt, PDF_Export_Histogramm_Tagphase, PDF_Export_Histogramm_Nachtphase})
        b->setEnabled(histogramme);
    Teileboxen::Oder(PDF_Export_Histogramm_Gesamt, w.PDF_Export_Histogramm_Gesamt);
    Teileboxen::Oder(PDF_Export_Histogramm_Tagphase, w.PDF_Export_Histogramm_Tagphase);
    Teileboxen::Oder(PDF_Export_Histogramm_Nachtphase, w.PDF_Export_Histogramme_Nachtphase);
    Taste_Drucken_Freigeben();
    if (Form_Main && Form_Main->Taste_PDF_Export)
        Taste_Drucken->setIcon(Form_Main->Taste_PDF_Export->icon());
}

void TForm_PDF_Export::Taste_Drucken_Freigeben() {
    Taste_Drucken->setEnabled(Teileboxen::Gewaehlt(
        {PDF_Export_Zusammenfassung, PDF_Export_Einzelwerte_Grafik, PDF_Export_Einzelwerte_Tabelle,
         PDF_Export_Stundenmittelwerte_Grafik, PDF_Export_Stundenmittelwerte_Tabelle, PDF_Export_Statistik},
        PDF_Export_Histogramme,
        {PDF_Export_Histogramm_Gesamt, PDF_Export_Histogramm_Tagphase, PDF_Export_Histogramm_Nachtphase}));
}

void TForm_PDF_Export::PDF_Export_Einzelwerte_TabelleClick() {
    PDF_Export_mit_Fehlmessungen->setEnabled(PDF_Export_Einzelwerte_Tabelle->isChecked());
    Taste_Drucken_Freigeben();
}

void TForm_PDF_Export::PDF_Export_HistogrammeClick() {
    Taste_Drucken_Freigeben();
    const bool an = PDF_Export_Histogramme->isChecked();
    for (QCheckBox* b :
         {PDF_Export_Histogramm_Gesamt, PDF_Export_Histogramm_Tagphase, PDF_Export_Histogramm_Nachtphase})
        b->setEnabled(an);
}

void TForm_PDF_Export::Taste_DruckenClick() {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.PDF_Export_Zusammenfassung = PDF_Export_Zusammenfassung->isChecked();
    w.PDF_Export_Einzelwerte_Grafik = PDF_Export_Einzelwerte_Grafik->isChecked();
    w.PDF_Export_Einzelwerte_Tabelle = PDF_Export_Einzelwerte_Tabelle->isChecked();
    w.PDF_Export_Mit_Fehlermeldungen = PDF_Export_mit_Fehlmessungen->isChecked();
    w.PDF_Export_Stundenmittelwerte_Grafik = PDF_Export_Stundenmittelwerte_Grafik->isChecked();
    w.PDF_Export_Stundenmittelwerte_Tabelle = PDF_Export_Stundenmittelwerte_Tabelle->isChecked();
    w.PDF_Export_Statistik = PDF_Export_Statistik->isChecked();
    w.PDF_Export_Histogramme = PDF_Export_Histogramme->isChecked();
    w.PDF_Export_Histogramm_Gesamt = PDF_Export_Histogramm_Gesamt->isChecked();
    w.PDF_Export_Histogramm_Tagphase = PDF_Export_Histogramm_Tagphase->isChecked();
    w.PDF_Export_Histogramme_Nachtphase = PDF_Export_Histogramm_Nachtphase->isChecked();
    Definition::Mit_Fehlmessungen = PDF_Export_mit_Fehlmessungen->isChecked() ? 1 : 0;
}
