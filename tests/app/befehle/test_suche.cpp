// Finding the recorder and the links around a command: the search over one, two or all ports, the device
// changes, the serial watchdog, the port lists, and the wait window while a reply is awaited.
#include "tests/app/befehle/Rekorder_Befehle_Test.h"

namespace Befehle_Test {
namespace {

// The idle program is not woken by the watchdog: its timer runs while a reply is awaited, in a read-out
// that ends well or with a failure, and stops after each.
TEST_F(Rekorder_Befehle_Test, TheWatchdogTimerRunsOnlyWhileTheSerialLinkAwaitsAReply) {
    int gesehen = 0, ohne_waechter = 0;
    QTimer schauen;
    QObject::connect(&schauen, &QTimer::timeout, [&] {
        if (Rekorder_Befehle::Operationen().Seriell().Protokoll_Zustand() == Rekorder::Protokoll::Leerlauf)
            return;
        ++gesehen;
        ohne_waechter += !Rekorder_Befehle::Operationen().Seriell().Waechter_Laeuft();
    });
    schauen.start(0);
    dialog.Alle_Erwarten();
    struct {
        const char* name;
        std::function<void()> vorher;
    } faelle[] = {
        {"read-out",
         [&] {
             Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
             modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 12, 40)), 40);
         }},
        {"no reply", [&] { sim.Stoerung.Keine_Antwort = true; }},
        {"empty recorder after a failure",
         [&] {
             sim.Stoerung.Keine_Antwort = false;
             modell.Messreihen.clear();
         }},
    };
    haupt->show();
    EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Waechter_Laeuft());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        gesehen = ohne_waechter = 0;
        haupt->Taste_Einlesen->click();
        EXPECT_GT(gesehen, 0);
        EXPECT_EQ(ohne_waechter, 0);
        EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Waechter_Laeuft());
    }
    EXPECT_EQ(Meldungstexte().last(), M("MELDUNG", "Der_Rekorder_enthält_keine_Daten"));
}

// ---- search and device changes
// ---------------------------------------------------------------------------------

TEST_F(Rekorder_Befehle_Test, NoRecorderAsksOnceThenReportsTheTimeout) {
    sim.Stoerung.Keine_Antwort = true;
    dialog.Erwarten(Oberflaeche::Fehler);
    haupt->Taste_Einlesen->click();
    EXPECT_EQ(Meldungstexte(),
              QStringList({M("MELDUNG", "Rekorder_mit_PC_verbinden"), ETimeOut::Neu().Message()}));
    EXPECT_EQ(Programmzustand, Zustand::Leerlauf);
    EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Offen());
}

// The one port chosen is not there as the command starts (its USB serial adapter not plugged in): the
// user is asked to connect the recorder, and when the port is still missing the failure names it, not a
// recorder that does not answer. Both commands, one after the other.
TEST_F(Rekorder_Befehle_Test, AChosenPortThatIsNotThereIsToldByItsName) {
    const QString fehlt = daten.Datei(QStringLiteral("ttyUSB7"));
    Einstellungen_Modell::Bearbeiten().Rekorder_Anschluss = fehlt;
    Patient_Waehlen(Patient(QStringLiteral("P1"), QStringLiteral("Pat"), QStringLiteral("Eva")));
    dialog.Alle_Erwarten();
    for (QToolButton* taste : {haupt->Taste_Einlesen, haupt->Taste_Messung_starten}) {
        SCOPED_TRACE(taste->objectName().toStdString());
        const qsizetype vorher = Meldungstexte().size();
        taste->click();
        EXPECT_EQ(Meldungstexte().mid(vorher),
                  QStringList({M("MELDUNG", "Rekorder_mit_PC_verbinden"),
                               M("FEHLER", "Anschluss_fehlt") + QStringLiteral("\r\n") + fehlt}));
        EXPECT_EQ(Programmzustand, Zustand::Leerlauf);
        EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Offen());
        haupt->Auswahl_Setzen(ausgewaehlt);
    }
    EXPECT_TRUE(sim.Befehle().empty());
    EXPECT_TRUE(Aufnahmen().isEmpty());
}

