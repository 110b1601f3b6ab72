// "Einlesen" from the main window's button: the recording stored for the recorder's patient (or the one
// chosen) and opened, and a read-out that was not stored remembered until it is.
#include "tests/app/befehle/Rekorder_Befehle_Test.h"

#include <QLabel>
#include <QWindow>

namespace Befehle_Test {
namespace {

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
    haupt->Taste_Einlesen->click();

    EXPECT_TRUE(Meldungstexte().isEmpty()) << Meldungstexte().join('|').toStdString();
    Patient_Satz gespeichert;
    const int index = KwTest::Patient_Laden(datenbank, QStringLiteral("4711"), gespeichert);
    ASSERT_GE(index, 0);
    EXPECT_EQ(gespeichert.Name.Getrimmt(), "Meier");
    // the new patient's record carries its own file prefix
    EXPECT_EQ(gespeichert.Dateiname.Text(), QStringLiteral("Patient_4711").leftJustified(30));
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
    Programmzustand = Zustand::Einlesen;
    Rekorder::TRekorder_Operationen& o = Rekorder_Befehle::Operationen();
    ASSERT_EQ(Rekorder::Rekorder_Suchen(o), Rekorder::Suche::Gefunden);
    // the read-out takes the SpO2 settings the recorder's firmware answer brought
    ASSERT_EQ(bool(o.Gefunden().SpO2), usb);
    const Rekorder::TSpO2_Konfiguration spo2 = o.Gefunden().SpO2.value_or(Rekorder::TSpO2_Konfiguration{});
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        const Rekorder::TDownload d = o.Messwerte_Einlesen(true, spo2);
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

// The recorder says it holds data and none come: nothing is stored, and the read-out is not remembered
// as one not stored (there is nothing to store), so "Starten" then erases the recorder, which calls
// itself read out, without asking about unread data.
TEST_P(Einlesen_Ueber, AnEmptyReadOutIsNotRememberedAndStartenAsksNothing) {
    Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
    modell.Datenstatus_Falsch = true;
    if (GetParam())
        USB_Einstecken();
    haupt->Taste_Einlesen->click();
    EXPECT_EQ(Meldungstexte(), QStringList{M("MELDUNG", "Der_Rekorder_enthält_keine_Daten")});
    EXPECT_TRUE(Aufnahmen().isEmpty());
    EXPECT_TRUE(modell.Ausgelesen);
    EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());

