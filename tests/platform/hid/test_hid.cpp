// The HID access layer over the simulated bus: opening by IDs, reports both ways, the hidraw-like
// queue, removal, closing under a running read, and the device notices.
#include "platform/hid/Hid.h"
#include "platform/hid/HidApi.h"
#include "platform/hid/HidSim.h"
#include "platform/hid/HidSocket.h"
#include "platform/hid/Waechter.h"

#include "tests/support/Support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using namespace Hid;

// Echoes every output report back with its byte 1 incremented.
class TEcho : public TSim_Geraet {
public:
    using TSim_Geraet::TSim_Geraet;
    bool Ausgabe(const TBericht& b) override {
        TBericht a = b;
        ++a[1];
        return Senden(a);
    }
};

TBericht Bericht(uint8_t b0, uint8_t b1 = 0) {
    TBericht b{};
    b[0] = b0;
    b[1] = b1;
    return b;
}

class HidTest : public ::testing::Test {
protected:
    void SetUp() override { vorher_ = Backend_Setzen(bus_); }
    void TearDown() override {
        hidUnregisterDeviceNotification();
        Backend_Setzen(vorher_);
    }
    std::shared_ptr<TEcho> Stecken(const QString& pfad, uint16_t vid = 0x16C0, uint16_t pid = 0x0A13) {
        auto g = std::make_shared<TEcho>(TGeraete_Beschreibung{pfad, vid, pid});
        bus_->Anschliessen(g);
        return g;
    }
    std::shared_ptr<TSim_Bus> bus_ = std::make_shared<TSim_Bus>();
    std::shared_ptr<TBackend> vorher_;
};

TEST_F(HidTest, FindsTheDeviceWithTheIdsAndTalksToIt) {
    EXPECT_EQ(findHidDevice(0x16C0, 0x0A13), 0);
    Stecken("/sim/maus", 0x046D, 0xC077);
    Stecken("/sim/rekorder");
    const int32_t n = findHidDevice(0x16C0, 0x0A13);
    EXPECT_GT(n, 0);
    EXPECT_EQ(Aktuelles_Geraet(), "/sim/rekorder");

    TBericht ein{};
    EXPECT_EQ(readData(ein.data()), 0); // nothing waiting: at once
    const TBericht aus = Bericht(0x0B, 41);
    EXPECT_EQ(writeData(aus.data()), 1);
    ASSERT_EQ(readData(ein.data(), 1000), 1);
    EXPECT_EQ(ein[0], 0x0B);
    EXPECT_EQ(ein[1], 42);

    closeDevice();
    EXPECT_EQ(writeData(aus.data()), 0);
    EXPECT_EQ(readData(ein.data()), -1);
    EXPECT_EQ(Aktuelles_Geraet(), "");
}

TEST_F(HidTest, FullQueueDropsNewReportsAndPulledDeviceFails) {
    auto g = Stecken("/sim/rekorder");
    ASSERT_GT(findHidDevice(0x16C0, 0x0A13), 0);
    for (int i = 0; i < 70; ++i)
        g->Senden(Bericht(5, uint8_t(i)));
    EXPECT_EQ(g->Verworfen(), 6u);
    TBericht ein{};
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(readData(ein.data()), 1);
        EXPECT_EQ(ein[1], i); // the oldest kept, the newest dropped
    }
    EXPECT_EQ(readData(ein.data()), 0);

    bus_->Abziehen(g);
    EXPECT_EQ(readData(ein.data(), 1000), -1);
    const TBericht aus = Bericht(1);
    EXPECT_EQ(writeData(aus.data()), 0);
    EXPECT_FALSE(g->Senden(Bericht(5)));
}

