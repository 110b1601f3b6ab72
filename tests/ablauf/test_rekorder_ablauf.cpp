// "Einlesen" and "Starten" through the flows library alone, against the simulated recorder over a
// pseudo-terminal and over the simulated USB bus. The windows are a TFenster of the test that records
// every call and answers as the test says; what counts is what the recorder, the database and the files
// on disk hold afterwards.
#include "ablauf/Einlesen.h"
#include "ablauf/Starten.h"
#include "platform/core/DatumZeit.h"
#include "platform/hid/HidSim.h"
#include "platform/hid/Waechter.h"
#include "recorder/core/Auslesungen.h"
#include "recorder/core/HID.h"
#include "recorder/core/HID_Daten.h"
#include "recorder/core/Rekorder_Suche.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "recorder/core/Seriell.h"
#include "recorder/sim/Rekorder_Modell.h"
#include "recorder/sim/Seriell_Simulator.h"
#include "recorder/sim/Sim_HID.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Einstellungen_Speicher.h"
#include "basis/core/Sprache.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "tests/support/Patient_Laden.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace Definition;
using Simulator::TRekorder_Modell;
namespace E = Oberflaeche::Ergebnis;

namespace {

enum class Weg { Seriell, USB };

QString M(const char* abschnitt, const char* schluessel) {
    return Sprache::Text_Lesen(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel));
}

// The windows the flows reach: the status panels, the patient search and choice, the configuration
// window and the evaluation, each answered as the test sets it and recorded.
struct Fenster_Attrappe {
    std::array<QString, Statusfeld::Anzahl> status;
    std::optional<Patient_Satz> auswahl; // the main window's selected patient, which panels 0 and 1 show
    QString datenbank;
    // The ID the patient search and the patient choice pick from the database; empty: cancelled.
    QString gewaehlt;
    // The configuration the main window holds for programming a recorder, and the one the configuration
    // window was last run on.
    BD_Konfiguration gehalten, konfiguration_gehalten;
    // What the configuration window chooses, and its answer.
    BD_Konfiguration konfiguration;
    Rekorder::TSpO2_Konfiguration spo2;
    int konfiguration_antwort = E::OK;

    int patient_suchen = 0, patient_auswaehlen = 0, konfiguration_gezeigt = 0;
    struct Auswertung {
        int index;
        QString pfad;         // the current recording while the evaluation is open
        QString patient_name; // status panel 0 meanwhile
        Datenbank::Offene_Aufnahme aufnahme; // the recording the evaluation took
        BD_Konfiguration gehalten;           // the held configuration meanwhile
    };
    std::vector<Auswertung> auswertungen;
    // Runs when the flow shows the recorder's patient (between the patient block and the download).
    std::function<void()> bei_patient;
    // Runs while the configuration window is open.
    std::function<void()> bei_konfiguration;

    std::optional<Patient_Satz> Waehlen() {
        if (gewaehlt.isEmpty())
            return std::nullopt;
        const std::optional<Datenbank::Patient_Stelle> gefunden =
            Datenbank::Patient_Finden(datenbank, gewaehlt);
        if (!gefunden)
            return std::nullopt;
        return gefunden->Patient;
    }

    void Status_Setzen(int p, const QString& t) {
        status[size_t(p)] = t;
        if (p == Statusfeld::Patient_ID && !t.isEmpty() && bei_patient)
            std::exchange(bei_patient, nullptr)();
    }
    // As the main window shows its selection.
    void Auswahl_Setzen(const std::optional<Patient_Satz>& p) {
        auswahl = p;
        Status_Setzen(Statusfeld::Patient_Name,
                      p ? p->Name.Getrimmt() + ", " + p->Vorname.Getrimmt() : QString());
        Status_Setzen(Statusfeld::Patient_ID, p ? p->ID.Getrimmt() : QString());
    }

    Ablauf::TFenster Fenster() {
        Ablauf::TFenster f;
        f.Status = [this](int p) { return status[size_t(p)]; };
        f.Minimieren_Erlauben = [](bool) {};
        f.Status_Setzen = [this](int p, const QString& t) { Status_Setzen(p, t); };
        f.Auswahl = [this] { return auswahl; };
        f.Auswahl_Setzen = [this](const std::optional<Patient_Satz>& p) { Auswahl_Setzen(p); };
        f.Status_Meldung_Setzen = [this](int p, const char* k) { status[size_t(p)] = M("MELDUNG", k); };
        f.Patient_Suchen = [this] {
            ++patient_suchen;
            return Waehlen();
        };
        f.Patient_Auswaehlen = [this] {
            ++patient_auswaehlen;
            // as the main window's choice does: the patient chosen is its selection
            const std::optional<Patient_Satz> p = Waehlen();
            Auswahl_Setzen(p);
            return p;
        };
        f.Gehaltene_Konfiguration = [this] { return gehalten; };
        f.Konfiguration_Halten = [this](const BD_Konfiguration& k) { gehalten = k; };
        f.Konfiguration = [this](const Rekorder::TKennung&, const BD_Konfiguration& k) {
            ++konfiguration_gezeigt;
            konfiguration_gehalten = k;
            if (bei_konfiguration)
                std::exchange(bei_konfiguration, nullptr)();
            Rekorder::TKonfiguration_Lauf lauf{konfiguration_antwort, std::nullopt};
            if (konfiguration_antwort == E::OK)
                lauf.Wahl = Rekorder::TKonfiguration_Wahl{konfiguration, spo2, true};
            return lauf;
        };
        f.Auswertung_Oeffnen = [this](Datenbank::Offene_Aufnahme aufnahme, int index,
                                      const std::optional<Ablauf::TAufnahmenwahl>&) {
            auswertungen.push_back({index, Datenbank::Aufnahme_Pfad(), status[Statusfeld::Patient_Name],
                                    std::move(aufnahme), gehalten});
            return E::Abbruch; // left with cancel
        };
        return f;
    }
};

