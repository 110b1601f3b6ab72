#include "app/Exporte.h"

#include "evaluation/ui/Auswertung.h"
#include "reports/ui/Drucken.h"
#include "reports/ui/Export.h"
#include "reports/ui/PDF_Export.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Main.h"

#include <QPushButton>
#include <QTimer>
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
    // TForm_Main.Taste_DruckenClick: the three report buttons are off while it runs; afterwards, also after
    // an error, they follow the settings again, and a preview left by its close box, Esc or "x" closes the
    // main window (which asks whether the program is to end)
    QObject::connect(haupt.Taste_Drucken, &QToolButton::clicked, &haupt,
                     Fehlerschutz::Geschuetzt([&haupt, &auswertung] {
                         struct Nachher {
                             TForm_Main& h;
                             ~Nachher() {
                                 h.Taste_Drucken->setEnabled(true);
                                 h.Taste_GDT_Export->setEnabled(Einstellungen_Modell::GDT_Aktiv());
                                 h.Taste_PDF_Export->setEnabled(Einstellungen_Modell::PDF_Export_Aktiv());
                                 if (Definition::Vorschau_Beendet == 0)
                                     QTimer::singleShot(0, &h, [haupt = &h] { haupt->close(); });
                             }
                         } nachher{haupt};
                         haupt.Taste_Drucken->setEnabled(false);
                         haupt.Taste_GDT_Export->setEnabled(false);
                         haupt.Taste_PDF_Export->setEnabled(false);
                         Berichte_Fenster::Drucken(auswertung, *Form_PrintDlg, &haupt);
                     }));
    QObject::connect(auswertung.Taste_Text_Export, &QPushButton::clicked, &auswertung,
                     Fehlerschutz::Geschuetzt([&auswertung] { Berichte_Fenster::Text_Export(auswertung); }));
}

} // namespace Start
