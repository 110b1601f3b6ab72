#include "recorder/ui/BDKonfig.h"

#include "shell/core/Oberflaeche.h"
#include "shell/ui/Fehlerschutz.h"

#include <QPushButton>

TForm_BD_Konfig::TForm_BD_Konfig(QWidget* parent) : TEingebettetes_Formular(parent, 640, 440) {
    setObjectName(QStringLiteral("Form_BD_Konfig"));
    Taste_Abbruch = new QPushButton(AktFormular);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    Taste_Abbruch->setGeometry(640 - 130 - 12, 440 - 45, 130, 33);
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
}

void TForm_BD_Konfig::Taste_AbbruchClick() {
    ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch);
}
