#include "app/InitForms.h"

#include "basis/ui/Formulare.h"
#include "basis/core/Text.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenfelder.h"
#include "store/ui/Patientenliste.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using Text::T;

namespace InitForms {
namespace {

// The patient's fields as the new, edit and recordings panels show them (section Form_PatientNeu).
void Texte_Patientenfelder(TPatientenfelder* f) {
    f->Label_Name->setText(T("Form_PatientNeu", "Label_Name"));
    f->Label_Vorname->setText(T("Form_PatientNeu", "Label_Vorname"));
    f->Label_Patient_ID->setText(T("Form_PatientNeu", "Label_Patient_ID"));
    f->Label_Geburtsdatum->setText(T("Form_PatientNeu", "Label_Geburtsdatum"));
    f->Label_Geschlecht->setText(T("Form_PatientNeu", "Label_Geschlecht"));
    f->Label_Groesse->setText(T("Form_PatientNeu", "Label_Groesse"));
    f->Label_Gewicht->setText(T("Form_PatientNeu", "Label_Gewicht"));
    f->Mann->setText(T("Form_PatientNeu", "Label_Maennlich"));
    f->Frau->setText(T("Form_PatientNeu", "Label_Weiblich"));
}

void Texte_Patient_Formular(TPatient_Formular* f) {
    f->AktFormular->setTitle(T("Form_PatientNeu", "Titel"));
    Texte_Patientenfelder(f->Panel_Eingabefelder);
    f->Taste_Speichern->setText(T("Form_PatientNeu", "Taste_Speichern"));
    f->Taste_Abbruch->setText(T("Form_PatientNeu", "Taste_Abbrechen"));
}

} // namespace

void Texte_Form_PatientSuchen() {
    TForm_PatientSuchen* f = Form_PatientSuchen;
    if (!f)
        return;
    f->AktFormular->setTitle(T("Form_PatientSuchen", "Titel"));
    f->Label_Name->setText(T("Form_PatientSuchen", "Label_Name"));
    f->Label_Patient_ID->setText(T("Form_PatientSuchen", "Label_Patient_ID"));
    f->Taste_Neu->setText(T("Form_PatientSuchen", "Taste_Neu"));
    f->Taste_Bearbeiten->setText(T("Form_PatientSuchen", "Taste_Bearbeiten"));
    f->Taste_Auswaehlen->setText(T("Form_PatientSuchen", "Taste_Auswaehlen"));
    f->Taste_Loeschen->setText(T("Form_PatientSuchen", "Taste_Loeschen"));
    f->Taste_Abbruch->setText(T("Form_PatientSuchen", "Taste_Abbrechen"));
    f->Modell->Titel_Setzen({T("Form_PatientSuchen", "Liste_Name"), T("Form_PatientSuchen", "Liste_Vorname"),
                             T("Form_PatientSuchen", "Liste_Geburtsdatum"),
                             T("Form_PatientSuchen", "Liste_Patient_ID")});
    f->Spalten_Einrichten();
}

void Texte_Form_PatientNeu() {
    if (Form_PatientNeu)
        Texte_Patient_Formular(Form_PatientNeu);
}

void Texte_Form_PatientBearbeiten() {
    if (Form_PatientBearbeiten)
        Texte_Patient_Formular(Form_PatientBearbeiten);
}

void Texte_Form_AuswertungenBearbeiten() {
    TForm_AuswertungenBearbeiten* f = Form_AuswertungenBearbeiten;
    if (!f)
        return;
    f->AktFormular->setTitle(T("Form_PatientNeu", "Titel"));
    Texte_Patientenfelder(f->Felder);
    f->Titel_Auswertungen->setText(T("Form_AuswertungenBearbeiten", "Titel_Auswertungen"));
    f->Taste_Auswaehlen->setText(T("Form_AuswertungenBearbeiten", "Taste_Auswaehlen"));
    f->Taste_Loeschen->setText(T("Form_AuswertungenBearbeiten", "Taste_Loeschen"));
    f->Taste_Abbruch->setText(T("Form_AuswertungenBearbeiten", "Taste_Abbruch"));
}

} // namespace InitForms
