#include "evaluation/ui/Auswertung.h"

#include "shell/core/Oberflaeche.h"
#include "shell/ui/Fehlerschutz.h"

#include <QPushButton>
#include <QTextEdit>

TForm_Auswertung::TForm_Auswertung(QWidget* parent) : TEingebettetes_Formular(parent, 900, 560) {
    setObjectName(QStringLiteral("Form_Auswertung"));
    Befund = new QTextEdit(AktFormular);
    Befund->setObjectName(QStringLiteral("Befund"));
    Befund->setGeometry(12, 24, 900 - 24, 560 - 24 - 57);
    Taste_Loeschen = new QPushButton(AktFormular);
    Taste_Loeschen->setObjectName(QStringLiteral("Taste_Loeschen"));
    Taste_Loeschen->setGeometry(12, 560 - 45, 130, 33);
    Taste_Speichern = new QPushButton(AktFormular);
    Taste_Speichern->setObjectName(QStringLiteral("Taste_Speichern"));
    Taste_Speichern->setGeometry(900 - 2 * (130 + 12), 560 - 45, 130, 33);
    Taste_Speichern->setEnabled(false);
    Taste_Abbruch = new QPushButton(AktFormular);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    Taste_Abbruch->setGeometry(900 - 130 - 12, 560 - 45, 130, 33);
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
}

void TForm_Auswertung::FormShow() {
    Oberflaeche::Warten_Schliessen();
}

void TForm_Auswertung::Taste_AbbruchClick() {
    ModalResult_Setzen(2);
}
