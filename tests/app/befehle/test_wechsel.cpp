// A recorder swapped, the same one plugged back in, or another swapped in unseen while a question or
// window of a command is open: the command ends, or goes on with the same recorder, as the tables say.
#include "tests/app/befehle/Rekorder_Befehle_Test.h"

namespace Befehle_Test {
namespace {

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

// Does `tun` once, as the message whose text begins with the text of the key shows.
void Bei_Meldung(Rekorder_Befehle_Test& t, const char* abschnitt, const char* schluessel,
                 std::function<void()> tun) {
    t.bei_meldung = [&t, tun = std::move(tun), anfang = M(abschnitt, schluessel)](const QString& text) {
        if (!text.startsWith(anfang))
            return;
        t.bei_meldung = nullptr;
        tun();
    };
}

// Swaps the recorders once (or changes them as `wechsel` does), as the message whose text begins with the
// text of the key shows.
void Wechseln_Bei(Rekorder_Befehle_Test& t, const char* abschnitt, const char* schluessel,
                  void (Rekorder_Befehle_Test::*wechsel)() = &Rekorder_Befehle_Test::Wechseln) {
    Bei_Meldung(t, abschnitt, schluessel, [&t, wechsel] { (t.*wechsel)(); });
}

// A read-out of the first recorder that broke off in its download (the recorder calls itself read out):
// remembered as not stored. Serially the download announces more series than it holds and is refused
// (FEHLER/Messdaten_unvollstaendig); over USB it stops before its end report (ETimeOut, Abgebrochen). The
// patient is selected again for a start.
void Unfertig_Ausgelesen(Rekorder_Befehle_Test& t) {
    t.Erster().Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 31), QTime(8, 0, 0)), 20);
    if (t.rekorder)
        t.rekorder->Stoerung.Abbrechen_Nach = 3;
    else
        t.Erster().Serienanzahl_Falsch = 3;
    t.haupt->Taste_Einlesen->click();
    if (t.rekorder)
        t.rekorder->Stoerung.Abbrechen_Nach = -1;
    t.Erster().Serienanzahl_Falsch.reset();
    ASSERT_TRUE(t.Erster().Ausgelesen);
    ASSERT_TRUE(Nicht_Gespeichert_Gemerkt());
    t.haupt->Auswahl_Setzen(t.ausgewaehlt);
}

// The message of the read-out Unfertig_Ausgelesen broke off.
std::pair<const char*, const char*> Abgebrochen(bool usb) {
    return usb ? std::pair{"FEHLER", "ETimeOut1"} : std::pair{"FEHLER", "Messdaten_unvollstaendig"};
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
    t.haupt->Auswahl_Setzen(t.ausgewaehlt);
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
    QStringList ids;
    for (const Patient_Satz& p : Datenbank::Datenbank_Laden(t.datenbank))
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
                    t.gewaehlt = t.ausgewaehlt;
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
            {Abgebrochen(usb), {"MELDUNG", "Das_Gerät_enhaelt_Daten"}, {"FEHLER", "Rekorder_gewechselt"}},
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
                      // ... and plugged in again before the answer: the command is over all the same
                      Stoerfall{"UsbPluggedBackInWhileAskedForThePatient",
                                true,
                                true,
                                [](Rekorder_Befehle_Test& t) {
                                    Ohne_Patient_Firmware_13(t.modell, QDate(2031, 3, 30), 100);
                                    Wechseln_Bei(t, "MELDUNG", "keine_Patientendaten_im_Rekorder",
                                                 &Rekorder_Befehle_Test::Wieder_Einstecken);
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
                                    t.haupt->Auswahl_Setzen(std::nullopt);
                                    t.gewaehlt = t.ausgewaehlt;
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

// ---- the USB recorder's identity read again after a question: another recorder answering on the same
// link (the device never went away, so its number stays) has another patient block or device number and
// ends the command as changed, nothing stored, read or erased; and a device number of zero bytes only is
// none, so a recorder of the same patient without one, swapped in, cannot be told from the first and ends
// the command as disconnected.
INSTANTIATE_TEST_SUITE_P(
    Auf_Derselben_Leitung, Stoerungen,
    ::testing::Values(Stoerfall{"UsbPatientBlockChangedWhileAskedToReadAgain",
                                true,
                                true,
                                [](Rekorder_Befehle_Test& t) {
                                    Mit_Daten(t.modell);
                                    t.modell.Ausgelesen = true;
                                    Bei_Meldung(t, "MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen",
                                                [&t] { t.modell.Stammdaten_Feld_Setzen(0, "0815"); });
                                },
                                {E::Ja},
                                {{"MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen"},
                                 {"FEHLER", "Rekorder_gewechselt"}},
                                [](Rekorder_Befehle_Test& t) {
                                    nichts_gespeichert(t);
                                    const std::vector<uint8_t> b = t.rekorder->Befehle();
                                    EXPECT_EQ(std::find(b.begin(), b.end(), 0x06), b.end()); // no download
                                    EXPECT_FALSE(Nicht_Gespeichert_Gemerkt());
                                    Kein_Patient_Aufgenommen(t);
                                }},
                      Stoerfall{"UsbDeviceNumberChangedWhileAskedToErase",
                                true,
                                false,
                                [](Rekorder_Befehle_Test& t) {
                                    Mit_Daten(t.modell);
                                    Bei_Meldung(t, "MELDUNG", "Das_Gerät_enhaelt_Daten",
                                                [&t] { t.modell.Geraetenummer = "00815"; });
                                },
                                {E::Ja},
                                {{"MELDUNG", "Das_Gerät_enhaelt_Daten"}, {"FEHLER", "Rekorder_gewechselt"}},
                                [](Rekorder_Befehle_Test& t) {
                                    kein_geloeschter_Rekorder(t);
                                    EXPECT_EQ(t.modell.Konfiguration, TRekorder_Modell{}.Konfiguration);
                                }},
                      Stoerfall{"UsbWithoutDeviceNumberSwappedWhileAskedToReadAgain",
                                true,
                                true,
                                [](Rekorder_Befehle_Test& t) {
                                    // two recorders of the same patient, firmware and device type, neither
                                    // with a device number
                                    Mit_Daten(t.modell);
                                    t.modell.Ausgelesen = true;
                                    t.modell.Geraetenummer = QByteArray(10, '\0');
                                    t.zweiter.Stammdaten = t.modell.Stammdaten;
                                    t.zweiter.Geraetenummer = QByteArray(10, '\0');
                                    t.zweiter.Messreihe_Erzeugen(QDateTime(QDate(2031, 4, 2), QTime(9, 0, 0)), 30);
                                    Wechseln_Bei(t, "MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen");
                                },
                                {E::Ja},
                                {{"MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen"},
                                 {"FEHLER", "Rekorder_entfernt"}},
                                [](Rekorder_Befehle_Test& t) {
                                    nichts_gespeichert(t);
                                    EXPECT_TRUE(t.Zweiter().Hat_Daten());
                                    EXPECT_FALSE(t.Zweiter().Ausgelesen);
                                }}),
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
                                {Abgebrochen(true),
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
                  {Abgebrochen(true),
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

} // namespace
} // namespace Befehle_Test
