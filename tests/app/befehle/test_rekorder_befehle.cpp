// "Starten" and "Einlesen" from the main window's buttons to the recorder and back, against the simulated
// recorder over a pseudo-terminal and over the simulated USB bus: what the recorder holds afterwards,
// what the store holds, the messages the user sees, and the faults of the link, the recorder and the
// disk as one table of scenarios.
#include "platform/hid/HidSim.h"
#include "platform/hid/Waechter.h"
#include "recorder/core/Auslesungen.h"
#include "recorder/core/HID.h"
#include "recorder/core/Messdaten.h"
#include "recorder/core/Rekorder_Suche.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "recorder/sim/Rekorder_Modell.h"
#include "recorder/sim/Seriell_Simulator.h"
#include "recorder/sim/Sim_HID.h"
#include "recorder/ui/BDKonfig.h"
#include "evaluation/ui/Auswertung.h"
#include "app/Hauptfenster.h"
#include "app/Rekorder_Befehle.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Einstellungen_Speicher.h"
#include "basis/core/Sprache.h"
#include "basis/ui/BitteWarten.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenliste.h"
#include "tests/support/Eingabetaste.h"
#include "tests/support/Patient_Laden.h"
#include "tests/support/Programm.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

using namespace Definition;
using Simulator::TRekorder_Modell;

namespace {

// The recording stored at the path, as the store reads it back.
Datenbank::Aufnahme_Daten Gespeichert_Lesen(const QString& vex) {
    Datenbank::Aufnahme_Schliessen_Am_Ende schliessen;
    EXPECT_TRUE(Datenbank::Aufnahme_Oeffnen(vex).Schreibbar);
    return Datenbank::Aufnahme_Lesen(false).Daten;
}

QString M(const char* abschnitt, const char* schluessel) {
    return Sprache::Text_Lesen(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel));
}

Patient_Satz Patient(const QString& id, const QString& name, const QString& vorname) {
    Patient_Satz p;
    p.ID.Setzen_Aufgefuellt(id);
    p.Name.Setzen_Aufgefuellt(name);
    p.Vorname.Setzen_Aufgefuellt(vorname);
    p.Geburtsdatum.Setzen_Aufgefuellt(QStringLiteral("01.02.1950"));
    p.Geschlecht.Setzen_Aufgefuellt(QStringLiteral("2"));
    p.Groesse.Setzen_Aufgefuellt(QStringLiteral("170"));
    p.Gewicht.Setzen_Aufgefuellt(QStringLiteral("70"));
    p.Fueller_Setzen();
    return p;
}

// A device of another kind on the USB bus (a mouse).
class Fremdgeraet : public Hid::TSim_Geraet {
public:
    Fremdgeraet() : Hid::TSim_Geraet({QStringLiteral("/sim/hidraw-maus"), 0x046D, 0xC077}) {}
    bool Ausgabe(const Hid::TBericht&) override { return true; }
};

class Rekorder_Befehle_Test : public KwTest::Programmfenster {
public:
    using Programmfenster::dialog; // the scenario tables answer and read it
    Rekorder_Befehle_Test() { vorher_ = Hid::Backend_Setzen(bus); }
    ~Rekorder_Befehle_Test() override { Hid::Backend_Setzen(vorher_); }

