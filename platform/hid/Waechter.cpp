#include "hid/Waechter.h"

#include "platform/core/Uhr.h"

#include <QTimer>
#include <algorithm>

namespace Hid {
namespace {

struct TAnkunft {
    TGeraete_Beschreibung geraet;
    int64_t zeit; // Uhr
};

struct TWaechter {
    TEmpfaenger empfaenger;
    std::vector<TGeraete_Beschreibung> bekannt;
    std::unique_ptr<TMonitor> monitor; // the backend's wake-ups, or
    std::unique_ptr<QTimer> zeitgeber; // the periodic look where it has none
    std::shared_ptr<bool> gilt;        // false once the source above is let go
    // arrivals of the last kWiederholen_ms, and those to be announced again because opening failed
    std::vector<TAnkunft> ankuenfte;
    std::vector<TGeraete_Beschreibung> nochmal;
    std::unique_ptr<QTimer> wiederholer;
    std::shared_ptr<bool> lebt = std::make_shared<bool>(true); // false once the watcher ends
};

std::unique_ptr<TWaechter>& Aktiv() {
    static std::unique_ptr<TWaechter> w;
    return w;
}

bool Enthalten(const std::vector<TGeraete_Beschreibung>& liste, const TGeraete_Beschreibung& g) {
    return std::find(liste.begin(), liste.end(), g) != liste.end();
}

// A monitor or timer may be the caller (a receiver that unregisters): it goes once its signal returns,
// and says nothing more until then.
void Spaeter_Loeschen(TWaechter& w) {
    if (w.gilt)
        *w.gilt = false;
    w.gilt = std::make_shared<bool>(true);
    if (w.monitor)
        w.monitor.release()->deleteLater();
    if (w.zeitgeber) {
        w.zeitgeber->stop();
        w.zeitgeber.release()->deleteLater();
    }
}

void Periodisch_Schauen(TWaechter& w) {
    Spaeter_Loeschen(w);
    w.zeitgeber = std::make_unique<QTimer>();
    w.zeitgeber->setInterval(kPruefabstand_ms);
    QObject::connect(w.zeitgeber.get(), &QTimer::timeout, [gilt = w.gilt] {
        if (*gilt)
            Geraete_Pruefen();
    });
    w.zeitgeber->start();
}

void Geweckt() {
    Geraete_Pruefen();
    TWaechter* w = Aktiv().get();
    if (w && w->monitor && !w->monitor->Sieht())
        Periodisch_Schauen(*w);
}

// The device arrived within the retry window.
bool Frisch(const TWaechter& w, const TGeraete_Beschreibung& g) {
    const int64_t jetzt = Uhr::Jetzt_ms();
    return std::any_of(w.ankuenfte.begin(), w.ankuenfte.end(),
                       [&](const TAnkunft& a) { return a.geraet == g && jetzt - a.zeit < kWiederholen_ms; });
}

// The retry's turn: what changed meanwhile is told first, then each device whose opening failed and
// that is still present and within its window is announced again.
void Wiederholen() {
    TWaechter* w = Aktiv().get();
    if (!w)
        return;
    const std::shared_ptr<bool> lebt = w->lebt;
    Geraete_Pruefen();
    if (!*lebt) // a receiver ended the notices
        return;
    const std::vector<TGeraete_Beschreibung> faellig = std::exchange(w->nochmal, {});
    const TEmpfaenger empfaenger = w->empfaenger;
    for (const TGeraete_Beschreibung& g : faellig) {
        if (!*lebt)
            return;
        if (Frisch(*w, g))
            empfaenger({Ereignis::Ankunft, g});
    }
}

void Beenden(TWaechter& w) {
    *w.lebt = false;
    Spaeter_Loeschen(w);
    if (w.wiederholer) {
        w.wiederholer->stop();
        w.wiederholer.release()->deleteLater();
    }
}

void Quelle_Starten(TWaechter& w) {
    Spaeter_Loeschen(w);
    w.monitor = Backend()->Beobachten([gilt = w.gilt] {
        if (*gilt)
            Geweckt();
    });
    if (!w.monitor)
        Periodisch_Schauen(w);
}

} // namespace

void Geraete_Pruefen() {
    TWaechter* w = Aktiv().get();
    if (!w)
        return;
    std::vector<TGeraete_Beschreibung> jetzt = Backend()->Aufzaehlen();
    const int64_t zeit = Uhr::Jetzt_ms();
    std::erase_if(w->ankuenfte, [&](const TAnkunft& a) {
        return zeit - a.zeit >= kWiederholen_ms || !Enthalten(jetzt, a.geraet);
    });
    std::erase_if(w->nochmal, [&](const TGeraete_Beschreibung& g) { return !Enthalten(jetzt, g); });
    std::vector<TMeldung> meldungen;
    for (const TGeraete_Beschreibung& g : w->bekannt)
        if (!Enthalten(jetzt, g))
            meldungen.push_back({Ereignis::Entfernung, g});
    for (const TGeraete_Beschreibung& g : jetzt)
        if (!Enthalten(w->bekannt, g)) {
            meldungen.push_back({Ereignis::Ankunft, g});
            w->ankuenfte.push_back({g, zeit});
        }
    w->bekannt = std::move(jetzt);
    // a receiver may unregister or register again; deliver from a copy
    const TEmpfaenger empfaenger = w->empfaenger;
    for (const TMeldung& m : meldungen)
        empfaenger(m);
}

bool Waechter_Periodisch() {
    return Aktiv() && Aktiv()->zeitgeber;
}

namespace detail {

void Waechter_Starten(TEmpfaenger empfaenger) {
    auto w = std::make_unique<TWaechter>();
    w->empfaenger = std::move(empfaenger);
    // the source first: a device that comes during the first enumeration is then not missed
    Quelle_Starten(*w);
    w->bekannt = Backend()->Aufzaehlen();
    Aktiv() = std::move(w);
}

bool Waechter_Beenden() {
    if (!Aktiv())
        return false;
    Beenden(*Aktiv());
    Aktiv().reset();
    return true;
}

void Waechter_Neu_Beginnen() {
    if (!Aktiv())
        return;
    Quelle_Starten(*Aktiv());
    Aktiv()->bekannt = Backend()->Aufzaehlen();
    Aktiv()->ankuenfte.clear();
    Aktiv()->nochmal.clear();
}

void Oeffnen_Gescheitert(const TGeraete_Beschreibung& geraet) {
    TWaechter* w = Aktiv().get();
    if (!w || !Frisch(*w, geraet))
        return;
    if (!Enthalten(w->nochmal, geraet))
        w->nochmal.push_back(geraet);
    if (!w->wiederholer) {
        w->wiederholer = std::make_unique<QTimer>();
        w->wiederholer->setSingleShot(true);
        w->wiederholer->setInterval(kWiederholabstand_ms);
        // stopped before the watcher goes, so it never fires for another one
        QObject::connect(w->wiederholer.get(), &QTimer::timeout, [] { Wiederholen(); });
    }
    if (!w->wiederholer->isActive())
        w->wiederholer->start();
}

void Entfernung_Melden(const TGeraete_Beschreibung& geraet) {
    TWaechter* w = Aktiv().get();
    if (!w)
        return;
    std::erase(w->bekannt, geraet);
    std::erase_if(w->ankuenfte, [&](const TAnkunft& a) { return a.geraet == geraet; });
    std::erase(w->nochmal, geraet);
    // a receiver may unregister or register again; deliver from a copy
    const TEmpfaenger empfaenger = w->empfaenger;
    empfaenger({Ereignis::Entfernung, geraet});
}

} // namespace detail
} // namespace Hid
