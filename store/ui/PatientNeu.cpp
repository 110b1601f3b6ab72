#include "store/ui/PatientNeu.h"

#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Text.h"
#include "store/core/Datenbank.h"
#include "store/ui/Patientenfelder.h"

#include <QPushButton>

using Text::T;

TForm_PatientNeu::TForm_PatientNeu(QWidget* parent) : TPatient_Formular(parent, "Form_PatientNeu") {}

void TForm_PatientNeu::FormShow() {
    Panel_Eingabefelder->Leeren();
    TPatient_Formular::FormShow();
}

QString TForm_PatientNeu::Status_Text() const {
    return T("MELDUNG", "Patient_Neu");
}

void TForm_PatientNeu::ID_Pruefen(const QString& id_text) {
    // IDs compare with letter case; a deleted patient's ID may be given again
    const QString datei = Einstellungen_Modell::Datenbank_Datei();
    if (Datenbank::Patient_Finden(datei, id_text))
        throw Definition::EIDExistError::Neu();
    Datenbank::Praefix_Pruefen(datei, id_text); // another patient's recordings would share the names
}

Datenbank::Patient_Stelle TForm_PatientNeu::Speichern(const Definition::Patient_Satz& p,
                                                      std::vector<Definition::Patient_Satz>& liste) {
    return Datenbank::Patient_Anfuegen(Einstellungen_Modell::Datenbank_Datei(), p, &liste);
}