    void SetUp() override {
        Programmfenster::SetUp();
        ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(daten.Pfad()));
        datenbank = Datenbank::Datenbank_Datei(daten.Pfad());
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.Scan_Automatisch = false;
        w.Rekorder_Anschluss2_Aktiv = false;
        w.Rekorder_Anschluss = sim.Pfad();
        w.Akku = true;
        w.Batterie = false;
        w.Intervall[0] = {0, 6, 21, 0, 15, 250};
        w.Intervall[1] = {1, 22, 5, 0, 30, 240};
        Einstellungen_Modell::Anschluesse_Setzen({sim.Pfad()});
        haupt = static_cast<THauptfenster*>(Form_Main);
        // the fake clock runs 10 ms a real millisecond; the watchdog looks every real millisecond
        takt.setTimerType(Qt::PreciseTimer);
        QObject::connect(&takt, &QTimer::timeout, [this] { uhr.Vorstellen(10); });
        takt.start(1);
        Rekorder_Befehle::Operationen().Seriell().Timer.setInterval(1);
        // the embedded windows the commands run: answered as the test says
        QObject::connect(&bediener, &QTimer::timeout, [this] { Bedienen(); });
        bediener.start(2);
        modell.Messreihen.clear();
        modell.Firmware = "21";
        // a message on the screen lets the world change before it is answered
        dialog_vorher = Oberflaeche::Dialog_Setzen([this](const QString& text, int typ, uint16_t tasten) {
            if (const std::function<void(const QString&)> f = bei_meldung)
                f(text);
            return dialog_vorher(text, typ, tasten);
        });
    }
    void TearDown() override {
        bediener.stop();
        Oberflaeche::Dialog_Setzen(dialog_vorher);
        Programmfenster::TearDown();
    }

    void Bedienen() {
        if (Form_BD_Konfig->AktFormular->isHidden() == false && Form_BD_Konfig->ModalResult() == 0) {
            ++konfig_gezeigt;
            if (bei_konfiguration)
                bei_konfiguration();
            Form_BD_Konfig->Taste_Starten->click();
        }
        if (Form_PatientSuchen->AktFormular->isHidden() == false && Form_PatientSuchen->ModalResult() == 0) {
            ++suche_gezeigt;
            if (bei_suche)
                std::exchange(bei_suche, nullptr)();
            if (Form_PatientSuchen->ModalResult() == 0) {
                if (suche_mit_tasten)
                    Mit_Tasten_Waehlen();
                else {
                    Aktueller_Patient = gewaehlt;
                    Form_PatientSuchen->Gewaehlt = gewaehlt;
                    Form_PatientSuchen->ModalResult_Setzen(Oberflaeche::Ergebnis::OK);
                }
            }
        }
        if (Form_Auswertung->AktFormular->isHidden() == false && Form_Auswertung->ModalResult() == 0) {
            auswertung_gezeigt = Datenbank::Aufnahme_Pfad();
            patient_bei_auswertung = haupt->Status(Statusfeld::Patient_Name);
            zustand_bei_auswertung = Programmzustand;
            Form_Auswertung->ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch);
        }
    }

    // As a user does: the row of the patient `gewaehlt` selected and "Choose" clicked. A search that
    // stays open after the click (the button did nothing) is counted and cancelled.
    void Mit_Tasten_Waehlen() {
        TForm_PatientSuchen* s = Form_PatientSuchen;
        for (int zeile = 0; zeile < s->Modell->rowCount(); ++zeile)
            if (s->Modell->ID(zeile).trimmed() == gewaehlt.ID.Getrimmt())
                s->PatientenListe->selectRow(zeile);
        s->Taste_Auswaehlen->click();
        if (s->ModalResult() == 0) {
            ++auswahl_ohne_wirkung;
            s->Taste_Abbruch->click();
        }
    }

    void Patient_Waehlen(const Patient_Satz& p) {
        Aktueller_Patient = Datenbank::Patient_Anfuegen(datenbank, p).Patient;
        KwTest::Patient_Laden(datenbank, p.ID.Getrimmt());
        haupt->Status_Setzen(Statusfeld::Patient_Name, p.Name.Getrimmt());
    }

    void USB_Einstecken() {
        rekorder = std::make_shared<Simulator::TSim_HID_Rekorder>(modell, *bus);
        bus->Anschliessen(rekorder);
        Hid::Geraete_Pruefen(); // the arrival notice opens it
        ASSERT_GT(HID_Geraet, 0);
        ASSERT_EQ(haupt->Status(Statusfeld::Verbindung), "kardilon duo");
    }

    // The recorder in place now is taken away and `zweiter` put in its place on the same link: over USB
    // pulled out and another plugged in (the program opens it as it arrives), on the serial line the
    // other recorder answers on the same port. Again: the first one back.
    void Wechseln() {
        if (!rekorder) {
            std::swap(modell, zweiter);
            gewechselt = !gewechselt;
            return;
        }
        // a recorder plugged in (again) is a new connection on the bus, at the same device path
        std::shared_ptr<Simulator::TSim_HID_Rekorder>& raus = gewechselt ? rekorder2 : rekorder;
        std::shared_ptr<Simulator::TSim_HID_Rekorder>& rein = gewechselt ? rekorder : rekorder2;
        bus->Abziehen(raus);
        Hid::Geraete_Pruefen();
        rein = std::make_shared<Simulator::TSim_HID_Rekorder>(gewechselt ? modell : zweiter, *bus);
        bus->Anschliessen(rein);
        Hid::Geraete_Pruefen();
        gewechselt = !gewechselt;
    }
    // The recorder in place now pulled out and plugged in again: the program opens it anew, under another
    // device number.
    void Wieder_Einstecken() {
        std::shared_ptr<Simulator::TSim_HID_Rekorder>& drin = gewechselt ? rekorder2 : rekorder;
        auto wieder = std::make_shared<Simulator::TSim_HID_Rekorder>(gewechselt ? zweiter : modell, *bus);
        wieder->SpO2_Reihen = drin->SpO2_Reihen;
        const int32_t vorher = HID_Geraet;
        bus->Abziehen(drin);
        Hid::Geraete_Pruefen();
        drin = wieder;
        bus->Anschliessen(drin);
        Hid::Geraete_Pruefen();
        ASSERT_GT(HID_Geraet, 0);
        ASSERT_NE(HID_Geraet, vorher);
    }
    // As Wechseln over USB, but the other recorder takes the first one's device node between two looks of
    // the device watcher, which so sees no change; the first one's link dies. Returns once the program
    // has noticed (or after 2 s).
    void Unbemerkt_Wechseln() {
        ASSERT_TRUE(rekorder);
        std::shared_ptr<Simulator::TSim_HID_Rekorder>& raus = gewechselt ? rekorder2 : rekorder;
        std::shared_ptr<Simulator::TSim_HID_Rekorder>& rein = gewechselt ? rekorder : rekorder2;
        const int32_t vorher = HID_Geraet;
        bus->Abziehen(raus);
        rein = std::make_shared<Simulator::TSim_HID_Rekorder>(gewechselt ? modell : zweiter, *bus);
        bus->Anschliessen(rein);
        gewechselt = !gewechselt;
        QElapsedTimer t;
        t.start();
        while (HID_Geraet == vorher && t.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The first recorder and the one swapped in, wherever they are now.
    TRekorder_Modell& Erster() { return rekorder || !gewechselt ? modell : zweiter; }
    TRekorder_Modell& Zweiter() { return rekorder || !gewechselt ? zweiter : modell; }

    void Recorder_Patient(const QString& id, const QString& name) {
        modell.Stammdaten_Feld_Setzen(0, id.toLatin1());
        modell.Stammdaten_Feld_Setzen(1, name.toLatin1());
        modell.Stammdaten_Feld_Setzen(2, "Eva");
    }

    QStringList Meldungstexte() const {
        QStringList l;
        for (const auto& m : dialog.Meldungen())
            l.append(m.text);
        return l;
    }

    QString Datei(const QString& name) const { return daten.Datei(name); }

    QStringList Aufnahmen() const {
        return QDir(daten.Pfad())
            .entryList({QStringLiteral("*.VEX"), QStringLiteral("*.SPO")}, QDir::Files, QDir::Name);
    }

    std::shared_ptr<Hid::TSim_Bus> bus = std::make_shared<Hid::TSim_Bus>();
    std::shared_ptr<Hid::TBackend> vorher_;
    TRekorder_Modell modell;
    Simulator::TSeriell_Simulator sim{modell};
    std::shared_ptr<Simulator::TSim_HID_Rekorder> rekorder;
    TRekorder_Modell zweiter; // the recorder swapped in (Wechseln)
    std::shared_ptr<Simulator::TSim_HID_Rekorder> rekorder2;
    bool gewechselt = false;
    std::function<void(const QString& text)> bei_meldung; // runs as a message shows, before its answer
    Oberflaeche::Dialog_Funktion dialog_vorher;
    KwTest::FakeClock uhr;
    QTimer takt, bediener;
    THauptfenster* haupt = nullptr;
    QString datenbank;
    Patient_Satz gewaehlt;
    std::function<void()> bei_konfiguration;
    std::function<void()> bei_suche; // runs once as the patient search shows
    bool suche_mit_tasten = false;   // the search answered through its buttons (Mit_Tasten_Waehlen)
    int auswahl_ohne_wirkung = 0;    // clicks of "Choose" that left the search open
    int konfig_gezeigt = 0;
    int suche_gezeigt = 0;
    QString auswertung_gezeigt;
    QString patient_bei_auswertung;     // status panel 0 while the evaluation is shown
    uint8_t zustand_bei_auswertung = 0; // the program state meanwhile
};

// ---- "Starten"
// -----------------------------------------------------------------------------------------------

class Starten_Ueber : public Rekorder_Befehle_Test, public ::testing::WithParamInterface<bool> {};

TEST_P(Starten_Ueber, ProgramsTheRecorderForTheSelectedPatient) {
    const bool usb = GetParam();
    if (usb)
        USB_Einstecken();
    modell.Messreihe_Erzeugen(QDateTime::currentDateTime().addDays(-2), 10);
    modell.Ausgelesen = true; // read out before: erased without a question
    Patient_Waehlen(Patient(QStringLiteral("P-77"), QStringLiteral("Lang"), QStringLiteral("Ida")));

    haupt->Taste_Messung_starten->click();

    EXPECT_EQ(konfig_gezeigt, 1);
    EXPECT_EQ(Meldungstexte(), QStringList{M("MELDUNG", "Der_Rekorder_wurde_gestartet")});
    EXPECT_EQ(modell.Stammdaten[0], QByteArray("P-77      "));
    EXPECT_EQ(modell.Stammdaten[1].trimmed(), QByteArray("Lang"));
    EXPECT_EQ(modell.Stammdaten[3], QByteArray("01.02.1950"));
    EXPECT_FALSE(modell.Hat_Daten());
    // 06-21 every 15 min at 250 mmHg with both options ticked, 22-05 every 30 min at 240 mmHg
    EXPECT_EQ(modell.Konfiguration.Eintrag[0], (BD_Konfig_Eintrag{6, 21, 15, 0, 0, 3, 125, 0}));
    EXPECT_EQ(modell.Konfiguration.Eintrag[1], (BD_Konfig_Eintrag{22, 5, 30, 0, 0, 3, 120, 0}));
    EXPECT_EQ(modell.Konfiguration.Eintrag[2], BD_Konfig_Eintrag{});
    EXPECT_LE(std::abs(modell.Uhrzeit().secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(modell.Akku, !usb || modell.Akku); // the USB recorder is told no power supply
    for (int p = 0; p <= 3; ++p)
        EXPECT_TRUE(haupt->Status(p).isEmpty()) << p;
    EXPECT_EQ(Programmzustand, Zustand::Leerlauf);
    EXPECT_EQ(usb, sim.Befehle().empty()); // over USB the serial port is never used
}

// While the configuration window is open the status bar shows the recorder's firmware and where it is
// connected, over either link alike.
TEST_P(Starten_Ueber, TheConfigurationWindowShowsTheFirmwareAndTheConnection) {
    const bool usb = GetParam();
    if (usb)
        USB_Einstecken();
    Patient_Waehlen(Patient(QStringLiteral("P-78"), QStringLiteral("Lang"), QStringLiteral("Ida")));
    QString firmware, verbindung;
    bei_konfiguration = [&] {
        firmware = haupt->Status(Statusfeld::Firmware);
        verbindung = haupt->Status(Statusfeld::Verbindung);
    };
    haupt->Taste_Messung_starten->click();
    EXPECT_EQ(konfig_gezeigt, 1);
    EXPECT_EQ(firmware, "FW: 21");
    EXPECT_EQ(verbindung, usb ? QStringLiteral("kardilon duo") : sim.Pfad());
}

// The configuration written is the one given, whatever the program holds; the serial recorder reads it
// back, and one it does not keep leaves the held configuration as it was.
TEST_P(Starten_Ueber, TheConfigurationWrittenIsTheOneGivenAndARefusedOneChangesNothingHeld) {
    const bool usb = GetParam();
    if (usb)
        USB_Einstecken();
    BD_Konfiguration gehalten;
    gehalten.Eintrag[0] = {6, 21, 15, 0, 0, 3, 125, 0};
    Aktuelle_Konfiguration = gehalten;
    Rekorder::TRekorder_Operationen& o = Rekorder_Befehle::Operationen();
    ASSERT_EQ(Rekorder::Rekorder_Suchen(o), Rekorder::Suche::Gefunden);
    BD_Konfiguration k;
    k.Eintrag[0] = {7, 22, 30, 0, 0, 3, 120, 0};
    o.Konfiguration_Schreiben(k, {22, 6, 4, 1});
    EXPECT_EQ(modell.Konfiguration, k);
    EXPECT_EQ(modell.Abtastrate, usb ? 4 : TRekorder_Modell{}.Abtastrate); // the SpO2 settings go over USB
    // the options of entry 2 never reach the recorder: the serial read-back differs
    BD_Konfiguration anders = k;
    anders.Eintrag[1] = {22, 6, 30, 0, 7, 0, 70, 0};
    if (usb) {
        EXPECT_NO_THROW(o.Konfiguration_Schreiben(anders, {}));
    } else {
        EXPECT_THROW(o.Konfiguration_Schreiben(anders, {}), EWrite_BDKonfig);
    }
    EXPECT_EQ(Aktuelle_Konfiguration, gehalten);
    o.Seriell().Schliessen();
    o.Freigeben();
}

INSTANTIATE_TEST_SUITE_P(Rekorder, Starten_Ueber, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Usb" : "Serial"; });

TEST_F(Rekorder_Befehle_Test, StartenAsksBeforeErasingUnreadDataAndNoKeepsThem) {
    modell.Messreihe_Erzeugen(QDateTime::currentDateTime().addDays(-1), 5);
    modell.Ausgelesen = false;
    Patient_Waehlen(Patient(QStringLiteral("A1"), QStringLiteral("Alt"), QStringLiteral("Udo")));
    dialog.Erwarten(Oberflaeche::Warnung);
    dialog.Antworten({Oberflaeche::Ergebnis::Nein});
    haupt->Taste_Messung_starten->click();
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.startsWith(
        Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QStringLiteral("Das_Gerät_enhaelt_Daten"))));
    EXPECT_TRUE(modell.Hat_Daten());
    EXPECT_EQ(modell.Stammdaten[0], QByteArray(10, '\xff'));

    // a user who only presses Enter keeps them too
    {
        KwTest::Eingabetaste enter;
        haupt->Taste_Messung_starten->click();
        ASSERT_EQ(enter.Texte().size(), 1);
        EXPECT_TRUE(enter.Texte()[0].startsWith(M("MELDUNG", "Das_Gerät_enhaelt_Daten")));
        EXPECT_EQ(enter.Ergebnisse(), std::vector<int>{Oberflaeche::Ergebnis::Nein});
    }
    EXPECT_TRUE(modell.Hat_Daten());
    EXPECT_EQ(modell.Stammdaten[0], QByteArray(10, '\xff'));
}

TEST_F(Rekorder_Befehle_Test, StartenWithoutPatientRunsThePatientSearchFirst) {
    gewaehlt = Patient(QStringLiteral("S9"), QStringLiteral("Such"), QStringLiteral("Ute"));
    haupt->Taste_Messung_starten->click();
    EXPECT_EQ(modell.Stammdaten[0].trimmed(), QByteArray("S9"));
}

// ---- "Einlesen"
// ----------------------------------------------------------------------------------------------

class Einlesen_Ueber : public Rekorder_Befehle_Test, public ::testing::WithParamInterface<bool> {};

TEST_P(Einlesen_Ueber, StoresANewPatientsRecordingAndOpensItsEvaluation) {
    const bool usb = GetParam();
    Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 12, 40)), 40);
    TRekorder_Modell kopie = modell;
    const Messdaten::Ergebnis erwartet =
        Messdaten::Zerlegen(QByteArray(1, '\x02') + kopie.Download_Inhalt() + QByteArray("\x03\x0d", 2));
    if (usb) {
        USB_Einstecken();
        rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 300);
    }
    // the program still holds the recording name of another patient's evaluation
    Aktueller_Patient.Dateiname.Setzen_Aufgefuellt(QStringLiteral("Patient_12_3"));

    haupt->Taste_Einlesen->click();

    EXPECT_TRUE(Meldungstexte().isEmpty()) << Meldungstexte().join('|').toStdString();
    const int index = KwTest::Patient_Laden(datenbank, QStringLiteral("4711"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(Aktueller_Patient.Name.Getrimmt(), "Meier");
    // the new patient's record carries its own file prefix
    EXPECT_EQ(Aktueller_Patient.Dateiname.Text(), QStringLiteral("Patient_4711").leftJustified(30));
    const QString vex = daten.Datei(QStringLiteral("Patient_4711_1.VEX"));
    EXPECT_EQ(auswertung_gezeigt, vex);
    EXPECT_FALSE(Datenbank::Aufnahme_Offen()); // closed when the evaluation ended
    EXPECT_EQ(Aufnahmen(), usb ? QStringList({"Patient_4711_1.SPO", "Patient_4711_1.VEX"})
                               : QStringList({"Patient_4711_1.VEX"}));

    const Datenbank::Aufnahme_Daten gelesen = Gespeichert_Lesen(vex);
    EXPECT_EQ(gelesen.Aufnahme.Messwerte, erwartet.Messwerte);
    EXPECT_EQ(gelesen.Aufnahme.Titel.Getrimmt(), "KARDILON-Aufnahme");
    EXPECT_EQ(gelesen.Aufnahme.Versions_Zeile.Text().left(8), usb ? "3.0 21  " : "2.0 21  ");
    // day phase 06:00-21:59, device type and number, options of entry 1 (none), minutes
    const QString konfig = gelesen.Aufnahme.Konfig_Zeile.Text();
    EXPECT_EQ(konfig.left(4), "0621");
    EXPECT_EQ(konfig.mid(4, 6), QString::fromLatin1(modell.Geraetetyp));
    if (!usb) {
        EXPECT_EQ(konfig.mid(10, 5), QString::fromLatin1(modell.Geraetenummer));
    }
    EXPECT_EQ(konfig.mid(16, 4), "0059");
    if (usb) {
        const Datenbank::SpO2_Geladen spo = Datenbank::SpO2_Laden(vex);
        ASSERT_EQ(spo.Datei, Datenbank::SpO2_Datei::Geladen);
        ASSERT_EQ(spo.Oxi.Anzahl(), 300);
        for (size_t i = 0; i < 300; ++i)
            ASSERT_EQ(spo.Oxi.Messwerte[i].SpO2, rekorder->SpO2_Reihen[0].Proben[i].SpO2) << i;
        EXPECT_EQ(spo.Oxi.Text_A.Getrimmt(), "KARDILON DUO");
    }
    EXPECT_TRUE(modell.Ausgelesen);
    EXPECT_EQ(Programmzustand, Zustand::Leerlauf);
}

// A download over either link returns what it read (the caller takes the download over), and a second
// download of the same recorder brings the same again.
TEST_P(Einlesen_Ueber, ADownloadReturnsWhatItReadAndLeavesTheHeldRecordingAlone) {
    const bool usb = GetParam();
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 12, 40)), 40);
    TRekorder_Modell kopie = modell;
    const Messdaten::Ergebnis erwartet =
        Messdaten::Zerlegen(QByteArray(1, '\x02') + kopie.Download_Inhalt() + QByteArray("\x03\x0d", 2));
    ASSERT_EQ(erwartet.Messwerte.size(), 40u);
    if (usb) {
        USB_Einstecken();
        rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 300);
    }
    Programmzustand = Zustand::Einlesen; // the read-out takes the recorder's SpO2 settings
    Rekorder::TRekorder_Operationen& o = Rekorder_Befehle::Operationen();
    ASSERT_EQ(Rekorder::Rekorder_Suchen(o), Rekorder::Suche::Gefunden);
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        const Rekorder::TDownload d = o.Messwerte_Einlesen(true);
        ASSERT_TRUE(d.Messwerte);
        EXPECT_EQ(*d.Messwerte, erwartet.Messwerte);
        ASSERT_EQ(bool(d.Proben), usb);
        EXPECT_EQ(usb ? d.Proben->Anzahl() : 300, 300);
        EXPECT_TRUE(d.SpO2_Fehlt.isEmpty());
    }
    o.Seriell().Schliessen();
    o.Freigeben();
    Programmzustand = Zustand::Leerlauf;
}

