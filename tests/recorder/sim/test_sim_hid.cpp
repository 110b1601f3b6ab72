// The program's USB recorder operations against the simulated recorder on the simulated HID bus:
// a whole session, the blood-pressure download compared with the same data over the serial link,
// the SpO2 download, and the fault switches.
#include "platform/core/DatumZeit.h"
#include "platform/hid/HidSim.h"
#include "platform/hid/Waechter.h"
#include "recorder/core/Antworten.h"
#include "recorder/core/HID.h"
#include "recorder/core/HID_Befehle.h"
#include "recorder/core/HID_Operationen.h"
#include "recorder/core/Messdaten.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/sim/Sim_HID.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "tests/support/Support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest.h>

using Definition::ETimeOut;
using Simulator::TSim_HID_Rekorder;

namespace {

class Sim_HID : public ::testing::Test {
protected:
    void SetUp() override {
        vorher_ = Hid::Backend_Setzen(bus_);
        HID::HID_Initialisierung();
        rekorder_ = std::make_shared<TSim_HID_Rekorder>(modell_, *bus_);
        bus_->Anschliessen(rekorder_);
        ASSERT_GT(HID::HID_Oeffnen(), 0);
    }
    void TearDown() override {
        HID::HID_Finalisierung();
        rekorder_.reset();
        Hid::Backend_Setzen(vorher_);
    }
    Simulator::TRekorder_Modell modell_;
    std::shared_ptr<Hid::TSim_Bus> bus_ = std::make_shared<Hid::TSim_Bus>();
    std::shared_ptr<Hid::TBackend> vorher_;
    std::shared_ptr<TSim_HID_Rekorder> rekorder_;
    Rekorder::TRekorder_USB usb_;
};

TEST_F(Sim_HID, ProgrammingSessionReachesTheRecorder) {
    Definition::Programmzustand = Definition::Zustand::Starten;
    modell_.Messreihen.clear();
    const Rekorder::TFirmware f = usb_.Firmware_Lesen();
    EXPECT_TRUE(f.Beantwortet);
    EXPECT_EQ(f.Version, modell_.Firmware);
    EXPECT_FALSE(usb_.Rekorder_Enthaelt_Daten());
    EXPECT_TRUE(usb_.Rekorder_Loeschen());

    Definition::Patient_Satz patient;
    const char* const felder[] = {"4711", "Meier", "Jo", "03.04.1960", "1", "182", "77,5"};
    for (int feld = 0; feld < 7; ++feld)
        Rekorder::Patientenfeld(patient, feld, [&](auto& f) { f.Setzen(felder[feld]); });
    usb_.Stammdaten_Schreiben(patient);
    EXPECT_EQ(modell_.Stammdaten[0], "4711      ");
    EXPECT_EQ(modell_.Stammdaten[4], "1");
    const std::optional<Rekorder::Rekorder_Stammdaten_Satz> s = usb_.Stammdaten_Lesen();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ID.Getrimmt(), "4711");
    EXPECT_EQ(s->Name.Getrimmt(), "Meier");
    for (int feld = 0; feld < 7; ++feld) // every field comes back in its own place
        EXPECT_EQ(Antworten::Stammdaten_Feld_Text(*s, feld), Antworten::Patient_Feld_Text(patient, feld))
            << feld;

    Definition::BD_Konfiguration k;
    k.Eintrag[0] = {7, 22, 15, 1, 2, 3, 90, 0};
    k.Eintrag[3] = {22, 7, 30, 4, 5, 6, 80, 9};
    usb_.Konfiguration_Schreiben(k, {22, 6, 300, 1});
    EXPECT_EQ(modell_.Konfiguration, k);
    EXPECT_EQ(modell_.Abtastrate, 300);
    EXPECT_EQ(modell_.SpO_Von, 22);

    const QDateTime jetzt(QDate(2031, 12, 7), QTime(14, 59, 8));
    usb_.Uhrzeit_Setzen(jetzt);
    EXPECT_EQ(modell_.Uhrzeit().date(), jetzt.date());
    EXPECT_EQ(modell_.Uhrzeit().time().hour(), 14);

    const std::optional<Rekorder::TGeraetetexte> t = usb_.Geraetetyp_Lesen();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->Typ.startsWith(modell_.Geraetetyp));
    EXPECT_TRUE(t->Nummer); // the same answer brings the number
    const std::optional<Rekorder::TGeraeteinfo> info = usb_.Geraeteinfo_Lesen();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Text_A.Text(), "KARDILON DUO");

    // the firmware answer brings the SpO2 settings and the configuration the recorder holds
    const Rekorder::TFirmware danach = usb_.Firmware_Lesen();
    EXPECT_EQ(danach.SpO2, (Rekorder::TSpO2_Konfiguration{22, 6, 300, 1}));
    EXPECT_EQ(danach.Konfiguration, k);
}