TEST_F(Rekorder_Befehle_Test, TwoRecordersAreRefusedUntilOneIsLeft) {
    TRekorder_Modell zweites;
    Simulator::TSeriell_Simulator sim2{zweites};
    Einstellungen_Modell::Bearbeiten().Scan_Automatisch = true;
    Einstellungen_Modell::Anschluesse_Setzen({sim.Pfad(), sim2.Pfad()});
    Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
    dialog.Erwarten(Oberflaeche::Warnung);
    dialog.Antworten({Oberflaeche::Ergebnis::Abbruch});
    haupt->Taste_Einlesen->click();
    EXPECT_EQ(Meldungstexte(), QStringList{M("Neue_Texte", "Nur_ein_Rekorder")});
    EXPECT_TRUE(Aufnahmen().isEmpty());
    EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Offen());
}

TEST_F(Rekorder_Befehle_Test, TheScanSkipsAPortHeldByAnotherProgram) {
    TRekorder_Modell zweites;
    Simulator::TSeriell_Simulator sim2{zweites};
    const int fd = ::open(sim2.Pfad().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    Einstellungen_Modell::Bearbeiten().Scan_Automatisch = true;
    Einstellungen_Modell::Anschluesse_Setzen({sim2.Pfad(), sim.Pfad()});
    Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 5);
    haupt->Taste_Einlesen->click();
    ::close(fd);
    EXPECT_TRUE(Meldungstexte().isEmpty()) << Meldungstexte().join('|').toStdString();
    EXPECT_TRUE(sim2.Befehle().empty());
    EXPECT_EQ(auswertung_gezeigt, daten.Datei(QStringLiteral("Patient_4711_1.VEX")));
}

TEST_F(Rekorder_Befehle_Test, OnlyTheRecorderGoingAwayClosesIt) {
    USB_Einstecken();
    auto maus = std::make_shared<Fremdgeraet>();
    bus->Anschliessen(maus);
    Hid::Geraete_Pruefen();
    bus->Abziehen(maus);
    Hid::Geraete_Pruefen();
    EXPECT_GT(HID::HID_Geraet(), 0);
    EXPECT_EQ(haupt->Status(Statusfeld::Verbindung), "kardilon duo");
    bus->Abziehen(rekorder);
    Hid::Geraete_Pruefen();
    EXPECT_EQ(HID::HID_Geraet(), 0);
    EXPECT_TRUE(haupt->Status(Statusfeld::Verbindung).isEmpty());
}

// The two-port search with the second port naming the first one's device (the first-run settings store
// both ports alike) finds that one recorder, asking it as often as a one-port search does.
TEST_F(Rekorder_Befehle_Test, TheTwoPortSearchAsksEachDeviceOnce) {
    const QString verweis = daten.Datei(QStringLiteral("rekorder"));
    ASSERT_TRUE(QFile::link(sim.Pfad(), verweis));
    Einstellungen_Modell::Bearbeiten().Rekorder_Anschluss2_Aktiv = true;
    for (const QString& zweiter : {sim.Pfad(), verweis}) {
        SCOPED_TRACE(zweiter.toStdString());
        Einstellungen_Modell::Bearbeiten().Rekorder_Anschluss_2 = zweiter;
        const size_t vorher = sim.Befehle().size();
        modell.Stammdaten_Feld_Setzen(0, "4711");
        modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 5);
        modell.Ausgelesen = false;
        auswertung_gezeigt.clear();
        haupt->Taste_Einlesen->click();
        EXPECT_TRUE(Meldungstexte().isEmpty()) << Meldungstexte().join('|').toStdString();
        EXPECT_FALSE(auswertung_gezeigt.isEmpty());
        // the probe and the question that keeps the port found open
        EXPECT_EQ(std::count(sim.Befehle().begin() + long(vorher), sim.Befehle().end(), uint8_t(0x03)), 2);
    }
}