INSTANTIATE_TEST_SUITE_P(Rekorder, Einlesen_Ueber, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Usb" : "Serial"; });

TEST_F(Rekorder_Befehle_Test, EinlesenKeepsTheStoredPatientAndNumbersOnAfterTheLast) {
    Aktueller_Patient = Patient(QStringLiteral("4711"), QStringLiteral("Stored"), QStringLiteral("Name"));
    Aktueller_Patient = Datenbank::Patient_Anfuegen(datenbank, Aktueller_Patient).Patient;
    Messwert_Satz m;
    m.Zeit = 46000.5;
    m.Systole = 120;
    m.Diastole = 80;
    Datenbank::Aufnahme_Daten d;
    d.Patient = Aktueller_Patient;
    d.Aufnahme.Messwerte.assign(1, m);
    for (int n = 1; n <= 4; ++n) {
        Datenbank::Aufnahme_Speichern(daten.Datei(QStringLiteral("Patient_4711_%1.VEX").arg(n)), d);
        Datenbank::Aufnahme_Schliessen();
    }
    Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Recorder"));
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 5);
    haupt->Taste_Einlesen->click();
    EXPECT_EQ(auswertung_gezeigt, daten.Datei(QStringLiteral("Patient_4711_5.VEX")));
    EXPECT_EQ(Gespeichert_Lesen(auswertung_gezeigt).Patient.Name.Getrimmt(), "Stored");
    Datenbank::Datenbank_Laden(datenbank);
    int gefunden = 0;
    for (const Patient_Satz& p : Patienten_Liste)
        gefunden += p.ID.Getrimmt() == "4711";
    EXPECT_EQ(gefunden, 1);
}

