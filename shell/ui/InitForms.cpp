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

void Texte_Alle_Formulare() {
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

void Texte_Form_Einstellungen() {
    TForm_Einstellungen* f = Form_Einstellungen;
    if (!f)
        return;
    f->Label_Rekorder_Anschluss->setText(T("Form_Einstellungen", "Label_Rekorder_Anschluss"));
    f->Taste_Speichern->setText(T("Form_Einstellungen", "Taste_Speichern"));
    f->Taste_Abbruch->setText(T("Form_Einstellungen", "Taste_Abbrechen"));
}

void Texte_Form_Auswertung() {
    TForm_Auswertung* f = Form_Auswertung;
    if (!f)
        return;
    f->Taste_Abbruch->setText(T("Form_Auswertung", "Taste_Abbruch"));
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
}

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

void Texte_BD_Konfig_Genauigkeit() {
    // the accuracy boxes come with the configuration panel
}

void Texte_Form_BD_Konfig() {
    TForm_BD_Konfig* f = Form_BD_Konfig;
    if (!f)
        return;
    Texte_BD_Konfig_Genauigkeit();
    f->Taste_Abbruch->setText(T("Form_BD_Konfig", "Taste_Abbrechen"));
}

void Texte_Form_PrintDlg() {
    TForm_PrintDlg* f = Form_PrintDlg;
    if (!f)
        return;
    f->setWindowTitle(T("Form_PrintDlg", "Titel"));
    f->Taste_Drucken->setText(T("Form_PrintDlg", "Taste_Drucken"));
    f->Taste_Abbruch->setText(T("Form_PrintDlg", "Taste_Abbrechen"));
}

void Texte_Form_PDF_Export() {
    TForm_PDF_Export* f = Form_PDF_Export;
    if (!f)
        return;
    f->setWindowTitle(T("Form_Einstellungen", "Ausdruck_PDF_Export"));
    f->Taste_Drucken->setText(T("Form_Einstellungen", "Ausdruck_PDF_Export"));
    f->Taste_Abbruch->setText(T("Form_PrintDlg", "Taste_Abbrechen"));
}

void Texte_Form_Verzeichnis_Auswahl() {
    TForm_Verzeichnis_Auswahl* f = Form_Verzeichnis_Auswahl;
    if (!f)
        return;
    f->Taste_Ok->setText(T("Form_Verzeichnis_Auswahl", "Taste_Ok"));
    f->Taste_Abbruch->setText(T("Form_Verzeichnis_Auswahl", "Taste_Abbrechen"));
}

} // namespace InitForms