// What a stored recording holds, read back through the store.
struct Gelesen {
    std::vector<Messwert_Satz> messwerte;
    std::vector<Oxi_Messwert_Satz> proben;
    Patient_Satz patient;
    BD_Konfiguration konfiguration;
};

Gelesen Lesen(const QString& vex) {
    EXPECT_TRUE(Datenbank::Aufnahme_Oeffnen(vex).Schreibbar);
    const Datenbank::Aufnahme_Daten d = Datenbank::Aufnahme_Lesen(false).Daten;
    Datenbank::Aufnahme_Schliessen();
    Gelesen g{d.Aufnahme.Messwerte, {}, d.Patient, d.Konfiguration};
    if (const Datenbank::SpO2_Geladen spo = Datenbank::SpO2_Laden(vex); spo.Datei == Datenbank::SpO2_Datei::Geladen)
        g.proben = spo.Oxi.Messwerte;
    return g;
}

double Tage(const QDateTime& t) {
    return DatumZeit::Kodieren(t.date(), t.time().hour(), t.time().minute(), t.time().second());
}

constexpr double kSekunde = 1.0 / 86400;

// The measurements as the simulated recorder holds them (one series).
void Wie_Im_Rekorder(const std::vector<Messwert_Satz>& ist, const Simulator::TMessreihe& reihe) {
    ASSERT_EQ(ist.size(), reihe.Messwerte.size());
    for (size_t i = 0; i < ist.size(); ++i) {
        SCOPED_TRACE(i);
        const Simulator::TMesswert& m = reihe.Messwerte[i];
        // 20-second ticks from the series start
        EXPECT_NEAR(ist[i].Zeit, Tage(reihe.Beginn) + m.Ticks * 20 * kSekunde, 0.5 * kSekunde);
        EXPECT_EQ(ist[i].Systole, m.Systole_Code); // codes above 55 are the pressure itself
        EXPECT_EQ(ist[i].Diastole, m.Diastole);
        EXPECT_EQ(ist[i].MD, m.MD);
        EXPECT_EQ(ist[i].HF, m.HF);
        EXPECT_EQ(ist[i].Phase_Code, m.Phase_Code);
    }
}

// Program state of a command for the time of the call, as the main window's command frame sets it (the
// flows leave it to their caller; a state changed from outside ends the command).
struct Befehlszustand {
    explicit Befehlszustand(Zustand z) { Programmzustand = z; }
    ~Befehlszustand() { Programmzustand = Zustand::Leerlauf; }
};

class Ablauf_Test : public ::testing::Test {
public:
    virtual Weg Transport() const { return Weg::Seriell; }

    void SetUp() override {
        KwTest::Sprachdateien_Aus_Quelle();
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = daten.Pfad();
        Datenbank::Datenbank_Anlegen(daten.Pfad());
        fenster.datenbank = Datenbank::Datenbank_Datei(daten.Pfad());
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.Scan_Automatisch = false;
        w.Rekorder_Anschluss2_Aktiv = false;
        w.Rekorder_Anschluss = sim->Pfad();
        w.Akku = true;
        w.Batterie = false;
        Einstellungen_Modell::Anschluesse_Setzen({sim->Pfad()});
        // the fake clock runs 10 ms a real millisecond; the watchdog looks every real millisecond
        takt.setTimerType(Qt::PreciseTimer);
        QObject::connect(&takt, &QTimer::timeout, [this] { uhr.Vorstellen(10); });
        takt.start(1);
        waechter.setTimerType(Qt::PreciseTimer);
        waechter.setInterval(1);
        link.Waechter_Setzen(&waechter);
        // as the program wires it: the link clearing the patient's panels clears the selection
        ops.Status_Setzen = [this](int p, const QString& t) {
            if (p == Statusfeld::Patient_Name || p == Statusfeld::Patient_ID)
                fenster.Auswahl_Setzen(std::nullopt);
            else
                fenster.status[size_t(p)] = t;
        };

        vorher_ = Hid::Backend_Setzen(bus);
        HID::HID_Initialisierung();
        // as the program does: the recorder going away closes it
        HID::HID_Anmelden([](Hid::Ereignis e, const QString& pfad) {
            if (e == Hid::Ereignis::Entfernung && HID::HID_Geraet() > 0 && pfad == HID::HID_Pfad())
                HID::HID_Schliessen();
        });
        modell.Messreihen.clear();
        if (Transport() == Weg::USB) {
            rekorder = std::make_shared<Simulator::TSim_HID_Rekorder>(modell, *bus);
            bus->Anschliessen(rekorder);
            ASSERT_GT(HID::HID_Oeffnen(), 0);
        }
    }
    void TearDown() override {
        HID::HID_Abmelden();
        HID::HID_Finalisierung();
        Hid::Backend_Setzen(vorher_);
    }

    void Einlesen() {
        Befehlszustand z(Zustand::Einlesen);
        Ablauf::Einlesen(ops, fenster.Fenster());
    }
    void Starten() {
        Befehlszustand z(Zustand::Starten);
        Ablauf::Starten(ops, fenster.Fenster());
    }

    void Patient_Anlegen(const QString& id, const QString& name) {
        Patient_Satz p;
        p.ID.Setzen_Aufgefuellt(id);
        p.Name.Setzen_Aufgefuellt(name);
        p.Vorname.Setzen_Aufgefuellt(QStringLiteral("Ida"));
        p.Geburtsdatum.Setzen_Aufgefuellt(QStringLiteral("01.02.1950"));
        p.Geschlecht.Setzen_Aufgefuellt(QStringLiteral("2"));
        p.Fueller_Setzen();
        Datenbank::Patient_Anfuegen(fenster.datenbank, p);
    }

