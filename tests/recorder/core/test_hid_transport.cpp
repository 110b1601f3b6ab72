// The USB transport with its reader thread, over a scripted device on the simulated bus: opening,
// senders without a recorder, acceptance, the 5000 ms limit on the test clock, a burst faster than
// any poll, removal in the middle of a download, a download cut off.
#include "HID_Berichte.h"
#include "platform/hid/HidSim.h"
#include "platform/hid/HidSocket.h"
#include "recorder/core/HID.h"
#include "recorder/core/HID_Befehle.h"
#include "recorder/core/Rekorder_Daten.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "tests/support/Support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

using namespace KwTest;
using Definition::ETimeOut;

namespace {

// Answers every output report with the reports scripted for its code, sent from the host's thread.
class TSkript : public Hid::TSim_Geraet {
public:
    TSkript() : TSim_Geraet({"/sim/hidraw-test", 0x16C0, 0x0A13}) {}
    bool Ausgabe(const TBericht& b) override {
        std::lock_guard<std::mutex> l(m_);
        ausgaben.push_back(b);
        for (const TBericht& a : antworten[b[0]])
            Senden(a);
        return !schreiben_scheitert;
    }
    std::map<uint8_t, std::vector<TBericht>> antworten;
    std::vector<TBericht> ausgaben;
    bool schreiben_scheitert = false;

private:
    std::mutex m_;
};

// Counts the reads asked of the devices it opens: each read is one wake-up of the reader thread.
class TZaehlendes_Backend : public Hid::TBackend {
public:
    explicit TZaehlendes_Backend(std::shared_ptr<Hid::TBackend> innen) : innen_(std::move(innen)) {}
    std::vector<Hid::TGeraete_Beschreibung> Aufzaehlen() override { return innen_->Aufzaehlen(); }
    std::unique_ptr<Hid::TGeraet> Oeffnen(const Hid::TGeraete_Beschreibung& g) override {
        std::unique_ptr<Hid::TGeraet> d = innen_->Oeffnen(g);
        return d ? std::make_unique<TGezaehlt>(std::move(d), lesen) : nullptr;
    }
    std::atomic<int> lesen{0};

private:
    class TGezaehlt : public Hid::TGeraet {
    public:
        TGezaehlt(std::unique_ptr<Hid::TGeraet> d, std::atomic<int>& zaehler)
            : d_(std::move(d)), z_(zaehler) {}
        bool Schreiben(const TBericht& b) override { return d_->Schreiben(b); }
        int Lesen(TBericht& ziel, int warte_ms) override {
            ++z_;
            return d_->Lesen(ziel, warte_ms);
        }
        void Unterbrechen() override { d_->Unterbrechen(); }

