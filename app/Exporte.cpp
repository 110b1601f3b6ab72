#include "app/Exporte.h"

#include "app/Hauptfenster.h"
#include "basis/core/Einstellungen_Modell.h"

#include "ablauf/Ausgaben.h"
#include "evaluation/ui/Auswertung.h"
#include "reports/ui/Drucken.h"
#include "reports/ui/Export.h"
#include "reports/ui/PDF_Export.h"
#include "basis/core/Definition.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Main.h"

#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace Start {

void Exporte_Anbinden(THauptfenster& haupt, TForm_Auswertung& auswertung, TForm_PDF_Export& dialog) {
    using L = Ausgaben_Angebot::Lauf;
    // TForm_Main.Taste_PDF_ExportClick: the button is off while the export runs and on again afterwards,
    // also after an error
    QObject::connect(haupt.Taste_PDF_Export, &QToolButton::clicked, &haupt,
                     Fehlerschutz::Geschuetzt([&haupt, &auswertung, &dialog] {
                         Ausgabe_Laeuft laeuft(haupt, L::PDF);
                         if (dialog.Anzeigen() == Oberflaeche::Ergebnis::OK)
                             Ablauf::PDF_Export(Berichte_Fenster::Anzeige(auswertung));
                     }));
    // TForm_Main.Taste_GDT_ExportClick: the answer to the practice software; the button is off while the
    // answer is written and on again afterwards, also after an error
    QObject::connect(haupt.Taste_GDT_Export, &QToolButton::clicked, &haupt,
                     Fehlerschutz::Geschuetzt([&haupt, &auswertung] {
                         Ausgabe_Laeuft laeuft(haupt, L::GDT);
                         Ablauf::GDT_Antwort(Berichte_Fenster::Anzeige(auswertung));
                     }));
    // TForm_Main.Taste_DruckenClick: the three report buttons are off while it runs; afterwards, also after
    // an error, they follow the settings again, and a preview left by its close box, Esc or "x" closes the
    // main window (which asks whether the program is to end)
    QObject::connect(haupt.Taste_Drucken, &QToolButton::clicked, &haupt,
                     Fehlerschutz::Geschuetzt([&haupt, &auswertung] {
                         struct Nachher {
                             THauptfenster& h;
                             bool vorschau_geschlossen = false;
                             ~Nachher() {
                                 // the printer, paper and bin chosen are kept at once, also after an error
                                 Fehlerschutz::Ausfuehren([] {
                                     namespace ES = Einstellungen_Speicher;
                                     ES::Druckwahl_Speichern(*ES::Oeffnen(), Einstellungen_Modell::Werte());
                                 });
                                 if (vorschau_geschlossen)
                                     QTimer::singleShot(0, &h,
                                                        [haupt = &h] { haupt->Schliessen_Nach_Vorschau(); });
                             }
                         } nachher{haupt};
                         Ausgabe_Laeuft laeuft(haupt, L::Drucken);
                         nachher.vorschau_geschlossen =
                             Berichte_Fenster::Drucken(auswertung, *Form_PrintDlg, &haupt) ==
                             Berichte_Fenster::TDruck_Ende::Vorschau_Geschlossen;
                     }));
    QObject::connect(auswertung.Taste_Text_Export, &QPushButton::clicked, &auswertung,
                     Fehlerschutz::Geschuetzt([&auswertung] {
                         Ablauf::Text_Export(Berichte_Fenster::Anzeige(auswertung));
                     }));
}

} // namespace Start