    // The recorder after a measuring period of patient 4711.
    void Mit_Daten(int anzahl = 40) {
        modell.Stammdaten_Feld_Setzen(0, "4711");
        modell.Stammdaten_Feld_Setzen(1, "Meier");
        modell.Stammdaten_Feld_Setzen(2, "Eva");
        modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 12, 40)), anzahl);
    }

    QStringList Aufnahmen() const {
        return QDir(daten.Pfad())
            .entryList({QStringLiteral("*.VEX"), QStringLiteral("*.SPO")}, QDir::Files, QDir::Name);
    }
    QStringList Meldungen() const {
        QStringList l;
        for (const auto& m : dialog.Meldungen())
            l.append(m.text);
        return l;
    }
    void Panels_Leer(int bis) const {
        for (int p = 0; p <= bis; ++p)
            EXPECT_TRUE(fenster.status[size_t(p)].isEmpty())
                << "panel " << p << ": " << fenster.status[size_t(p)].toStdString();
    }

    KwTest::TempDir daten;
    KwTest::ScriptedDialog dialog;
    KwTest::FakeClock uhr;
    QTimer takt;
    QTimer nebenbei; // what happens beside the flow while it waits
    std::shared_ptr<Hid::TSim_Bus> bus = std::make_shared<Hid::TSim_Bus>();
    std::shared_ptr<Hid::TBackend> vorher_;
    TRekorder_Modell modell;
    std::unique_ptr<Simulator::TSeriell_Simulator> sim =
        std::make_unique<Simulator::TSeriell_Simulator>(modell);
    std::shared_ptr<Simulator::TSim_HID_Rekorder> rekorder;
    TRekorder_Modell zweiter; // another recorder, for a swap
    std::shared_ptr<Simulator::TSim_HID_Rekorder> rekorder2;
    QTimer waechter; // the serial link's watchdog timer
    Rekorder::TRekorder_Operationen ops;
    Rekorder::TRekorder_Seriell& link = ops.Seriell();
    Fenster_Attrappe fenster;

    // The USB recorder pulled out and a recorder of model `m` plugged in at the same device path
    // (rekorder2), opened under a new number.
    void Neu_Einstecken(TRekorder_Modell& m) {
        const int32_t vorher = HID::HID_Geraet();
        bus->Abziehen(rekorder2 ? rekorder2 : rekorder);
        Hid::Geraete_Pruefen();
        rekorder2 = std::make_shared<Simulator::TSim_HID_Rekorder>(m, *bus);
        bus->Anschliessen(rekorder2);
        ASSERT_GT(HID::HID_Oeffnen(), 0);
        ASSERT_NE(HID::HID_Geraet(), vorher);
    }
};

class Ueber : public Ablauf_Test, public ::testing::WithParamInterface<Weg> {
protected:
    Weg Transport() const override { return GetParam(); }
};

std::string Wegname(const ::testing::TestParamInfo<Weg>& i) {
    return i.param == Weg::USB ? "Usb" : "Serial";
}

// ---- "Einlesen"
// ---------------------------------------------------------------------------------------------

using Einlesen_Ueber = Ueber;

