#include "hid/HidApi.h"

#include "hid/Udev.h"

#include <hidapi.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Hid {
namespace {

class TGeraet_HidApi : public TGeraet {
public:
    explicit TGeraet_HidApi(hid_device* d) : d_(d) {}
    ~TGeraet_HidApi() override { hid_close(d_); }

    bool Schreiben(const TBericht& bericht) override {
        // byte 0 is the report identifier, as hidapi expects it
        return hid_write(d_, bericht.data(), bericht.size()) >= 0;
    }

    int Lesen(TBericht& ziel, int warte_ms) override {
        std::array<uint8_t, kBerichtLaenge> roh{};
        const int n = hid_read_timeout(d_, roh.data(), roh.size(), warte_ms);
        if (n < 0)
            return -1;
        if (n == 0)
            return 0;
        ziel = Eingabe_Bericht(roh.data(), size_t(n));
        return 1;
    }

private:
    hid_device* d_;
};

class TBackend_HidApi : public TBackend {
public:
    std::vector<TGeraete_Beschreibung> Aufzaehlen() override {
        std::vector<TGeraete_Beschreibung> liste;
        if (!Init())
            return liste;
        hid_device_info* alle = hid_enumerate(0, 0);
        for (hid_device_info* i = alle; i; i = i->next)
            liste.push_back({QString::fromLocal8Bit(i->path), i->vendor_id, i->product_id});
        hid_free_enumeration(alle);
        std::sort(
            liste.begin(), liste.end(),
            [](const TGeraete_Beschreibung& a, const TGeraete_Beschreibung& b) { return a.pfad < b.pfad; });
        return liste;
    }

    std::unique_ptr<TGeraet> Oeffnen(const TGeraete_Beschreibung& geraet) override {
        if (!Init())
            return nullptr;
        hid_device* d = hid_open_path(geraet.pfad.toLocal8Bit().constData());
        if (!d)
            return nullptr;
        return std::make_unique<TGeraet_HidApi>(d);
    }

    // hidapi finds hidraw nodes: their kernel events tell when to look
    std::unique_ptr<TMonitor> Beobachten(TAenderung aenderung) override {
        return Udev_Monitor("hidraw", std::move(aenderung));
    }

private:
    static bool Init() {
        static std::once_flag einmal;
        static bool gut = false;
        std::call_once(einmal, [] { gut = hid_init() == 0; });
        return gut;
    }
};

} // namespace

TBericht Eingabe_Bericht(const uint8_t* roh, size_t n) {
    TBericht b{};
    if (n >= kBerichtLaenge)
        std::memcpy(b.data(), roh, kBerichtLaenge);
    else
        std::memcpy(b.data() + 1, roh, std::min(n, kBerichtLaenge - 1));
    return b;
}

std::shared_ptr<TBackend> HidApi_Backend() {
    static std::shared_ptr<TBackend> b = std::make_shared<TBackend_HidApi>();
    return b;
}

} // namespace Hid
