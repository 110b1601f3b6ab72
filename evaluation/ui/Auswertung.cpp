#include "evaluation/ui/Auswertung.h"

#include "shell/ui/Fehlerschutz.h"

#include <QPushButton>

TForm_Auswertung::TForm_Auswertung(QWidget* parent) : TEingebettetes_Formular(parent, 900, 560) {
    setObjectName(QStringLiteral("Form_Auswertung"));
    Taste_Abbruch = new QPushButton(AktFormular);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    Taste_Abbruch->setGeometry(900 - 130 - 12, 560 - 45, 130, 33);
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
}

void TForm_Auswertung::Taste_AbbruchClick() {
    ModalResult_Setzen(2);
}