// Read out, then the same recorder again: "No" to the question stores nothing, "Yes" stores the next
// recording of the same patient.
TEST_P(Einlesen_Ueber, StoresTheRecordersPatientAndDataAndAsksBeforeReadingItAgain) {
    const bool usb = GetParam() == Weg::USB;
    Mit_Daten();
    const Simulator::TMessreihe reihe = modell.Messreihen[0];
    modell.Konfiguration.Eintrag[0] = {7, 22, 20, 0, 0, 0, 90, 0};
    modell.Konfiguration.Eintrag[1] = {23, 6, 60, 0, 0, 0, 85, 0};
    fenster.gehalten.Eintrag[0] = {6, 21, 15, 0, 3, 0, 125, 0}; // held from an earlier start
    if (usb)
        rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 300);

    Einlesen();

    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
    const QString vex1 = daten.Datei(QStringLiteral("Patient_4711_1.VEX"));
    EXPECT_EQ(Aufnahmen(), usb ? QStringList({"Patient_4711_1.SPO", "Patient_4711_1.VEX"})
                               : QStringList({"Patient_4711_1.VEX"}));
    const int index = KwTest::Patient_Laden(fenster.datenbank, QStringLiteral("4711"));
    ASSERT_GE(index, 0);
    ASSERT_EQ(fenster.auswertungen.size(), 1u);
    EXPECT_EQ(fenster.auswertungen[0].index, index);
    EXPECT_EQ(fenster.auswertungen[0].pfad, vex1);
    EXPECT_EQ(fenster.auswertungen[0].patient_name, "Meier, Eva");
    // what the evaluation takes: the recording stored, writable, the PDF its GDT answer names
    const Datenbank::Offene_Aufnahme& offen = fenster.auswertungen[0].aufnahme;
    EXPECT_EQ(offen.Vex, vex1);
    EXPECT_TRUE(offen.Schreibbar);
    EXPECT_EQ(offen.Pdf, "Patient_4711_1.PDF");
    EXPECT_EQ(offen.Patient.Name.Getrimmt(), "Meier");
    EXPECT_TRUE(offen.Befund.isEmpty());
    EXPECT_FALSE(Datenbank::Aufnahme_Offen());
    EXPECT_TRUE(Rekorder::Auslesungen::Keine()); // everything it held is stored
    EXPECT_FALSE(link.Offen());
    Panels_Leer(3); // the evaluation was left with cancel: the firmware panel too

    const Gelesen g = Lesen(vex1);
    EXPECT_EQ(g.patient.ID.Getrimmt(), "4711");
    EXPECT_EQ(g.patient.Name.Getrimmt(), "Meier");
    EXPECT_EQ(g.konfiguration, modell.Konfiguration);
    // the stored recording's configuration is held from before its evaluation opens
    EXPECT_EQ(fenster.auswertungen[0].gehalten, g.konfiguration);
    EXPECT_EQ(fenster.gehalten, g.konfiguration);
    Wie_Im_Rekorder(g.messwerte, reihe);
    if (usb) {
        const Simulator::TSpO2_Reihe& r = rekorder->SpO2_Reihen[0];
        ASSERT_EQ(g.proben.size(), r.Proben.size());
        for (size_t i = 0; i < g.proben.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(g.proben[i].SpO2, r.Proben[i].SpO2);
            EXPECT_NEAR(g.proben[i].Zeit, Tage(r.Beginn) + double((i + 1) * modell.Abtastrate) * kSekunde,
                        0.5 * kSekunde);
        }
    } else {
        EXPECT_TRUE(g.proben.empty());
    }

    // then the same recorder again, answered No and Yes, and once more after it was erased
    const QString nochmal = M("MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen") +
                            QStringLiteral("\r\n") + M("MELDUNG", "Daten_nocheinmal_auslesen");
    const QStringList zwei = usb ? QStringList({"Patient_4711_1.SPO", "Patient_4711_1.VEX",
                                                "Patient_4711_2.SPO", "Patient_4711_2.VEX"})
                                 : QStringList({"Patient_4711_1.VEX", "Patient_4711_2.VEX"});
    struct Folge {
        const char* name;
        std::function<void()> vorher;
        int antwort; // 0: no question
        QString meldung;
        QStringList aufnahmen;
        size_t auswertungen;
    };
    const Folge folge[] = {
        {"again, No", [] {}, E::Nein, nochmal, Aufnahmen(), 1},
        {"again, Yes", [] {}, E::Ja, nochmal, zwei, 2},
        {"erased",
         [this] {
             modell.Speicher_Loeschen();
             if (rekorder)
                 rekorder->SpO2_Reihen.clear();
         },
         0, M("MELDUNG", "Der_Rekorder_enthält_keine_Daten"), zwei, 2},
    };
    BD_Konfiguration anders;
    anders.Eintrag[0] = {5, 4, 45, 0, 0, 3, 100, 0};
    for (const Folge& n : folge) {
        SCOPED_TRACE(n.name);
        n.vorher();
        fenster.gehalten = anders;
        const size_t vorher = dialog.Meldungen().size();
        if (n.antwort) {
            dialog.Erwarten(Oberflaeche::Warnung);
            dialog.Antworten({n.antwort});
        }
        Einlesen();
        EXPECT_EQ(Meldungen().mid(qsizetype(vorher)), QStringList{n.meldung});
        EXPECT_EQ(Aufnahmen(), n.aufnahmen);
        EXPECT_EQ(fenster.auswertungen.size(), n.auswertungen);
        Panels_Leer(2);
        // held afterwards: the recording stored, else what the USB recorder's firmware answered; a serial
        // read-out that stores nothing leaves it
        EXPECT_EQ(fenster.gehalten, usb || n.antwort == E::Ja ? modell.Konfiguration : anders);
    }
    EXPECT_EQ(fenster.auswertungen.back().pfad, daten.Datei(QStringLiteral("Patient_4711_2.VEX")));
    Wie_Im_Rekorder(Lesen(fenster.auswertungen.back().pfad).messwerte, reihe);
    // one patient, however often read
    const std::vector<Patient_Satz> patienten = Datenbank::Datenbank_Laden(fenster.datenbank);
    EXPECT_EQ(std::count_if(patienten.begin(), patienten.end(),
                            [](const Patient_Satz& p) { return p.ID.Getrimmt() == "4711"; }),
              1);
}

// A series whose start date the recorder got wrong is told once the download is over, as an error of
// its own and before what the recording lacks; its measurements are stored with the others and the
// evaluation opens on them.
// The patient a recorder holds goes whole into the patient added to the database and into the recording:
// each of the seven fields of its block into the field of the same name.
TEST_P(Einlesen_Ueber, ThePatientAddedTakesEveryFieldOfTheRecordersBlock) {
    Mit_Daten(5);
    const char* const felder[] = {"4711", "Meier", "Eva", "01.02.1950", "2", "170", "70,5"};
    for (int i = 0; i < 7; ++i)
        modell.Stammdaten_Feld_Setzen(i, felder[i]);
    Einlesen();
    ASSERT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
    const std::optional<Datenbank::Patient_Stelle> db = Datenbank::Patient_Finden(fenster.datenbank, "4711");
    ASSERT_TRUE(db);
    const Gelesen g = Lesen(daten.Datei(QStringLiteral("Patient_4711_1.VEX")));
    for (const Patient_Satz* p : {&db->Patient, &g.patient}) {
        EXPECT_EQ(p->ID.Getrimmt(), "4711");
        EXPECT_EQ(p->Name.Getrimmt(), "Meier");
        EXPECT_EQ(p->Vorname.Getrimmt(), "Eva");
        EXPECT_EQ(p->Geburtsdatum.Getrimmt(), "01.02.1950");
        EXPECT_EQ(p->Geschlecht.Getrimmt(), "2");
        EXPECT_EQ(p->Groesse.Getrimmt(), "170");
        EXPECT_EQ(p->Gewicht.Getrimmt(), "70,5");
    }
}

TEST_P(Einlesen_Ueber, ASeriesWithABadStartDateIsToldAfterTheDownloadAndStored) {
    const bool usb = GetParam() == Weg::USB;
    Mit_Daten(2);
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(8, 0)), 2);
    modell.Messreihen[1].Beginn = QDateTime(QDate(2031, 2, 30), QTime(8, 0)); // no valid date
    const size_t gezeigt_vorher = fenster.auswertungen.size();
    if (usb) {
        rekorder->Stoerung.Stumm = {0x0B}; // the identity after the download: the samples lack it
        rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 30);
    } else {
        sim->Stoerung.Stumm = {0x12}; // the battery type after the download
    }
    dialog.Erwarten(Oberflaeche::Fehler);
    dialog.Erwarten(Oberflaeche::Warnung);

    Einlesen();

    ASSERT_EQ(dialog.Meldungen().size(), 2u) << Meldungen().join('|').toStdString();
    EXPECT_EQ(dialog.Meldungen()[0].text, M("FEHLER", "Fehler_in_Messintervall") + QStringLiteral(" (2)"));
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Fehler);
    EXPECT_TRUE(dialog.Meldungen()[1].text.startsWith(M("MELDUNG", "Aufnahme_gespeichert_ohne")));
    ASSERT_EQ(fenster.auswertungen.size(), gezeigt_vorher + 1);
    EXPECT_EQ(Lesen(daten.Datei(QStringLiteral("Patient_4711_1.VEX"))).messwerte.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Rekorder, Einlesen_Ueber, ::testing::Values(Weg::Seriell, Weg::USB), Wegname);