    private:
        std::unique_ptr<Hid::TGeraet> d_;
        std::atomic<int>& z_;
    };
    std::shared_ptr<Hid::TBackend> innen_;
};

// Owns the timers of Sobald during one test, so none outlives it.
std::unique_ptr<QObject> g_zeitgeber;

// Runs `aktion` on the main thread (inside the transport's wait) as soon as `bedingung` holds.
void Sobald(std::function<bool()> bedingung, std::function<void()> aktion) {
    auto* t = new QTimer(g_zeitgeber.get());
    QObject::connect(t, &QTimer::timeout, [t, bedingung, aktion] {
        if (!bedingung())
            return;
        t->stop();
        t->deleteLater();
        aktion();
    });
    t->start(2);
}

class HID_Transport : public ::testing::Test {
protected:
    void SetUp() override {
        g_zeitgeber = std::make_unique<QObject>();
        vorher_ = Hid::Backend_Setzen(bus_);
        HID::HID_Initialisierung();
        // the SpO2 download's progress as the wait window gets it
        Oberflaeche::Warten_Funktionen warten;
        warten.SpO2_Fortschritt = [this](uint32_t pos, uint32_t max) { fortschritt_ = {pos, max}; };
        warten_vorher_ = Oberflaeche::Warten_Setzen(warten);
    }
    void TearDown() override {
        Oberflaeche::Warten_Setzen(warten_vorher_);
        HID::HID_Finalisierung();
        Hid::Backend_Setzen(vorher_);
        g_zeitgeber.reset();
    }
    std::shared_ptr<TSkript> Stecken() {
        geraet_ = std::make_shared<TSkript>();
        bus_->Anschliessen(geraet_);
        EXPECT_GT(HID::HID_Oeffnen(), 0);
        return geraet_;
    }
    std::shared_ptr<Hid::TSim_Bus> bus_ = std::make_shared<Hid::TSim_Bus>();
    std::shared_ptr<Hid::TBackend> vorher_;
    std::shared_ptr<TSkript> geraet_;
    Oberflaeche::Warten_Funktionen warten_vorher_;
    std::pair<uint32_t, uint32_t> fortschritt_; // position, maximum
};

TEST_F(HID_Transport, WithoutRecorderNothingIsSentOrAwaited) {
    EXPECT_EQ(HID::HID_Oeffnen(), 0);
    EXPECT_EQ(HID::HID_Geraet(), 0);
    EXPECT_FALSE(HID::HID_Konfiguration_Lesen());
    EXPECT_FALSE(HID::HID_Speicher_Loeschen());
    EXPECT_FALSE(HID::HID_Stammdaten_Lesen());
    EXPECT_TRUE(HID::HID_SpO2_Einstellungen_Schreiben({})); // the serial recorder has no SpO2 settings
    EXPECT_EQ(HID::HID_Blutdruck_Daten_Lesen(), QByteArray());
    EXPECT_FALSE(HID::HID_SpO2_Daten_Lesen({}));

    auto g = Stecken();
    const int32_t n = HID::HID_Geraet();
    EXPECT_EQ(HID::HID_Oeffnen(), 0); // already open: kept
    EXPECT_EQ(HID::HID_Geraet(), n);
    EXPECT_EQ(HID::HID_Pfad(), "/sim/hidraw-test");
    HID::HID_Schliessen();
    EXPECT_EQ(HID::HID_Geraet(), 0);
    EXPECT_TRUE(g->ausgaben.empty());
}

// An open recorder that sends nothing costs the reader thread no wake-ups: over seconds of quiet it
// waits in one read, on the in-process bus and on the simulator's socket; it still takes the next
// answer at once and lets go of the device on closing and at the end.
TEST_F(HID_Transport, AnIdleRecorderDoesNotWakeTheReader) {
    auto sim_bus = std::make_shared<Hid::TSim_Bus>();
    auto g = std::make_shared<TSkript>();
    g->antworten[0x07] = {Bericht(0x07)};
    sim_bus->Anschliessen(g);
    KwTest::TempDir dir;
    const QString pfad = dir.Datei("usb.sock");
    Hid::TSocket_Bruecke bruecke(sim_bus, g->Beschreibung(), pfad);
    const std::pair<const char*, std::shared_ptr<Hid::TBackend>> backends[] = {
        {"in-process bus", sim_bus}, {"simulator socket", Hid::Socket_Backend(pfad, 0x16C0, 0x0A13)}};
    for (const auto& [was, backend] : backends) {
        SCOPED_TRACE(was);
        auto zaehlend = std::make_shared<TZaehlendes_Backend>(backend);
        Hid::Backend_Setzen(zaehlend);
        ASSERT_GT(HID::HID_Oeffnen(), 0);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        EXPECT_LE(zaehlend->lesen.load(), 1); // was one read every 20 ms: about 100
        EXPECT_TRUE(HID::HID_Speicher_Loeschen());
        EXPECT_LE(zaehlend->lesen.load(), 3); // the answer, and the read that waits again
        HID::HID_Schliessen();
        const int nach_schliessen = zaehlend->lesen.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(zaehlend->lesen.load(), nach_schliessen);
    }
    Hid::Backend_Setzen(bus_);
    Stecken(); // the end (TearDown) interrupts the read that waits
}

TEST_F(HID_Transport, AnswersAreTakenOnlyWhenAccepted) {
    auto g = Stecken();
    g->antworten[0x0A] = {Bericht(0x0B, {{7, {'9', '9'}}}), Bericht(0x0A, {{7, {'2', '7'}}, {56, {1}}})};
    g->antworten[0x20] = {Bericht(0x20, {{1, {'I', 'D', '7'}}}), Bericht(0x28, {{1, {'x'}}}),
                          Bericht(0x20, {{1, {'N'}}}),           Bericht(0x20, {{1, {'V'}}}),
                          Bericht(0x20, {{1, {'0', '1'}}}),      Bericht(0x20, {{1, {'2'}}}),
                          Bericht(0x20, {{1, {'1', '8', '0'}}}), Bericht(0x20, {{1, {'7', '5'}}})};
    g->antworten[0x28] = {Bericht(0x28, {{1, {'D', 'U', 'O'}}, {12, {'4', '2'}}})};
    g->antworten[0x07] = {Bericht(0x07)};

    Definition::Programmzustand = Definition::Zustand::Starten;
    const std::optional<HID::TKonfiguration_Antwort> k = HID::HID_Konfiguration_Lesen();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->Firmware_Version, "27"); // the 0x0B report was no answer
    EXPECT_EQ(k->Datenstatus, QByteArray("\1\1", 2));