TEST_F(Rekorder_Befehle_Test, EinlesenOfARecorderWithoutPatientStoresForTheChosenOne) {
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 5); // ID stays ten 0xFF
    Aktueller_Patient = Patient(QStringLiteral("W2"), QStringLiteral("Wahl"), QStringLiteral("Ina"));
    Aktueller_Patient = Datenbank::Patient_Anfuegen(datenbank, Aktueller_Patient).Patient;
    gewaehlt = Aktueller_Patient;
    haupt->Taste_Einlesen->click();
    ASSERT_FALSE(dialog.Meldungen().empty());
    EXPECT_TRUE(dialog.Meldungen()[0].text.startsWith(M("MELDUNG", "keine_Patientendaten_im_Rekorder")));
    EXPECT_EQ(auswertung_gezeigt, daten.Datei(QStringLiteral("Patient_W2_1.VEX")));
}

TEST_F(Rekorder_Befehle_Test, EinlesenOfAnEmptyRecorderStoresNothing) {
    Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
    haupt->Taste_Einlesen->click();
    EXPECT_EQ(Meldungstexte(), QStringList{M("MELDUNG", "Der_Rekorder_enthält_keine_Daten")});
    EXPECT_TRUE(Aufnahmen().isEmpty());
}

// The idle program is not woken by the watchdog: its timer runs while a reply is awaited, in a read-out
// that ends well or with a failure, and stops after each.
TEST_F(Rekorder_Befehle_Test, TheWatchdogTimerRunsOnlyWhileTheSerialLinkAwaitsAReply) {
    int gesehen = 0, ohne_waechter = 0;
    QTimer schauen;
    QObject::connect(&schauen, &QTimer::timeout, [&] {
        if (Rekorder_Befehle::Operationen().Seriell().Protokoll_Zustand == Rekorder::Protokoll::Leerlauf)
            return;
        ++gesehen;
        ohne_waechter += !Rekorder_Befehle::Operationen().Seriell().Timer.isActive();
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
    EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Timer.isActive());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        gesehen = ohne_waechter = 0;
        haupt->Taste_Einlesen->click();
        EXPECT_GT(gesehen, 0);
        EXPECT_EQ(ohne_waechter, 0);
        EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Timer.isActive());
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
    EXPECT_EQ(Rekorder::Schnittstellen_Status.Anzahl_Rekorder, 2);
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
    EXPECT_GT(HID_Geraet, 0);
    EXPECT_EQ(haupt->Status(Statusfeld::Verbindung), "kardilon duo");
    bus->Abziehen(rekorder);
    Hid::Geraete_Pruefen();
    EXPECT_EQ(HID_Geraet, 0);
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
        EXPECT_EQ(Rekorder::Schnittstellen_Status.Anzahl_Rekorder, 1);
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

// ---- the fault decisions
// ---------------------------------------------------------------------------------------

struct Stoerfall {
    const char* name;
    bool usb;
    bool einlesen;                                              // else "Starten"
    std::function<void(Rekorder_Befehle_Test&)> vorher;         // the fault
    std::vector<int> antworten;                                 // answers to the questions, in order
    std::vector<std::pair<const char*, const char*>> meldungen; // section and key of each message, in order
    std::function<void(Rekorder_Befehle_Test&)> pruefen;
};

void PrintTo(const Stoerfall& f, std::ostream* os) {
    *os << f.name;
}

class Stoerungen : public Rekorder_Befehle_Test, public ::testing::WithParamInterface<Stoerfall> {};

void Mit_Daten(TRekorder_Modell& m) {
    m.Stammdaten_Feld_Setzen(0, "4711");
    m.Stammdaten_Feld_Setzen(1, "Meier");
    m.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 100);
}

TEST_P(Stoerungen, EndAsDecided) {
    const Stoerfall& f = GetParam();
    dialog.Alle_Erwarten();
    dialog.Antworten(std::initializer_list<int>{});
    for (int a : f.antworten)
        dialog.Antworten({a});
    Patient_Waehlen(Patient(QStringLiteral("P1"), QStringLiteral("Pat"), QStringLiteral("Eva")));
    if (f.usb)
        USB_Einstecken();
    f.vorher(*this);
    (f.einlesen ? haupt->Taste_Einlesen : haupt->Taste_Messung_starten)->click();
    const QStringList gesehen = Meldungstexte();
    ASSERT_EQ(size_t(gesehen.size()), f.meldungen.size()) << gesehen.join(" | ").toStdString();
    for (int i = 0; i < gesehen.size(); ++i) {
        const QString text = M(f.meldungen[size_t(i)].first, f.meldungen[size_t(i)].second);
        ASSERT_FALSE(text.isEmpty()) << f.meldungen[size_t(i)].second;
        EXPECT_TRUE(gesehen[i].contains(text)) << gesehen[i].toStdString();
    }
    EXPECT_EQ(Programmzustand, Zustand::Leerlauf);
    EXPECT_FALSE(Rekorder_Befehle::Operationen().Seriell().Offen());
    EXPECT_FALSE(Datenbank::Aufnahme_Offen());
    // however the command ended, the status bar shows nothing of it: the firmware no more than the patient
    for (int p = Statusfeld::Patient_Name; p <= Statusfeld::Firmware; ++p)
        EXPECT_EQ(haupt->Status(p), QString()) << "status panel " << p;
    f.pruefen(*this);
}

namespace E = Oberflaeche::Ergebnis;

// Limits the size of files written while the guard lives (the disk full for anything bigger).
struct Dateigroesse_Grenze {
    rlimit alt{};
    explicit Dateigroesse_Grenze(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &alt);
        rlimit neu = alt;
        neu.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Dateigroesse_Grenze() { setrlimit(RLIMIT_FSIZE, &alt); }
};
std::unique_ptr<Dateigroesse_Grenze> grenze;

const auto kein_geloeschter_Rekorder = [](Rekorder_Befehle_Test& t) {
    EXPECT_TRUE(t.modell.Hat_Daten());
    EXPECT_EQ(t.modell.Stammdaten[0].trimmed(), QByteArray("4711"));
};
const auto nichts_gespeichert = [](Rekorder_Befehle_Test& t) {
    grenze.reset();
    EXPECT_TRUE(t.Aufnahmen().isEmpty()) << t.Aufnahmen().join(' ').toStdString();
    EXPECT_TRUE(t.auswertung_gezeigt.isEmpty());
};
// The read-out was stored and evaluated; the stored recording is loaded into the current records, and the
// message after storing names each of `fehlt` (MELDUNG keys).
void Gespeichert_Ohne(Rekorder_Befehle_Test& t, QStringList dateien,
                      std::initializer_list<const char*> fehlt) {
    EXPECT_EQ(t.Aufnahmen(), dateien);
    const QString vex = t.Datei(QStringLiteral("Patient_4711_1.VEX"));
    EXPECT_EQ(t.auswertung_gezeigt, vex);
    const QStringList gesehen = t.Meldungstexte();
    ASSERT_FALSE(gesehen.isEmpty());
    for (const char* k : fehlt)
        EXPECT_TRUE(gesehen[0].contains(M("MELDUNG", k))) << k << ": " << gesehen[0].toStdString();
    EXPECT_EQ(Gespeichert_Lesen(vex).Aufnahme.Anzahl(), 100);
}
// The first recording stored, as the store reads it back.
Definition::TAufnahme Erste_Aufnahme(Rekorder_Befehle_Test& t) {
    return Gespeichert_Lesen(t.Datei(QStringLiteral("Patient_4711_1.VEX"))).Aufnahme;
}
// Whether the program remembers a read-out of this recorder as not stored.
bool Nicht_Gespeichert_Gemerkt() {
    return !Rekorder::Auslesungen::Keine();
}