TEST_F(Sim_HID, BloodPressureOverUsbEqualsTheSerialDownload) {
    modell_.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 12, 40)), 60);
    modell_.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(23, 50, 0)), 35, 20);
    modell_.Messreihen[1].Messwerte[3].Systole_Code = 55; // 300 mmHg
    modell_.Messreihen[1].Messwerte[4].Ticks = 65530;     // towards the counter's wrap
    Simulator::TRekorder_Modell kopie = modell_;
    const QByteArray seriell = QByteArray(1, '\x02') + kopie.Download_Inhalt() + QByteArray("\x03\x0d", 2);
    const Messdaten::Ergebnis ueber_seriell = Messdaten::Zerlegen(seriell);
    ASSERT_EQ(ueber_seriell.Messwerte.size(), 95u);

    Definition::Programmzustand = Definition::Zustand::Einlesen;
    Rekorder::TSpO2_Konfiguration spo2;
    spo2.Abtastrate = 1;
    const Rekorder::TDownload d = usb_.Messwerte_Einlesen(false, spo2);
    EXPECT_FALSE(d.Leer());
    EXPECT_EQ(d.Messwerte, ueber_seriell.Messwerte);
    EXPECT_TRUE(modell_.Ausgelesen);

    modell_.Messreihen.clear(); // an empty recorder: a stream of fourteen 0xFF, no measurements
    EXPECT_EQ(HID::HID_Blutdruck_Daten_Lesen(), QByteArray(14, '\xff'));
}

// A recorder that announces fewer series than it sends: the series announced are taken whole, the bytes
// of the others counted for the command to tell.
TEST_F(Sim_HID, DataPastTheSeriesAnnouncedAreLeftOutAndCounted) {
    modell_.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 6);
    modell_.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(8, 0, 0)), 4);
    modell_.Serienanzahl_Falsch = 1;
    Definition::Programmzustand = Definition::Zustand::Einlesen;
    Rekorder::TSpO2_Konfiguration spo2;
    spo2.Abtastrate = 1;
    const Rekorder::TDownload d = usb_.Messwerte_Einlesen(false, spo2);
    ASSERT_TRUE(d.Messwerte);
    ASSERT_EQ(d.Messwerte->size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(d.Messwerte->at(i).Systole, modell_.Messreihen[0].Messwerte[i].Systole_Code) << i;
    EXPECT_EQ(d.Weitere_Bytes, 16 + 4 * 7);
}

// The read-out flag of the firmware answer: 0 not yet read out, any other byte read out.
TEST_F(Sim_HID, EveryReadOutByteButZeroSaysReadOut) {
    modell_.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 2);
    const struct {
        uint8_t byte;
        bool ausgelesen;
    } faelle[] = {{0, false}, {1, true}, {2, true}, {0xFF, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(int(f.byte));
        modell_.Auslesestatus_Falsch = f.byte;
        ASSERT_TRUE(usb_.Firmware_Lesen().Beantwortet);
        EXPECT_TRUE(usb_.Rekorder_Enthaelt_Daten());
        EXPECT_EQ(usb_.Rekorder_Ausgelesen(), f.ausgelesen);
    }
}

TEST_F(Sim_HID, SpO2DownloadWithItsTimeLine) {
    modell_.Abtastrate = 4;
    rekorder_->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(21, 0, 0)), 30);
    rekorder_->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(6, 0, 0)), 7);
    rekorder_->SpO2_Reihen[0].Proben[5].Puls = 400; // implausible: dropped, its time still passes
    Definition::Programmzustand = Definition::Zustand::Einlesen;
    // the download's progress as the wait window gets it
    std::pair<uint32_t, uint32_t> fortschritt; // position, maximum
    Oberflaeche::Warten_Funktionen warten;
    warten.SpO2_Fortschritt = [&](uint32_t pos, uint32_t max) { fortschritt = {pos, max}; };
    const Oberflaeche::Warten_Funktionen warten_vorher = Oberflaeche::Warten_Setzen(warten);
    // the samples are read with the SpO2 settings the firmware answer brings
    const std::optional<Rekorder::TSpO2_Konfiguration> einstellungen = usb_.Firmware_Lesen().SpO2;
    ASSERT_TRUE(einstellungen);
    const std::optional<Definition::TOxi_Aufnahme> spo2 = HID::HID_SpO2_Daten_Lesen(*einstellungen);
    ASSERT_TRUE(spo2);
    const Definition::TOxi_Aufnahme& o = *spo2;
    ASSERT_EQ(o.Anzahl(), 36);
    EXPECT_EQ(o.Abtastrate, 4);
    EXPECT_EQ(o.Messwerte[0].Zeit, DatumZeit::Kodieren(QDate(2031, 3, 30), 21, 0, 4));
    EXPECT_EQ(DatumZeit::Millisekunden(o.Messwerte[5].Zeit),
              DatumZeit::Millisekunden(DatumZeit::Kodieren(QDate(2031, 3, 30), 21, 0, 28)));
    EXPECT_EQ(o.Messwerte[0].Waehrend_BD, 1u);
    EXPECT_EQ(o.Messwerte[29].Messintervall, 2);
    Oberflaeche::Warten_Setzen(warten_vorher);
    EXPECT_EQ(fortschritt.first, 200u);
    EXPECT_EQ(fortschritt.second, 200u);
}