    const std::optional<Rekorder::Rekorder_Stammdaten_Satz> s = HID::HID_Stammdaten_Lesen();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ID.Text(), "ID7");
    EXPECT_EQ(s->Name.Text(), "N");
    EXPECT_EQ(s->Gewicht.Text(), "75");

    const std::optional<HID::TGeraetetyp_Antwort> t = HID::HID_Geraetetyp_Lesen();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Geraetetyp_Text, QByteArray("DUO\0\0\0\0\0\0\0", 10));
    EXPECT_TRUE(HID::HID_Speicher_Loeschen());

    // every command's report went out whole
    ASSERT_EQ(g->ausgaben.size(), 4u);
    EXPECT_EQ(g->ausgaben[1], HID::Befehl(0x20));

    g->schreiben_scheitert = true;
    EXPECT_FALSE(HID::HID_Speicher_Loeschen());
}

TEST_F(HID_Transport, OnlyAcceptedReportsKeepTheWaitAlive) {
    KwTest::FakeClock uhr;
    auto g = Stecken();
    // a recorder that keeps sending reports of another command
    std::atomic<bool> fertig{false};
    std::thread strom([&] {
        while (!fertig) {
            g->Senden(Bericht(0x0B));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const int64_t start = uhr.Jetzt();
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, [&] { uhr.Vorstellen(500); });
    takt.start(5);
    EXPECT_THROW(HID::HID_Konfiguration_Lesen(), ETimeOut);
    fertig = true;
    strom.join();
    EXPECT_GE(uhr.Jetzt() - start, 5000);
    EXPECT_LT(uhr.Jetzt() - start, 6000);
    EXPECT_GT(HID::Zaehler().verworfen, 0u);
}

TEST_F(HID_Transport, EachAcceptedReportRenewsTheLimit) {
    KwTest::FakeClock uhr;
    auto g = Stecken();
    // three parts come 4 s after the command, the other four 4.999 s after them
    Sobald([&] { return !g->ausgaben.empty(); },
           [&] {
               uhr.Vorstellen(4000);
               for (int i = 0; i < 3; ++i)
                   g->Senden(Bericht(0x20));
               Sobald([] { return HID::Zaehler().angenommen >= 3; },
                      [&] {
                          uhr.Vorstellen(4999);
                          for (int i = 0; i < 4; ++i)
                              g->Senden(Bericht(0x20, {{1, {'x'}}}));
                      });
           });
    const std::optional<Rekorder::Rekorder_Stammdaten_Satz> s = HID::HID_Stammdaten_Lesen();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Gewicht.Text(), "x");
}

TEST_F(HID_Transport, ALateAnswerIsNeverTakenForTheNextCommand) {
    KwTest::FakeClock uhr;
    auto g = Stecken();
    Sobald([&] { return !g->ausgaben.empty(); }, [&] { uhr.Vorstellen(5000); });
    EXPECT_THROW(HID::HID_Konfiguration_Lesen(), ETimeOut);
    // the answer comes after all and waits while nothing is pending
    g->Senden(Bericht(0x0A, {{7, {'1', '1'}}}));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    g->antworten[0x0A] = {Bericht(0x0A, {{7, {'2', '2'}}})};
    const std::optional<HID::TKonfiguration_Antwort> k = HID::HID_Konfiguration_Lesen();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->Firmware_Version, "22");
}