class Einlesen_Usb : public Ablauf_Test {
protected:
    Weg Transport() const override { return Weg::USB; }
};

// The new files take their reserved fields and start from the read-out alone; what the evaluation takes
// is what was stored.
TEST_F(Einlesen_Usb, TheNewFilesTakeNothingOfTheRecordingOpenedBefore) {
    Mit_Daten(0);
    rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 120);

    Einlesen();

    ASSERT_EQ(Aufnahmen(), QStringList({"Patient_4711_1.SPO", "Patient_4711_1.VEX"}));
    ASSERT_EQ(fenster.auswertungen.size(), 1u);
    const TOxi_Aufnahme gehalten = fenster.auswertungen[0].aufnahme.Proben;
    const TAufnahme aufnahme = fenster.auswertungen[0].aufnahme.Aufnahme;
    const QString vex = daten.Datei(QStringLiteral("Patient_4711_1.VEX"));
    const Datenbank::SpO2_Geladen spo = Datenbank::SpO2_Laden(vex);
    ASSERT_EQ(spo.Datei, Datenbank::SpO2_Datei::Geladen);
    const TOxi_Aufnahme& gespeichert = spo.Oxi;
    EXPECT_EQ(gespeichert.Unbenutzt, 0);
    EXPECT_TRUE(gespeichert.Reserve_Text[1].Getrimmt().isEmpty());
    EXPECT_EQ(gespeichert.Reserve_Zahl, (std::array<uint32_t, 3>{}));
    EXPECT_EQ(gehalten.Messwerte, gespeichert.Messwerte);
    EXPECT_EQ(gehalten.Reserve_Zahl, gespeichert.Reserve_Zahl);
    EXPECT_EQ(gehalten.Text_A, gespeichert.Text_A);
    EXPECT_EQ(gehalten.Basislinie, gespeichert.Basislinie);
    // the start held is the one stored: the first sample's
    EXPECT_TRUE(Datenbank::Aufnahme_Oeffnen(vex).Schreibbar);
    const Datenbank::Gelesene_Aufnahme g = Datenbank::Aufnahme_Lesen(false);
    Datenbank::Aufnahme_Schliessen();
    EXPECT_EQ(aufnahme.Beginn, g.Beginn);
    EXPECT_EQ(aufnahme.Beginn, gespeichert.Messwerte.front().Zeit);
}

// A recorder without a patient (ID ten 0xFF): read out first, then the user is asked and chooses through
// the patient choice. A read-out not stored for want of a patient stays remembered as not stored.
TEST_F(Ablauf_Test, ARecorderWithoutPatientStoresForThePatientChosenOrNothing) {
    struct Fall {
        const char* name;
        int antwort;      // to "no patient data in the recorder"
        QString gewaehlt; // empty: the choice is cancelled
        int auswaehlen;   // calls of the patient choice
        const char* abbruch_meldung;
        QStringList aufnahmen;
        bool gemerkt; // the read-out remembered as not stored
    };
    const Fall faelle[] = {
        {"chosen", E::OK, QStringLiteral("W2"), 1, nullptr, {"Patient_W2_1.VEX"}, false},
        {"choice cancelled", E::OK, QString(), 1, "Patientenauswahl_abgebrochen", {}, true},
        {"question cancelled", E::Abbruch, QStringLiteral("W2"), 0, "Einlesevorgang_abgebrochen", {}, true},
    };
    Patient_Anlegen(QStringLiteral("W2"), QStringLiteral("Wahl"));
    const size_t patienten = Datenbank::Datenbank_Laden(fenster.datenbank).size();
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 5);
    dialog.Alle_Erwarten();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const QString& a : Aufnahmen())
            QFile::remove(daten.Datei(a));
        modell.Ausgelesen = false;
        const QString datenbank = fenster.datenbank;
        fenster = Fenster_Attrappe{};
        fenster.datenbank = datenbank;
        fenster.gewaehlt = f.gewaehlt;
        const size_t vorher = dialog.Meldungen().size();
        dialog.Antworten({f.antwort});

        Einlesen();

        QStringList erwartet{M("MELDUNG", "keine_Patientendaten_im_Rekorder") + QStringLiteral("\r\n") +
                             M("MELDUNG", "Waehlen_Sie_bitte_einen_Patienten_aus")};
        if (f.abbruch_meldung)
            erwartet.append(M("MELDUNG", f.abbruch_meldung));
        EXPECT_EQ(Meldungen().mid(qsizetype(vorher)), erwartet);
        EXPECT_EQ(fenster.patient_auswaehlen, f.auswaehlen);
        EXPECT_EQ(Aufnahmen(), f.aufnahmen);
        EXPECT_EQ(fenster.auswertungen.size(), size_t(f.aufnahmen.size()));
        EXPECT_TRUE(modell.Ausgelesen);
        EXPECT_EQ(!Rekorder::Auslesungen::Keine(), f.gemerkt);
        Panels_Leer(2);
    }
    // the recorder's empty patient block never became a patient
    EXPECT_EQ(Datenbank::Datenbank_Laden(fenster.datenbank).size(), patienten);
}

