#pragma once
// Writes the texts of the current language into every window's controls. Runs at start-up and after
// each change of language. The program (shell/app) assembles the translation of all windows and installs
// it; a window that changes the language calls Texte_Alle_Formulare.
#include <functional>

namespace InitForms {

// Runs the installed translation of all windows (nothing while none is installed).
void Texte_Alle_Formulare();
// Installs the translation of all windows; returns the previous one.
std::function<void()> Uebersetzung_Setzen(std::function<void()> f);
// Removes the installed translation (between tests).
void Zuruecksetzen();

// The program's translation of every window and of the single windows (defined in shell/app).
void Alle_Uebersetzen();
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