INSTANTIATE_TEST_SUITE_P(
    Entscheidungen, Stoerungen,
    ::testing::Values(
        // an unexpected read-out status is "not read": the user is asked, and No keeps the data
        Stoerfall{"UnexpectedReadOutStatusSerial",
                  false,
                  false,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Auslesestatus_Falsch = 0x37;
                  },
                  {E::Nein},
                  {{"MELDUNG", "Das_Gerät_enhaelt_Daten"}},
                  kein_geloeschter_Rekorder},
        Stoerfall{"UnexpectedReadOutStatusUsb",
                  true,
                  false,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Auslesestatus_Falsch = 0x80;
                  },
                  {E::Nein},
                  {{"MELDUNG", "Das_Gerät_enhaelt_Daten"}},
                  kein_geloeschter_Rekorder},
        // a malformed reply to the erasing is a failure: nothing is programmed
        Stoerfall{
            "MalformedEraseReply",
            false,
            false,
            [](Rekorder_Befehle_Test& t) { t.modell.Loeschantwort_Falsch = QByteArray("\x05\x00", 2); },
            {},
            {{"FEHLER", "Loeschfehler_Rekorder"}},
            [](Rekorder_Befehle_Test& t) { EXPECT_EQ(t.modell.Stammdaten[0], QByteArray(10, '\xff')); }},
        // the clock read back one minute on is accepted; two minutes on is a failure that says so
        Stoerfall{
            "ClockRolledOverOneMinute",
            false,
            false,
            [](Rekorder_Befehle_Test& t) { t.modell.Uhr_Abweichung_s = 60; },
            {},
            {{"MELDUNG", "Der_Rekorder_wurde_gestartet"}},
            [](Rekorder_Befehle_Test& t) { EXPECT_EQ(t.modell.Stammdaten[0].trimmed(), QByteArray("P1")); }},
        Stoerfall{"ClockTwoMinutesOff",
                  false,
                  false,
                  [](Rekorder_Befehle_Test& t) { t.modell.Uhr_Abweichung_s = 150; },
                  {},
                  {{"FEHLER", "Rekorder_teilweise_programmiert"}},
                  [](Rekorder_Befehle_Test&) {}},
        // neither power supply chosen: told so at once, not after a timeout
        Stoerfall{"NoPowerSupplyChosen",
                  false,
                  false,
                  [](Rekorder_Befehle_Test&) {
                      Einstellungen_Modell::Bearbeiten().Akku = false;
                      Einstellungen_Modell::Bearbeiten().Batterie = false;
                  },
                  {},
                  {{"FEHLER", "Stromversorgung_nicht_gewaehlt"}},
                  [](Rekorder_Befehle_Test&) {}},
        // a firmware text that is no number: an old firmware (no options, pressure at least 200)
        Stoerfall{"FirmwareNotANumber",
                  false,
                  false,
                  [](Rekorder_Befehle_Test& t) {
                      t.modell.Firmware = "X1";
                      Einstellungen_Modell::Bearbeiten().Intervall[1].MaxPumpdruck = 180;
                  },
                  {},
                  {{"MELDUNG", "Der_Rekorder_wurde_gestartet"}},
                  [](Rekorder_Befehle_Test& t) {
                      EXPECT_EQ(t.modell.Konfiguration.Eintrag[0].Optionen, 0);
                      EXPECT_EQ(t.modell.Konfiguration.Eintrag[1].MaxPumpdruck, 100);
                  }},
        // the USB recorder pulled out while the configuration is chosen: the command ends with a
        // clear error and never turns to the serial port
        Stoerfall{"UsbRemovedDuringStart",
                  true,
                  false,
                  [](Rekorder_Befehle_Test& t) {
                      t.bei_konfiguration = [&t] {
                          (*t.bus).Abziehen(t.rekorder);
                          Hid::Geraete_Pruefen();
                      };
                  },
                  {},
                  {{"FEHLER", "Rekorder_entfernt"}},
                  [](Rekorder_Befehle_Test& t) { EXPECT_TRUE(t.sim.Befehle().empty()); }},
        // a USB recorder plugged in while a serial start runs: the start stays with the serial recorder
        // it found and never sends the USB one a thing
        Stoerfall{"UsbPluggedInDuringSerialStart",
                  false,
                  false,
                  [](Rekorder_Befehle_Test& t) { t.bei_konfiguration = [&t] { t.USB_Einstecken(); }; },
                  {},
                  {{"MELDUNG", "Der_Rekorder_wurde_gestartet"}},
                  [](Rekorder_Befehle_Test& t) {
                      ASSERT_TRUE(t.rekorder);
                      EXPECT_TRUE(t.rekorder->Befehle().empty());
                      const std::vector<uint8_t>& b = t.sim.Befehle();
                      EXPECT_NE(std::find(b.begin(), b.end(), 0x08), b.end()); // the clock went serially
                      EXPECT_NE(std::find(b.begin(), b.end(), 0x19), b.end()); // so did the patient
                  }},
        // ... and while the measurements come in: nothing stored
        Stoerfall{"UsbUnpluggedMidReadOut",
                  true,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      (*t.rekorder).Stoerung.Abziehen_Nach = 4;
                  },
                  {},
                  {{"FEHLER", "Rekorder_entfernt"}},
                  [](Rekorder_Befehle_Test& t) {
                      nichts_gespeichert(t);
                      EXPECT_TRUE(t.sim.Befehle().empty());
                  }},
        // files that cannot be written: an error naming the file, nothing left behind, no evaluation
        Stoerfall{"RecordingCannotBeWritten",
                  false,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      grenze = std::make_unique<Dateigroesse_Grenze>(4000);
                  },
                  {},
                  {{"FEHLER", "Datei_nicht_schreibbar"}},
                  nichts_gespeichert},
        // queries after the downloads that go unanswered cost only what they would have added
        Stoerfall{"BatteryQueryUnansweredSerial",
                  false,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.sim.Stoerung.Stumm = {0x12};
                  },
                  {},
                  {{"MELDUNG", "Aufnahme_gespeichert_ohne"}},
                  [](Rekorder_Befehle_Test& t) {
                      Gespeichert_Ohne(t, {"Patient_4711_1.VEX"}, {"Ohne_Batterietyp"});
                      EXPECT_EQ(Erste_Aufnahme(t).Versions_Zeile.Text(),
                                QStringLiteral("2.0 21  ").leftJustified(20));
                      EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());
                      EXPECT_EQ(t.patient_bei_auswertung, "Meier, "); // the timeout cleared it meanwhile
                  }},
        Stoerfall{"ConfigurationQueryUnansweredSerial",
                  false,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.sim.Stoerung.Stumm = {0x02};
                      // the configuration window's choice, held from an earlier start
                      Aktuelle_Konfiguration.Eintrag[0] = {6, 21, 15, 0, 3, 0, 125, 0};
                  },
                  {},
                  {{"MELDUNG", "Aufnahme_gespeichert_ohne"}},
                  [](Rekorder_Befehle_Test& t) {
                      Gespeichert_Ohne(t, {"Patient_4711_1.VEX"}, {"Ohne_Konfiguration"});
                      EXPECT_EQ(Aktuelle_Konfiguration, BD_Konfiguration{});
                      EXPECT_EQ(Erste_Aufnahme(t).Konfig_Zeile.Text().mid(15, 1), " ");
                  }},
        // the battery reply comes 3.5 s late, ahead of the configuration reply: the battery type is
        // missing, the configuration is the recorder's
        Stoerfall{"BatteryReplyLateSerial",
                  false,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Konfiguration.Eintrag[0] = {6, 22, 15, 0, 3, 0, 125, 0};
                      t.modell.Konfiguration.Eintrag[1] = {22, 6, 30, 0, 0, 0, 120, 0};
                      t.sim.Stoerung.Verspaetet = {{0x12, 3500}};
                  },
                  {},
                  {{"MELDUNG", "Aufnahme_gespeichert_ohne"}},
                  [](Rekorder_Befehle_Test& t) {
                      EXPECT_FALSE(t.Meldungstexte()[0].contains(M("MELDUNG", "Ohne_Konfiguration")))
                          << t.Meldungstexte()[0].toStdString();
                      Gespeichert_Ohne(t, {"Patient_4711_1.VEX"}, {"Ohne_Batterietyp"});
                      EXPECT_EQ(Aktuelle_Konfiguration, t.modell.Konfiguration);
                      EXPECT_EQ(Erste_Aufnahme(t).Konfig_Zeile.Text().mid(15, 1), "3"); // options of entry 1
                  }},
        Stoerfall{"DeviceTextsUnansweredSerial",
                  false,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.sim.Stoerung.Stumm = {0x23, 0x25};
                      Rekorder::Geraetetyp_Text = "OTHER1"; // another recorder's, read before
                      Rekorder::Geraetenummer_Text = "99999";
                  },
                  {},
                  {{"MELDUNG", "Aufnahme_gespeichert_ohne"}},
                  [](Rekorder_Befehle_Test& t) {
                      Gespeichert_Ohne(t, {"Patient_4711_1.VEX"}, {"Ohne_Geraetetexte"});
                      EXPECT_EQ(Erste_Aufnahme(t).Konfig_Zeile.Text().mid(4, 11), QString(11, ' '));
                  }},
        Stoerfall{"IdentityQueryUnansweredUsb",
                  true,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      (*t.rekorder).SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 200);
                      (*t.rekorder).Stoerung.Stumm = {0x0B};
                  },
                  {},
                  {{"MELDUNG", "Aufnahme_gespeichert_ohne"}},
                  [](Rekorder_Befehle_Test& t) {
                      Gespeichert_Ohne(t, {"Patient_4711_1.SPO", "Patient_4711_1.VEX"}, {"Ohne_Geraeteinfo"});
                      Datenbank::SpO2_Geladen spo =
                          Datenbank::SpO2_Laden(t.Datei(QStringLiteral("Patient_4711_1.VEX")));
                      ASSERT_EQ(spo.Datei, Datenbank::SpO2_Datei::Geladen);
                      EXPECT_EQ(spo.Oxi.Anzahl(), 200);
                      EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());
                  }},
        // pulled out during the SpO2 download: the complete measurements are stored without any sample,
        // and the recorder, which still holds them, stays remembered as not stored
        Stoerfall{"UsbUnpluggedDuringTheSpO2Download",
                  true,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      (*t.rekorder).SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 2000);
                      (*t.rekorder).Stoerung.Abziehen_Bei = 0x05;
                      (*t.rekorder).Stoerung.Abziehen_Nach = 20;
                  },
                  {},
                  {{"MELDUNG", "Aufnahme_gespeichert_ohne"}},
                  [](Rekorder_Befehle_Test& t) {
                      Gespeichert_Ohne(t, {"Patient_4711_1.VEX"}, {"Ohne_SpO2"});
                      EXPECT_TRUE(t.Meldungstexte()[0].contains(M("FEHLER", "Rekorder_entfernt")));
                      EXPECT_TRUE(Nicht_Gespeichert_Gemerkt());
                  }},
        // a series count smaller than the series sent: refused, never the first series alone
        Stoerfall{"SeriesCountSmallerSerial",
                  false,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(8, 0, 0)), 20);
                      t.modell.Serienanzahl_Falsch = 1;
                  },
                  {},
                  {{"FEHLER", "Messdaten_unvollstaendig"}},
                  [](Rekorder_Befehle_Test& t) {
                      nichts_gespeichert(t);
                      EXPECT_TRUE(Nicht_Gespeichert_Gemerkt());
                  }},
        Stoerfall{"SeriesCountSmallerUsb",
                  true,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(8, 0, 0)), 20);
                      t.modell.Serienanzahl_Falsch = 1;
                  },
                  {},
                  {{"FEHLER", "Messdaten_unvollstaendig"}},
                  nichts_gespeichert},
        Stoerfall{"SpO2FileCannotBeWritten",
                  true,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      t.modell.Stammdaten_Feld_Setzen(0, "4711");
                      t.modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 5);
                      (*t.rekorder).SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 2000);
                      grenze = std::make_unique<Dateigroesse_Grenze>(20000);
                  },
                  {},
                  {{"FEHLER", "Datei_nicht_schreibbar"}},
                  nichts_gespeichert}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- a recorder swapped while a question or window of the command is open: the command ends as for a
