#include "hid/Waechter.h"

#include <QTimer>
#include <algorithm>

namespace Hid {
namespace {

struct TWaechter {
    TEmpfaenger empfaenger;
    std::vector<TGeraete_Beschreibung> bekannt;
    std::unique_ptr<TMonitor> monitor; // the backend's wake-ups, or
    std::unique_ptr<QTimer> zeitgeber; // the periodic look where it has none
    std::shared_ptr<bool> gilt;        // false once the source above is let go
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
    std::vector<TMeldung> meldungen;
    for (const TGeraete_Beschreibung& g : w->bekannt)
        if (!Enthalten(jetzt, g))
            meldungen.push_back({Ereignis::Entfernung, g});
    for (const TGeraete_Beschreibung& g : jetzt)
        if (!Enthalten(w->bekannt, g))
            meldungen.push_back({Ereignis::Ankunft, g});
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
    Spaeter_Loeschen(*Aktiv());
    Aktiv().reset();
    return true;
}

void Waechter_Neu_Beginnen() {
    if (!Aktiv())
        return;
    Quelle_Starten(*Aktiv());
    Aktiv()->bekannt = Backend()->Aufzaehlen();
}

} // namespace detail
} // namespace Hid
