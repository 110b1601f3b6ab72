#include "app/GDT_Anbindung.h"

#include "ablauf/GDT_Anfrage.h"
#include "app/Ablauffenster.h"
#include "app/Hauptfenster.h"
#include "basis/ui/Fehlerschutz.h"

#include <QGuiApplication>
#include <QTimer>
#include <memory>

namespace Start {

void GDT_Anbinden(THauptfenster& haupt) {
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
                         const int64_t nochmal_ms = Ablauf::GDT_Anfrage(Ablauffenster(haupt));
                         if (nochmal_ms == Ablauf::kWenn_Frei)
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
}

} // namespace Start
