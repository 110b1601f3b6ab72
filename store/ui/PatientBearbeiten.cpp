#include "store/ui/PatientBearbeiten.h"

#include "shell/core/Definition.h"
#include "shell/ui/Text.h"
#include "store/core/Datenbank.h"

#include <QLineEdit>

using Text::T;

TForm_PatientBearbeiten::TForm_PatientBearbeiten(QWidget* parent)
    : TPatient_Formular(parent, "Form_PatientBearbeiten") {
    ID->setEnabled(false);
}

QString TForm_PatientBearbeiten::Status_Text() const {
    return T("MELDUNG", "Patient_Barbeiten");
}

void TForm_PatientBearbeiten::Speichern() {
    Datenbank::Patient_Aendern(Datenbank::Datenbank_Datei(Definition::Datenbank_Pfad), Tag);
}
