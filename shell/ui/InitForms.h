#pragma once
// Writes the texts of the current language into every window's controls. Runs at start-up and after
// each change of language.
namespace InitForms {

void Texte_Alle_Formulare();

void Texte_Form_Einstellungen();
void Texte_Form_Auswertung();
void Texte_Form_Main();
void Texte_Form_PatientSuchen();
void Texte_Form_PatientNeu();
void Texte_Form_PatientBearbeiten();
void Texte_Form_AuswertungenBearbeiten();
void Texte_BD_Konfig_Genauigkeit();
void Texte_Form_BD_Konfig();
void Texte_Form_PrintDlg();
void Texte_Form_PDF_Export();
void Texte_Form_Verzeichnis_Auswahl();

} // namespace InitForms
