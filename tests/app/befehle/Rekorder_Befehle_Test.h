#pragma once
// The fixture of the recorder command tests: "Starten" and "Einlesen" from the main window's buttons to the
// recorder and back, against the simulated recorder over a pseudo-terminal and over the simulated USB bus,
// with what the recorder holds afterwards, what the store holds and the messages the user sees; and the
// scenario table of the faults of the link, the recorder and the disk (Stoerfall, Stoerungen) with the
// checks its rows share. The tests: test_starten.cpp, test_einlesen.cpp, test_suche.cpp (the search and
// the links), test_stoerungen.cpp (the fault decisions) and test_wechsel.cpp (recorders swapped, plugged
// back in or swapped unseen while a command waits).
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

namespace Befehle_Test {

using namespace Definition;
using Simulator::TRekorder_Modell;

inline QString M(const char* abschnitt, const char* schluessel) {
    return Sprache::Text_Lesen(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel));
}

inline Patient_Satz Patient(const QString& id, const QString& name, const QString& vorname) {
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
        waechter.setInterval(1);
        Rekorder_Befehle::Operationen().Seriell().Waechter_Setzen(&waechter);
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

    // Stores the patient and selects it in the main window (ausgewaehlt: the record as stored).
    void Patient_Waehlen(const Patient_Satz& p) {
        Datenbank::Patient_Anfuegen(datenbank, p);
        KwTest::Patient_Laden(datenbank, p.ID.Getrimmt(), ausgewaehlt);
        haupt->Auswahl_Setzen(ausgewaehlt);
    }

    void USB_Einstecken() {
        rekorder = std::make_shared<Simulator::TSim_HID_Rekorder>(modell, *bus);
        bus->Anschliessen(rekorder);
        Hid::Geraete_Pruefen(); // the arrival notice opens it
        ASSERT_GT(HID::HID_Geraet(), 0);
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
        const int32_t vorher = HID::HID_Geraet();
        bus->Abziehen(drin);
        Hid::Geraete_Pruefen();
        drin = wieder;
        bus->Anschliessen(drin);
        Hid::Geraete_Pruefen();
        ASSERT_GT(HID::HID_Geraet(), 0);
        ASSERT_NE(HID::HID_Geraet(), vorher);
    }
    // As Wechseln over USB, but the other recorder takes the first one's device node between two looks of
    // the device watcher, which so sees no change; the first one's link dies. Returns once the program
    // has noticed (or after 2 s).
    void Unbemerkt_Wechseln() {
        ASSERT_TRUE(rekorder);
        std::shared_ptr<Simulator::TSim_HID_Rekorder>& raus = gewechselt ? rekorder2 : rekorder;
        std::shared_ptr<Simulator::TSim_HID_Rekorder>& rein = gewechselt ? rekorder : rekorder2;
        const int32_t vorher = HID::HID_Geraet();
        bus->Abziehen(raus);
        rein = std::make_shared<Simulator::TSim_HID_Rekorder>(gewechselt ? modell : zweiter, *bus);
        bus->Anschliessen(rein);
        gewechselt = !gewechselt;
        QElapsedTimer t;
        t.start();
        while (HID::HID_Geraet() == vorher && t.elapsed() < 2000)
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
    QTimer waechter; // the serial link's watchdog timer, handed to the program's link
    THauptfenster* haupt = nullptr;
    QString datenbank;
    Patient_Satz gewaehlt;
    Patient_Satz ausgewaehlt; // the patient Patient_Waehlen stored and selected
    std::function<void()> bei_konfiguration;
    std::function<void()> bei_suche; // runs once as the patient search shows
    bool suche_mit_tasten = false;   // the search answered through its buttons (Mit_Tasten_Waehlen)
    int auswahl_ohne_wirkung = 0;    // clicks of "Choose" that left the search open
    int konfig_gezeigt = 0;
    int suche_gezeigt = 0;
    QString auswertung_gezeigt;
    QString patient_bei_auswertung;     // status panel 0 while the evaluation is shown
    Zustand zustand_bei_auswertung = Zustand::Anlauf; // the program state meanwhile
};

// ---- the scenario table ----------------------------------------------------------------------------

struct Stoerfall {
    const char* name;
    bool usb;
    bool einlesen;                                              // else "Starten"
    std::function<void(Rekorder_Befehle_Test&)> vorher;         // the fault
    std::vector<int> antworten;                                 // answers to the questions, in order
    std::vector<std::pair<const char*, const char*>> meldungen; // section and key of each message, in order
    std::function<void(Rekorder_Befehle_Test&)> pruefen;
};

inline void PrintTo(const Stoerfall& f, std::ostream* os) {
    *os << f.name;
}

class Stoerungen : public Rekorder_Befehle_Test, public ::testing::WithParamInterface<Stoerfall> {};

inline void Mit_Daten(TRekorder_Modell& m) {
    m.Stammdaten_Feld_Setzen(0, "4711");
    m.Stammdaten_Feld_Setzen(1, "Meier");
    m.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 100);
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
inline std::unique_ptr<Dateigroesse_Grenze> grenze;

inline const auto kein_geloeschter_Rekorder = [](Rekorder_Befehle_Test& t) {
    EXPECT_TRUE(t.modell.Hat_Daten());
    EXPECT_EQ(t.modell.Stammdaten[0].trimmed(), QByteArray("4711"));
};
inline const auto nichts_gespeichert = [](Rekorder_Befehle_Test& t) {
    grenze.reset();
    EXPECT_TRUE(t.Aufnahmen().isEmpty()) << t.Aufnahmen().join(' ').toStdString();
    EXPECT_TRUE(t.auswertung_gezeigt.isEmpty());
};
// The recording stored at the path, as the store reads it back.
inline Datenbank::Aufnahme_Daten Gespeichert_Lesen(const QString& vex) {
    Datenbank::Aufnahme_Schliessen_Am_Ende schliessen;
    EXPECT_TRUE(Datenbank::Aufnahme_Oeffnen(vex).Schreibbar);
    return Datenbank::Aufnahme_Lesen(false).Daten;
}
// The first recording stored, as the store reads it back.
inline Definition::TAufnahme Erste_Aufnahme(Rekorder_Befehle_Test& t) {
    return Gespeichert_Lesen(t.Datei(QStringLiteral("Patient_4711_1.VEX"))).Aufnahme;
}
// The read-out was stored and evaluated; the stored recording holds its 100 measurements, and the
// message after storing names each of `fehlt` (MELDUNG keys).
inline void Gespeichert_Ohne(Rekorder_Befehle_Test& t, QStringList dateien,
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
// Whether the program remembers a read-out of this recorder as not stored.
inline bool Nicht_Gespeichert_Gemerkt() {
    return !Rekorder::Auslesungen::Keine();
}

} // namespace Befehle_Test
