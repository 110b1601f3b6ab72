#include "platform/print/Drucker.h"

#include "platform/core/Globaler_Zustand.h"

namespace Druck {

namespace {

std::shared_ptr<TDruckerdienst>& Installiert() {
    static std::shared_ptr<TDruckerdienst> dienst;
    return dienst;
}

void Zuruecksetzen() {
    Installiert().reset();
}

const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Druck"), &Zuruecksetzen);

} // namespace

EDruck_Fehler::EDruck_Fehler(Grund grund, const QString& details)
    : std::runtime_error(details.toStdString()), grund_(grund), details_(details) {}

TDruckerdienst& Dienst() {
    std::shared_ptr<TDruckerdienst>& d = Installiert();
    if (!d)
        d = Cups_Dienst();
    return *d;
}

void Dienst_Setzen(std::shared_ptr<TDruckerdienst> dienst) {
    Installiert() = std::move(dienst);
}

int Index_Zu(const std::vector<TWahl>& liste, const QString& gespeichert) {
    if (gespeichert.isEmpty())
        return -1;
    for (const auto passt : {+[](const TWahl&w, const QString&g) { return w.Schluessel == g; },
                             +[](const TWahl&w, const QString&g) { return w.Text == g; },
                             +[](const TWahl&w, const QString&g) { return w.Andere_Namen.contains(g); }})
        for (size_t i = 0; i < liste.size(); ++i)
            if (passt(liste[i], gespeichert))
                return int(i);
    return -1;
}

QString Schluessel_Zu(const std::vector<TWahl>& liste, const QString& text) {
    for (const TWahl& w : liste)
        if (w.Text == text)
            return w.Schluessel;
    return {};
}

QString Text_Zu(const std::vector<TWahl>& liste, const QString& schluessel) {
    for (const TWahl& w : liste)
        if (w.Schluessel == schluessel)
            return w.Text;
    return {};
}

} // namespace Druck
