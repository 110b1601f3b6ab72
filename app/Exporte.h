#pragma once
// The exports of the evaluation shown: the main window's "Drucken" (with the print dialog Form_PrintDlg)
// and "PDF-Export" and the evaluation window's "CSV-Export" (reports/ui), connected once all windows exist.
class TForm_Main;
class TForm_Auswertung;
class TForm_PDF_Export;

namespace Start {

void Exporte_Anbinden(TForm_Main& haupt, TForm_Auswertung& auswertung, TForm_PDF_Export& dialog);

} // namespace Start