// Status panel 4 shows the port the search found, else nothing: never the port of an earlier search,
// also not when the port cannot be opened.
TEST_F(Rekorder_Befehle_Test, ThePortPanelShowsOnlyThePortFound) {
    struct Fall {
        const char* fall;
        std::function<void()> vorher;
        std::vector<int> antworten;
        bool gefunden;
    };
    int gesperrt = -1;
    const Fall faelle[] = {
        {"a recorder answers", [] {}, {}, true},
        {"no recorder answers",
         [this] { sim.Stoerung.Keine_Antwort = true; },
         {Oberflaeche::Ergebnis::Abbruch},
         false},
        {"the port is held by another program",
         [&] {
             sim.Stoerung.Keine_Antwort = false;
             gesperrt = ::open(sim.Pfad().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
             ASSERT_EQ(::flock(gesperrt, LOCK_EX | LOCK_NB), 0);
         },
         {},
         false},
    };
    dialog.Alle_Erwarten();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.vorher();
        for (int a : f.antworten)
            dialog.Antworten({a});
        haupt->Status_Setzen(Statusfeld::Verbindung, QStringLiteral("ttyUSB7")); // an earlier search's
        haupt->Taste_Einlesen->click();
        EXPECT_EQ(haupt->Status(Statusfeld::Verbindung), f.gefunden ? sim.Pfad() : QString());
    }
    ::close(gesperrt);
    // the recorder without data, the question to connect one, the port error
    const QStringList m = Meldungstexte();
    ASSERT_EQ(m.size(), 3) << m.join('|').toStdString();
    EXPECT_EQ(m[0], M("MELDUNG", "Der_Rekorder_enthält_keine_Daten"));
    EXPECT_EQ(m[1], M("MELDUNG", "Rekorder_mit_PC_verbinden"));
    EXPECT_TRUE(m[2].startsWith(M("FEHLER", "EPortError")));
}

// The settings' port lists name a pseudo-terminal by its path, listed at the start or arriving later.
TEST_F(Rekorder_Befehle_Test, ThePortListsShowAPseudoTerminalByItsPath) {
    const QByteArray vorher = qgetenv("KARDILON_SERIAL_PORTS");
    TRekorder_Modell zweites;
    Simulator::TSeriell_Simulator sim2{zweites};
    qputenv("KARDILON_SERIAL_PORTS", sim.Pfad().toLocal8Bit());
    Form_Einstellungen->Schnittstellen_Suchen();
    qputenv("KARDILON_SERIAL_PORTS", (sim.Pfad() + ':' + sim2.Pfad()).toLocal8Bit());
    Rekorder_Befehle::Schnittstellen_Pruefen(); // the second arrives
    qputenv("KARDILON_SERIAL_PORTS", vorher);
    ASSERT_TRUE(sim.Pfad().startsWith(QStringLiteral("/dev/pts/")));

    QStringList texte, namen;
    QTimer schauen;
    QObject::connect(&schauen, &QTimer::timeout, [&] {
        if (Form_Einstellungen->AktFormular->isHidden())
            return;
        schauen.stop();
        // (the machine's own ports may be listed too)
        for (QComboBox* l :
             {Form_Einstellungen->Rekorder_Anschluss, Form_Einstellungen->Rekorder_Anschluss_2})
            for (int i = 0; i < l->count(); ++i)
                if (l->itemData(i).toString().startsWith(QStringLiteral("/dev/pts/"))) {
                    texte << l->itemText(i);
                    namen << l->itemData(i).toString();
                }
        Form_Einstellungen->Taste_Abbruch->click();
    });
    schauen.start(0);
    haupt->Taste_Einstellungen->click();
    const QStringList erwartet{sim.Pfad(), sim2.Pfad(), sim.Pfad(), sim2.Pfad()};
    EXPECT_EQ(texte, erwartet);
    EXPECT_EQ(namen, erwartet);
}

