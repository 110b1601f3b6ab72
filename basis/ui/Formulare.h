#pragma once
// The program's windows, created once at start-up in a fixed order and destroyed in the reverse order.
// These pointers only name them; the start routine owns them. Each is null while its window does not exist.
class TForm_Main;
class TForm_BD_Konfig;
class TForm_PatientSuchen;
class TForm_PatientNeu;
class TForm_PatientBearbeiten;
class TForm_AuswertungenBearbeiten;
class TDlgFrm;
class TForm_Auswertung;
class TForm_PrintDlg;
class TForm_BitteWarten;
class TForm_Verzeichnis_Auswahl;
class TForm_PDF_Export;
class TForm_MyPreview;
class TForm_Einstellungen;

extern TForm_Main* Form_Main;
extern TForm_BD_Konfig* Form_BD_Konfig;
extern TForm_PatientSuchen* Form_PatientSuchen;
extern TForm_PatientNeu* Form_PatientNeu;
extern TForm_PatientBearbeiten* Form_PatientBearbeiten;
extern TForm_AuswertungenBearbeiten* Form_AuswertungenBearbeiten;
extern TDlgFrm* DlgFrm;
extern TForm_Auswertung* Form_Auswertung;
extern TForm_PrintDlg* Form_PrintDlg;
extern TForm_BitteWarten* Form_BitteWarten;
extern TForm_Verzeichnis_Auswahl* Form_Verzeichnis_Auswahl;
extern TForm_PDF_Export* Form_PDF_Export;
extern TForm_MyPreview* Form_MyPreview;
extern TForm_Einstellungen* Form_Einstellungen;
