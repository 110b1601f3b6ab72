#include "app/InitForms.h"

#include "evaluation/ui/Auswertung.h"
#include "recorder/ui/BDKonfig.h"
#include "reports/ui/PDF_Export.h"
#include "reports/ui/PrintDlg.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"
#include "basis/ui/Verzeichnis_Auswahl.h"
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

void Alle_Uebersetzen() {
    Texte_Form_Einstellungen();
    Texte_Form_Auswertung();
    Texte_Form_Main();
    Texte_Form_PatientSuchen();
    Texte_Form_PatientNeu();
    Texte_Form_PatientBearbeiten();
    Texte_Form_AuswertungenBearbeiten();
    Texte_Form_BD_Konfig();
    Texte_Form_PrintDlg();
    Texte_Form_PDF_Export();
    Texte_Form_Verzeichnis_Auswahl();
}

void Texte_Form_Main() {
    TForm_Main* f = Form_Main;
    if (!f)
        return;
    f->Taste_Messung_starten->setText(T("Form_Main", "Taste_Messung_Starten"));
    f->Taste_Einlesen->setText(T("Form_Main", "Taste_Einlesen"));
    f->Taste_Auswerten->setText(T("Form_Main", "Taste_Auswerten"));
    f->Taste_Drucken->setText(T("Form_Main", "Taste_Drucken"));
    f->Taste_GDT_Export->setText(T("Form_Main", "Taste_GDT_Export"));
    f->Taste_PDF_Export->setText(T("Form_Einstellungen", "Ausdruck_PDF_Export"));
    f->Taste_Einstellungen->setText(T("Form_Main", "Taste_Einstellungen"));
    f->Taste_Beenden->setText(T("Form_Main", "Taste_Beenden"));
    f->Status_Uebersetzen();
}

} // namespace InitForms
