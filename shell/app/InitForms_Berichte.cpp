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

} // namespace InitForms