    Patient_Waehlen(Patient(QStringLiteral("P1"), QStringLiteral("Pat"), QStringLiteral("Eva")));
    haupt->Taste_Messung_starten->click();
    EXPECT_EQ(Meldungstexte(), QStringList({M("MELDUNG", "Der_Rekorder_enthält_keine_Daten"),
                                            M("MELDUNG", "Der_Rekorder_wurde_gestartet")}));
    EXPECT_EQ(modell.Stammdaten[0].trimmed(), QByteArray("P1"));
}

INSTANTIATE_TEST_SUITE_P(Rekorder, Einlesen_Ueber, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Usb" : "Serial"; });

TEST_F(Rekorder_Befehle_Test, EinlesenKeepsTheStoredPatientAndNumbersOnAfterTheLast) {
    const Patient_Satz gespeichert =
        Datenbank::Patient_Anfuegen(
            datenbank, Patient(QStringLiteral("4711"), QStringLiteral("Stored"), QStringLiteral("Name")))
            .Patient;
    Messwert_Satz m;
    m.Zeit = 46000.5;
    m.Systole = 120;
    m.Diastole = 80;
    Datenbank::Aufnahme_Daten d;
    d.Patient = gespeichert;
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
    int gefunden = 0;
    for (const Patient_Satz& p : Datenbank::Datenbank_Laden(datenbank))
        gefunden += p.ID.Getrimmt() == "4711";
    EXPECT_EQ(gefunden, 1);
}

TEST_F(Rekorder_Befehle_Test, EinlesenOfARecorderWithoutPatientStoresForTheChosenOne) {
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 5); // ID stays ten 0xFF
    gewaehlt = Datenbank::Patient_Anfuegen(
                   datenbank, Patient(QStringLiteral("W2"), QStringLiteral("Wahl"), QStringLiteral("Ina")))
                   .Patient;
    haupt->Taste_Einlesen->click();
    ASSERT_FALSE(dialog.Meldungen().empty());
    EXPECT_TRUE(dialog.Meldungen()[0].text.startsWith(M("MELDUNG", "keine_Patientendaten_im_Rekorder")));
    EXPECT_EQ(auswertung_gezeigt, daten.Datei(QStringLiteral("Patient_W2_1.VEX")));
}

// A read-out that broke off after its download stays remembered as not stored when a later read-out of
// the recorder brings nothing: "Starten" still asks before erasing it.
TEST_F(Rekorder_Befehle_Test, AnEmptyReadOutKeepsAReadOutRememberedBefore) {
    Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 20);
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(8, 0, 0)), 20);
    modell.Serienanzahl_Falsch = 3; // more series announced than sent: the read-out breaks off
    dialog.Alle_Erwarten();
    haupt->Taste_Einlesen->click();
    ASSERT_TRUE(Nicht_Gespeichert_Gemerkt());
    modell.Serienanzahl_Falsch.reset();
    modell.Messreihen.clear();
    modell.Datenstatus_Falsch = true;
    haupt->Taste_Einlesen->click();
    EXPECT_TRUE(Nicht_Gespeichert_Gemerkt());
    Patient_Waehlen(Patient(QStringLiteral("P1"), QStringLiteral("Pat"), QStringLiteral("Eva")));
    dialog.Antworten({E::Nein});
    haupt->Taste_Messung_starten->click();
    EXPECT_EQ(Meldungstexte(), QStringList({M("FEHLER", "Messdaten_unvollstaendig"),
                                            M("MELDUNG", "Der_Rekorder_enthält_keine_Daten"),
                                            M("MELDUNG", "Das_Gerät_enhaelt_Daten") + QStringLiteral("\r\n") +
                                                M("MELDUNG", "Moechten_Sie_die_Daten_loeschen")}));
    EXPECT_EQ(modell.Stammdaten[0].trimmed(), QByteArray("4711"));
}

TEST_F(Rekorder_Befehle_Test, EinlesenOfAnEmptyRecorderStoresNothing) {
    Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
    haupt->Taste_Einlesen->click();
    EXPECT_EQ(Meldungstexte(), QStringList{M("MELDUNG", "Der_Rekorder_enthält_keine_Daten")});
    EXPECT_TRUE(Aufnahmen().isEmpty());
}

// The SpO2 download's progress belongs to the download's wait window: once a USB read-out is over,
// whether its SpO2 download was whole or broke off, the program's next wait window shows its own text.
TEST_F(Rekorder_Befehle_Test, AWaitWindowAfterAUsbReadOutShowsItsOwnText) {
    // the read-out's wait window, and the download's progress with it, is the program's
    const Oberflaeche::Warten_Funktionen warten_vorher =
        Oberflaeche::Warten_Setzen(Form_BitteWarten->Funktionen());
    dialog.Alle_Erwarten();
    for (const bool abgebrochen : {false, true}) {
        SCOPED_TRACE(abgebrochen ? "the SpO2 download broke off" : "the SpO2 download was whole");
        if (!rekorder)
            USB_Einstecken();
        Mit_Daten(modell);
        modell.Ausgelesen = false;
        rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 2000);
        if (abgebrochen) {
            rekorder->Stoerung.Abziehen_Bei = 0x05;
            rekorder->Stoerung.Abziehen_Nach = 20;
        }
        auswertung_gezeigt.clear();
        haupt->Taste_Einlesen->click();
        ASSERT_FALSE(auswertung_gezeigt.isEmpty()) << Meldungstexte().join('|').toStdString();
        Form_BitteWarten->Zeigen(QStringLiteral("PDF export"));
        Form_BitteWarten->BitteWarten_Zeitgeber();
        EXPECT_EQ(Form_BitteWarten->Titel->text(), "PDF export");
        EXPECT_TRUE(Form_BitteWarten->Cipo->isHidden());
        Form_BitteWarten->Schliessen();
    }
    Oberflaeche::Warten_Setzen(warten_vorher);
}

