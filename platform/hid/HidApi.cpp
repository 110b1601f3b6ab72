#include "hid/HidApi.h"
#include "hid/Lesebereit.h"

#include "hid/Udev.h"

#include <hidapi.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Hid {
namespace {

// The device's hidraw node, read and written as hidapi's hidraw backend does (a write takes the 65
// bytes with the report identifier first; a read gives one report), but a read waits in poll on the
// node and on an eventfd together, so that Unterbrechen ends a read that waits without a limit.
class TGeraet_Hidraw : public TGeraet {
public:
    static std::unique_ptr<TGeraet> Oeffnen(const QString& pfad) {
        const int fd = ::open(pfad.toLocal8Bit().constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        int groesse = 0;
        const int wecker = ::ioctl(fd, HIDIOCGRDESCSIZE, &groesse) == 0 // a hidraw node
                               ? ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)
                               : -1;
        if (wecker < 0) {
            ::close(fd);
            return nullptr;
        }
        return std::unique_ptr<TGeraet>(new TGeraet_Hidraw(fd, wecker));
    }
    ~TGeraet_Hidraw() override {
        ::close(fd_);
        ::close(wecker_);
    }

    bool Schreiben(const TBericht& bericht) override {
        for (;;) {
            const ssize_t n = ::write(fd_, bericht.data(), bericht.size());
            if (n < 0 && errno == EINTR)
                continue;
            return n >= 0;
        }
    }

    int Lesen(TBericht& ziel, int warte_ms) override {
        for (;;) {
            switch (Warten_Auf_Daten(fd_, wecker_, warte_ms)) {
                case Bereit::Zeit:
                case Bereit::Geweckt:
                    return 0;
                case Bereit::Getrennt: // the node reports a removed device this way
                case Bereit::Fehler:
                    return -1;
                case Bereit::Daten:
                    break;
            }
            std::array<uint8_t, kBerichtLaenge> roh{};
            const ssize_t n = ::read(fd_, roh.data(), roh.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EINPROGRESS))
                return 0;
            if (n < 0)
                return -1;
            if (n == 0)
                return 0;
            ziel = Eingabe_Bericht(roh.data(), size_t(n));
            return 1;
        }
    }

    void Unterbrechen() override { Wecken(wecker_); }

private:
    TGeraet_Hidraw(int fd, int wecker) : fd_(fd), wecker_(wecker) {}
    int fd_;
    int wecker_; // eventfd: raised to interrupt a read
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
        return TGeraet_Hidraw::Oeffnen(geraet.pfad);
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