// Serial recorders read out one after the other in one run: each recording's configuration line holds
// the device type and number of its own recorder, and a recorder with firmware 13, which has none, gets
// blanks there, never those of the recorder read before it.
TEST_F(Ablauf_Test, EachRecordingNamesTheDeviceTextsOfItsOwnRecorder) {
    struct Fall {
        const char* name;
        QByteArray firmware, typ, nummer;
        QString texte; // positions 5-15 of the configuration line
    };
    const Fall faelle[] = {
        {"firmware 21", "21", "KD-200", "04711", "KD-20004711"},
        {"firmware 13 after it", "13", "KD-100", "00013", QString(11, ' ')},
        {"firmware 14", "14", "KD-300", "00014", "KD-30000014"},
        {"firmware 13 again", "13", "KD-100", "00013", QString(11, ' ')},
    };
    Mit_Daten(5);
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        modell.Firmware = f.firmware;
        modell.Geraetetyp = f.typ;
        modell.Geraetenummer = f.nummer;
        modell.Ausgelesen = false;
        Einlesen();
        EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
        const QString vex = daten.Datei(QStringLiteral("Patient_4711_%1.VEX").arg(++n));
        ASSERT_TRUE(Datenbank::Aufnahme_Oeffnen(vex).Schreibbar);
        const Datenbank::Aufnahme_Daten d = Datenbank::Aufnahme_Lesen(false).Daten;
        Datenbank::Aufnahme_Schliessen();
        EXPECT_EQ(d.Aufnahme.Konfig_Zeile.Text().mid(4, 11), f.texte);
        EXPECT_EQ(d.Aufnahme.Versions_Zeile.Text().left(8), QStringLiteral("2.0 ") + f.firmware + "  ");
    }
}

// A link that fails after the recorder was found: the failure reaches the caller, no file is left and the
// port is closed; once the download had begun the recorder stays remembered as not stored (so a start
// asks before erasing it).
struct Linkfehler {
    const char* name;
    Weg weg;
    std::function<void(Ablauf_Test&)> stoeren;
    const char* abschnitt;
    const char* schluessel; // the text the failure carries
    bool im_download;
};
void PrintTo(const Linkfehler& f, std::ostream* os) {
    *os << f.name;
}

class Linkfehler_Test : public Ablauf_Test, public ::testing::WithParamInterface<Linkfehler> {
public:
    Weg Transport() const override { return GetParam().weg; }
};

TEST_P(Linkfehler_Test, DuringTheReadOutReachesTheCallerAndLeavesNothing) {
    const Linkfehler& f = GetParam();
    Mit_Daten(200);
    if (f.weg == Weg::USB)
        rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 2000);
    f.stoeren(*this);
    try {
        Einlesen();
        ADD_FAILURE() << "no failure";
    } catch (const Definition::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(M(f.abschnitt, f.schluessel))) << e.Message().toStdString();
    }
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
    EXPECT_TRUE(Aufnahmen().isEmpty()) << Aufnahmen().join(' ').toStdString();
    EXPECT_TRUE(fenster.auswertungen.empty());
    EXPECT_FALSE(Datenbank::Aufnahme_Offen());
    EXPECT_FALSE(link.Offen());
    EXPECT_EQ(Rekorder::Auslesungen::Keine(), !f.im_download);
    Panels_Leer(2);
}

INSTANTIATE_TEST_SUITE_P(
    Einlesen, Linkfehler_Test,
    ::testing::Values(
        Linkfehler{"SerialDownloadUnanswered", Weg::Seriell,
                   [](Ablauf_Test& t) { t.sim->Stoerung.Stumm = {0x05}; }, "FEHLER", "ETimeOut1", true},
        Linkfehler{"UsbDownloadUnanswered", Weg::USB,
                   [](Ablauf_Test& t) { t.rekorder->Stoerung.Stumm = {0x06}; }, "FEHLER", "ETimeOut1", true},
        Linkfehler{"UsbPulledOutDuringTheDownload", Weg::USB,
                   [](Ablauf_Test& t) {
                       t.rekorder->Stoerung.Abziehen_Bei = 0x06;
                       t.rekorder->Stoerung.Abziehen_Nach = 4;
                   },
                   "FEHLER", "Rekorder_entfernt", true},
        // the serial line goes away once the patient block was read, or while the download is awaited
        Linkfehler{"SerialLineGone", Weg::Seriell,
                   [](Ablauf_Test& t) { t.fenster.bei_patient = [&t] { t.sim.reset(); }; }, "FEHLER",
                   "Anschluss_entfernt", false},
        Linkfehler{"SerialLineGoneDuringTheDownload", Weg::Seriell,
                   [](Ablauf_Test& t) {
                       t.sim->Stoerung.Stumm = {0x05};
                       QObject::connect(&t.nebenbei, &QTimer::timeout, [&t] {
                           if (t.sim && !t.sim->Befehle().empty() && t.sim->Befehle().back() == 0x05)
                               t.sim.reset();
                       });
                       t.nebenbei.start(1);
                   },
                   // the port gone, not a recorder that does not answer
                   "FEHLER", "Anschluss_entfernt", true}),
    [](const auto& i) { return std::string(i.param.name); });

// ---- the recorder read before
// -------------------------------------------------------------------------------------

// What counts as the recorder whose identity was read: the same one, also when it does not give its
// device texts the second time; any other on the same link, or none, is not.
struct Wechsel {
    const char* name;
    Weg weg;
    std::function<void(Ablauf_Test&)> aendern;
    bool derselbe;
};
void PrintTo(const Wechsel& w, std::ostream* os) {
    *os << w.name;
}

class Kennung_Test : public Ablauf_Test, public ::testing::WithParamInterface<Wechsel> {
public:
    Weg Transport() const override { return GetParam().weg; }
};

