#include "shell/core/Oberflaeche.h"

#include "platform/core/Globaler_Zustand.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <utility>

namespace Oberflaeche {
namespace {
Dialog_Funktion& Dialog() {
    static Dialog_Funktion f;
    return f;
}
Warten_Funktionen& Warten() {
    static Warten_Funktionen f;
    return f;
}
} // namespace

int Dialog_Anzeigen(const QString& meldung, int typ, uint16_t tasten, int) {
    if (!Dialog())
        return Ergebnis::Abbruch;
    return Dialog()(meldung, typ, tasten);
}

Dialog_Funktion Dialog_Setzen(Dialog_Funktion f) {
    return std::exchange(Dialog(), std::move(f));
}

void Zuruecksetzen() {
    Dialog() = nullptr;
    Warten() = {};
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Oberflaeche"), &Zuruecksetzen);
} // namespace

Warten_Funktionen Warten_Setzen(Warten_Funktionen f) {
    return std::exchange(Warten(), std::move(f));
}

void Warten_Zeigen(const QString& titel) {
    if (Warten().Zeigen)
        Warten().Zeigen(titel);
}
void Warten_Schliessen() {
    if (Warten().Schliessen)
        Warten().Schliessen();
}
void Warten_Fortschritt() {
    if (Warten().Fortschritt)
        Warten().Fortschritt();
}

void Nachrichten_Verarbeiten() {
    // repaints and timers go on; clicks and keys wait, so nothing can change the data under the work
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace Oberflaeche
