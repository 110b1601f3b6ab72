#include "app/GDT_Anbindung.h"

#include "ablauf/Ausgaben.h"
#include "evaluation/ui/Auswertung.h"
#include "platform/core/Globaler_Zustand.h"
#include "gdt/Aktivierung.h"
#include "reports/ui/Export.h"
#include "app/Hauptfenster.h"
#include "app/Rekorder_Befehle.h"
#include "basis/core/Definition.h"
#include "basis/ui/Fehlerschutz.h"

#include <QGuiApplication>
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
    befehle.Auswerten = [&haupt](double zeitpunkt) { haupt.Auswerten(zeitpunkt); };
    befehle.Auswahl_Setzen = [&haupt](const Definition::Patient_Satz& p) { haupt.Auswahl_Setzen(p); };
    return GDT::Anwendung_Aktiviert(befehle);
}

// TForm_Main.Taste_GDT_ExportClick: the button is off while the answer is written and on again
// afterwards, also after an error.
void Taste_GDT_ExportClick(TForm_Main& haupt, const TForm_Auswertung& f) {
    Ausgabe_Laeuft laeuft(haupt, Ausgaben_Angebot::Lauf::GDT);
    Ablauf::GDT_Antwort(Berichte_Fenster::Anzeige(f));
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
                         else if (*wenn_frei) {
                             // an activation came while this look's messages were open and was put off
                             *wenn_frei = false;
                             schauen->start(0);
                         }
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
    QObject::connect(haupt.Taste_GDT_Export, &QToolButton::clicked, &haupt,
                     Fehlerschutz::Geschuetzt([&haupt, &auswertung] { Taste_GDT_ExportClick(haupt, auswertung); }));
}

} // namespace Start