// The main window loses its minimise box while the recorder is read (the search, its questions, the
// download) and has it again from the end of the download (the evaluation) and on every other way out
// of the command, one read-out after the other.
TEST_F(Rekorder_Befehle_Test, TheMainWindowCannotBeMinimisedWhileTheRecorderIsRead) {
    haupt->show();
    ASSERT_TRUE(haupt->windowHandle());
    const auto minimierbar = [this] {
        const bool widget = haupt->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(haupt->windowHandle()->flags().testFlag(Qt::WindowMinimizeButtonHint), widget);
        EXPECT_TRUE(haupt->isVisible());
        return widget;
    };
    ASSERT_TRUE(minimierbar());
    // what the window offered while the download was awaited, at each message, and at the evaluation
    std::vector<bool> beim_download, bei_meldungen, bei_auswertung;
    QTimer schauen;
    QObject::connect(&schauen, &QTimer::timeout, [&] {
        if (Rekorder_Befehle::Operationen().Seriell().Protokoll_Zustand() == Rekorder::Protokoll::Download)
            beim_download.push_back(minimierbar());
        if (!Form_Auswertung->AktFormular->isHidden() && Form_Auswertung->ModalResult() == 0)
            bei_auswertung.push_back(minimierbar());
    });
    schauen.start(0);
    bei_meldung = [&](const QString&) { bei_meldungen.push_back(minimierbar()); };
    dialog.Alle_Erwarten();
    const struct {
        const char* name;
        std::function<void()> vorher;
        std::vector<int> antworten;
        bool download;
        bool auswertung;
        std::vector<bool> meldungen; // minimisable at each message
    } faelle[] = {
        {"stored and evaluated", [&] { Mit_Daten(modell); }, {}, true, true, {}},
        // the failure is shown once the command is over
        {"download unanswered",
         [&] {
             modell.Ausgelesen = false;
             sim.Stoerung.Stumm = {0x05};
         },
         {},
         true,
         false,
         {true}},
        {"no recorder, not connected",
         [&] {
             sim.Stoerung.Stumm.clear();
             sim.Stoerung.Keine_Antwort = true;
         },
         {E::Abbruch},
         false,
         false,
         {false}},
        {"recorder without data",
         [&] {
             sim.Stoerung.Keine_Antwort = false;
             modell.Messreihen.clear();
         },
         {},
         false,
         false,
         {false}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        for (int a : f.antworten)
            dialog.Antworten({a});
        beim_download.clear();
        bei_meldungen.clear();
        bei_auswertung.clear();
        haupt->Taste_Einlesen->click();
        EXPECT_EQ(!beim_download.empty(), f.download);
        EXPECT_EQ(std::count(beim_download.begin(), beim_download.end(), true), 0);
        EXPECT_EQ(!bei_auswertung.empty(), f.auswertung);
        EXPECT_EQ(std::count(bei_auswertung.begin(), bei_auswertung.end(), false), 0);
        EXPECT_EQ(bei_meldungen, f.meldungen);
        EXPECT_TRUE(minimierbar());
        EXPECT_EQ(Programmzustand, Zustand::Leerlauf);
    }
}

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

    Patient_Satz p1;
    KwTest::Patient_Laden(datenbank, QStringLiteral("P1"), p1);
    haupt->Auswahl_Setzen(p1);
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
        haupt->Auswahl_Setzen(Patient_Satz{}); // a patient selected: no patient search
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

// The practice stored "47/11"; the recorder was started for "4711". Both would store as
// "Patient_4711_n": the read-out adds no patient and stores nothing, and says whose names they are.
TEST_F(Rekorder_Befehle_Test, EinlesenRefusesAPatientWhoseRecordingsWouldShareAnotherPatientsFileNames) {
    Datenbank::Patient_Anfuegen(
        datenbank, Patient(QStringLiteral("47/11"), QStringLiteral("Stored"), QStringLiteral("Name")));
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

} // namespace
} // namespace Befehle_Test
