#include "app/InitForms.h"

#include "evaluation/ui/Auswertung.h"
#include "recorder/ui/BDKonfig.h"
#include "reports/ui/PDF_Export.h"
#include "reports/ui/PrintDlg.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"
#include "basis/ui/Verzeichnis_Auswahl.h"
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
    if (Form_PrintDlg)
        Form_PrintDlg->Texte_Setzen();
}

void Texte_Form_PDF_Export() {
    if (Form_PDF_Export)
        Form_PDF_Export->Texte_Setzen();
}

} // namespace InitForms
