#include "hid/Waechter.h"

#include <QTimer>
#include <algorithm>

namespace Hid {
namespace {

struct TWaechter {
    TEmpfaenger empfaenger;
    std::vector<TGeraete_Beschreibung> bekannt;
    std::unique_ptr<QTimer> zeitgeber;
};

std::unique_ptr<TWaechter>& Aktiv() {
    static std::unique_ptr<TWaechter> w;
    return w;
}

bool Enthalten(const std::vector<TGeraete_Beschreibung>& liste, const TGeraete_Beschreibung& g) {
    return std::find(liste.begin(), liste.end(), g) != liste.end();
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

namespace detail {

void Waechter_Starten(TEmpfaenger empfaenger) {
    auto w = std::make_unique<TWaechter>();
    w->empfaenger = std::move(empfaenger);
    w->bekannt = Backend()->Aufzaehlen();
    w->zeitgeber = std::make_unique<QTimer>();
    w->zeitgeber->setInterval(kPruefabstand_ms);
    QObject::connect(w->zeitgeber.get(), &QTimer::timeout, [] { Geraete_Pruefen(); });
    w->zeitgeber->start();
    Aktiv() = std::move(w);
}

bool Waechter_Beenden() {
    if (!Aktiv())
        return false;
    // the timer may be the caller (a receiver that unregisters); it goes once its signal returns
    Aktiv()->zeitgeber.release()->deleteLater();
    Aktiv().reset();
    return true;
}

void Waechter_Neu_Beginnen() {
    if (Aktiv())
        Aktiv()->bekannt = Backend()->Aufzaehlen();
}

} // namespace detail
} // namespace Hid