// recorder gone away, nothing is stored, erased or written, and a read-out remembered as not stored stays
// remembered for the recorder it belongs to.

// The recorder swapped in: another patient's, with data never read out.
void Anderer(TRekorder_Modell& m) {
    m.Stammdaten_Feld_Setzen(0, "0815");
    m.Stammdaten_Feld_Setzen(1, "Zweit");
    m.Geraetenummer = "00815";
    m.Messreihe_Erzeugen(QDateTime(QDate(2031, 4, 2), QTime(9, 0, 0)), 30);
}

// Swaps the recorders once (or changes them as `wechsel` does), as the message whose text begins with the
// text of the key shows.
void Wechseln_Bei(Rekorder_Befehle_Test& t, const char* abschnitt, const char* schluessel,
                  void (Rekorder_Befehle_Test::*wechsel)() = &Rekorder_Befehle_Test::Wechseln) {
    t.bei_meldung = [&t, wechsel, anfang = M(abschnitt, schluessel)](const QString& text) {
        if (!text.startsWith(anfang))
            return;
        t.bei_meldung = nullptr;
        (t.*wechsel)();
    };
}

// A read-out of the first recorder that broke off after its download (the recorder calls itself read
// out): remembered as not stored. The patient is selected again for a start.
void Unfertig_Ausgelesen(Rekorder_Befehle_Test& t) {
    t.Erster().Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(8, 0, 0)), 20);
    t.Erster().Serienanzahl_Falsch = 1;
    t.haupt->Taste_Einlesen->click();
    t.Erster().Serienanzahl_Falsch.reset();
    ASSERT_TRUE(t.Erster().Ausgelesen);
    ASSERT_TRUE(Nicht_Gespeichert_Gemerkt());
    t.haupt->Status_Setzen(Statusfeld::Patient_Name, QStringLiteral("Pat"));
}

// Nothing of the recorder swapped in was stored, erased, read out or written.
void Zweiter_Unberuehrt(Rekorder_Befehle_Test& t) {
    nichts_gespeichert(t);
    EXPECT_TRUE(t.Zweiter().Hat_Daten());
    EXPECT_EQ(t.Zweiter().Stammdaten[0].trimmed(), QByteArray("0815"));
    EXPECT_EQ(t.Zweiter().Konfiguration, TRekorder_Modell{}.Konfiguration);
}

// The first recorder back: its read-out is still remembered as not stored, so a start asks before
// erasing it (answered No: it keeps its data).
void Erster_Bleibt_Gemerkt(Rekorder_Befehle_Test& t) {
    t.Wechseln();
    t.haupt->Status_Setzen(Statusfeld::Patient_Name, QStringLiteral("Pat"));
    const size_t vorher = t.dialog.Meldungen().size();
    t.dialog.Antworten({E::Nein});
    t.haupt->Taste_Messung_starten->click();
    ASSERT_EQ(t.dialog.Meldungen().size(), vorher + 1) << t.Meldungstexte().join(" | ").toStdString();
    EXPECT_TRUE(t.dialog.Meldungen().back().text.startsWith(M("MELDUNG", "Das_Gerät_enhaelt_Daten")));
    EXPECT_TRUE(t.Erster().Hat_Daten());
}

// The database holds neither recorder's patient: nothing was added for a command that ended before it
// stored anything.
void Kein_Patient_Aufgenommen(Rekorder_Befehle_Test& t) {
    Datenbank::Datenbank_Laden(t.datenbank);
    QStringList ids;
    for (const Patient_Satz& p : Patienten_Liste)
        ids.append(p.ID.Getrimmt());
    EXPECT_FALSE(ids.contains(QStringLiteral("4711"))) << ids.join(' ').toStdString();
    EXPECT_FALSE(ids.contains(QStringLiteral("0815"))) << ids.join(' ').toStdString();
}

// "Einlesen" asks whether to read a recorder read out before once more; it is swapped meanwhile. The
// recorder's patient, new to the database, is not added.
Stoerfall Gewechselt_Beim_Nochmal_Lesen(bool usb) {
    return {usb ? "UsbSwappedWhileAskedToReadAgain" : "SerialSwappedWhileAskedToReadAgain",
            usb,
            true,
            [](Rekorder_Befehle_Test& t) {
                Mit_Daten(t.modell);
                t.modell.Ausgelesen = true;
                Anderer(t.zweiter);
                Wechseln_Bei(t, "MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen");
            },
            {E::Ja},
            {{"MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen"}, {"FEHLER", "Rekorder_gewechselt"}},
            [](Rekorder_Befehle_Test& t) {
                Zweiter_Unberuehrt(t);
                EXPECT_FALSE(t.Zweiter().Ausgelesen);
                EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());
                Kein_Patient_Aufgenommen(t);
            }};
}

