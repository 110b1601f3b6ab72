// The device watcher woken by its backend: the simulated bus and the simulator's socket tell a plug
// or pull with the next pass of the event loop, the kernel's events wake the real backend, and a
// backend that tells nothing is still looked at periodically.
#include "platform/hid/Hid.h"
#include "platform/hid/HidSim.h"
#include "platform/hid/HidSocket.h"
#include "platform/hid/Udev.h"
#include "platform/hid/Waechter.h"

#include "tests/support/Support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace Hid;

class TStill : public TSim_Geraet {
public:
    using TSim_Geraet::TSim_Geraet;
    bool Ausgabe(const TBericht&) override { return true; }
};

// A simulated bus that counts its enumerations and its openings, and lets the next `sperren` openings
// fail (a node whose rights are not set yet, a socket that does not accept yet).
class TZaehlender_Bus : public TSim_Bus {
public:
    std::vector<TGeraete_Beschreibung> Aufzaehlen() override {
        ++blicke;
        return TSim_Bus::Aufzaehlen();
    }
    std::unique_ptr<TGeraet> Oeffnen(const TGeraete_Beschreibung& g) override {
        ++versuche;
        if (sperren > 0) {
            --sperren;
            return nullptr;
        }
        return TSim_Bus::Oeffnen(g);
    }
    std::atomic<int> blicke{0};
    int versuche = 0;
    int sperren = 0;
};

// A backend that tells no changes: only enumeration finds them.
class TStummes_Backend : public TBackend {
public:
    std::vector<TGeraete_Beschreibung> Aufzaehlen() override { return bus.Aufzaehlen(); }
    std::unique_ptr<TGeraet> Oeffnen(const TGeraete_Beschreibung& g) override { return bus.Oeffnen(g); }
    TSim_Bus bus;
};

const TGeraete_Beschreibung kRekorder{"/sim/rekorder", 0x16C0, 0x0A13};
const TGeraete_Beschreibung kMaus{"/sim/maus", 0x046D, 0xC077};

std::shared_ptr<TStill> Geraet(const TGeraete_Beschreibung& b) {
    return std::make_shared<TStill>(b);
}

void Ein_Durchlauf() {
    QCoreApplication::processEvents();
}