TEST_P(Kennung_Test, TellsTheRecorderReadBeforeFromAnyOther) {
    const Wechsel& w = GetParam();
    Befehlszustand z(Zustand::Einlesen);
    Mit_Daten(5);
    ASSERT_EQ(Rekorder::Rekorder_Suchen(ops), Rekorder::Suche::Gefunden);
    const Rekorder::TKennung k = Rekorder::Kennung_Lesen(ops, ops.Gefunden());
    EXPECT_FALSE(k.Texte_Fehlen);
    w.aendern(*this);
    EXPECT_EQ(Rekorder::Derselbe(ops, k), w.derselbe);
    ops.Seriell().Schliessen();
    ops.Freigeben();
}

INSTANTIATE_TEST_SUITE_P(
    Rekorder, Kennung_Test,
    ::testing::Values(Wechsel{"SerialUnchanged", Weg::Seriell, [](Ablauf_Test&) {}, true},
                      Wechsel{"SerialTextsNotGivenNow", Weg::Seriell,
                              [](Ablauf_Test& t) {
                                  t.sim->Stoerung.Stumm = {0x23, 0x25};
                              },
                              true},
                      Wechsel{"SerialOtherPatient", Weg::Seriell,
                              [](Ablauf_Test& t) { t.modell.Stammdaten_Feld_Setzen(1, "Anders"); }, false},
                      // the same patient's programming on another recorder of the same kind
                      Wechsel{"SerialOtherDeviceNumber", Weg::Seriell,
                              [](Ablauf_Test& t) { t.modell.Geraetenummer = "04712"; }, false},
                      Wechsel{"SerialOtherFirmware", Weg::Seriell,
                              [](Ablauf_Test& t) { t.modell.Firmware = "22"; }, false},
                      Wechsel{"SerialGoneSilent", Weg::Seriell,
                              [](Ablauf_Test& t) { t.sim->Stoerung.Keine_Antwort = true; }, false},
                      Wechsel{"UsbUnchanged", Weg::USB, [](Ablauf_Test&) {}, true},
                      Wechsel{"UsbPulledOut", Weg::USB,
                              [](Ablauf_Test& t) {
                                  t.bus->Abziehen(t.rekorder);
                                  Hid::Geraete_Pruefen();
                              },
                              false},
                      // another recorder with the same patient's programming at the same device path
                      Wechsel{"UsbSwapped", Weg::USB,
                              [](Ablauf_Test& t) {
                                  t.zweiter = t.modell;
                                  t.zweiter.Geraetenummer = "04712";
                                  t.Neu_Einstecken(t.zweiter);
                              },
                              false},
                      // the same recorder pulled out and plugged in again: opened under another number
                      Wechsel{"UsbPluggedBackIn", Weg::USB,
                              [](Ablauf_Test& t) { t.Neu_Einstecken(t.modell); }, true},
                      // ... that does not give its device texts now: it cannot be told from another
                      Wechsel{"UsbPluggedBackInWithoutItsDeviceTexts", Weg::USB,
                              [](Ablauf_Test& t) {
                                  t.Neu_Einstecken(t.modell);
                                  t.rekorder2->Stoerung.Stumm = {0x28};
                              },
                              false}),
    [](const auto& i) { return std::string(i.param.name); });

class Usb_Test : public Ablauf_Test {
public:
    Weg Transport() const override { return Weg::USB; }
};

// The has-data and read-out flags answer only for the USB recorder whose reply brought them: another one
// opened since is asked itself, one that does not answer fails, and a query whose recorder went away fails
// as removed; none is answered by the flags held.
TEST_F(Usb_Test, TheFlagsAnswerOnlyForTheRecorderThatGaveThem) {
    Befehlszustand z(Zustand::Starten);
    Mit_Daten(5);
    modell.Ausgelesen = true;
    ASSERT_TRUE(ops.Firmware_Lesen().Beantwortet);
    EXPECT_TRUE(ops.Rekorder_Enthaelt_Daten());
    EXPECT_TRUE(ops.Rekorder_Ausgelesen());

    Neu_Einstecken(zweiter); // erased, never read out
    EXPECT_FALSE(ops.Rekorder_Enthaelt_Daten());
    EXPECT_FALSE(ops.Rekorder_Ausgelesen());

    Neu_Einstecken(modell);
    rekorder2->Stoerung.Stumm = {0x0A};
    EXPECT_THROW((void)ops.Rekorder_Enthaelt_Daten(), ETimeOut);
    EXPECT_THROW((void)ops.Rekorder_Ausgelesen(), ETimeOut);

    rekorder2->Stoerung.Stumm.clear();
    ops.Festlegen();
    bus->Abziehen(rekorder2); // nothing looked at the devices since
    try {
        (void)ops.Rekorder_Loeschen();
        ADD_FAILURE() << "erasing a recorder gone";
    } catch (const Definition::Exception& e) {
        EXPECT_EQ(e.Message(), M("FEHLER", "Rekorder_entfernt"));
    }
    EXPECT_TRUE(modell.Hat_Daten());
    ops.Freigeben();
}

// ---- "Starten"
// ----------------------------------------------------------------------------------------------

using Starten_Ueber = Ueber;