TEST_F(Sim_HID, FaultSwitches) {
    KwTest::FakeClock uhr;
    QTimer takt; // the test clock runs 1 s every 5 ms of real time
    QObject::connect(&takt, &QTimer::timeout, [&] { uhr.Vorstellen(1000); });
    takt.start(5);
    rekorder_->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(21, 0, 0)), 100);

    rekorder_->Stoerung.Keine_Antwort = true;
    EXPECT_THROW(usb_.Firmware_Lesen(), ETimeOut);
    rekorder_->Stoerung = {};
    rekorder_->Stoerung.Fremder_Code = 0x0B;
    EXPECT_THROW(usb_.Firmware_Lesen(), ETimeOut);
    rekorder_->Stoerung = {};
    rekorder_->Stoerung.Abbrechen_Nach = 5;
    EXPECT_THROW(HID::HID_SpO2_Daten_Lesen({}), ETimeOut);
    rekorder_->Stoerung = {};
    EXPECT_TRUE(usb_.Firmware_Lesen().Beantwortet); // the recorder answers again
    rekorder_->Stoerung.Abziehen_Nach = 4;
    EXPECT_THROW(HID::HID_SpO2_Daten_Lesen({}), ETimeOut);
    EXPECT_TRUE(bus_->Aufzaehlen().empty());
}

// The bus seen through a backend whose next `sperren` openings fail, as a recorder's node does before
// its rights are set.
class TSpaet_Zugaenglich : public Hid::TBackend {
public:
    explicit TSpaet_Zugaenglich(std::shared_ptr<Hid::TSim_Bus> bus) : bus_(std::move(bus)) {}
    std::vector<Hid::TGeraete_Beschreibung> Aufzaehlen() override { return bus_->Aufzaehlen(); }
    std::unique_ptr<Hid::TGeraet> Oeffnen(const Hid::TGeraete_Beschreibung& g) override {
        if (sperren > 0) {
            --sperren;
            return nullptr;
        }
        return bus_->Oeffnen(g);
    }
    std::unique_ptr<Hid::TMonitor> Beobachten(Hid::TAenderung aenderung) override {
        return bus_->Beobachten(std::move(aenderung));
    }
    int sperren = 0;

private:
    std::shared_ptr<Hid::TSim_Bus> bus_;
};

TEST_F(Sim_HID, ARecorderThatCannotBeOpenedWhenItArrivesIsOpenedOnceItCan) {
    HID::HID_Schliessen();
    bus_->Abziehen(rekorder_);
    auto spaet = std::make_shared<TSpaet_Zugaenglich>(bus_);
    spaet->sperren = 2;
    Hid::Backend_Setzen(spaet);
    int versuche = 0;
    // as the program does: the recorder arriving is opened when none is
    HID::HID_Anmelden([&](Hid::Ereignis e, const QString&) {
        if (e == Hid::Ereignis::Ankunft && HID::HID_Geraet() <= 0) {
            ++versuche;
            HID::HID_Oeffnen();
        }
    });
    bus_->Anschliessen(std::make_shared<TSim_HID_Rekorder>(modell_, *bus_));
    const QDeadlineTimer frist(5000); // a limit for a failure only
    while (HID::HID_Geraet() <= 0 && !frist.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_GT(HID::HID_Geraet(), 0);
    EXPECT_EQ(versuche, 3);
    EXPECT_TRUE(usb_.Firmware_Lesen().Beantwortet);
    HID::HID_Abmelden();
}

TEST_F(Sim_HID, NoticesOfTheRecorderComingAndGoing) {
    std::vector<std::pair<Hid::Ereignis, QString>> meldungen;
    HID::HID_Anmelden([&](Hid::Ereignis e, const QString& pfad) { meldungen.emplace_back(e, pfad); });
    auto fremd = std::make_shared<TSim_HID_Rekorder>(modell_, *bus_, "/sim/andere");
    bus_->Anschliessen(fremd);
    bus_->Abziehen(rekorder_);
    Hid::Geraete_Pruefen();
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0], std::make_pair(Hid::Ereignis::Entfernung, QString("/sim/hidraw-rekorder")));
    EXPECT_EQ(meldungen[1], std::make_pair(Hid::Ereignis::Ankunft, QString("/sim/andere")));
    EXPECT_EQ(HID::HID_Pfad(), "/sim/hidraw-rekorder"); // the program decides what a removal closes
    HID::HID_Abmelden();
}

} // namespace