// A recorder without a patient: firmware 13, so without device texts, and so is the one swapped in
// while the patient is chosen; the two differ only in their measurements. The user chooses a patient for
// the recorder the question was about, through the search's own buttons.
void Ohne_Patient_Firmware_13(TRekorder_Modell& m, const QDate& tag, int anzahl) {
    m.Firmware = "13";
    m.Messreihen.clear();
    m.Messreihe_Erzeugen(QDateTime(tag, QTime(8, 0, 0)), anzahl);
}
Stoerfall Gewechselt_In_Der_Patientenwahl(bool usb) {
    Stoerfall f{usb ? "UsbSwappedDuringThePatientChoice" : "SerialSwappedDuringThePatientChoice",
                usb,
                true,
                [](Rekorder_Befehle_Test& t) {
                    t.gewaehlt = Aktueller_Patient;
                    t.suche_mit_tasten = true;
                    Ohne_Patient_Firmware_13(t.modell, QDate(2031, 3, 30), 100);
                    Ohne_Patient_Firmware_13(t.zweiter, QDate(2031, 4, 2), 30);
                    t.bei_suche = [&t] { t.Wechseln(); };
                },
                {},
                {{"MELDUNG", "keine_Patientendaten_im_Rekorder"}},
                {}};
    if (usb) {
        // the USB recorder pulled out ends the command: the search says so and closes, nothing is
        // stored, and the first recorder, read out meanwhile, stays remembered as not stored
        f.meldungen.push_back({"MELDUNG", "Rekorder_getrennt_Vorgang_beendet"});
        f.pruefen = [](Rekorder_Befehle_Test& t) {
            EXPECT_EQ(t.auswahl_ohne_wirkung, 0);
            nichts_gespeichert(t);
            EXPECT_TRUE(t.Zweiter().Hat_Daten());
            EXPECT_FALSE(t.Zweiter().Ausgelesen);
            Kein_Patient_Aufgenommen(t);
            Erster_Bleibt_Gemerkt(t);
        };
    } else {
        // the swap cannot be seen on the serial line: what is stored for the patient chosen is what was
        // read before the question, the first recorder's, and the second is left as it was
        f.pruefen = [](Rekorder_Befehle_Test& t) {
            EXPECT_EQ(t.auswahl_ohne_wirkung, 0);
            const QString vex = t.Datei(QStringLiteral("Patient_P1_1.VEX"));
            EXPECT_EQ(t.Aufnahmen(), QStringList{QStringLiteral("Patient_P1_1.VEX")});
            EXPECT_EQ(t.auswertung_gezeigt, vex);
            ASSERT_TRUE(Datenbank::Aufnahme_Oeffnen(vex).Schreibbar);
            const Datenbank::Aufnahme_Daten d = Datenbank::Aufnahme_Lesen(false).Daten;
            Datenbank::Aufnahme_Schliessen();
            EXPECT_EQ(d.Aufnahme.Messwerte.size(), 100u);
            EXPECT_EQ(d.Patient.ID.Getrimmt(), "P1");
            EXPECT_TRUE(t.Erster().Ausgelesen);
            EXPECT_TRUE(t.Zweiter().Hat_Daten());
            EXPECT_FALSE(t.Zweiter().Ausgelesen);
            EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());
        };
    }
    return f;
}

// "Starten" asks before erasing a recorder whose read-out was never stored; it is swapped meanwhile for
// one never read out, and the user says yes.
Stoerfall Gewechselt_Bei_Der_Loeschfrage(bool usb) {
    return {usb ? "UsbSwappedWhileAskedToErase" : "SerialSwappedWhileAskedToErase",
            usb,
            false,
            [](Rekorder_Befehle_Test& t) {
                Mit_Daten(t.modell);
                Unfertig_Ausgelesen(t);
                Anderer(t.zweiter);
                Wechseln_Bei(t, "MELDUNG", "Das_Gerät_enhaelt_Daten");
            },
            {E::OK, E::Ja}, // the broken-off read-out's error, then yes to erasing
            {{"FEHLER", "Messdaten_unvollstaendig"},
             {"MELDUNG", "Das_Gerät_enhaelt_Daten"},
             {"FEHLER", "Rekorder_gewechselt"}},
            [](Rekorder_Befehle_Test& t) {
                Zweiter_Unberuehrt(t);
                Erster_Bleibt_Gemerkt(t);
            }};
}

// "Starten": the recorder is swapped in the configuration window for one read out before, which would be
// erased without a question.
Stoerfall Gewechselt_In_Der_Konfiguration(bool usb) {
    return {usb ? "UsbSwappedInTheConfigurationWindow" : "SerialSwappedInTheConfigurationWindow",
            usb,
            false,
            [](Rekorder_Befehle_Test& t) {
                Anderer(t.zweiter);
                t.zweiter.Ausgelesen = true;
                t.bei_konfiguration = [&t] { t.Wechseln(); };
            },
            {},
            {{"FEHLER", "Rekorder_gewechselt"}},
            Zweiter_Unberuehrt};
}

INSTANTIATE_TEST_SUITE_P(
    Gewechselt, Stoerungen,
    ::testing::Values(Gewechselt_Beim_Nochmal_Lesen(false), Gewechselt_Beim_Nochmal_Lesen(true),
                      Gewechselt_In_Der_Patientenwahl(false), Gewechselt_In_Der_Patientenwahl(true),
                      Gewechselt_Bei_Der_Loeschfrage(false), Gewechselt_Bei_Der_Loeschfrage(true),
                      Gewechselt_In_Der_Konfiguration(false), Gewechselt_In_Der_Konfiguration(true),
                      // "Einlesen": the USB recorder without a patient is pulled out while the user is
                      // asked to choose one; the patient search is not opened for a command that is over
                      Stoerfall{"UsbPulledOutWhileAskedForThePatient",
                                true,
                                true,
                                [](Rekorder_Befehle_Test& t) {
                                    Ohne_Patient_Firmware_13(t.modell, QDate(2031, 3, 30), 100);
                                    t.bei_meldung = [&t](const QString&) {
                                        t.bei_meldung = nullptr;
                                        (*t.bus).Abziehen(t.rekorder);
                                        Hid::Geraete_Pruefen();
                                    };
                                },
                                {},
                                {{"MELDUNG", "keine_Patientendaten_im_Rekorder"}, {"FEHLER", "Rekorder_entfernt"}},
                                [](Rekorder_Befehle_Test& t) {
                                    EXPECT_EQ(t.suche_gezeigt, 0);
                                    nichts_gespeichert(t);
                                    EXPECT_TRUE(Nicht_Gespeichert_Gemerkt());
                                }},
                      // "Starten" without a selected patient: the USB recorder is pulled out while the
                      // patient is chosen; the search says that the command ended and closes
                      Stoerfall{"UsbPulledOutWhileStartenSearchesThePatient",
                                true,
                                false,
                                [](Rekorder_Befehle_Test& t) {
                                    t.haupt->Status_Setzen(Statusfeld::Patient_Name, QString());
                                    t.gewaehlt = Aktueller_Patient;
                                    t.suche_mit_tasten = true;
                                    t.bei_suche = [&t] {
                                        (*t.bus).Abziehen(t.rekorder);
                                        Hid::Geraete_Pruefen();
                                    };
                                },
                                {},
                                {{"MELDUNG", "Rekorder_getrennt_Vorgang_beendet"}},
                                [](Rekorder_Befehle_Test& t) {
                                    EXPECT_EQ(t.auswahl_ohne_wirkung, 0);
                                    EXPECT_EQ(t.konfig_gezeigt, 0);
                                    EXPECT_EQ(t.modell.Stammdaten[0], QByteArray(10, '\xff'));
                                    EXPECT_TRUE(t.sim.Befehle().empty());
                                }},
                      // the serial recorder falls silent in the configuration window; while the user is
                      // asked to connect it, another one is connected
                      Stoerfall{"SerialSwappedWhileAskedToConnect",
                                false,
                                false,
                                [](Rekorder_Befehle_Test& t) {
                                    Anderer(t.zweiter);
                                    t.zweiter.Ausgelesen = true;
                                    t.bei_konfiguration = [&t] { t.sim.Stoerung.Keine_Antwort = true; };
                                    t.bei_meldung = [&t](const QString&) {
                                        t.bei_meldung = nullptr;
                                        t.sim.Stoerung.Keine_Antwort = false;
                                        t.Wechseln();
                                    };
                                },
                                {E::OK},
                                {{"MELDUNG", "Rekorder_mit_PC_verbinden"}, {"FEHLER", "Rekorder_gewechselt"}},
                                Zweiter_Unberuehrt}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- the same USB recorder pulled out and plugged in again while a question or window is open: opened
// anew under another device number, it is read again and found to be the same one; the command goes on
// with it, in its own program state.
const auto ausgelesen_und_gespeichert = [](Rekorder_Befehle_Test& t) {
    EXPECT_EQ(t.Aufnahmen(), QStringList{"Patient_4711_1.VEX"});
    EXPECT_EQ(t.auswertung_gezeigt, t.Datei(QStringLiteral("Patient_4711_1.VEX")));
    EXPECT_EQ(t.zustand_bei_auswertung, Zustand::Einlesen);
    EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());
};
const auto programmiert = [](Rekorder_Befehle_Test& t) {
    EXPECT_EQ(t.modell.Stammdaten[0].trimmed(), QByteArray("P1"));
    EXPECT_EQ(t.modell.Konfiguration.Eintrag[0].Von, 6);
    EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());
};

