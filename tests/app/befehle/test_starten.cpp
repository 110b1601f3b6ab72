// "Starten" from the main window's button: the recorder programmed for the patient, the configuration
// window run for the recorder found, and what a start keeps of the recorder and the program.
#include "tests/app/befehle/Rekorder_Befehle_Test.h"

namespace Befehle_Test {
namespace {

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
    EXPECT_EQ(haupt->Gehaltene_Konfiguration(), modell.Konfiguration); // the choice is held afterwards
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
    haupt->Konfiguration_Halten(gehalten);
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
    EXPECT_EQ(haupt->Gehaltene_Konfiguration(), gehalten);
    o.Seriell().Schliessen();
    o.Freigeben();
}

INSTANTIATE_TEST_SUITE_P(Rekorder, Starten_Ueber, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? "Usb" : "Serial"; });

// The recorder's own byte of each configuration entry, which the program never sets, goes back into the
// recorder when it is started after a read-out over USB: whether the read-out stored a recording or found
// none, the configuration the recorder answered with is the one the next start builds on.
TEST_F(Rekorder_Befehle_Test, AStartAfterAUsbReadOutKeepsTheRecordersByteOfEachEntry) {
    USB_Einstecken();
    Patient_Waehlen(Patient(QStringLiteral("P1"), QStringLiteral("Pat"), QStringLiteral("Eva")));
    dialog.Alle_Erwarten();
    for (const bool mit_daten : {false, true}) {
        SCOPED_TRACE(mit_daten ? "a recording stored" : "nothing stored");
        for (size_t k = 0; k < 4; ++k)
            modell.Konfiguration.Eintrag[k].Rekorder_Byte = uint8_t(0x41 + k + (mit_daten ? 4 : 0));
        if (mit_daten) {
            Recorder_Patient(QStringLiteral("4711"), QStringLiteral("Meier"));
            modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(8, 0, 0)), 20);
            modell.Ausgelesen = false;
        }
        const size_t vorher = dialog.Meldungen().size();
        haupt->Taste_Einlesen->click();
        ASSERT_EQ(dialog.Meldungen().size(), vorher + (mit_daten ? 0 : 1))
            << Meldungstexte().join('|').toStdString();
        EXPECT_EQ(auswertung_gezeigt.isEmpty(), !mit_daten);
        haupt->Auswahl_Setzen(ausgewaehlt);
        haupt->Taste_Messung_starten->click();
        ASSERT_EQ(Meldungstexte().last(), M("MELDUNG", "Der_Rekorder_wurde_gestartet"));
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(int(modell.Konfiguration.Eintrag[k].Rekorder_Byte), int(0x41 + k + (mit_daten ? 4 : 0)))
                << k;
        EXPECT_EQ(modell.Konfiguration.Eintrag[0].Von, 6);
    }
}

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

} // namespace
} // namespace Befehle_Test
