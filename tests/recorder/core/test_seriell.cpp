// Every serial recorder operation against the simulated recorder on a pseudo-terminal, byte for byte,
// with the timeouts on the fake clock and each fault of the simulator.
#include "Stroeme.h"
#include "platform/core/DatumZeit.h"
#include "recorder/core/Antworten.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/core/Seriell.h"
#include "recorder/sim/Seriell_Simulator.h"
#include "basis/core/Definition.h"
#include "basis/core/Sprache.h"
#include "tests/support/Support.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using Rekorder::TRekorder_Seriell;
using Simulator::TRekorder_Modell;
using Simulator::TSeriell_Simulator;

namespace {

QByteArray B(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int v : bytes)
        b.append(char(v));
    return b;
}

// Lets real time pass in the event loop.
void Warten_ms(int ms) {
    QEventLoop l;
    QTimer::singleShot(ms, &l, &QEventLoop::quit);
    l.exec();
}

template <typename F> bool Warten_Bis(F bedingung) {
    QElapsedTimer t;
    t.start();
    while (!bedingung() && t.elapsed() < 5000)
        Warten_ms(1);
    return bedingung();
}

class Seriell : public ::testing::Test {
protected:
    void SetUp() override {
        KwTest::Sprachdateien_Aus_Quelle();
        // the fake clock runs 10 ms a real millisecond; the watchdog looks every real millisecond
        takt.setTimerType(Qt::PreciseTimer);
        QObject::connect(&takt, &QTimer::timeout, [this] { uhr.Vorstellen(10); });
        takt.start(1);
        waechter.setTimerType(Qt::PreciseTimer);
        waechter.setInterval(1);
        link.Waechter_Setzen(&waechter);
        link.Status_Setzen = [this](int panel, const QString& text) { status[size_t(panel)] = text; };
        link.Anschluss_Setzen(sim.Pfad());
        link.Oeffnen();
    }
    // Time on the fake clock since the last command was sent.
    int64_t Seit_Senden() const { return uhr.Jetzt() - link.Sende_Zeitpunkt(); }

    KwTest::FakeClock uhr;
    QTimer takt;
    TRekorder_Modell modell;
    TSeriell_Simulator sim{modell};
    QTimer waechter; // the link's watchdog timer
    TRekorder_Seriell link;
    std::array<QString, 4> status;
    KwTest::ScriptedDialog dialog;
};

} // namespace

