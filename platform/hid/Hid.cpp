#include "hid/Hid.h"

#include "hid/HidApi.h"
#include "platform/core/Globaler_Zustand.h"
#include "hid/Waechter.h"

#include <mutex>

namespace Hid {
namespace {

struct TZustand {
    std::mutex sperre; // guards the pointers below, never held during I/O
    std::shared_ptr<TBackend> backend;
    std::shared_ptr<TGeraet> geraet;
    TGeraete_Beschreibung beschreibung; // of the open device
    int32_t nummer = 0;
};

TZustand& Z() {
    static TZustand z;
    return z;
}

std::shared_ptr<TGeraet> Geraet() {
    std::lock_guard<std::mutex> l(Z().sperre);
    return Z().geraet;
}

} // namespace

std::shared_ptr<TBackend> Backend() {
    std::lock_guard<std::mutex> l(Z().sperre);
    return Z().backend ? Z().backend : HidApi_Backend();
}

std::shared_ptr<TBackend> Backend_Setzen(std::shared_ptr<TBackend> backend) {
    closeDevice();
    std::shared_ptr<TBackend> vorher;
    {
        std::lock_guard<std::mutex> l(Z().sperre);
        vorher = std::exchange(Z().backend, std::move(backend));
    }
    detail::Waechter_Neu_Beginnen();
    return vorher ? vorher : HidApi_Backend();
}

int32_t findHidDevice(uint32_t vendor_id, uint32_t product_id) {
    closeDevice();
    std::shared_ptr<TBackend> b = Backend();
    std::vector<TGeraete_Beschreibung> gescheitert;
    for (const TGeraete_Beschreibung& g : b->Aufzaehlen()) {
        if (g.vendor_id != vendor_id || g.product_id != product_id)
            continue;
        std::unique_ptr<TGeraet> d = b->Oeffnen(g);
        if (!d) {
            gescheitert.push_back(g);
            continue;
        }
        std::lock_guard<std::mutex> l(Z().sperre);
        Z().geraet = std::move(d);
        Z().beschreibung = g;
        // a new number for every device opened, always above 0
        Z().nummer = Z().nummer >= INT32_MAX - 1 ? 1 : Z().nummer + 1;
        return Z().nummer;
    }
    for (const TGeraete_Beschreibung& g : gescheitert)
        detail::Oeffnen_Gescheitert(g);
    return 0;
}

int32_t writeData(const uint8_t* bericht) {
    std::shared_ptr<TGeraet> d = Geraet();
    if (!d)
        return 0;
    TBericht b;
    std::copy(bericht, bericht + kBerichtLaenge, b.begin());
    return d->Schreiben(b) ? 1 : 0;
}

int32_t readData(uint8_t* puffer, int warte_ms) {
    std::shared_ptr<TGeraet> d = Geraet();
    if (!d)
        return -1;
    TBericht b;
    const int r = d->Lesen(b, warte_ms);
    if (r > 0)
        std::copy(b.begin(), b.end(), puffer);
    return r > 0 ? 1 : r;
}

void readData_Unterbrechen() {
    if (std::shared_ptr<TGeraet> d = Geraet())
        d->Unterbrechen();
}

namespace {
// Closes the current device when it is `nur` (any when empty).
void Schliessen(const std::shared_ptr<TGeraet>& nur) {
    std::shared_ptr<TGeraet> weg;
    {
        std::lock_guard<std::mutex> l(Z().sperre);
        if (nur && Z().geraet != nur)
            return;
        weg = std::move(Z().geraet); // a read still running keeps its own reference until it returns
        Z().beschreibung = {};
    }
    if (weg)
        weg->Unterbrechen();
}
} // namespace

void closeDevice() {
    Schliessen(nullptr);
}

void Geraet_Ausgefallen() {
    std::shared_ptr<TGeraet> d;
    TGeraete_Beschreibung g;
    {
        std::lock_guard<std::mutex> l(Z().sperre);
        d = Z().geraet;
        g = Z().beschreibung;
    }
    if (!d)
        return;
    detail::Entfernung_Melden(g);
    Schliessen(d); // no receiver closed it
    Geraete_Pruefen();
}

QString Aktuelles_Geraet() {
    std::lock_guard<std::mutex> l(Z().sperre);
    return Z().beschreibung.pfad;
}

int32_t hidRegisterDeviceNotification(TEmpfaenger empfaenger) {
    detail::Waechter_Beenden();
    detail::Waechter_Starten(std::move(empfaenger));
    return 1;
}

int32_t hidUnregisterDeviceNotification() {
    return detail::Waechter_Beenden() ? 1 : 0;
}

void Zuruecksetzen() {
    hidUnregisterDeviceNotification();
    Backend_Setzen(nullptr);
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Hid"), &Zuruecksetzen);
} // namespace

} // namespace Hid