// Runs the event loop for ms milliseconds.
void Laufen_Lassen(int ms) {
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

// Runs the event loop until the condition holds or 5 s have passed (a limit for a failure only).
template <typename F> bool Bis(F bedingung) {
    const QDeadlineTimer frist(5000);
    while (!bedingung() && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return bedingung();
}

class WaechterTest : public ::testing::Test {
protected:
    void SetUp() override { vorher_ = Backend_Setzen(bus_); }
    void TearDown() override {
        hidUnregisterDeviceNotification();
        Backend_Setzen(vorher_);
        Ein_Durchlauf(); // what was let go later goes now
    }
    void Anmelden() {
        ASSERT_NE(hidRegisterDeviceNotification([this](const TMeldung& m) { meldungen_.push_back(m); }), 0);
    }
    std::shared_ptr<TZaehlender_Bus> bus_ = std::make_shared<TZaehlender_Bus>();
    std::shared_ptr<TBackend> vorher_;
    std::vector<TMeldung> meldungen_;
};

TEST_F(WaechterTest, PlugAndPullAreToldWithTheNextPassAndNothingIsLookedAtWhileIdle) {
    auto maus = Geraet(kMaus);
    bus_->Anschliessen(maus);
    Anmelden();
    EXPECT_FALSE(Waechter_Periodisch());

    auto rekorder = Geraet(kRekorder);
    bus_->Anschliessen(rekorder);
    EXPECT_TRUE(meldungen_.empty()); // never inside the plug itself
    Ein_Durchlauf();
    ASSERT_EQ(meldungen_.size(), 1u);
    EXPECT_EQ(meldungen_[0].ereignis, Ereignis::Ankunft);
    EXPECT_EQ(meldungen_[0].geraet, kRekorder);

    // several changes before the loop runs: one look, removals first
    meldungen_.clear();
    bus_->Abziehen(rekorder);
    bus_->Abziehen(maus);
    auto wieder = Geraet(kRekorder);
    bus_->Anschliessen(wieder);
    const int vorher = bus_->blicke;
    Ein_Durchlauf();
    EXPECT_EQ(bus_->blicke - vorher, 1);
    ASSERT_EQ(meldungen_.size(), 1u); // the recorder is back on the same path: no change for it
    EXPECT_EQ(meldungen_[0].ereignis, Ereignis::Entfernung);
    EXPECT_EQ(meldungen_[0].geraet, kMaus);

    // idle: longer than the old period, and not one enumeration
    const int ruhe = bus_->blicke;
    Laufen_Lassen(kPruefabstand_ms + 200);
    EXPECT_EQ(bus_->blicke, ruhe);
    EXPECT_EQ(meldungen_.size(), 1u);
}

TEST_F(WaechterTest, PlugFromAnotherThreadIsToldOnTheMainThread) {
    Anmelden();
    const std::thread::id haupt = std::this_thread::get_id();
    std::thread::id empfangen_auf;
    hidRegisterDeviceNotification([&](const TMeldung& m) {
        empfangen_auf = std::this_thread::get_id();
        meldungen_.push_back(m);
    });
    std::thread([&] { bus_->Anschliessen(Geraet(kRekorder)); }).join();
    Ein_Durchlauf();
    ASSERT_EQ(meldungen_.size(), 1u);
    EXPECT_EQ(empfangen_auf, haupt);
}

TEST_F(WaechterTest, RegistrationsAndBackendsFollowEachOther) {
    // a receiver that ends the notices from inside one of them
    ASSERT_NE(hidRegisterDeviceNotification([this](const TMeldung& m) {
                  meldungen_.push_back(m);
                  hidUnregisterDeviceNotification();
              }),
              0);
    bus_->Anschliessen(Geraet(kMaus));
    Ein_Durchlauf();
    ASSERT_EQ(meldungen_.size(), 1u);
    auto rekorder = Geraet(kRekorder);
    bus_->Anschliessen(rekorder);
    Ein_Durchlauf();
    EXPECT_EQ(meldungen_.size(), 1u);

    // registered again: the devices present now raise nothing, the next change does
    Anmelden();
    bus_->Abziehen(rekorder);
    Ein_Durchlauf();
    ASSERT_EQ(meldungen_.size(), 2u);
    EXPECT_EQ(meldungen_[1].ereignis, Ereignis::Entfernung);
    EXPECT_EQ(meldungen_[1].geraet, kRekorder);

    // another bus (the watcher starts over on it): its plugs are told, the old one's no longer
    auto anderer = std::make_shared<TSim_Bus>();
    Backend_Setzen(anderer);
    anderer->Anschliessen(Geraet(kRekorder));
    bus_->Anschliessen(Geraet({"/sim/alt", 1, 2}));
    Ein_Durchlauf();
    ASSERT_EQ(meldungen_.size(), 3u);
    EXPECT_EQ(meldungen_[2].ereignis, Ereignis::Ankunft);
    EXPECT_EQ(meldungen_[2].geraet, kRekorder);
    const int blicke = bus_->blicke;
    bus_->Anschliessen(Geraet({"/sim/noch", 3, 4}));
    Ein_Durchlauf();
    EXPECT_EQ(bus_->blicke, blicke);
}

TEST_F(WaechterTest, BackendThatTellsNothingIsLookedAtPeriodically) {
    auto stumm = std::make_shared<TStummes_Backend>();
    Backend_Setzen(stumm);
    Anmelden();
    EXPECT_TRUE(Waechter_Periodisch());
    stumm->bus.Anschliessen(Geraet(kRekorder));
    ASSERT_TRUE(Bis([&] { return !meldungen_.empty(); }));
    EXPECT_EQ(meldungen_[0].geraet, kRekorder);
}

// A device that arrives but cannot be opened yet: the program opens on arrival, as the USB recorder's
// notices do, and the arrival is told again until it opens, within a window on the program's clock.
TEST_F(WaechterTest, ArrivalIsToldAgainWhileItsOpeningFailsForAFewSeconds) {
    struct Fall {
        const char* was;
        int scheitern;      // openings that fail
        int64_t vorstellen; // the clock after the first failure
        bool abziehen;      // pulled after the first failure
        int versuche;       // openings tried
        bool offen;
    } faelle[] = {
        {"opens at the second try", 1, 0, false, 2, true},
        {"opens at the fifth try", 4, 0, false, 5, true},
        {"still tried just inside the window", 1, kWiederholen_ms - 1, false, 2, true},
        {"given up after the window", 1000, kWiederholen_ms, false, 1, false},
        {"pulled out meanwhile: not told again", 1000, 0, true, 1, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        KwTest::FakeClock uhr;
        auto bus = std::make_shared<TZaehlender_Bus>();
        Backend_Setzen(bus);
        std::vector<TMeldung> meldungen;
        hidRegisterDeviceNotification([&](const TMeldung& m) {
            meldungen.push_back(m);
            if (m.ereignis == Ereignis::Ankunft && Aktuelles_Geraet().isEmpty())
                findHidDevice(kRekorder.vendor_id, kRekorder.product_id);
        });
        bus->sperren = f.scheitern;
        auto rekorder = Geraet(kRekorder);
        bus->Anschliessen(rekorder);
        Ein_Durchlauf();
        ASSERT_EQ(bus->versuche, 1);
        uhr.Vorstellen(f.vorstellen);
        if (f.abziehen)
            bus->Abziehen(rekorder);
        if (f.offen)
            EXPECT_TRUE(Bis([&] { return !Aktuelles_Geraet().isEmpty(); }));
        else
            Laufen_Lassen(3 * kWiederholabstand_ms);
        EXPECT_EQ(bus->versuche, f.versuche);
        EXPECT_EQ(Aktuelles_Geraet(), f.offen ? kRekorder.pfad : QString());
        const size_t ankuenfte =
            size_t(std::count_if(meldungen.begin(), meldungen.end(),
                                 [](const TMeldung& m) { return m.ereignis == Ereignis::Ankunft; }));
        EXPECT_EQ(ankuenfte, size_t(f.versuche));
        EXPECT_EQ(meldungen.back().ereignis, f.abziehen ? Ereignis::Entfernung : Ereignis::Ankunft);
        hidUnregisterDeviceNotification();
        closeDevice();
    }
}

TEST_F(WaechterTest, ArrivalIsToldOnceToAReceiverThatDoesNotOpen) {
    bus_->sperren = 1000;
    Anmelden();
    bus_->Anschliessen(Geraet(kRekorder));
    Ein_Durchlauf();
    Laufen_Lassen(3 * kWiederholabstand_ms);
    EXPECT_EQ(meldungen_.size(), 1u);
    EXPECT_EQ(bus_->versuche, 0);
}

// The simulator's socket file appears at its path only when it accepts: moved there once it listens,
// never made there by binding (a program that saw it then could not connect, and would not try again).
// A device replaced under the same path between two looks leaves the enumeration as it was: the failure of
// the old one, which its reader reports, tells its removal and the arrival of the one in its place. One
// that failed and is gone for good is told gone once.
TEST_F(WaechterTest, AFailedDeviceIsToldGoneAndTheOneInItsPlaceArrives) {
    auto alt = Geraet(kRekorder);
    bus_->Anschliessen(alt);
    Anmelden();
    ASSERT_GT(findHidDevice(kRekorder.vendor_id, kRekorder.product_id), 0);
    bus_->Abziehen(alt);
    auto neu = Geraet(kRekorder);
    bus_->Anschliessen(neu);
    Ein_Durchlauf();
    EXPECT_TRUE(meldungen_.empty()); // the watcher saw no change
    TBericht b{};
    ASSERT_EQ(readData(b.data(), 1000), -1);

    Geraet_Ausgefallen();
    ASSERT_EQ(meldungen_.size(), 2u);
    EXPECT_EQ(meldungen_[0].ereignis, Ereignis::Entfernung);
    EXPECT_EQ(meldungen_[0].geraet, kRekorder);
    EXPECT_EQ(meldungen_[1].ereignis, Ereignis::Ankunft);
    EXPECT_EQ(meldungen_[1].geraet, kRekorder);
    EXPECT_TRUE(Aktuelles_Geraet().isEmpty()); // closed: this receiver opens nothing
    ASSERT_GT(findHidDevice(kRekorder.vendor_id, kRekorder.product_id), 0);
    EXPECT_EQ(writeData(b.data()), 1); // the one in its place

    bus_->Abziehen(neu);
    Geraet_Ausgefallen();
    ASSERT_EQ(meldungen_.size(), 3u);
    EXPECT_EQ(meldungen_[2].ereignis, Ereignis::Entfernung);
    Ein_Durchlauf();
    Geraet_Ausgefallen(); // none open
    EXPECT_EQ(meldungen_.size(), 3u);
}

TEST_F(WaechterTest, SimulatorSocketAppearsAtItsPathOnlyOnceItAccepts) {
    KwTest::TempDir dir;
    const QString pfad = dir.Datei("usb.sock");
    const int beobachter = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(beobachter, 0);
    ASSERT_GE(
        ::inotify_add_watch(beobachter, QFile::encodeName(dir.Pfad()).constData(), IN_CREATE | IN_MOVED_TO),
        0);
    // how often the socket's name was made and moved there since the last call
    const auto ereignisse = [&] {
        std::pair<int, int> gemacht_hingelegt{0, 0};
        alignas(inotify_event) char puffer[4096];
        const ssize_t n = ::read(beobachter, puffer, sizeof puffer);
        for (ssize_t i = 0; i + ssize_t(sizeof(inotify_event)) <= n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(puffer + i);
            if (e->len > 0 && QByteArray(e->name) == "usb.sock")
                ++(e->mask & IN_MOVED_TO ? gemacht_hingelegt.second : gemacht_hingelegt.first);
            i += ssize_t(sizeof(inotify_event) + e->len);
        }
        return gemacht_hingelegt;
    };
    for (const bool altlast : {false, true}) {
        SCOPED_TRACE(altlast ? "over a socket file an earlier run left" : "into an empty folder");
        if (altlast) {
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            const QByteArray p = QFile::encodeName(pfad);
            std::copy(p.begin(), p.end(), a.sun_path);
            const int alt = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_EQ(::bind(alt, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
            ::close(alt); // the file stays, and nobody accepts on it
            ereignisse();
        }
        auto sim_bus = std::make_shared<TSim_Bus>();
        sim_bus->Anschliessen(Geraet(kRekorder));
        TSocket_Bruecke bruecke(sim_bus, kRekorder, pfad);
        EXPECT_EQ(ereignisse(), std::make_pair(0, 1));
        Backend_Setzen(Socket_Backend(pfad, 0x16C0, 0x0A13));
        EXPECT_GT(findHidDevice(0x16C0, 0x0A13), 0);
        closeDevice();
        Backend_Setzen(bus_);
    }
    ::close(beobachter);
}

TEST_F(WaechterTest, SimulatorSocketIsToldWhenItComesAndGoes) {
    KwTest::TempDir dir;
    const QString ordner = dir.Datei("sim");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString pfad = ordner + "/usb.sock";
    auto sim_bus = std::make_shared<TSim_Bus>();
    sim_bus->Anschliessen(Geraet(kRekorder));
    Backend_Setzen(Socket_Backend(pfad, 0x16C0, 0x0A13));
    Anmelden();
    EXPECT_FALSE(Waechter_Periodisch());

    QFile(ordner + "/anderes").open(QIODevice::WriteOnly); // another file in the folder: nothing
    Ein_Durchlauf();
    EXPECT_TRUE(meldungen_.empty());

    auto bruecke = std::make_unique<TSocket_Bruecke>(sim_bus, kRekorder, pfad);
    Ein_Durchlauf();
    ASSERT_EQ(meldungen_.size(), 1u);
    EXPECT_EQ(meldungen_[0].ereignis, Ereignis::Ankunft);
    EXPECT_EQ(meldungen_[0].geraet, (TGeraete_Beschreibung{pfad, 0x16C0, 0x0A13}));
    bruecke.reset();
    Ein_Durchlauf();
    ASSERT_EQ(meldungen_.size(), 2u);
    EXPECT_EQ(meldungen_[1].ereignis, Ereignis::Entfernung);

    // the folder goes: nothing more can be told from it, so the watcher looks periodically
    ASSERT_TRUE(QDir(ordner).removeRecursively());
    Ein_Durchlauf();
    EXPECT_TRUE(Waechter_Periodisch());
}

// The real backend's source: the kernel's events of one subsystem wake the monitor for it and no other.
// A change event of /dev/null stands in for a device, where this process may raise one.
TEST(UdevTest, KernelEventsWakeTheMonitorOfTheirSubsystemOnly) {
    if (Udev_Quelle_Hier() == Udev_Quelle::Keine)
        GTEST_SKIP() << "no device events reach this process";
    int mem = 0, hidraw = 0;
    auto fuer_mem = Udev_Monitor("mem", [&] { ++mem; });
    auto fuer_hidraw = Udev_Monitor("hidraw", [&] { ++hidraw; });
    ASSERT_TRUE(fuer_mem && fuer_hidraw);

    QFile ausloeser(QStringLiteral("/sys/devices/virtual/mem/null/uevent"));
    if (!ausloeser.open(QIODevice::WriteOnly) || ausloeser.write("change\n") < 0)
        GTEST_SKIP() << "this process may not raise a device event";
    ausloeser.close();
    ASSERT_TRUE(Bis([&] { return mem > 0; }));
    Ein_Durchlauf();
    EXPECT_EQ(hidraw, 0);
}

TEST(UdevTest, RealBackendIsWatchedByEventsWhereTheMachineHasThem) {
    ASSERT_NE(hidRegisterDeviceNotification([](const TMeldung&) {}), 0);
    EXPECT_EQ(Waechter_Periodisch(), Udev_Quelle_Hier() == Udev_Quelle::Keine);
    hidUnregisterDeviceNotification();
}

} // namespace