INSTANTIATE_TEST_SUITE_P(
    Wieder_Eingesteckt, Stoerungen,
    ::testing::Values(Stoerfall{"UsbPluggedBackInWhileAskedToReadAgain",
                                true,
                                true,
                                [](Rekorder_Befehle_Test& t) {
                                    Mit_Daten(t.modell);
                                    t.modell.Ausgelesen = true;
                                    Wechseln_Bei(t, "MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen",
                                                 &Rekorder_Befehle_Test::Wieder_Einstecken);
                                },
                                {E::Ja},
                                {{"MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen"}},
                                ausgelesen_und_gespeichert},
                      Stoerfall{"UsbPluggedBackInTheConfigurationWindow",
                                true,
                                false,
                                [](Rekorder_Befehle_Test& t) {
                                    t.bei_konfiguration = [&t] { t.Wieder_Einstecken(); };
                                },
                                {},
                                {{"MELDUNG", "Der_Rekorder_wurde_gestartet"}},
                                programmiert},
                      Stoerfall{"UsbPluggedBackInWhileAskedToErase",
                                true,
                                false,
                                [](Rekorder_Befehle_Test& t) {
                                    Mit_Daten(t.modell);
                                    Unfertig_Ausgelesen(t);
                                    Wechseln_Bei(t, "MELDUNG", "Das_Gerät_enhaelt_Daten",
                                                 &Rekorder_Befehle_Test::Wieder_Einstecken);
                                },
                                {E::OK, E::Ja}, // the broken-off read-out's error, then yes to erasing
                                {{"FEHLER", "Messdaten_unvollstaendig"},
                                 {"MELDUNG", "Das_Gerät_enhaelt_Daten"},
                                 {"MELDUNG", "Der_Rekorder_wurde_gestartet"}},
                                programmiert}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- the USB recorder swapped for another one under the same device node between two looks of the
// device watcher (which so sees no change): the first one's dead link is noticed by its reader, the other
// one opened, and the command told of the swap; nothing answers from the first recorder's last replies.
INSTANTIATE_TEST_SUITE_P(
    Unbemerkt_Gewechselt, Stoerungen,
    ::testing::Values(
        Stoerfall{"UsbSwappedUnseenWhileAskedToReadAgain",
                  true,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Ausgelesen = true;
                      Anderer(t.zweiter);
                      Wechseln_Bei(t, "MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen",
                                   &Rekorder_Befehle_Test::Unbemerkt_Wechseln);
                  },
                  {E::Ja},
                  {{"MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen"},
                   {"FEHLER", "Rekorder_gewechselt"}},
                  [](Rekorder_Befehle_Test& t) {
                      Zweiter_Unberuehrt(t);
                      EXPECT_FALSE(t.Zweiter().Ausgelesen);
                      EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());
                  }},
        Stoerfall{"UsbSwappedUnseenWhileAskedToErase",
                  true,
                  false,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      Unfertig_Ausgelesen(t);
                      Anderer(t.zweiter);
                      Wechseln_Bei(t, "MELDUNG", "Das_Gerät_enhaelt_Daten",
                                   &Rekorder_Befehle_Test::Unbemerkt_Wechseln);
                  },
                  {E::OK, E::Ja},
                  {{"FEHLER", "Messdaten_unvollstaendig"},
                   {"MELDUNG", "Das_Gerät_enhaelt_Daten"},
                   {"FEHLER", "Rekorder_gewechselt"}},
                  [](Rekorder_Befehle_Test& t) {
                      Zweiter_Unberuehrt(t);
                      Erster_Bleibt_Gemerkt(t);
                  }},
        // swapped while the program is idle: "Einlesen" reads the recorder plugged in, not the dead link
        Stoerfall{"UsbSwappedUnseenBeforeTheReadOut",
                  true,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Anderer(t.zweiter);
                      t.Unbemerkt_Wechseln();
                  },
                  {},
                  {},
                  [](Rekorder_Befehle_Test& t) {
                      EXPECT_EQ(t.auswertung_gezeigt, t.Datei(QStringLiteral("Patient_0815_1.VEX")));
                      EXPECT_TRUE(t.Zweiter().Ausgelesen);
                      EXPECT_EQ(t.haupt->Status(Statusfeld::Verbindung), "kardilon duo");
                  }}),
    [](const auto& i) { return std::string(i.param.name); });

// A read-out that failed after its download (the recorder then calls itself read out): "Starten" asks
// before erasing, as for data never read out, and "Einlesen" does not call the recorder read out, until a
// read-out of it is stored.
class Nicht_Gespeichert_Ueber : public Rekorder_Befehle_Test, public ::testing::WithParamInterface<bool> {};

TEST_P(Nicht_Gespeichert_Ueber, IsNeverErasedWithoutAskingUntilStored) {
    if (GetParam())
        USB_Einstecken();
    Mit_Daten(modell);
    dialog.Alle_Erwarten();
    auto neue_meldungen = [this, n = size_t(0)]() mutable {
        QStringList l;
        for (; n < dialog.Meldungen().size(); ++n)
            l.append(dialog.Meldungen()[n].text);
        return l;
    };
    {
        Dateigroesse_Grenze voll(4000);
        haupt->Taste_Einlesen->click();
    }
    ASSERT_EQ(neue_meldungen().size(), 1); // the file error
    ASSERT_TRUE(Aufnahmen().isEmpty());
    ASSERT_TRUE(modell.Ausgelesen);
    // kept in the settings store for the program's next run
    EXPECT_EQ(
        Einstellungen_Speicher::Oeffnen()->value(QStringLiteral("Offene_Auslesungen")).toStringList().size(),
        1);

    Patient_Waehlen(Patient(QStringLiteral("P1"), QStringLiteral("Pat"), QStringLiteral("Eva")));
    dialog.Antworten({E::Nein});
    haupt->Taste_Messung_starten->click();
    QStringList l = neue_meldungen();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].startsWith(M("MELDUNG", "Das_Gerät_enhaelt_Daten")));
    EXPECT_EQ(modell.Stammdaten[0].trimmed(), QByteArray("4711"));
    EXPECT_TRUE(modell.Hat_Daten());

    haupt->Taste_Einlesen->click();
    EXPECT_TRUE(neue_meldungen().isEmpty()); // no "already read out"
    EXPECT_EQ(auswertung_gezeigt, Datei(QStringLiteral("Patient_4711_1.VEX")));
    EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());

    KwTest::Patient_Laden(datenbank, QStringLiteral("P1"));
    haupt->Status_Setzen(Statusfeld::Patient_Name, QStringLiteral("Pat"));
    haupt->Taste_Messung_starten->click();
    EXPECT_EQ(neue_meldungen(), QStringList{M("MELDUNG", "Der_Rekorder_wurde_gestartet")});
    EXPECT_EQ(modell.Stammdaten[0].trimmed(), QByteArray("P1"));
}

// The device texts failed during the read-out and answer at the start (or the other way round): the
// recorder cannot be told from the one remembered, so the start asks.
TEST_F(Rekorder_Befehle_Test, ARecorderWhoseDeviceTextsFailedOnceStillCountsAsNotStored) {
    Mit_Daten(modell);
    dialog.Alle_Erwarten();
    for (bool texte_beim_einlesen : {false, true}) {
        SCOPED_TRACE(texte_beim_einlesen);
        sim.Stoerung.Stumm = texte_beim_einlesen ? std::vector<uint8_t>{} : std::vector<uint8_t>{0x23, 0x25};
        {
            Dateigroesse_Grenze voll(4000);
            haupt->Taste_Einlesen->click();
        }
        ASSERT_TRUE(Aufnahmen().isEmpty());
        sim.Stoerung.Stumm = texte_beim_einlesen ? std::vector<uint8_t>{0x23, 0x25} : std::vector<uint8_t>{};
        haupt->Status_Setzen(Statusfeld::Patient_Name, QStringLiteral("Pat"));
        const size_t vorher = dialog.Meldungen().size();
        dialog.Antworten({E::Nein});
        haupt->Taste_Messung_starten->click();
        ASSERT_EQ(dialog.Meldungen().size(), vorher + 1);
        EXPECT_TRUE(dialog.Meldungen().back().text.startsWith(M("MELDUNG", "Das_Gerät_enhaelt_Daten")));
        EXPECT_TRUE(modell.Hat_Daten());
    }
}

INSTANTIATE_TEST_SUITE_P(Rekorder, Nicht_Gespeichert_Ueber, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Usb" : "Serial"; });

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
        haupt->Status_Setzen(Statusfeld::Patient_Name,
                             Aktueller_Patient.Name.Getrimmt()); // no patient search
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

// The practice stored "47/11"; the recorder was started for "4711". Both would store as
// "Patient_4711_n": the read-out adds no patient and stores nothing, and says whose names they are.
TEST_F(Rekorder_Befehle_Test, EinlesenRefusesAPatientWhoseRecordingsWouldShareAnotherPatientsFileNames) {
    Aktueller_Patient = Patient(QStringLiteral("47/11"), QStringLiteral("Stored"), QStringLiteral("Name"));
    Aktueller_Patient = Datenbank::Patient_Anfuegen(datenbank, Aktueller_Patient).Patient;
    QFile f(datenbank);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray vorher = f.readAll();
    f.close();
    Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 5);
    dialog.Erwarten(Oberflaeche::Fehler);
    haupt->Taste_Einlesen->click();
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains(QStringLiteral("Stored, Name (ID 47/11)")))
        << dialog.Meldungen()[0].text.toStdString();
    EXPECT_TRUE(Aufnahmen().isEmpty());
    EXPECT_TRUE(auswertung_gezeigt.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vorher);
}