TEST_F(Seriell, ReadingOperationsSendTheirCommandAndTakeTheirReply) {
    modell.Firmware = "37";
    modell.Stammdaten_Feld_Setzen(0, "4711");
    modell.Stammdaten_Feld_Setzen(1, "Muster");
    modell.Geraetetyp = "KD-300";
    modell.Geraetenummer = "00815";
    modell.Akku = true;
    modell.Konfiguration.Eintrag[3] = {3, 13, 13, 0, 0, 0, 70, 0};
    modell.Uhr_Stellen(7, 13, 24, 12, 26);
    // what each reading operation returned
    Rekorder::TFirmware firmware;
    std::optional<Rekorder::Rekorder_Stammdaten_Satz> stammdaten;
    std::optional<Rekorder::TGeraetetexte> typ;
    std::optional<QByteArray> nummer;
    QByteArray batterie;
    std::optional<Definition::BD_Konfiguration> konfiguration;
    std::optional<Rekorder::Uhrzeit_Antwort> uhrzeit;
    struct Fall {
        const char* name;
        std::function<void()> op;
        int code;
        std::function<void()> pruefen;
    };
    std::vector<Fall> faelle = {
        {"firmware", [&] { firmware = link.Firmware_Lesen(); }, 0x03,
         [&] {
             EXPECT_TRUE(firmware.Beantwortet);
             EXPECT_EQ(firmware.Version, "37");
             EXPECT_EQ(status[3], "FW: 37");
         }},
        {"has data (none)", [&] { EXPECT_FALSE(link.Rekorder_Enthaelt_Daten()); }, 0x06, [] {}},
        {"read out (not yet)", [&] { EXPECT_FALSE(link.Rekorder_Ausgelesen()); }, 0x09,
         [&] { EXPECT_EQ(link.Statusantworten().Auslesestatus, 255); }},
        {"patient block", [&] { stammdaten = link.Stammdaten_Lesen(); }, 0x20,
         [&] {
             ASSERT_TRUE(stammdaten);
             EXPECT_EQ(stammdaten->ID.Getrimmt(), "4711");
             EXPECT_EQ(stammdaten->Name.Getrimmt(), "Muster");
             EXPECT_FALSE(Rekorder::Kein_Patient(*stammdaten));
         }},
        {"device type", [&] { typ = link.Geraetetyp_Lesen(); }, 0x25,
         [&] {
             ASSERT_TRUE(typ);
             EXPECT_EQ(typ->Typ, "KD-300");
             EXPECT_FALSE(typ->Nummer); // the number has its own query
         }},
        {"device number", [&] { nummer = link.Geraetenummer_Lesen(); }, 0x23,
         [&] { EXPECT_EQ(nummer, QByteArray("00815")); }},
        {"battery type", [&] { batterie = link.Batterietyp_Lesen(); }, 0x12,
         [&] {
             EXPECT_EQ(batterie, B({1, 1}));
         }},
        // 03:00-13:59 every 13 minutes: 03 0D inside the reply
        {"configuration", [&] { konfiguration = link.Konfiguration_Lesen(); }, 0x02,
         [&] { EXPECT_EQ(konfiguration, modell.Konfiguration); }},
        {"clock", [&] { uhrzeit = link.Uhrzeit_Lesen(); }, 0x04,
         [&] {
             ASSERT_TRUE(uhrzeit);
             EXPECT_EQ((*uhrzeit)[3 * 8 + 1], 13);
             EXPECT_TRUE(Antworten::Uhrzeit_Stimmt(*uhrzeit, QDateTime(QDate(2026, 12, 24), QTime(13, 7))));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        sim.Protokoll_Leeren();
        f.op();
        EXPECT_EQ(sim.Empfangen(), B({0x02, f.code, 0x03}));
        EXPECT_EQ(link.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);
        f.pruefen();
    }
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(Seriell, WritingOperationsSendTheirDataAndReadItBack) {
    Definition::BD_Konfiguration k;
    k.Eintrag[0] = {3, 13, 13, 0, 5, 0, 75, 0}; // holds 03 0D
    k.Eintrag[1] = {14, 2, 30, 0, 0, 0, 70, 0};
    link.Konfiguration_Schreiben(k, {});
    EXPECT_EQ(sim.Empfangen(), B({2, 1, 3}) + Antworten::Konfiguration_Daten(k) + B({2, 2, 3}));
    EXPECT_EQ(modell.Konfiguration, k);

    sim.Protokoll_Leeren();
    QDateTime jetzt(QDate(2031, 7, 9), QTime(8, 45, 20));
    link.Uhrzeit_Setzen(jetzt);
    EXPECT_EQ(sim.Empfangen(), B({2, 8, 3, 5, 4, 8, 0, 9, 0, 1, 7, 0, 0, 1, 3, 2, 4, 3}));
    EXPECT_EQ(modell.Uhrzeit().date(), QDate(2031, 7, 9));

    sim.Protokoll_Leeren();
    Definition::Patient_Satz p;
    p.ID.Setzen("0815");
    p.Name.Setzen(QString::fromUtf8("Müller"));
    p.Vorname.Setzen("Eva");
    p.Geburtsdatum.Setzen("01.02.1950");
    p.Geschlecht.Setzen("2");
    p.Groesse.Setzen("168");
    p.Gewicht.Setzen("72");
    link.Stammdaten_Schreiben(p);
    QByteArray erwartet;
    for (int f = 0; f < 7; ++f)
        erwartet += B({2, 0x13 + f, 3}) + Antworten::Stammdaten_Feld(p, f);
    EXPECT_EQ(sim.Empfangen(), erwartet + B({2, 0x20, 3}));
    EXPECT_EQ(modell.Stammdaten[1], QByteArray("M\xfcller").leftJustified(28, ' '));

    sim.Protokoll_Leeren();
    link.Batterietyp_Setzen(true);
    EXPECT_EQ(sim.Empfangen(), B({2, 0x10, 3, 2, 0x12, 3}));
    EXPECT_TRUE(modell.Akku);
    link.Batterietyp_Setzen(false);
    EXPECT_FALSE(modell.Akku);
    EXPECT_EQ(link.Batterietyp_Lesen(), B({0, 0}));
}

TEST_F(Seriell, ReadBackDifferencesRaiseTheWriteErrors) {
    // a recorder whose clock runs two minutes off
    modell.Uhr_Abweichung_s = 120;
    EXPECT_THROW(link.Uhrzeit_Setzen(QDateTime(QDate(2030, 1, 1), QTime(10, 0))),
                 Definition::EWrite_BDKonfig);
    // seconds are not compared: a recorder only 30 s off passes
    modell.Uhr_Abweichung_s = 30;
    EXPECT_NO_THROW(link.Uhrzeit_Setzen(QDateTime(QDate(2030, 1, 1), QTime(10, 0, 50))));
    // end bytes and the options of entries 2-4 are sent as 0: a configuration holding others differs
    Definition::BD_Konfiguration k;
    k.Eintrag[1] = {22, 6, 30, 0, 7, 0, 70, 0};
    EXPECT_THROW(link.Konfiguration_Schreiben(k, {}), Definition::EWrite_BDKonfig);
    EXPECT_EQ(link.Konfiguration_Lesen(), Antworten::Konfiguration_Wie_Gesendet(k));
}

TEST_F(Seriell, TheDownloadIsReadWholeAndMarksTheRecorderReadOut) {
    const QDateTime beginn(QDate(2026, 3, 5), QTime(21, 30, 10));
    modell.Messreihe_Erzeugen(beginn, 3);
    modell.Messreihe_Erzeugen(beginn.addDays(1), 1500, 1); // 10.5 KiB: beyond the 8 KiB packet buffer
    EXPECT_TRUE(link.Rekorder_Enthaelt_Daten());
    const Rekorder::TDownload d = link.Messwerte_Einlesen();
    ASSERT_TRUE(d.Messwerte);
    ASSERT_EQ(d.Messwerte->size(), 1503u);
    const auto& m = *d.Messwerte;
    EXPECT_EQ(DatumZeit::Millisekunden(m[1].Zeit),
              DatumZeit::Millisekunden(DatumZeit::Kodieren(QDate(2026, 3, 5), 21, 45, 10)));
    EXPECT_EQ(m[1].Systole, modell.Messreihen[0].Messwerte[1].Systole_Code);
    EXPECT_EQ(m[1].Phase_Code, 0);
    EXPECT_EQ(m[1502].Messintervall, 2);
    EXPECT_EQ(DatumZeit::Millisekunden(m[1502].Zeit),
              DatumZeit::Millisekunden(DatumZeit::Kodieren(QDate(2026, 3, 7), 22, 29, 10)));
    EXPECT_TRUE(link.Rekorder_Ausgelesen());

    // an empty recorder: no measurements at all, not an empty list of them
    ASSERT_TRUE(link.Rekorder_Loeschen());
    EXPECT_FALSE(link.Rekorder_Enthaelt_Daten());
    const Rekorder::TDownload leer = link.Messwerte_Einlesen();
    EXPECT_TRUE(leer.Leer());
    EXPECT_FALSE(leer.Messwerte);
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(Seriell, AnErasedRecorderHoldsNoPatientAndAFailedEraseIsReported) {
    modell.Messreihe_Erzeugen(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 2);
    modell.Stammdaten_Feld_Setzen(0, "4711");
    modell.Loeschen_Schlaegt_Fehl = true;
    EXPECT_FALSE(link.Rekorder_Loeschen());
    EXPECT_EQ(link.Statusantworten().Loeschstatus, B({1, 1}));
    EXPECT_TRUE(link.Rekorder_Enthaelt_Daten());

    modell.Loeschen_Schlaegt_Fehl = false;
    EXPECT_TRUE(link.Rekorder_Loeschen());
    EXPECT_FALSE(link.Rekorder_Enthaelt_Daten());
    const auto s = link.Stammdaten_Lesen(); // an erased recorder: ten 0xFF as its ID
    ASSERT_TRUE(s);
    EXPECT_TRUE(Rekorder::Kein_Patient(*s));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(s->ID.Roh().data()) + 1, 10), QByteArray(10, '\xff'));
}

TEST_F(Seriell, MissingRepliesEndAtTheirLimitsOnTheFakeClock) {
    sim.Stoerung.Keine_Antwort = true;
    status = {"a", "b", "c", "d"};
    // the firmware query is the probe: no exception, no version
    const Rekorder::TFirmware f = link.Firmware_Lesen();
    EXPECT_FALSE(f.Beantwortet);
    EXPECT_GT(Seit_Senden(), 1000);
    EXPECT_LE(Seit_Senden(), 1100);
    EXPECT_TRUE(f.Version.isEmpty());
    EXPECT_EQ(link.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);
    EXPECT_EQ(status[0], "a");

    EXPECT_THROW((void)link.Konfiguration_Lesen(), Definition::ETimeOut);
    EXPECT_GT(Seit_Senden(), 3000);
    EXPECT_LE(Seit_Senden(), 3100);
    EXPECT_EQ(status, (std::array<QString, 4>{}));
    EXPECT_EQ(link.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);

    EXPECT_THROW(link.Messwerte_Einlesen(), Definition::ETimeOut);
    EXPECT_GT(Seit_Senden(), 10000);
    EXPECT_LE(Seit_Senden(), 10100);

    // nothing chosen for the power supply: nothing is sent, the wait ends at its limit
    sim.Protokoll_Leeren();
    EXPECT_THROW(link.Batterietyp_Setzen(std::nullopt), Definition::ETimeOut);
    EXPECT_TRUE(sim.Empfangen().isEmpty());
}

TEST_F(Seriell, WithoutItsWatchdogAWaitStillEndsAtItsLimit) {
    // a link without a watchdog timer: the wait must not hang
    link.Waechter_Setzen(nullptr);
    sim.Stoerung.Keine_Antwort = true;
    EXPECT_FALSE(link.Firmware_Lesen().Beantwortet);
    EXPECT_GT(Seit_Senden(), 1000);
    EXPECT_LE(Seit_Senden(), 1100);
    EXPECT_THROW((void)link.Konfiguration_Lesen(), Definition::ETimeOut);
    EXPECT_GT(Seit_Senden(), 3000);
    EXPECT_LE(Seit_Senden(), 3100);
    EXPECT_EQ(link.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);

    // the protocol put back to idle while a reply is awaited (Vorbereiten, as a recorder's removal does):
    // the watchdog no longer acts, and the wait still ends at its limit, with nothing taken. (The command
    // is sent once the unanswered one before has had its time for a late reply.)
    QTimer zuruecksetzen;
    QObject::connect(&zuruecksetzen, &QTimer::timeout, [&] {
        if (link.Protokoll_Zustand() == Rekorder::Protokoll::Konfiguration) {
            link.Vorbereiten();
            zuruecksetzen.stop();
        }
    });
    zuruecksetzen.start(1);
    std::optional<Definition::BD_Konfiguration> k = Definition::BD_Konfiguration{};
    EXPECT_NO_THROW(k = link.Konfiguration_Lesen());
    EXPECT_GT(Seit_Senden(), 3000);
    EXPECT_LE(Seit_Senden(), 3100);
    EXPECT_FALSE(k);
}

TEST_F(Seriell, AReplyLeftFromAnEarlierCommandIsNeverTakenForTheNext) {
    sim.Stoerung.Verspaetung_ms = 1500; // beyond the firmware query's 1000 ms
    EXPECT_FALSE(link.Firmware_Lesen().Beantwortet);
    // the late firmware reply "21" arrives while nobody waits
    ASSERT_TRUE(Warten_Bis([&] { return !sim.Sendet(); }));
    Warten_ms(20);
    EXPECT_EQ(sim.Gesendet(), KwTest::Antwort("21"));
    EXPECT_EQ(link.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);
    sim.Stoerung.Verspaetung_ms = 0;
    // a has-data reply has the firmware reply's length; the stale one must not answer it
    EXPECT_FALSE(link.Rekorder_Enthaelt_Daten());
    EXPECT_EQ(link.Statusantworten().Datenstatus, B({0, 0}));
}

// The recorder answers in order: a reply that missed its limit comes ahead of the reply to the next
// command. It is never taken for that reply, whether it has the same length or another, and however late.
TEST_F(Seriell, ALateReplyArrivingAfterTheNextCommandIsNeverTakenForIt) {
    modell.Konfiguration.Eintrag[0] = {6, 22, 15, 0, 3, 0, 125, 0};
    modell.Konfiguration.Eintrag[1] = {22, 6, 30, 0, 0, 0, 120, 0};
    modell.Akku = true;
    struct Fall {
        const char* name;
        uint8_t spaet;
        int ms;
        std::function<void()> unbeantwortet; // the query that misses its limit
        std::function<void()> naechste;      // the next query, sent before the late reply arrives
        uint8_t naechster_code;
    };
    const Fall faelle[] = {
        {"battery reply 3.5 s late, then the configuration", 0x12, 3500,
         [&] { EXPECT_THROW((void)link.Batterietyp_Lesen(), Definition::ETimeOut); },
         [&] { EXPECT_EQ(link.Konfiguration_Lesen(), modell.Konfiguration); }, 0x02},
        // the firmware reply "21" has the has-data reply's length
        {"firmware reply 1.5 s late, then has-data of the same length", 0x03, 1500,
         [&] { EXPECT_FALSE(link.Firmware_Lesen().Beantwortet); },
         [&] {
             EXPECT_FALSE(link.Rekorder_Enthaelt_Daten());
             EXPECT_EQ(link.Statusantworten().Datenstatus, B({0, 0}));
         },
         0x06},
        // later than twice its limit: it arrives together with the configuration reply
        {"battery reply 7 s late, then the configuration", 0x12, 7000,
         [&] { EXPECT_THROW((void)link.Batterietyp_Lesen(), Definition::ETimeOut); },
         [&] { EXPECT_EQ(link.Konfiguration_Lesen(), modell.Konfiguration); }, 0x02},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        sim.Stoerung.Verspaetet = {{f.spaet, f.ms}};
        sim.Protokoll_Leeren();
        f.unbeantwortet();
        f.naechste();
        EXPECT_EQ(sim.Befehle(), (std::vector<uint8_t>{f.spaet, f.naechster_code})) << "each sent once";
        EXPECT_EQ(link.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);
        ASSERT_TRUE(Warten_Bis([&] { return !sim.Sendet(); }));
    }
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(Seriell, FaultyRepliesGiveATimeoutOrTheSoundResult) {
    struct {
        const char* name;
        Simulator::TStoerungen stoerung;
        bool timeout;
    } faelle[] = {
        {"noise in place of the reply", {false, 0, true, false, false, {}, {}}, true},
        {"reply cut in half", {false, 0, false, false, true, {}, {}}, true},
        {"noise holding 03 0D before the reply", {false, 0, false, true, false, {}, {}}, false},
    };
    modell.Konfiguration.Eintrag[0] = {3, 13, 13, 0, 0, 0, 75, 0};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        sim.Stoerung = f.stoerung;
        if (f.timeout) {
            EXPECT_THROW((void)link.Konfiguration_Lesen(), Definition::ETimeOut);
            EXPECT_THROW(link.Stammdaten_Lesen(), Definition::ETimeOut);
        } else {
            EXPECT_EQ(link.Konfiguration_Lesen(), modell.Konfiguration);
        }
    }
}

TEST_F(Seriell, ADownloadWithABadSeriesDateIsTakenAndTheDateReportedAfterwards) {
    modell.Messreihe_Erzeugen(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 2);
    modell.Messreihe_Erzeugen(QDateTime(QDate(2026, 3, 6), QTime(8, 0)), 2);
    // a header the recorder got wrong: no valid date (all its date digits 0)
    modell.Messreihen[1].Beginn = QDateTime(QDate(2026, 2, 30), QTime(8, 0));
    const Rekorder::TDownload d = link.Messwerte_Einlesen();
    ASSERT_TRUE(d.Messwerte);
    EXPECT_EQ(d.Messwerte->size(), 4u);
    // the link tells nothing: the series comes with the download, for the command to tell
    EXPECT_TRUE(dialog.Meldungen().empty());
    EXPECT_EQ(d.Fehlerhafte_Serien, std::vector<int>{2});
    EXPECT_EQ(Rekorder::Download::Serie_Fehlerhaft(2),
              Sprache::Text_Lesen("FEHLER", "Fehler_in_Messintervall") + " (2)");
}

// Besides the simulator's own replies (00 00 erased, read-out status 0 or 255), a recorder may send any
// status: every read-out status below 255 says "read out", every erase reply but 01 01 says "erased". A
// query that gets no reply (the protocol put back to idle meanwhile, as a recorder's removal does) says
// neither.
TEST_F(Seriell, StatusRepliesAreReadForEveryValueARecorderMaySend) {
    modell.Messreihe_Erzeugen(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 2);
    const struct {
        int status;
        bool ausgelesen;
    } status_faelle[] = {{0, true}, {1, true}, {0x37, true}, {254, true}, {255, false}};
    for (const auto& f : status_faelle) {
        SCOPED_TRACE(f.status);
        modell.Auslesestatus_Falsch = uint8_t(f.status);
        EXPECT_EQ(link.Rekorder_Ausgelesen(), f.ausgelesen);
        EXPECT_EQ(link.Statusantworten().Auslesestatus, std::optional<uint8_t>(uint8_t(f.status)));
    }
    const struct {
        QByteArray antwort;
        bool geloescht;
    } loesch_faelle[] = {{B({0, 0}), true}, {B({5, 0}), true},       {B({0, 1}), true},
                         {B({1, 0}), true}, {B({0xff, 0xff}), true}, {QByteArray("OK"), true},
                         {B({1, 1}), false}};
    for (const auto& f : loesch_faelle) {
        SCOPED_TRACE(f.antwort.toHex().toStdString());
        modell.Loeschantwort_Falsch = f.antwort;
        EXPECT_EQ(link.Rekorder_Loeschen(), f.geloescht);
        EXPECT_EQ(link.Statusantworten().Loeschstatus, f.antwort);
    }
    EXPECT_TRUE(modell.Hat_Daten()); // the simulator erased nothing: only the replies were asked

    // no reply: the protocol put back to idle while it is awaited (Vorbereiten, as a recorder's removal
    // does) ends the wait at its limit, no status
    sim.Stoerung.Keine_Antwort = true;
    QTimer zuruecksetzen;
    QObject::connect(&zuruecksetzen, &QTimer::timeout, [&] {
        const uint8_t z = link.Protokoll_Zustand();
        if (z == Rekorder::Protokoll::Loeschstatus || z == Rekorder::Protokoll::Auslesestatus)
            link.Vorbereiten();
    });
    zuruecksetzen.start(1);
    EXPECT_FALSE(link.Rekorder_Loeschen());
    EXPECT_TRUE(link.Statusantworten().Loeschstatus.isEmpty());
    EXPECT_FALSE(link.Rekorder_Ausgelesen());
    EXPECT_FALSE(link.Statusantworten().Auslesestatus);
}

// A recorder may send its patient block shorter than 97 bytes: the fields it holds are taken at once,
// without waiting for the bytes that never come.
TEST_F(Seriell, APatientBlockShorterThanItsSizeIsTakenAtOnce) {
    const struct {
        const char* name;
        std::array<QByteArray, 7> block;
        const char* id;
        const char* nachname;
        bool kein_patient;
    } faelle[] = {
        {"empty", {}, "", "", true},
        {"the ID alone", {"4711"}, "4711", "", false},
        {"cut inside the name", {"0815      ", "Mus"}, "0815", "Mus", false},
        {"cut inside the weight",
         {"4711      ", QByteArray("Muster").leftJustified(28, ' '), QByteArray(28, ' '), "01.02.1950", "2",
          "168       ", "7"},
         "4711",
         "Muster",
         false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        modell.Stammdaten = f.block;
        const std::optional<Rekorder::Rekorder_Stammdaten_Satz> s = link.Stammdaten_Lesen();
        EXPECT_LT(Seit_Senden(), Rekorder::Protokoll::Frist_ms);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->ID.Getrimmt(), f.id);
        EXPECT_EQ(s->Name.Getrimmt(), f.nachname);
        EXPECT_EQ(Rekorder::Kein_Patient(*s), f.kein_patient);
        for (int feld = 0; feld < 7; ++feld)
            EXPECT_EQ(Antworten::Stammdaten_Feld_Text(*s, feld).toLatin1(), f.block[size_t(feld)].trimmed())
                << feld;
    }
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// A recorder that announces fewer series than it sends: the series announced are taken whole, the
// bytes after them counted for the command to tell, nothing refused.
TEST_F(Seriell, DataPastTheSeriesAnnouncedAreLeftOutAndCounted) {
    modell.Messreihe_Erzeugen(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), 5);
    modell.Messreihe_Erzeugen(QDateTime(QDate(2026, 3, 6), QTime(8, 0)), 3);
    modell.Serienanzahl_Falsch = 1;
    const Rekorder::TDownload d = link.Messwerte_Einlesen();
    ASSERT_TRUE(d.Messwerte);
    ASSERT_EQ(d.Messwerte->size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d.Messwerte->at(i).Systole, modell.Messreihen[0].Messwerte[i].Systole_Code) << i;
        EXPECT_EQ(d.Messwerte->at(i).Messintervall, 1) << i;
    }
    EXPECT_EQ(d.Weitere_Bytes, 16 + 3 * 7); // the second series' header and measurements
    EXPECT_TRUE(dialog.Meldungen().empty());
    EXPECT_TRUE(Rekorder::Download::Weitere_Daten(37).contains(QStringLiteral("37")));
}

TEST_F(Seriell, PortFailuresAreShownWithTheSystemsText) {
    link.Schliessen();
    // nothing is written to a closed port, and the protocol is idle again
    try {
        link.Firmware_Lesen();
        FAIL() << "written to a closed port";
    } catch (const Definition::EPortError& e) {
        EXPECT_TRUE(e.Message().contains("Bad file descriptor")) << e.Message().toStdString();
    }
    EXPECT_EQ(link.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);
    EXPECT_TRUE(sim.Empfangen().isEmpty());

    KwTest::TempDir dir;
    TRekorder_Seriell anderer;
    anderer.Anschluss_Setzen(dir.Datei("ttyFEHLT"));
    try {
        anderer.Oeffnen();
        FAIL() << "opened a missing port";
    } catch (const Definition::EPortError& e) {
        EXPECT_TRUE(e.Message().startsWith(Sprache::Text_Lesen("FEHLER", "EPortError")));
        EXPECT_TRUE(e.Message().contains("No such file or directory")) << e.Message().toStdString();
    }
    // the port held by the link cannot be opened a second time
    link.Oeffnen();
    anderer.Anschluss_Setzen(sim.Pfad());
    try {
        anderer.Oeffnen();
        FAIL() << "opened a port held by another";
    } catch (const Definition::EPortError& e) {
        EXPECT_TRUE(e.Message().contains("busy")) << e.Message().toStdString();
    }
}

// A port that went away (a USB serial adapter pulled; here the simulator's end of the line closed) is told
// as the recorder's port no longer there, naming it, by every operation after it: not as a failing call.
TEST_F(Seriell, APortThatWentAwayIsToldByItsName) {
    TRekorder_Modell zweites;
    auto weg = std::make_unique<TSeriell_Simulator>(zweites);
    const QString pfad = weg->Pfad();
    TRekorder_Seriell l;
    l.Anschluss_Setzen(pfad);
    l.Oeffnen();
    ASSERT_TRUE(l.Firmware_Lesen().Beantwortet);
    weg.reset();
    const QString erwartet = Sprache::Text_Lesen("FEHLER", "Anschluss_entfernt") + "\r\n" + pfad;
    ASSERT_FALSE(Sprache::Text_Lesen("FEHLER", "Anschluss_entfernt").isEmpty());
    const std::pair<const char*, std::function<void()>> operationen[] = {
        {"firmware", [&] { (void)l.Firmware_Lesen(); }},
        {"has data", [&] { (void)l.Rekorder_Enthaelt_Daten(); }},
        {"download", [&] { (void)l.Messwerte_Einlesen(); }},
    };
    for (const auto& [was, tun] : operationen) {
        SCOPED_TRACE(was);
        try {
            tun();
            ADD_FAILURE() << "no failure";
        } catch (const Definition::EPortError& e) {
            EXPECT_EQ(e.Message(), erwartet);
        }
        EXPECT_EQ(l.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);
    }
}

// The port goes away while its reply is awaited (the simulator's end of the line closed once the command
// came): the wait ends as the port's input fails, long before the command's limit, naming the port; the
// next operation says the same at once.
TEST_F(Seriell, APortGoingAwayWhileAReplyIsAwaitedIsToldAtOnceByItsName) {
    const struct {
        const char* name;
        uint8_t code;
        int64_t frist;
        std::function<void(TRekorder_Seriell&)> op;
    } faelle[] = {
        {"download", 0x05, Rekorder::Protokoll::Frist_Download_ms,
         [](TRekorder_Seriell& l) { (void)l.Messwerte_Einlesen(); }},
        {"patient block", 0x20, Rekorder::Protokoll::Frist_ms,
         [](TRekorder_Seriell& l) { (void)l.Stammdaten_Lesen(); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TRekorder_Modell zweites;
        zweites.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0)), 50);
        auto weg = std::make_unique<TSeriell_Simulator>(zweites);
        weg->Stoerung.Stumm = {f.code};
        const QString pfad = weg->Pfad();
        TRekorder_Seriell l;
        l.Anschluss_Setzen(pfad);
        l.Oeffnen();
        QTimer ziehen;
        QObject::connect(&ziehen, &QTimer::timeout, [&] {
            if (weg && !weg->Befehle().empty() && weg->Befehle().back() == f.code)
                weg.reset();
        });
        ziehen.start(1);
        const QString erwartet = Sprache::Text_Lesen("FEHLER", "Anschluss_entfernt") + "\r\n" + pfad;
        try {
            f.op(l);
            ADD_FAILURE() << "no failure";
        } catch (const Definition::EPortError& e) {
            EXPECT_EQ(e.Message(), erwartet);
        } catch (const Definition::Exception& e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
        EXPECT_FALSE(weg);
        EXPECT_LT(uhr.Jetzt() - l.Sende_Zeitpunkt(), f.frist);
        EXPECT_EQ(l.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);
        const int64_t vorher = uhr.Jetzt();
        try {
            (void)l.Rekorder_Enthaelt_Daten();
            ADD_FAILURE() << "no failure after it";
        } catch (const Definition::EPortError& e) {
            EXPECT_EQ(e.Message(), erwartet);
        }
        EXPECT_LT(uhr.Jetzt() - vorher, Rekorder::Protokoll::Frist_ms);
    }
}

// Idle, and with a reply taken but its wait not yet ended, the watchdog leaves the protocol as it is
// however long ago the command went; a packet while idle is taken by nobody.
TEST_F(Seriell, APacketNobodyWaitsForAndTheWatchdogWhenIdleChangeNothing) {
    // idle, the last command long past
    ASSERT_TRUE(link.Firmware_Lesen().Beantwortet);
    uhr.Vorstellen(100'000);
    link.DataPacketPacket(KwTest::Antwort("99"));
    link.TimerTimer();
    EXPECT_EQ(link.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);
    // the reply taken (here handed in while the recorder stays silent), the deadline passed before the
    // wait looks again
    sim.Stoerung.Keine_Antwort = true;
    std::optional<uint8_t> nach_waechter;
    QTimer antworten;
    QObject::connect(&antworten, &QTimer::timeout, [&] {
        if (link.Protokoll_Zustand() != Rekorder::Protokoll::Firmware)
            return;
        antworten.stop();
        link.DataPacketPacket(KwTest::Antwort("21"));
        uhr.Vorstellen(100'000);
        link.TimerTimer();
        nach_waechter = link.Protokoll_Zustand();
    });
    antworten.start(0);
    const Rekorder::TFirmware f = link.Firmware_Lesen();
    EXPECT_EQ(nach_waechter, std::optional<uint8_t>(Rekorder::Protokoll::Verarbeitet));
    EXPECT_TRUE(f.Beantwortet);
    EXPECT_EQ(f.Version, "21");
    EXPECT_EQ(link.Protokoll_Zustand(), Rekorder::Protokoll::Leerlauf);
}

TEST_F(Seriell, TheWatchdogTimerRunsOnlyWhileAReplyIsAwaited) {
    // looked at on every turn of the event loop while a reply is awaited
    int gesehen = 0, ohne_waechter = 0;
    QTimer schauen;
    QObject::connect(&schauen, &QTimer::timeout, [&] {
        if (link.Protokoll_Zustand() == Rekorder::Protokoll::Leerlauf)
            return;
        ++gesehen;
        ohne_waechter += !waechter.isActive();
    });
    schauen.start(0);
    struct {
        const char* name;
        bool keine_antwort;
        bool wartet;
        std::function<void()> op;
    } faelle[] = {
        {"reply", false, true, [&] { EXPECT_TRUE(link.Konfiguration_Lesen()); }},
        {"no reply", true, true, [&] { EXPECT_THROW((void)link.Konfiguration_Lesen(), Definition::ETimeOut); }},
        {"firmware query without reply", true, true, [&] { EXPECT_FALSE(link.Firmware_Lesen().Beantwortet); }},
        {"reply after a failure", false, true, [&] { EXPECT_TRUE(link.Firmware_Lesen().Beantwortet); }},
        {"closed port", false, false,
         [&] {
             link.Schliessen();
             EXPECT_THROW((void)link.Firmware_Lesen(), Definition::EPortError);
         }},
    };
    EXPECT_FALSE(waechter.isActive());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        sim.Stoerung.Keine_Antwort = f.keine_antwort;
        gesehen = ohne_waechter = 0;
        f.op();
        EXPECT_EQ(gesehen > 0, f.wartet);
        EXPECT_EQ(ohne_waechter, 0);
        EXPECT_FALSE(waechter.isActive());
    }
}
