#include "shell/ui/Einstellungen.h"

#include "shell/core/Definition.h"
#include "shell/core/Einstellungen_Speicher.h"
#include "shell/ui/Fehlerschutz.h"
#include "shell/ui/InitForms.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

TForm_Einstellungen::TForm_Einstellungen(QWidget* parent) : TEingebettetes_Formular(parent, 791, 489) {
    setObjectName(QStringLiteral("Form_Einstellungen"));
    Label_Rekorder_Anschluss = new QLabel(AktFormular);
    Label_Rekorder_Anschluss->setObjectName(QStringLiteral("Label_Rekorder_Anschluss"));
    Label_Rekorder_Anschluss->setGeometry(24, 40, 200, 21);
    Rekorder_Anschluss = new QComboBox(AktFormular);
    Rekorder_Anschluss->setObjectName(QStringLiteral("Rekorder_Anschluss"));
    Rekorder_Anschluss->setGeometry(230, 38, 145, 25);
    Taste_Speichern = new QPushButton(AktFormular);
    Taste_Speichern->setObjectName(QStringLiteral("Taste_Speichern"));
    Taste_Speichern->setGeometry(791 - 2 * 130 - 20, 489 - 45, 130, 33);
    Taste_Abbruch = new QPushButton(AktFormular);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    Taste_Abbruch->setGeometry(791 - 130 - 12, 489 - 45, 130, 33);
    connect(Taste_Speichern, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_SpeichernClick(); }));
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
}

void TForm_Einstellungen::FormCreate() {
    // The registry load, the port search and the database file
    // follow with the settings page; until then the first-run values hold.
    const QString programm = QCoreApplication::applicationDirPath();
    Definition::Programm_Pfad = programm;
    Definition::Datenbank_Pfad = programm;
    if (Definition::Sprachdatei_Name.isEmpty())
        Definition::Sprachdatei_Name = QStringLiteral("ENGLISH.TXT");
    const Einstellungen_Speicher::Werte standard = Einstellungen_Speicher::Standardwerte(programm);
    Definition::Datenbank_Pfad = standard.Verzeichnis_Datenbank;
    Definition::Datumsformat_Text = QStringLiteral("DD.MM.YYYY");
    Definition::Zeitformat_Text = QStringLiteral("hh:mm");
    InitForms::Texte_Alle_Formulare();
}

QPoint TForm_Einstellungen::Platz() const {
    return TEingebettetes_Formular::Platz() + QPoint(0, 4);
}

void TForm_Einstellungen::Taste_SpeichernClick() {
    ModalResult_Setzen(1);
}

void TForm_Einstellungen::Taste_AbbruchClick() {
    ModalResult_Setzen(2);
}
