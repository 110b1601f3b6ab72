#include "store/ui/PatientSuchen.h"

#include "shell/ui/Fehlerschutz.h"

#include <QPushButton>

TForm_PatientSuchen::TForm_PatientSuchen(QWidget* parent) : TEingebettetes_Formular(parent, 700, 460) {
    setObjectName(QStringLiteral("Form_PatientSuchen"));
    Taste_Abbruch = new QPushButton(AktFormular);
    Taste_Abbruch->setObjectName(QStringLiteral("Taste_Abbruch"));
    Taste_Abbruch->setGeometry(700 - 130 - 12, 460 - 45, 130, 33);
    connect(Taste_Abbruch, &QPushButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AbbruchClick(); }));
}

void TForm_PatientSuchen::Taste_AbbruchClick() {
    ModalResult_Setzen(2);
}

void TForm_PatientSuchen::Patient_Auswertungen_Oeffnen(const QString& id) {
    Geoeffnete_Patienten.append(id);
}
