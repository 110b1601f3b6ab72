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

void Texte_Form_Einstellungen() {
    TForm_Einstellungen* f = Form_Einstellungen;
    if (!f)
        return;
    f->Label_Rekorder_Anschluss->setText(T("Form_Einstellungen", "Label_Rekorder_Anschluss"));
    f->Taste_Speichern->setText(T("Form_Einstellungen", "Taste_Speichern"));
    f->Taste_Abbruch->setText(T("Form_Einstellungen", "Taste_Abbrechen"));
}

void Texte_Form_Verzeichnis_Auswahl() {
    TForm_Verzeichnis_Auswahl* f = Form_Verzeichnis_Auswahl;
    if (!f)
        return;
    f->Taste_Ok->setText(T("Form_Verzeichnis_Auswahl", "Taste_Ok"));
    f->Taste_Abbruch->setText(T("Form_Verzeichnis_Auswahl", "Taste_Abbrechen"));
}

} // namespace InitForms
