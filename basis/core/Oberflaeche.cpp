#include "basis/core/Oberflaeche.h"

#include "platform/core/Globaler_Zustand.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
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

void Fortschritt_Zeigen::Schritt() {
    Warten_Fortschritt();
    Nachrichten(true);
}

void Fortschritt_Zeigen::Anteil(long long erledigt, long long gesamt) {
    const int ziel = gesamt > 0 ? static_cast<int>(std::clamp(erledigt, 0LL, gesamt) * 100 / gesamt) : 100;
    const bool gestuft = ziel > hundertstel_;
    for (; hundertstel_ < ziel; ++hundertstel_)
        Warten_Fortschritt();
    Nachrichten(gestuft);
}

void Fortschritt_Zeigen::Nachrichten(bool gestuft) {
    const auto jetzt = std::chrono::steady_clock::now();
    if (!gestuft && jetzt - zuletzt_ < std::chrono::milliseconds(40))
        return;
    zuletzt_ = jetzt;
    Nachrichten_Verarbeiten();
}

} // namespace Oberflaeche
