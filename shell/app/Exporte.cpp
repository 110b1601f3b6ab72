#include "shell/app/Exporte.h"

#include "evaluation/ui/Auswertung.h"
#include "reports/ui/Export.h"
#include "reports/ui/PDF_Export.h"
#include "shell/ui/Fehlerschutz.h"
#include "shell/ui/Main.h"

#include <QPushButton>
#include <QToolButton>

namespace Start {

void Exporte_Anbinden(TForm_Main& haupt, TForm_Auswertung& auswertung, TForm_PDF_Export& dialog) {
    QToolButton* taste = haupt.Taste_PDF_Export;
    // TForm_Main.Taste_PDF_ExportClick: the button is off while the export runs and on again afterwards,
    // also after an error
    QObject::connect(taste, &QToolButton::clicked, &haupt,
                     Fehlerschutz::Geschuetzt([taste, &auswertung, &dialog] {
                         taste->setEnabled(false);
                         struct Wieder_An {
                             QToolButton* t;
                             ~Wieder_An() { t->setEnabled(true); }
                         } wieder_an{taste};
                         Berichte_Fenster::PDF_Export(auswertung, dialog);
                     }));
    QObject::connect(auswertung.Taste_Text_Export, &QPushButton::clicked, &auswertung,
                     Fehlerschutz::Geschuetzt([&auswertung] { Berichte_Fenster::Text_Export(auswertung); }));
}

} // namespace Start