// The configuration window cancelled leaves the recorder as it was; then confirmed, the recorder holds the
// patient chosen in the search (the selection meanwhile), the configuration chosen and the PC's clock.
TEST_P(Starten_Ueber, ProgramsTheRecorderOnlyWhenTheConfigurationIsConfirmed) {
    const bool usb = GetParam() == Weg::USB;
    Patient_Anlegen(QStringLiteral("P-77"), QStringLiteral("Lang"));
    Mit_Daten(10);
    modell.Ausgelesen = true; // read out before: erased without a question
    modell.Uhr_Stellen(0, 3, 1, 1, 20);
    fenster.gewaehlt = QStringLiteral("P-77");
    fenster.konfiguration.Eintrag[0] = {6, 21, 15, 0, 0, 3, 125, 0};
    fenster.konfiguration.Eintrag[1] = {22, 5, 30, 0, 0, 3, 120, 0};
    fenster.spo2 = {22, 6, 4, 1};

    fenster.konfiguration_antwort = E::Abbruch;
    const TRekorder_Modell vorher = modell;
    Starten();
    EXPECT_TRUE(Meldungen().isEmpty()) << Meldungen().join('|').toStdString();
    EXPECT_EQ(fenster.konfiguration_gezeigt, 1);
    EXPECT_EQ(modell.Stammdaten, vorher.Stammdaten);
    EXPECT_EQ(modell.Konfiguration, vorher.Konfiguration);
    EXPECT_EQ(modell.Messreihen.size(), 1u);
    EXPECT_EQ(modell.Uhrzeit().date(), QDate(2020, 1, 1));
    EXPECT_EQ(modell.Akku, vorher.Akku);
    Panels_Leer(3);
    EXPECT_FALSE(link.Offen());

    fenster.konfiguration_antwort = E::OK;
    QString gezeigt; // the selection's ID panel while the configuration window is open
    fenster.bei_konfiguration = [&] { gezeigt = fenster.status[Statusfeld::Patient_ID]; };
    Starten();
    EXPECT_EQ(Meldungen(), QStringList{M("MELDUNG", "Der_Rekorder_wurde_gestartet")});
    EXPECT_EQ(fenster.patient_suchen, 2); // no patient was selected either time
    EXPECT_EQ(gezeigt, "P-77") << "the patient chosen in the search is the selection";
    EXPECT_EQ(fenster.konfiguration_gezeigt, 2);
    EXPECT_EQ(modell.Stammdaten[0], QByteArray("P-77      "));
    EXPECT_EQ(modell.Stammdaten[1].trimmed(), QByteArray("Lang"));
    EXPECT_EQ(modell.Stammdaten[3], QByteArray("01.02.1950"));
    EXPECT_FALSE(modell.Hat_Daten());
    EXPECT_EQ(modell.Konfiguration, fenster.konfiguration);
    EXPECT_LE(std::abs(modell.Uhrzeit().secsTo(QDateTime::currentDateTime())), 120);
    if (usb) {
        EXPECT_EQ(modell.SpO_Von, 22);
        EXPECT_EQ(modell.SpO_Bis, 6);
        EXPECT_EQ(modell.Abtastrate, 4);
        EXPECT_TRUE(sim->Befehle().empty()); // the serial port is never used
    } else {
        EXPECT_TRUE(modell.Akku); // the power supply of the settings
    }
    Panels_Leer(3);
    EXPECT_FALSE(link.Offen());
}

INSTANTIATE_TEST_SUITE_P(Rekorder, Starten_Ueber, ::testing::Values(Weg::Seriell, Weg::USB), Wegname);

// A patient already selected in the main window is programmed without the patient search.
TEST_F(Ablauf_Test, StartenForTheSelectedPatientSkipsTheSearch) {
    Patient_Anlegen(QStringLiteral("S9"), QStringLiteral("Such"));
    Patient_Satz s9;
    KwTest::Patient_Laden(fenster.datenbank, QStringLiteral("S9"), s9);
    fenster.Auswahl_Setzen(s9);
    Starten();
    EXPECT_EQ(fenster.patient_suchen, 0);
    EXPECT_EQ(modell.Stammdaten[0].trimmed(), QByteArray("S9"));
    EXPECT_EQ(Meldungen(), QStringList{M("MELDUNG", "Der_Rekorder_wurde_gestartet")});
    Panels_Leer(3);
    EXPECT_FALSE(fenster.auswahl) << "the command ends with no patient selected";
}

// The patient programmed is the one the main window shows as selected, of the patients the database
// holds.
TEST_F(Ablauf_Test, StartenProgramsTheSelectedPatientOfSeveral) {
    Patient_Anlegen(QStringLiteral("S9"), QStringLiteral("Such"));
    Patient_Anlegen(QStringLiteral("X1"), QStringLiteral("Anders"));
    Patient_Satz s9;
    KwTest::Patient_Laden(fenster.datenbank, QStringLiteral("S9"), s9);
    fenster.Auswahl_Setzen(s9);
    Starten();
    EXPECT_EQ(fenster.patient_suchen, 0);
    EXPECT_EQ(modell.Stammdaten[0].trimmed(), QByteArray("S9"));
    EXPECT_EQ(Meldungen(), QStringList{M("MELDUNG", "Der_Rekorder_wurde_gestartet")});
}

// The patient and the configuration a start is programmed with are those it took as it began and those
// the window chose, whatever the program-wide records hold by the time it writes: a window lets the
// world change while it is open.
TEST_F(Ablauf_Test, StartenProgramsWhatItTookNotWhatTheProgramHoldsLater) {
    Patient_Anlegen(QStringLiteral("S9"), QStringLiteral("Such"));
    Patient_Anlegen(QStringLiteral("X1"), QStringLiteral("Anders"));
    Patient_Satz s9;
    KwTest::Patient_Laden(fenster.datenbank, QStringLiteral("S9"), s9);
    fenster.Auswahl_Setzen(s9);
    fenster.konfiguration.Eintrag[0] = {6, 21, 15, 0, 0, 3, 125, 0};
    BD_Konfiguration vorher;
    vorher.Eintrag[0] = {7, 22, 20, 0x42, 0, 3, 110, 0};
    fenster.gehalten = vorher;
    fenster.bei_konfiguration = [this] {
        // another command's configuration while the window is open
        fenster.gehalten.Eintrag[0] = {8, 20, 30, 0, 0, 3, 100, 0};
    };
    Starten();
    EXPECT_EQ(Meldungen(), QStringList{M("MELDUNG", "Der_Rekorder_wurde_gestartet")});
    EXPECT_EQ(modell.Stammdaten[0].trimmed(), QByteArray("S9"));
    EXPECT_EQ(modell.Konfiguration, fenster.konfiguration);
    // the window ran on the configuration held as it opened
    EXPECT_EQ(fenster.konfiguration_gehalten, vorher);
    // the choice is the held configuration afterwards
    EXPECT_EQ(fenster.gehalten, fenster.konfiguration);
}

} // namespace
