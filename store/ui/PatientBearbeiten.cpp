#include "store/ui/PatientBearbeiten.h"

#include "shell/core/Definition.h"
#include "shell/ui/Text.h"
#include "store/core/Datenbank.h"
#include "store/ui/Patientenfelder.h"

#include <QLineEdit>

using Text::T;

TForm_PatientBearbeiten::TForm_PatientBearbeiten(QWidget* parent)
    : TPatient_Formular(parent, "Form_PatientBearbeiten") {
    ID->setEnabled(false);
}

void TForm_PatientBearbeiten::Patient_Setzen(const Definition::Patient_Satz& gespeichert, int index) {
    gespeichert_ = gespeichert;
    Tag = index;
    Panel_Eingabefelder->Datumsmaske_Setzen();
    Panel_Eingabefelder->Anzeigen(gespeichert);
}

QString TForm_PatientBearbeiten::ID_Eingabe() const {
    return gespeichert_.ID.Getrimmt();
}

void TForm_PatientBearbeiten::ID_Eintragen(Definition::Patient_Satz& p, const QString&) {
    // the ID of an existing patient never changes: its recordings, its lock and the practice
    // software's requests all find the patient by the stored bytes
    p.ID = gespeichert_.ID;
}

QString TForm_PatientBearbeiten::Status_Text() const {
    return T("MELDUNG", "Patient_Barbeiten");
}

void TForm_PatientBearbeiten::Speichern() {
    Datenbank::Patient_Aendern(Datenbank::Datenbank_Datei(Definition::Datenbank_Pfad), Tag);
}
