#include "reports/ui/PDF_Export.h"

#include "reports/ui/Teiledialog.h"

#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/ui/Teileboxen.h"
#include "basis/core/Text.h"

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
    const TTeiledialog t = Teiledialog_Anlegen(*this, *new QVBoxLayout(this), TTeileboxen::Art::PDF_Export);
    Gruppe_Anzeige = t.Gruppe;
    PDF_Export_Boxen = t.Boxen;
    Taste_Drucken = t.Ausfuehren;
    Taste_Abbruch = t.Abbruch;
    PDF_Export_Boxen->Zusammenfassung->setChecked(true);

    connect(Taste_Drucken, &QPushButton::clicked, this, [this] {
        Taste_DruckenClick();
        done(Oberflaeche::Ergebnis::OK);
    });
    connect(Taste_Abbruch, &QPushButton::clicked, this, [this] { done(Oberflaeche::Ergebnis::Abbruch); });
    connect(PDF_Export_Boxen, &TTeileboxen::Geaendert, this, [this] { Taste_Drucken_Freigeben(); });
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
    PDF_Export_Boxen->Texte_Setzen();
}

void TForm_PDF_Export::FormShow() {
    Texte_Setzen();
    PDF_Export_Boxen->Einstellungen_Hinzufuegen(Einstellungen_Modell::PDF_Export_Teile(), true);
    Taste_Drucken_Freigeben();
    if (Form_Main && Form_Main->Taste_PDF_Export)
        Taste_Drucken->setIcon(Form_Main->Taste_PDF_Export->icon());
}

void TForm_PDF_Export::Taste_Drucken_Freigeben() {
    Taste_Drucken->setEnabled(PDF_Export_Boxen->Teile().Gewaehlt());
}

void TForm_PDF_Export::Taste_DruckenClick() {
    const Einstellungen_Modell::Berichtsteile t = PDF_Export_Boxen->Ticks();
    Einstellungen_Modell::Bearbeiten().PDF_Export_Teile = t;
}
