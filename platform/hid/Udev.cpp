#include "hid/Udev.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <libudev.h>
#include <unistd.h>

namespace Hid {
namespace {

// The initial user namespace maps every id to itself.
bool Im_Ersten_Benutzerraum() {
    QFile f(QStringLiteral("/proc/self/uid_map"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.readAll().simplified() == "0 0 4294967295";
}

class TUdev_Monitor : public TMonitor {
public:
    TUdev_Monitor(udev* u, udev_monitor* m, TAenderung aenderung)
        : udev_(u), monitor_(m), aenderung_(std::move(aenderung)),
          melder_(udev_monitor_get_fd(m), QSocketNotifier::Read) {
        connect(&melder_, &QSocketNotifier::activated, this, [this] { Empfangen(); });
    }
    ~TUdev_Monitor() override {
        melder_.setEnabled(false);
        udev_monitor_unref(monitor_);
        udev_unref(udev_);
    }

private:
    void Empfangen() {
        // take every waiting event; what they say does not matter, one look follows them all
        bool geaendert = false;
        for (;;) {
            errno = 0;
            if (udev_device* d = udev_monitor_receive_device(monitor_)) {
                udev_device_unref(d);
                geaendert = true;
                continue;
            }
            // nothing more (events of other subsystems are dropped on the way), or events were lost
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                geaendert = true;
            break;
        }
        if (geaendert)
            aenderung_();
    }

    udev* udev_;
    udev_monitor* monitor_;
    TAenderung aenderung_;
    QSocketNotifier melder_;
};

} // namespace

Udev_Quelle Udev_Quelle_Hier() {
    if (::access("/run/udev/control", F_OK) == 0)
        return Udev_Quelle::Udev;
    return Im_Ersten_Benutzerraum() ? Udev_Quelle::Kernel : Udev_Quelle::Keine;
}

std::unique_ptr<TMonitor> Udev_Monitor(const char* subsystem, TAenderung aenderung) {
    const Udev_Quelle quelle = Udev_Quelle_Hier();
    if (quelle == Udev_Quelle::Keine)
        return nullptr;
    udev* u = udev_new();
    if (!u)
        return nullptr;
    udev_monitor* m = udev_monitor_new_from_netlink(u, quelle == Udev_Quelle::Udev ? "udev" : "kernel");
    if (!m || udev_monitor_filter_add_match_subsystem_devtype(m, subsystem, nullptr) < 0 ||
        udev_monitor_enable_receiving(m) < 0 || udev_monitor_get_fd(m) < 0) {
        if (m)
            udev_monitor_unref(m);
        udev_unref(u);
        return nullptr;
    }
    return std::make_unique<TUdev_Monitor>(u, m, std::move(aenderung));
}

} // namespace Hid
