#pragma once
// Writes the texts of the current language into every window's controls. Runs at start-up and after
// each change of language. The program (app/InitForms.h) assembles the translation of all windows and
// installs it; a window that changes the language calls Texte_Alle_Formulare.
// Only this hook lies here (defined in Formulare.cpp, beside the window registry).
#include <functional>

namespace InitForms {

// Runs the installed translation of all windows (nothing while none is installed).
void Texte_Alle_Formulare();
// Installs the translation of all windows; returns the previous one.
std::function<void()> Uebersetzung_Setzen(std::function<void()> f);
// Removes the installed translation (between tests).
void Zuruecksetzen();

} // namespace InitForms
