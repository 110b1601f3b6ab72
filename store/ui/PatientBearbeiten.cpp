#include "store/ui/PatientBearbeiten.h"

#include "shell/ui/Fehlerschutz.h"

#include <QPushButton>

TForm_PatientBearbeiten::TForm_PatientBearbeiten(QWidget* parent)
    : TEingebettetes_Formular(parent, 500, 420) {
    setObjectName(QStringLiteral("Form_PatientBearbeiten"));
    Taste_Abbruch = new QPushButton(AktFormular);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    Taste_Abbruch->setGeometry(500 - 130 - 12, 420 - 45, 130, 33);
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
}

void TForm_PatientBearbeiten::Taste_AbbruchClick() {
    ModalResult_Setzen(2);
}
