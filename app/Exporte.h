#pragma once
// The exports of the evaluation shown: the main window's "Drucken" (with the print dialog Form_PrintDlg,
// reports/ui), "PDF-Export" (its dialog, then ablauf/Ausgaben.h) and "GDT-Export" (the answer to the
// practice software, ablauf/Ausgaben.h) and the evaluation window's "CSV-Export" (ablauf/Ausgaben.h),
// connected once all windows exist.
class THauptfenster;
class TForm_Auswertung;
class TForm_PDF_Export;

namespace Start {

void Exporte_Anbinden(THauptfenster& haupt, TForm_Auswertung& auswertung, TForm_PDF_Export& dialog);

} // namespace Start
