#include "reports/ui/PDF_Export.h"

#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/ui/Teileboxen.h"
#include "basis/ui/Text.h"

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
    PDF_Export_Boxen = new TTeileboxen(TTeileboxen::Art::PDF_Export, Gruppe_Anzeige);
    PDF_Export_Boxen->Zusammenfassung->setChecked(true);
    (new QVBoxLayout(Gruppe_Anzeige))->addWidget(PDF_Export_Boxen);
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
    Definition::Mit_Fehlmessungen = t.Mit_Fehlmessungen ? 1 : 0;
}