TEST_F(HID_Transport, ABurstFasterThanAnyPollLosesNothing) {
    auto g = Stecken();
    Rekorder::TSpO2_Konfiguration spo2;
    spo2.Abtastrate = 1;
    constexpr int kProben_Berichte = 1998;
    // the recorder sends as fast as USB allows (one report a millisecond) and drops what the
    // 64-report queue cannot hold
    std::thread sender;
    g->antworten.clear();
    std::atomic<bool> los{false};
    Sobald([&] { return !g->ausgaben.empty(); }, [&] { los = true; });
    sender = std::thread([&] {
        while (!los)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        g->Senden(SpO2_Anzahl(1));
        g->Senden(SpO2_Serie(1, {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 3}));
        const TBericht proben = SpO2_Proben({{90, 60, 0},
                                             {91, 61, 0},
                                             {92, 62, 0},
                                             {93, 63, 0},
                                             {94, 64, 0},
                                             {95, 65, 0},
                                             {96, 66, 0},
                                             {97, 67, 0},
                                             {98, 68, 0},
                                             {99, 69, 0},
                                             {100, 70, 0},
                                             {89, 59, 0}});
        for (int i = 0; i < kProben_Berichte; ++i) {
            g->Senden(proben);
            std::this_thread::sleep_for(std::chrono::microseconds(1000));
        }
        g->Senden(SpO2_Ende());
    });
    const std::optional<Definition::TOxi_Aufnahme> o = HID::HID_SpO2_Daten_Lesen(spo2);
    sender.join();
    ASSERT_TRUE(o);
    EXPECT_EQ(g->Verworfen(), 0u);
    EXPECT_EQ(o->Anzahl(), kProben_Berichte * 12);
    EXPECT_EQ(fortschritt_.first, fortschritt_.second);
}

TEST_F(HID_Transport, RemovalDuringADownloadEndsItAndKeepsTheRecording) {
    auto g = Stecken();
    Rekorder::TSpO2_Konfiguration spo2;
    spo2.Abtastrate = 1;
    g->antworten[0x05] = {SpO2_Anzahl(4), SpO2_Serie(1, {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 3}),
                          SpO2_Proben({{90, 60, 0}})};
    Sobald([] { return HID::Zaehler().angenommen >= 3; }, [&] { bus_->Abziehen(g); });
    EXPECT_THROW(HID::HID_SpO2_Daten_Lesen(spo2), ETimeOut);
    EXPECT_EQ(fortschritt_.second, 400u);
}

// A recorder whose device fails is taken for removed at once, also when another one took its device node
// where the device watcher sees no change: the receivers of the notices close it and open the one in its
// place, which then answers.
TEST_F(HID_Transport, ARecorderWhoseDeviceFailsIsClosedAndTheOneInItsPlaceOpened) {
    auto alt = Stecken();
    const int32_t vorher = HID::HID_Geraet();
    std::vector<Hid::Ereignis> meldungen;
    HID::HID_Anmelden([&](Hid::Ereignis e, const QString& pfad) {
        meldungen.push_back(e);
        if (e == Hid::Ereignis::Entfernung && pfad == HID::HID_Pfad())
            HID::HID_Schliessen();
        else if (e == Hid::Ereignis::Ankunft && HID::HID_Geraet() <= 0)
            HID::HID_Oeffnen();
    });
    bus_->Abziehen(alt);
    auto neu = std::make_shared<TSkript>();
    neu->antworten[0x07] = {Bericht(0x07)};
    bus_->Anschliessen(neu);
    QElapsedTimer t;
    t.start();
    while (HID::HID_Geraet() == vorher && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(HID::HID_Geraet(), 0);
    EXPECT_NE(HID::HID_Geraet(), vorher);
    EXPECT_EQ(meldungen, (std::vector<Hid::Ereignis>{Hid::Ereignis::Entfernung, Hid::Ereignis::Ankunft}));
    EXPECT_TRUE(HID::HID_Speicher_Loeschen());
    EXPECT_EQ(neu->ausgaben.size(), 1u);
    HID::HID_Abmelden();
}

TEST_F(HID_Transport, ADownloadWithoutItsEndIsAnError) {
    KwTest::FakeClock uhr;
    auto g = Stecken();
    g->antworten[0x06] = {Bericht(6, {{1, {1, 0, 1}}, {4, Mal(7, 0xFF)}}),
                          Bericht(6, {{1, Mal(14, 1)}, {15, Mal(7, 0xFF)}}),
                          Bericht(6, {{1, {0, 0, 120, 80, 93, 61, 0}}, {8, Mal(7, 0xFF)}})};
    Sobald([] { return HID::Zaehler().angenommen >= 3; }, [&] { uhr.Vorstellen(5000); });
    EXPECT_THROW(HID::HID_Blutdruck_Daten_Lesen(), ETimeOut);

    // a write that fails is an error, not an empty recorder
    g->schreiben_scheitert = true;
    EXPECT_THROW(HID::HID_Blutdruck_Daten_Lesen(), ETimeOut);
    EXPECT_THROW(HID::HID_SpO2_Daten_Lesen({}), ETimeOut);
}

} // namespace
