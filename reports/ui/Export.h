#pragma once
// The evaluation window's exports: "PDF-Export" (the dialog, then the footer, the file name and the PDF)
// and "CSV-Export" (the single-values table as a text file). Both write into the export directory of the
// settings, whole or not at all; a failure is thrown for the error display of the caller's guard.
#include "reports/core/Anzeige.h"

class TForm_Auswertung;
class TForm_PDF_Export;

namespace Berichte_Fenster {

// What the window shows, for the report connections.
Berichte::TAnzeige Anzeige(const TForm_Auswertung& f);

// Runs the PDF dialog; after OK writes the PDF of the chosen parts. False when the dialog was cancelled.
bool PDF_Export(const TForm_Auswertung& f, TForm_PDF_Export& dialog);

// Writes the single-values table as a text file under the wait window.
void Text_Export(const TForm_Auswertung& f);

} // namespace Berichte_Fenster
