#pragma once
// The program's translation of the windows: every window's texts in the current language, assembled here
// because only the program knows all windows. Start installs Alle_Uebersetzen as the translation that
// InitForms::Texte_Alle_Formulare (basis/ui/Uebersetzung.h) runs.
#include "basis/ui/Uebersetzung.h"

namespace InitForms {

// The program's translation of every window and of the single windows.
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