// A query the recorder leaves unanswered keeps the program waiting for seconds: the wait window is up
// from a moment after it is sent (or from the download before it) until the message that reports it, and
// once up it does not go away in between: never a blank main window.
TEST_F(Rekorder_Befehle_Test, TheWaitWindowStaysUpFromAnUnansweredQueryToItsMessage) {
    const Oberflaeche::Warten_Funktionen warten_vorher =
        Oberflaeche::Warten_Setzen(Form_BitteWarten->Funktionen());
    std::optional<int64_t> meldung_um; // on the fake clock
    const Oberflaeche::Dialog_Funktion dialog_vorher =
        Oberflaeche::Dialog_Setzen([&](const QString& text, int typ, uint16_t tasten) {
            if (!meldung_um) {
                meldung_um = uhr.Jetzt();
                EXPECT_FALSE(Form_BitteWarten->isVisible()) << "the message is not behind the wait window";
            }
            return dialog_vorher(text, typ, tasten);
        });
    // the longest time the main window showed neither the wait window nor a message while the command
    // ran, from the wait window's first showing up to the first message
    int64_t leer_seit = -1, am_laengsten_leer = 0;
    bool gezeigt = false;
    QTimer schauen;
    QObject::connect(&schauen, &QTimer::timeout, [&] {
        if (Programmzustand == Zustand::Leerlauf || meldung_um)
            return;
        if (Form_BitteWarten->isVisible()) {
            gezeigt = true;
            leer_seit = -1;
            return;
        }
        if (!gezeigt)
            return;
        if (leer_seit < 0)
            leer_seit = uhr.Jetzt();
        am_laengsten_leer = std::max(am_laengsten_leer, uhr.Jetzt() - leer_seit);
    });
    schauen.start(0);
    dialog.Alle_Erwarten();
    struct Fall {
        const char* name;
        bool usb;
        bool einlesen;
        std::function<void()> vorher;
        std::pair<const char*, const char*> meldung;
    };
    const Fall faelle[] = {
        {"serial read-out, battery query after the download",
         false,
         true,
         [&] {
             Mit_Daten(modell);
             sim.Stoerung.Stumm = {0x12};
         },
         {"MELDUNG", "Aufnahme_gespeichert_ohne"}},
        {"serial start, has-data query",
         false,
         false,
         [&] { sim.Stoerung.Stumm = {0x06}; },
         {"FEHLER", "ETimeOut1"}},
        {"USB read-out, identity query after the downloads",
         true,
         true,
         [&] {
             Mit_Daten(modell);
             modell.Ausgelesen = false;
             rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 200);
             rekorder->Stoerung.Stumm = {0x0B};
         },
         {"MELDUNG", "Aufnahme_gespeichert_ohne"}},
    };
    Patient_Waehlen(Patient(QStringLiteral("P1"), QStringLiteral("Pat"), QStringLiteral("Eva")));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.usb)
            USB_Einstecken();
        f.vorher();
        haupt->Auswahl_Setzen(ausgewaehlt); // no patient search
        meldung_um.reset();
        leer_seit = -1;
        am_laengsten_leer = 0;
        gezeigt = false;
        const size_t gesehen = dialog.Meldungen().size();
        (f.einlesen ? haupt->Taste_Einlesen : haupt->Taste_Messung_starten)->click();
        ASSERT_GT(dialog.Meldungen().size(), gesehen);
        EXPECT_TRUE(dialog.Meldungen()[gesehen].text.contains(M(f.meldung.first, f.meldung.second)))
            << dialog.Meldungen()[gesehen].text.toStdString();
        EXPECT_TRUE(gezeigt);
        // shorter than the moment a reply wait lets pass before it shows the wait window: never gone
        EXPECT_LT(am_laengsten_leer, Oberflaeche::kAntwort_Zeigen_ms / 2)
            << "ms on the fake clock with a blank main window";
        EXPECT_FALSE(Form_BitteWarten->isVisible()) << "gone once the command ended";
        if (f.usb) {
            bus->Abziehen(rekorder);
            Hid::Geraete_Pruefen();
        }
    }
    Oberflaeche::Dialog_Setzen(dialog_vorher);
    Oberflaeche::Warten_Setzen(warten_vorher);
}

TEST_F(Rekorder_Befehle_Test, APortHeldByAnotherProgramIsAPortError) {
    const int fd = ::open(sim.Pfad().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    dialog.Erwarten(Oberflaeche::Fehler);
    haupt->Taste_Einlesen->click();
    ::close(fd);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.startsWith(M("FEHLER", "EPortError")));
}

} // namespace
} // namespace Befehle_Test
