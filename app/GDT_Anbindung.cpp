#include "app/GDT_Anbindung.h"

#include "evaluation/ui/Auswertung.h"
#include "platform/core/Globaler_Zustand.h"
#include "reports/core/Ausgabe.h"
#include "reports/core/Fusszeile.h"
#include "gdt/Aktivierung.h"
#include "gdt/Antwort.h"
#include "reports/ui/Export.h"
#include "app/Hauptfenster.h"
#include "app/Rekorder_Befehle.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Text.h"

#include <QGuiApplication>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace Start {

std::function<void()> GDT_Starten;

namespace {

void Zuruecksetzen() {
    GDT_Starten = nullptr;
}
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("GDT_Anbindung"), &Zuruecksetzen);

// TForm_Main.Anwendung_Aktiviert: the request of the practice software, if there is one, is read and
// run (only while idle with GDT operation on). Returns the milliseconds after which to look again
// when the request may still be being written, GDT::kWenn_Frei while a command runs, else 0.
int64_t Anwendung_Aktiviert(THauptfenster& haupt) {
    // "Einstellungen" runs in the idle state too: a request waits until no command holds the buttons,
    // rather than opening its window over the settings
    if (!haupt.Taste_Einstellungen->isEnabled())
        return GDT::kWenn_Frei;
    GDT::Befehle befehle;
    befehle.Starten = [] {
        if (GDT_Starten)
            GDT_Starten();
    };
    befehle.Auswerten = [&haupt] { haupt.Taste_AuswertenClick(); };
    befehle.Status_Setzen = [&haupt](int panel, const QString& text) { haupt.Status_Setzen(panel, text); };
    return GDT::Anwendung_Aktiviert(befehle);
}

// The report of the recording being evaluated, rendered fresh: the parts and the failed-measurement
// choice of the PDF settings; the summary when they choose nothing this recording has.
void PDF_Rendern(const TForm_Auswertung& f, const QString& pfad) {
    Oberflaeche::Warten_Waehrend warten(Text::T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
    Berichte::Fusszeile_Erstellen();
    Berichte::TAnzeige a = Berichte_Fenster::Anzeige(f);
    Einstellungen_Modell::Berichtsteile teile = Einstellungen_Modell::PDF_Export_Teile();
    a.Mit_Fehlmessungen = teile.Mit_Fehlmessungen;
    if (Berichte::PDF_Berichte(teile, a).isEmpty())
        teile.Zusammenfassung = true;
    Berichte::PDF_Erzeugen(pfad, a, teile, Einstellungen_Modell::Programm_Verzeichnis());
}

// TForm_Main.Taste_GDT_ExportClick: the button is off while the answer is written and on again
// afterwards, also after an error.
void Taste_GDT_ExportClick(QToolButton* taste, const TForm_Auswertung& f) {
    taste->setEnabled(false);
    struct Wieder_An {
        QToolButton* t;
        ~Wieder_An() { t->setEnabled(true); }
    } wieder_an{taste};
    const GDT::Antwort_Daten d = GDT::Antwort_Daten::Aus_Auswertung(
        f.Ergebnis(), Definition::Aktueller_Patient, f.Befund ? f.Befund->toPlainText() : QString());
    GDT::GDT_Export_Ausfuehren(d, Definition::Aufnahme_PDF_Datei,
                               [&f](const QString& pfad) { PDF_Rendern(f, pfad); });
}

} // namespace

void GDT_Anbinden(THauptfenster& haupt, TForm_Auswertung& auswertung) {
    GDT_Starten = &Rekorder_Befehle::Starten;
    // The look runs from the event loop, not inside the change of the application's state; the same
    // timer takes the next look at a request that was seen but may not yet be whole, without waiting
    // for the next activation.
    // A look while a command runs (an evaluation, the settings, "Starten") is taken again when the
    // command has ended, so a request that came meanwhile runs then and not only at the next switch.
    auto* schauen = new QTimer(&haupt);
    schauen->setSingleShot(true);
    auto wenn_frei = std::make_shared<bool>(false);
    QObject::connect(schauen, &QTimer::timeout, &haupt,
                     Fehlerschutz::Geschuetzt([&haupt, schauen, wenn_frei] {
                         *wenn_frei = false;
                         const int64_t nochmal_ms = Anwendung_Aktiviert(haupt);
                         if (nochmal_ms == GDT::kWenn_Frei)
                             *wenn_frei = true;
                         else if (nochmal_ms > 0)
                             schauen->start(static_cast<int>(nochmal_ms));
                     }));
    QObject::connect(&haupt, &TForm_Main::Befehl_Beendet, schauen, [schauen, wenn_frei] {
        if (*wenn_frei) {
            *wenn_frei = false;
            schauen->start(0);
        }
    });
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, schauen,
                     [schauen](Qt::ApplicationState zustand) {
                         if (zustand == Qt::ApplicationActive)
                             schauen->start(0);
                     });
    QToolButton* taste = haupt.Taste_GDT_Export;
    QObject::connect(taste, &QToolButton::clicked, &haupt, Fehlerschutz::Geschuetzt([taste, &auswertung] {
                         Taste_GDT_ExportClick(taste, auswertung);
                     }));
}

} // namespace Start
