#include "basis/core/Oberflaeche.h"

#include "platform/core/Globaler_Zustand.h"
#include "platform/core/Uhr.h"
#include "platform/core/Warten.h"
#include "basis/core/Text.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <optional>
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
// The wait window as shown through these functions.
struct Wartefenster {
    int waechter = 0; // living Warten_Waehrend guards (since the window was last closed)
    bool sichtbar = false;
    bool gehalten = false; // left up by a reply wait that ended without its reply
    uint64_t gezeigt = 0;  // counts the showings, so a wait knows whether the window is still its own
};
Wartefenster& Fenster() {
    static Wartefenster f;
    return f;
}
} // namespace

int Dialog_Anzeigen(const QString& meldung, int typ, uint16_t tasten, int) {
    // the message reports what the wait window was kept up for: it goes now, and does not come back
    Gehaltenes_Warten_Schliessen();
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
    Fenster() = {};
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Oberflaeche"), &Zuruecksetzen);
} // namespace

Warten_Funktionen Warten_Setzen(Warten_Funktionen f) {
    return std::exchange(Warten(), std::move(f));
}

void Warten_Zeigen(const QString& titel) {
    Wartefenster& f = Fenster();
    f.sichtbar = true;
    f.gehalten = false;
    ++f.gezeigt;
    if (Warten().Zeigen)
        Warten().Zeigen(titel);
}
void Warten_Schliessen() {
    Wartefenster& f = Fenster();
    f.waechter = 0;
    f.sichtbar = false;
    f.gehalten = false;
    if (Warten().Schliessen)
        Warten().Schliessen();
}

Warten_Waehrend::Warten_Waehrend(const QString& titel) {
    ++Fenster().waechter;
    Warten_Zeigen(titel);
}

Warten_Waehrend::~Warten_Waehrend() {
    Wartefenster& f = Fenster();
    if (f.waechter > 1)
        --f.waechter;
    else
        Warten_Schliessen();
}

bool Auf_Antwort_Warten(const std::function<bool()>& fertig, const std::function<int64_t()>& frist,
                        const std::function<bool()>& beantwortet) {
    Wartefenster& f = Fenster();
    const int64_t zeigen_ab = Uhr::Jetzt_ms() + kAntwort_Zeigen_ms;
    std::optional<uint64_t> eigenes; // the showing this wait made
    const bool ende = Warten::Bis(
        [&] {
            if (fertig())
                return true;
            if (!eigenes && !f.sichtbar && Warten().Zeigen && Uhr::Jetzt_ms() >= zeigen_ab) {
                Warten_Zeigen(QStringLiteral("\r\n") +
                              Text::T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
                eigenes = f.gezeigt;
            }
            return false;
        },
        frist);
    if (eigenes && f.sichtbar && f.gezeigt == *eigenes) {
        if (beantwortet())
            Warten_Schliessen();
        else
            f.gehalten = true;
    }
    return ende;
}

void Gehaltenes_Warten_Schliessen() {
    if (Fenster().gehalten)
        Warten_Schliessen();
}
void Warten_Fortschritt() {
    if (Warten().Fortschritt)
        Warten().Fortschritt();
}
void Warten_SpO2_Fortschritt(uint32_t pos, uint32_t max) {
    if (Warten().SpO2_Fortschritt)
        Warten().SpO2_Fortschritt(pos, max);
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