TEST_F(HidTest, CloseDuringARunningReadReleasesTheDeviceAfterIt) {
    Stecken("/sim/rekorder");
    ASSERT_GT(findHidDevice(0x16C0, 0x0A13), 0);
    int ergebnis = 99;
    std::thread leser([&] {
        TBericht ein{};
        ergebnis = readData(ein.data(), 200);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    closeDevice();
    leser.join();
    EXPECT_EQ(ergebnis, 0);
    TBericht ein{};
    EXPECT_EQ(readData(ein.data()), -1);
}

// A read without a limit, as the recorder's reader thread waits: it ends with a report, with an
// interruption (also one that came before it started) and with closing, on either backend.
TEST_F(HidTest, ReadWithoutALimitEndsWithAReportAnInterruptionOrClosing) {
    const TGeraete_Beschreibung rekorder{"/sim/rekorder", 0x16C0, 0x0A13};
    KwTest::TempDir dir;
    const QString pfad = dir.Datei("usb.sock");
    auto sim_bus = std::make_shared<TSim_Bus>();
    sim_bus->Anschliessen(std::make_shared<TEcho>(rekorder));
    TSocket_Bruecke bruecke(sim_bus, rekorder, pfad);
    const std::pair<const char*, std::shared_ptr<TBackend>> backends[] = {
        {"in-process bus", sim_bus}, {"simulator socket", Socket_Backend(pfad, 0x16C0, 0x0A13)}};
    for (const auto& [was, backend] : backends) {
        SCOPED_TRACE(was);
        Backend_Setzen(backend);
        ASSERT_GT(findHidDevice(0x16C0, 0x0A13), 0);
        // reads on a thread of its own and waits at most 5 s for it (a limit for a failure only): a read
        // that had to be ended by closing gives kHaengt
        constexpr int kHaengt = -99;
        const auto lesen = [](const std::function<void()>& dazwischen) {
            std::atomic<int> ergebnis{kHaengt};
            TBericht ein{};
            std::thread leser([&] { ergebnis = readData(ein.data(), kOhne_Frist); });
            dazwischen();
            for (int i = 0; i < 500 && ergebnis == kHaengt; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const bool haengt = ergebnis == kHaengt;
            if (haengt)
                closeDevice();
            leser.join();
            return std::make_pair(haengt ? kHaengt : int(ergebnis), ein);
        };
        const TBericht aus = Bericht(0x0B, 41);
        EXPECT_EQ(lesen([&] { writeData(aus.data()); }), std::make_pair(1, Bericht(0x0B, 42)));
        EXPECT_EQ(lesen([] { readData_Unterbrechen(); }).first, 0);
        readData_Unterbrechen(); // before the read starts: it ends at once, the next one waits again
        EXPECT_EQ(lesen([] {}).first, 0);
        EXPECT_EQ(lesen([&] { writeData(aus.data()); }), std::make_pair(1, Bericht(0x0B, 42)));
        // 0 when the read was waiting, -1 when it began after the device was closed
        EXPECT_NE(lesen([] {
                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                      closeDevice();
                  }).first,
                  kHaengt);
    }
}

TEST_F(HidTest, NoticesNameTheDeviceThatCameOrWent) {
    auto alt = Stecken("/sim/alt");
    std::vector<TMeldung> meldungen;
    ASSERT_NE(hidRegisterDeviceNotification([&](const TMeldung& m) { meldungen.push_back(m); }), 0);
    Geraete_Pruefen();
    EXPECT_TRUE(meldungen.empty()); // present at registration: no notice

    auto neu = Stecken("/sim/neu", 0x1234, 0x5678);
    bus_->Abziehen(alt);
    Geraete_Pruefen();
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].ereignis, Ereignis::Entfernung);
    EXPECT_EQ(meldungen[0].geraet.pfad, "/sim/alt");
    EXPECT_EQ(meldungen[1].ereignis, Ereignis::Ankunft);
    EXPECT_EQ(meldungen[1].geraet, (TGeraete_Beschreibung{"/sim/neu", 0x1234, 0x5678}));

    EXPECT_NE(hidUnregisterDeviceNotification(), 0);
    bus_->Abziehen(neu);
    Geraete_Pruefen();
    EXPECT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(hidUnregisterDeviceNotification(), 0);
}

TEST_F(HidTest, DeviceOfAnotherProcessOverASocket) {
    // the simulator tool's side: the device on its own bus, served on a socket
    auto sim_bus = std::make_shared<TSim_Bus>();
    const TGeraete_Beschreibung rekorder{"/sim/rekorder", 0x16C0, 0x0A13};
    sim_bus->Anschliessen(std::make_shared<TEcho>(rekorder));
    KwTest::TempDir dir;
    const QString pfad = dir.Datei("usb.sock");
    auto bruecke = std::make_unique<TSocket_Bruecke>(sim_bus, rekorder, pfad);

    // the program's side
    Backend_Setzen(Socket_Backend(pfad, 0x16C0, 0x0A13));
    ASSERT_GT(findHidDevice(0x16C0, 0x0A13), 0);
    TBericht ein{};
    for (uint8_t i = 0; i < 100; ++i) {
        const TBericht aus = Bericht(0x0A, i);
        ASSERT_EQ(writeData(aus.data()), 1);
        ASSERT_EQ(readData(ein.data(), 2000), 1);
        EXPECT_EQ(ein, Bericht(0x0A, uint8_t(i + 1)));
    }
    bruecke.reset(); // the tool ends: the device is gone
    EXPECT_EQ(readData(ein.data(), 2000), -1);
    EXPECT_TRUE(Backend()->Aufzaehlen().empty());
    EXPECT_EQ(findHidDevice(0x16C0, 0x0A13), 0);
}

TEST(HidApiTest, InputReportsAsTheWindowsStackHandsThem) {
    std::array<uint8_t, 65> roh{};
    for (size_t i = 0; i < roh.size(); ++i)
        roh[i] = uint8_t(i + 1);
    struct Fall {
        size_t n;
        std::vector<uint8_t> anfang;
        uint8_t letztes;
        const char* was;
    } faelle[] = {
        {65, {1, 2, 3}, 65, "numbered: the identifier first, as read"},
        {64, {0, 1, 2}, 64, "unnumbered: 0 in front of the data"},
        {3, {0, 1, 2}, 0, "short: the rest 0"},
    };
    for (const Fall& f : faelle) {
        const TBericht b = Eingabe_Bericht(roh.data(), f.n);
        EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 3), f.anfang) << f.was;
        EXPECT_EQ(b[64], f.letztes) << f.was;
    }
}

TEST(HidApiTest, EnumeratesWithoutDevicesOrRights) {
    // the real backend is built and linked; on a machine without recorders it finds none
    auto b = HidApi_Backend();
    for (const TGeraete_Beschreibung& g : b->Aufzaehlen())
        EXPECT_FALSE(g.pfad.isEmpty());
}

} // namespace
