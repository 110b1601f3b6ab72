// The fault decisions: how "Starten" and "Einlesen" end when the link, the recorder or the disk fails,
// as one table of scenarios (Stoerfall), each with the messages the user sees and what is left afterwards.
#include "tests/app/befehle/Rekorder_Befehle_Test.h"

namespace Befehle_Test {
namespace {

// ---- the fault decisions
// ---------------------------------------------------------------------------------------

// The read-out was stored with the series announced (Mit_Daten's 100 measurements), the recorder counts as
// read out and stored, and the message after storing names the `bytes` left out.
void Weitere_Daten_Genannt(Rekorder_Befehle_Test& t, int bytes) {
    Gespeichert_Ohne(t, {"Patient_4711_1.VEX"}, {});
    EXPECT_TRUE(t.Meldungstexte()[0].contains(Rekorder::Download::Weitere_Daten(bytes)))
        << t.Meldungstexte()[0].toStdString();
    EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());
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

INSTANTIATE_TEST_SUITE_P(
    Entscheidungen, Stoerungen,
    ::testing::Values(
        // a read-out status other than the simulator's own is "read out" (serial: any byte below 255;
        // USB: any byte but 0): the recorder is erased and programmed without a question
        Stoerfall{"OtherReadOutStatusSerial",
                  false,
                  false,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Auslesestatus_Falsch = 0x37;
                  },
                  {},
                  {{"MELDUNG", "Der_Rekorder_wurde_gestartet"}},
                  [](Rekorder_Befehle_Test& t) {
                      EXPECT_FALSE(t.modell.Hat_Daten());
                      EXPECT_EQ(t.modell.Stammdaten[0].trimmed(), QByteArray("P1"));
                  }},
        Stoerfall{"OtherReadOutStatusUsb",
                  true,
                  false,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Auslesestatus_Falsch = 0x80;
                  },
                  {},
                  {{"MELDUNG", "Der_Rekorder_wurde_gestartet"}},
                  [](Rekorder_Befehle_Test& t) {
                      EXPECT_FALSE(t.modell.Hat_Daten());
                      EXPECT_EQ(t.modell.Stammdaten[0].trimmed(), QByteArray("P1"));
                  }},
        // an erase reply other than 00 00 and 01 01 says "erased": the recorder is programmed
        Stoerfall{
            "OtherEraseReply",
            false,
            false,
            [](Rekorder_Befehle_Test& t) { t.modell.Loeschantwort_Falsch = QByteArray("\x05\x00", 2); },
            {},
            {{"MELDUNG", "Der_Rekorder_wurde_gestartet"}},
            [](Rekorder_Befehle_Test& t) { EXPECT_EQ(t.modell.Stammdaten[0].trimmed(), QByteArray("P1")); }},
        // the reply 01 01 says the erasing failed: nothing is programmed
        Stoerfall{
            "EraseFailedReply",
            false,
            false,
            [](Rekorder_Befehle_Test& t) { t.modell.Loeschantwort_Falsch = QByteArray("\x01\x01", 2); },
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
                      BD_Konfiguration gehalten;
                      gehalten.Eintrag[0] = {6, 21, 15, 0, 3, 0, 125, 0};
                      t.haupt->Konfiguration_Halten(gehalten);
                  },
                  {},
                  {{"MELDUNG", "Aufnahme_gespeichert_ohne"}},
                  [](Rekorder_Befehle_Test& t) {
                      Gespeichert_Ohne(t, {"Patient_4711_1.VEX"}, {"Ohne_Konfiguration"});
                      EXPECT_EQ(t.haupt->Gehaltene_Konfiguration(), BD_Konfiguration{});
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
                      EXPECT_EQ(t.haupt->Gehaltene_Konfiguration(), t.modell.Konfiguration);
                      EXPECT_EQ(Erste_Aufnahme(t).Konfig_Zeile.Text().mid(15, 1), "3"); // options of entry 1
                  }},
        Stoerfall{"DeviceTextsUnansweredSerial",
                  false,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.sim.Stoerung.Stumm = {0x23, 0x25};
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
        // a series count smaller than the series sent: the series announced are stored whole, and the
        // message after storing names the bytes left out (the second series' header and 20 measurements)
        Stoerfall{"SeriesCountSmallerSerial",
                  false,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(8, 0, 0)), 20);
                      t.modell.Serienanzahl_Falsch = 1;
                  },
                  {},
                  {{"MELDUNG", "Aufnahme_gespeichert_ohne"}},
                  [](Rekorder_Befehle_Test& t) { Weitere_Daten_Genannt(t, 16 + 20 * 7); }},
        Stoerfall{"SeriesCountSmallerUsb",
                  true,
                  true,
                  [](Rekorder_Befehle_Test& t) {
                      Mit_Daten(t.modell);
                      t.modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(8, 0, 0)), 20);
                      t.modell.Serienanzahl_Falsch = 1;
                  },
                  {},
                  {{"MELDUNG", "Aufnahme_gespeichert_ohne"}},
                  [](Rekorder_Befehle_Test& t) { Weitere_Daten_Genannt(t, 16 + 20 * 7); }},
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

} // namespace
} // namespace Befehle_Test
