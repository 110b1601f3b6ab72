#include "shell/ui/InitForms.h"

#include "evaluation/ui/Auswertung.h"
#include "recorder/ui/BDKonfig.h"
#include "reports/ui/PDF_Export.h"
#include "reports/ui/PrintDlg.h"
#include "shell/ui/Einstellungen.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Main.h"
#include "shell/ui/Text.h"
#include "shell/ui/Verzeichnis_Auswahl.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using Text::T;

namespace InitForms {

void Texte_Form_PatientSuchen() {
    TForm_PatientSuchen* f = Form_PatientSuchen;
    if (!f)
        return;
    f->AktFormular->setTitle(T("Form_PatientSuchen", "Titel"));
    f->Taste_Abbruch->setText(T("Form_PatientSuchen", "Taste_Abbrechen"));
}

void Texte_Form_PatientNeu() {
    TForm_PatientNeu* f = Form_PatientNeu;
    if (!f)
        return;
    f->AktFormular->setTitle(T("Form_PatientNeu", "Titel"));
    f->Taste_Abbruch->setText(T("Form_PatientNeu", "Taste_Abbrechen"));
}

void Texte_Form_PatientBearbeiten() {
    TForm_PatientBearbeiten* f = Form_PatientBearbeiten;
    if (!f)
        return;
    f->AktFormular->setTitle(T("Form_PatientNeu", "Titel"));
    f->Taste_Abbruch->setText(T("Form_PatientNeu", "Taste_Abbrechen"));
}

void Texte_Form_AuswertungenBearbeiten() {
    TForm_AuswertungenBearbeiten* f = Form_AuswertungenBearbeiten;
    if (!f)
        return;
    f->AktFormular->setTitle(T("Form_PatientNeu", "Titel"));
    f->Taste_Abbruch->setText(T("Form_AuswertungenBearbeiten", "Taste_Abbruch"));
}

} // namespace InitForms
