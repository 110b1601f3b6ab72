#include "platform/core/DateiSperre.h"
#include "platform/core/DatumZeit.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Formate.h"
#include "store/core/Reste.h"
#include "tests/store/core/Golden.h"
#include "tests/support/Umgebung.h"

#include <QDir>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <tuple>
#include <utility>

using namespace Datenbank;
using namespace Definition;

namespace {

double Zeit(int j, int m, int t, int h = 0, int mi = 0) {
    return DatumZeit::Kodieren(QDate(j, m, t), h, mi);
}

Aufnahme_Daten Aufnahme_Fuellen(const QString& basis, const char* version = "3.0 14") {
    Aufnahme_Daten d;
    d.Aufnahme.Titel.Setzen_Aufgefuellt(QStringLiteral("KARDILON-Aufnahme"));
    d.Aufnahme.Versions_Zeile.Setzen_Aufgefuellt(QString::fromLatin1(version));
    d.Aufnahme.Konfig_Zeile.Setzen_Aufgefuellt(QStringLiteral("06220000010001 0000"));
    for (int i = 0; i < 3; ++i) {
        Messwert_Satz m;
        m.Zeit = Zeit(2024, 3, 5, 8 + i, 0);
        m.Systole = uint16_t(120 + i);
        m.Diastole = uint8_t(80 + i);
        m.Bemerkung.Setzen_Aufgefuellt(QString());
        d.Aufnahme.Messwerte.push_back(m);
    }
    d.Patient = Musterpatient();
    d.Patient.Dateiname.Setzen_Aufgefuellt(basis);
    d.Patient.ID.Setzen_Aufgefuellt(QStringLiteral("7"));
    return d;
}

QStringList Namen(const QString& pfad) {
    return QDir(pfad).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

using AufnahmenTest = StoreTest;

TEST(Dateinamen, CleaningRemovesEverythingThatCouldLeaveTheDirectory) {
    const std::pair<const char*, const char*> faelle[] = {
        {" 12/34:5 ", "12345"},
        {"AB/12", "AB12"},
        {"a\\b<c>d*e?f\"g|h;i", "abcdefghi"},
        {"../../etc/x", "....etcx"},
        {"7\t\n8", "78"},
        {" \xc3\x9c"
         "ber ",
         "\xc3\x9c"
         "ber"},
    };
    for (auto [roh, erwartet] : faelle)
        EXPECT_EQ(Dateiname_Bereinigen(QString::fromUtf8(roh)), QString::fromUtf8(erwartet)) << roh;
}

TEST_F(AufnahmenTest, OneMatcherNumbersListsAndIgnoresStrayNames) {
    for (const char* n : {"Patient_7_1.VEX", "Patient_7_2.VEX", "Patient_7_10.VEX", "patient_7_11.vex",
                          "Patient_7_x.VEX", "Patient_7_2_1.VEX", "Patient_7_.VEX", "Patient_77_50.VEX",
                          "Patient_7_12.SPO", "Patient_7_99.VEX.bak", "Patient_7_1234567890.VEX"})
        Golden::Schreiben(Datei(QString::fromLatin1(n)), "x");
    EXPECT_EQ(Letzte_Aufnahmenummer(Datei("Patient_7")), 11);
    EXPECT_EQ(Letzte_Aufnahmenummer(Datei(Patient_Praefix(QStringLiteral("7_2")))), 1);
    EXPECT_EQ(Letzte_Aufnahmenummer(Datei("Patient_8")), -1);
    std::vector<int> nummern;
    for (const Aufnahme_Eintrag& e : Aufnahmen_Auflisten(dir.Pfad(), QStringLiteral("Patient_7")))
        nummern.push_back(e.Nummer);
    EXPECT_EQ(nummern, (std::vector<int>{1, 2, 10, 11}));
    EXPECT_FALSE(Aufnahmenummer(QStringLiteral("Patient_7_2_1.VEX"), QStringLiteral("Patient_7")));
    EXPECT_EQ(Aufnahmenummer(QStringLiteral("Patient_7_2_1.VEX"), QStringLiteral("Patient_7_2")), 1);
}

TEST_F(AufnahmenTest, NewRecordingTakesTheNextFreeNumberAndNeverOverwrites) {
    Golden::Schreiben(Datei("Patient_7_3.VEX"), "alt");
    Golden::Schreiben(Datei("Patient_7_4.SPO"), "verwaist");
    Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_3"));
    aufnahme.Befund = QStringLiteral("Befund neu");
    const Gespeicherte_Aufnahme gespeichert = Aufnahme_Speichern(Datei("Patient_7_3.VEX"), aufnahme);
    const QString pfad = gespeichert.Pfad;
    EXPECT_EQ(pfad, Datei("Patient_7_5.VEX"));
    EXPECT_EQ(Golden::Lesen(Datei("Patient_7_3.VEX")), "alt");
    EXPECT_EQ(Golden::Lesen(Datei("Patient_7_4.SPO")), "verwaist");
    EXPECT_EQ(gespeichert.Patient.Dateiname.Getrimmt(), "Patient_7_5");
    EXPECT_EQ(gespeichert.PDF_Datei, "Patient_7_5.PDF");
    EXPECT_TRUE(Aufnahme_Schreibbar());

    // the stored file is what a reader sees: format 3 with the first measurement as start
    const Aufnahme_Inhalt a = Aufnahme_Dekodieren(Golden::Lesen(pfad), 0);
    EXPECT_EQ(a.Aufnahme.Beginn, Zeit(2024, 3, 5, 8, 0));
    EXPECT_EQ(a.Aufnahme.Messwerte, aufnahme.Aufnahme.Messwerte);
    EXPECT_EQ(a.Patient.Dateiname.Getrimmt(), "Patient_7_5");
    EXPECT_EQ(a.Befund.Text, "Befund neu");
    // kept open read/write: another open only gets it read-only, and cannot delete it
    EXPECT_FALSE(Vergleichsaufnahme_Oeffnen(pfad).Schreibbar);
    EXPECT_THROW(Aufnahme_Loeschen(pfad), EAufnahme_Nicht_Geloescht);
    Vergleichsaufnahme_Schliessen();
    Aufnahme_Schliessen();
    EXPECT_NO_THROW(Aufnahme_Loeschen(pfad));
    EXPECT_FALSE(QFileInfo::exists(pfad));
}

// Each write takes what it writes from its arguments, and each read hands back what it read; the files
// hold the record. The cases run in order: the rewrites go into the recording just stored, the reads
// read it back.
TEST_F(AufnahmenTest, WritesTakeTheirRecordAndLeaveTheSlotsAlone) {
    // an SpO2-only recording whose birth date is as typed and whose name is taken
    Aufnahme_Daten d;
    d.Patient = Musterpatient();
    d.Patient.ID.Setzen_Aufgefuellt(QStringLiteral("7"));
    d.Patient.Dateiname.Setzen_Aufgefuellt(QStringLiteral("Patient_7_1"));
    d.Patient.Geburtsdatum.Setzen_Aufgefuellt(QStringLiteral("1950.02.01"));
    d.Aufnahme.Versions_Zeile.Setzen_Aufgefuellt(QStringLiteral("3.0 14"));
    d.Konfiguration.Eintrag[0].Messabstand = 15;
    d.Befund = QStringLiteral("the record's findings");
    d.SpO2_Beginn = Zeit(2024, 3, 5, 22, 0);
    Golden::Schreiben(Datei("Patient_7_1.VEX"), "taken");
    TOxi_Aufnahme oxi;
    oxi.Messwerte.resize(3);
    oxi.Messwerte[0].Zeit = *d.SpO2_Beginn;
    const TOxi_Aufnahme oxi_vorher = oxi;

    Patient_Satz gespeichert;
    struct Fall {
        const char* was;
        std::function<void()> schreiben;
    };
    const Fall faelle[] = {
        {"a new recording",
         [&] {
             const Gespeicherte_Aufnahme g = Aufnahme_Speichern(Datei("Patient_7_1.VEX"), d);
             EXPECT_EQ(g.Pfad, Datei("Patient_7_2.VEX"));
             EXPECT_EQ(g.Patient.Dateiname.Getrimmt(), "Patient_7_2");
             EXPECT_EQ(g.Patient.Geburtsdatum.Getrimmt(), "01.02.1950");
             const Aufnahme_Inhalt a = Aufnahme_Dekodieren(Golden::Lesen(g.Pfad), 0);
             EXPECT_EQ(a.Patient, g.Patient);
             EXPECT_EQ(a.Konfiguration, d.Konfiguration);
             EXPECT_EQ(a.Aufnahme.Beginn, *d.SpO2_Beginn);
             EXPECT_EQ(a.Befund.Text, d.Befund);
             gespeichert = g.Patient;
         }},
        {"a rewrite",
         [&] {
             Aufnahme_Daten neu = d;
             neu.Patient = gespeichert;
             neu.Befund = QStringLiteral("rewritten");
             neu.SpO2_Beginn.reset();
             neu.Aufnahme.Beginn = Zeit(2024, 3, 5, 21, 0);
             Aufnahme_Neu_Schreiben(neu);
             const Aufnahme_Inhalt a = Aufnahme_Dekodieren(Golden::Lesen(Datei("Patient_7_2.VEX")), 0);
             EXPECT_EQ(a.Patient, gespeichert);
             EXPECT_EQ(a.Aufnahme.Beginn, neu.Aufnahme.Beginn);
             EXPECT_EQ(a.Befund.Text, "rewritten");
         }},
        {"a new SpO2 file",
         [&] {
             const TOxi_Aufnahme o =
                 SpO2_Speichern(Datei("Patient_7_2.SPO"), oxi,
                                {QStringLiteral("GERAET-A"), QStringLiteral("SN 1"), 90, 3, 20, true});
             EXPECT_EQ(oxi, oxi_vorher);
             EXPECT_EQ(o.Text_A.Getrimmt(), "GERAET-A");
             EXPECT_EQ(o.Text_B.Getrimmt(), "SN 1");
             EXPECT_EQ(std::tuple(o.Basislinie, o.Schwankung, o.Dauer_Entsaettigung, o.Waehrend_BD_Messung),
                       std::tuple(uint8_t(90), uint8_t(3), uint8_t(20), uint16_t(1)));
             EXPECT_EQ(o.Messwerte, oxi.Messwerte);
             EXPECT_EQ(Golden::Lesen(Datei("Patient_7_2.SPO")), SpO2_Kodieren(o));
         }},
        {"an SpO2 rewrite",
         [&] {
             TOxi_Aufnahme geaendert = SpO2_Dekodieren(Golden::Lesen(Datei("Patient_7_2.SPO")));
             geaendert.Basislinie = 85;
             geaendert.Version.Setzen(QStringLiteral("1"));
             const TOxi_Aufnahme o = SpO2_Neu_Schreiben(Datei("Patient_7_2.SPO"), geaendert);
             EXPECT_EQ(o.Version.Getrimmt(), "20000000000000000000");
             EXPECT_EQ(o.Basislinie, 85);
             EXPECT_EQ(o.Text_A.Getrimmt(), "GERAET-A");
             EXPECT_EQ(Golden::Lesen(Datei("Patient_7_2.SPO")), SpO2_Kodieren(o));
         }},
        {"reading it back",
         [&] {
             Aufnahme_Schliessen();
             const Geoeffnet g = Aufnahme_Oeffnen(Datei("Patient_7_2.VEX"));
             EXPECT_TRUE(g.Schreibbar);
             EXPECT_EQ(g.PDF_Datei, "Patient_7_2.PDF");
             const Gelesene_Aufnahme a = Aufnahme_Lesen(false);
             EXPECT_EQ(a.Daten.Patient, gespeichert);
             EXPECT_EQ(a.Daten.Befund, "rewritten");
             TOxi_Aufnahme gehalten;
             gehalten.Mit_BD = true;
             gehalten.Laufzeit = 7;
             gehalten.Messwerte.resize(9);
             const SpO2_Geladen s = SpO2_Laden(Datei("Patient_7_2.VEX"), gehalten);
             EXPECT_EQ(s.Datei, SpO2_Datei::Geladen);
             EXPECT_EQ(s.Oxi.Messwerte, oxi.Messwerte);
             EXPECT_EQ(std::tuple(s.Oxi.Basislinie, s.Oxi.Mit_BD, s.Oxi.Laufzeit),
                       std::tuple(uint8_t(85), gehalten.Mit_BD, gehalten.Laufzeit));
             TOxi_Aufnahme wie_gespeichert = s.Oxi; // what no file stores stays the record's own
             wie_gespeichert.Mit_BD = 0;
             wie_gespeichert.Laufzeit = 0;
             EXPECT_EQ(Vergleich_SpO2_Laden(Datei("Patient_7_2.VEX")).Oxi, wie_gespeichert);
             EXPECT_EQ(Aufnahme_Kopf_Lesen(Datei("Patient_7_2.VEX")).Daten.Patient, gespeichert);
             EXPECT_EQ(Aufnahme_Pfad(), Datei("Patient_7_2.VEX")) << "the header read left the open one";
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        f.schreiben();
    }
    EXPECT_EQ(Golden::Lesen(Datei("Patient_7_1.VEX")), "taken");
}

TEST_F(AufnahmenTest, StoringKilledMidwayLeavesNoRecordingUnderARealName) {
    // a read-out killed while its recording, or its SpO2 file, is being stored
    EXPECT_EQ(Im_Kind([&] {
                  Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
                  Vor_Dem_Ersetzen = [](const QString&) { Jetzt_Getoetet(); };
                  Aufnahme_Speichern(Datei("Patient_7_1.VEX"), aufnahme);
              }),
              -SIGKILL);
    EXPECT_EQ(Letzte_Aufnahmenummer(Datei("Patient_7")), -1);
    Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
    ASSERT_EQ(Aufnahme_Speichern(Datei("Patient_7_1.VEX"), aufnahme).Pfad, Datei("Patient_7_1.VEX"));
    Aufnahme_Schliessen();
    EXPECT_EQ(Im_Kind([&] {
                  TOxi_Aufnahme oxi;
                  oxi.Messwerte.resize(3);
                  Vor_Dem_Ersetzen = [](const QString&) { Jetzt_Getoetet(); };
                  SpO2_Speichern(Datei("Patient_7_1.SPO"), oxi, {});
              }),
              -SIGKILL);
    EXPECT_FALSE(QFileInfo::exists(Datei("Patient_7_1.SPO")));
    // what they left are temporaries of a dead process: gone when the directory is next cleaned
    EXPECT_EQ(Namen(dir.Pfad()).size(), 3);
    EXPECT_EQ(Reste_Entfernen(dir.Pfad()), 2);
    EXPECT_EQ(Namen(dir.Pfad()), QStringList{"Patient_7_1.VEX"});
}

// Two workstations store a recording under the same name at the same moment: one keeps the name,
// the other takes the next number, and each file is its writer's whole, with its own name inside.
TEST_F(AufnahmenTest, TwoProcessesStoringUnderOneNameEachKeepTheirOwnFile) {
    int bereit[2], los[2];
    ASSERT_EQ(::pipe(bereit), 0);
    ASSERT_EQ(::pipe(los), 0);
    // each stops before its first naming until both have written their file
    auto zusammen_benennen = [](int melden, int warten) {
        return [melden, warten, erstes = true](const QString&) mutable {
            if (!std::exchange(erstes, false))
                return;
            char c = 0;
            if (::write(melden, "x", 1) != 1 || ::read(warten, &c, 1) != 1)
                throw EDatei_Fehler(QStringLiteral("pipe"));
        };
    };
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        int code = 0;
        try {
            Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
            aufnahme.Befund = QStringLiteral("other workstation");
            Vor_Dem_Ersetzen = zusammen_benennen(bereit[1], los[0]);
            Aufnahme_Speichern(Datei("Patient_7_1.VEX"), aufnahme);
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
    aufnahme.Befund = QStringLiteral("this workstation");
    Vor_Dem_Ersetzen = zusammen_benennen(los[1], bereit[0]);
    const QString hier = Aufnahme_Speichern(Datei("Patient_7_1.VEX"), aufnahme).Pfad;
    Aufnahme_Schliessen();
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {bereit[0], bereit[1], los[0], los[1]})
        ::close(fd);

    ASSERT_EQ(Namen(dir.Pfad()), (QStringList{"Patient_7_1.VEX", "Patient_7_2.VEX"}));
    for (const QString& basis : {QStringLiteral("Patient_7_1"), QStringLiteral("Patient_7_2")}) {
        SCOPED_TRACE(basis.toStdString());
        const QString pfad = Datei(basis + ".VEX");
        const Aufnahme_Inhalt a = Aufnahme_Dekodieren(Golden::Lesen(pfad), 0);
        EXPECT_EQ(a.Befund.Text, pfad == hier ? "this workstation" : "other workstation");
        EXPECT_EQ(a.Patient.Dateiname.Getrimmt(), basis);
        EXPECT_EQ(a.Aufnahme.Messwerte.size(), 3u);
    }
}

TEST_F(AufnahmenTest, DeletingReportsASpO2FileThatStaysBehind) {
    Golden::Schreiben(Datei("Patient_7_9.VEX"), "vex");
    // a .SPO that cannot be unlinked (a directory stands in its name)
    ASSERT_TRUE(QDir(dir.Pfad()).mkpath(QStringLiteral("Patient_7_9.SPO/x")));
    try {
        Aufnahme_Loeschen(Datei("Patient_7_9.VEX"));
        ADD_FAILURE() << "reported as deleted";
    } catch (const EAufnahme_Nicht_Geloescht& e) {
        EXPECT_EQ(e.Pfad(), Datei("Patient_7_9.SPO")); // the file that stays, not the one that went
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\r\nPatient_7_9.SPO")));
    }
    EXPECT_TRUE(QFileInfo::exists(Datei("Patient_7_9.SPO")));
    EXPECT_FALSE(QFileInfo::exists(Datei("Patient_7_9.VEX")));
}

TEST_F(AufnahmenTest, RewriteAfterEditsReplacesTheFileAndKeepsItLocked) {
    Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
    // findings with an extra property of the editor, which a rewrite keeps
    const QByteArray strom = QByteArray("TPF0") + Golden::Kurz(9, "TRichEdit") + Golden::Kurz(6, "Befund") +
                             Golden::Kurz(4, "Left") + char(2) + char(8) + Golden::Kurz(13, "Lines.Strings") +
                             char(1) + char(6) + Golden::Kurz(3, "alt") + char(0) + char(0) + char(0);
    const QByteArray datei = Aufnahme_Kodieren(aufnahme.Aufnahme, aufnahme.Patient, aufnahme.Konfiguration,
                                               Zeit(2024, 3, 5, 8, 0), strom + "stale tail");
    const QString pfad = Datei("Patient_7_1.VEX");
    Golden::Schreiben(pfad, datei);

    const Geoeffnet geoeffnet = Aufnahme_Oeffnen(pfad);
    ASSERT_TRUE(geoeffnet.Schreibbar);
    EXPECT_EQ(geoeffnet.PDF_Datei, "Patient_7_1.PDF");
    const Gelesene_Aufnahme gelesen = Aufnahme_Lesen(false);
    EXPECT_EQ(gelesen.Beginn, Zeit(2024, 3, 5, 8, 0));
    EXPECT_EQ(gelesen.Daten.Befund, "alt");
    Aufnahme_Daten d = gelesen.Daten;
    Aufnahme_Neu_Schreiben(d); // nothing changed: the same bytes, without the stale tail
    EXPECT_EQ(Golden::Lesen(pfad), datei.left(datei.size() - 10));

    d.Aufnahme.Messwerte[1].Bemerkung.Setzen_Aufgefuellt(QStringLiteral("Husten"));
    d.Aufnahme.Messwerte.erase(d.Aufnahme.Messwerte.begin());
    d.Befund = QStringLiteral("neu\nzweite Zeile");
    Aufnahme_Neu_Schreiben(d);
    EXPECT_EQ(Namen(dir.Pfad()), QStringList{QStringLiteral("Patient_7_1.VEX")});
    const Aufnahme_Inhalt a = Aufnahme_Dekodieren(Golden::Lesen(pfad), 0);
    EXPECT_EQ(a.Aufnahme.Messwerte, d.Aufnahme.Messwerte);
    EXPECT_EQ(a.Aufnahme.Beginn, Zeit(2024, 3, 5, 9, 0));
    EXPECT_EQ(a.Befund.Text, "neu\nzweite Zeile");
    EXPECT_TRUE(a.Befund.Roh.contains(Golden::Kurz(4, "Left") + char(2) + char(8)));

    // the rewritten file is the one held: another workstation only gets it read-only
    DateiSperre::Datei fremd = DateiSperre::Datei::Oeffnen(pfad, DateiSperre::Zugriff::Lesen_Schreiben,
                                                           DateiSperre::Freigabe::Nur_Lesen);
    EXPECT_TRUE(fremd.Gesperrt());
    Aufnahme_Schliessen();
    fremd = DateiSperre::Datei::Oeffnen(pfad, DateiSperre::Zugriff::Lesen_Schreiben,
                                        DateiSperre::Freigabe::Nur_Lesen);
    EXPECT_TRUE(fremd.Offen());
}

TEST_F(AufnahmenTest, RewriteInterruptedBeforeTheRenameLeavesTheOriginal) {
    Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
    const QString pfad = Aufnahme_Speichern(Datei("Patient_7_1.VEX"), aufnahme).Pfad;
    const QByteArray vorher = Golden::Lesen(pfad);
    aufnahme.Aufnahme.Messwerte.clear();
    Vor_Dem_Ersetzen = [](const QString&) { throw EDatei_Fehler(QStringLiteral("disk full")); };
    EXPECT_THROW(Aufnahme_Neu_Schreiben(aufnahme), EDatei_Fehler);
    EXPECT_EQ(Golden::Lesen(pfad), vorher);
    EXPECT_EQ(Namen(dir.Pfad()), QStringList{QStringLiteral("Patient_7_1.VEX")});
    EXPECT_TRUE(Aufnahme_Schreibbar()); // still open and held
    Vor_Dem_Ersetzen = nullptr;
    Aufnahme_Neu_Schreiben(aufnahme);
    EXPECT_EQ(Aufnahme_Dekodieren(Golden::Lesen(pfad), 0).Aufnahme.Anzahl(), 0);
}

// The open recording is saved only into the file its value names, which the current slot holds open;
// what it writes takes the first sample's time as the start of a recording without measurements.
TEST_F(AufnahmenTest, TheOpenRecordingIsSavedOnlyIntoItsOwnFile) {
    const Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
    const QString eins = Datei("Patient_7_1.VEX"), zwei = Datei("Patient_7_2.VEX");
    ASSERT_EQ(Aufnahme_Speichern(eins, aufnahme).Pfad, eins);
    Aufnahme_Schliessen();
    ASSERT_EQ(Aufnahme_Speichern(zwei, aufnahme).Pfad, zwei); // stays open
    const QByteArray eins_vorher = Golden::Lesen(eins), zwei_vorher = Golden::Lesen(zwei);

    Offene_Aufnahme offen;
    offen.Patient = aufnahme.Patient;
    offen.Aufnahme = aufnahme.Aufnahme;
    offen.Befund = QStringLiteral("edited");
    offen.Schreibbar = true;
    offen.Vex = eins;
    EXPECT_THROW(Aufnahme_Neu_Schreiben(offen), EDatei_Fehler) << "not the file open";
    EXPECT_EQ(Golden::Lesen(eins), eins_vorher);
    EXPECT_EQ(Golden::Lesen(zwei), zwei_vorher);

    offen.Vex = zwei;
    offen.Aufnahme.Messwerte.clear();
    offen.Proben.Messwerte.resize(1);
    offen.Proben.Messwerte[0].Zeit = Zeit(2024, 3, 6, 22, 0);
    Aufnahme_Neu_Schreiben(offen);
    const Aufnahme_Inhalt a = Aufnahme_Dekodieren(Golden::Lesen(zwei), 0);
    EXPECT_EQ(a.Befund.Text, "edited");
    EXPECT_EQ(a.Aufnahme.Beginn, Zeit(2024, 3, 6, 22, 0));
    EXPECT_EQ(Golden::Lesen(eins), eins_vorher);
    Aufnahme_Schliessen();
    EXPECT_THROW(Aufnahme_Neu_Schreiben(offen), EDatei_Fehler) << "closed";
}

TEST_F(AufnahmenTest, DamagedRecordingIsAClearErrorAndLeavesTheSlots) {
    Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
    QByteArray datei = Aufnahme_Kodieren(aufnahme.Aufnahme, aufnahme.Patient, aufnahme.Konfiguration, 0,
                                         Befund_Schreiben({}));
    Golden::Schreiben(Datei("Patient_7_1.VEX"), datei.left(700));
    ASSERT_TRUE(Aufnahme_Oeffnen(Datei("Patient_7_1.VEX")).Schreibbar);
    try {
        static_cast<void>(Aufnahme_Lesen(false));
        FAIL();
    } catch (const EDatei_Beschaedigt& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Patient_7_1.VEX")));
    }
    EXPECT_THROW(Aufnahme_Oeffnen(Datei("fehlt.VEX")), EDatei_Fehler);
}

TEST_F(AufnahmenTest, SpO2LoadStoreAndRewrite) {
    const QString vex = Datei("Patient_7_1.VEX");
    TOxi_Aufnahme oxi;
    oxi.Messwerte.resize(1);
    const SpO2_Geladen keine = SpO2_Laden(vex, oxi);
    EXPECT_EQ(keine.Datei, SpO2_Datei::Keine);
    EXPECT_EQ(keine.Oxi.Anzahl(), 0);

    for (int i = 0; i < 3; ++i) {
        Oxi_Messwert_Satz s;
        s.Zeit = Zeit(2024, 3, 5, 22, i);
        s.SpO2 = uint8_t(95 + i);
        oxi.Messwerte.push_back(s);
    }
    oxi.Messwerte.erase(oxi.Messwerte.begin());
    oxi.Unbenutzt = 0x1234;
    SpO2_Speichern(SpO2_Pfad(vex), oxi, {QStringLiteral("GERAET-A"), QStringLiteral("SN 1"), 70, 15, 5, true});
    EXPECT_THROW(SpO2_Speichern(SpO2_Pfad(vex), oxi, {}),
                 EDatei_Fehler); // never over an existing file

    SpO2_Geladen geladen = SpO2_Laden(vex);
    EXPECT_EQ(geladen.Datei, SpO2_Datei::Geladen);
    TOxi_Aufnahme& o = geladen.Oxi;
    EXPECT_EQ(o.Anzahl(), 3);
    EXPECT_EQ(o.Basislinie, 96); // 70, 15, 5 repaired on loading
    EXPECT_EQ(o.Schwankung, 4);
    EXPECT_EQ(o.Dauer_Entsaettigung, 10);
    EXPECT_EQ(o.Waehrend_BD_Messung, 1);
    EXPECT_EQ(o.Unbenutzt, 0x1234);

    // the rewrite keeps the identity texts of the file
    o.Basislinie = 90;
    SpO2_Neu_Schreiben(SpO2_Pfad(vex), o);
    const TOxi_Aufnahme neu = SpO2_Dekodieren(Golden::Lesen(SpO2_Pfad(vex)));
    EXPECT_EQ(neu.Text_A.Getrimmt(), "GERAET-A");
    EXPECT_EQ(neu.Basislinie, 90);
    EXPECT_EQ(neu.Messwerte, o.Messwerte);
    EXPECT_EQ(Namen(dir.Pfad()), QStringList{QStringLiteral("Patient_7_1.SPO")});

    // the comparison: no repair
    EXPECT_EQ(Vergleich_SpO2_Laden(vex).Oxi.Basislinie, 90);
    Golden::Schreiben(SpO2_Pfad(vex), SpO2_Kodieren(TOxi_Aufnahme{}));
    EXPECT_EQ(Vergleich_SpO2_Laden(vex).Oxi.Basislinie, 0);
    EXPECT_EQ(SpO2_Laden(vex).Oxi.Basislinie, 96);

    // a damaged file: the damage is thrown with the file's path
    Golden::Schreiben(Datei("Patient_7_1.SPO"), SpO2_Kodieren(neu).left(200));
    try {
        static_cast<void>(SpO2_Laden(vex, o));
        ADD_FAILURE() << "a damaged .SPO loaded";
    } catch (const EDatei_Beschaedigt& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Patient_7_1.SPO")));
    }
}

TEST_F(AufnahmenTest, ComparisonOpenLeavesThePdfNameAndAnEmptyComparisonHasNoMeasurements) {
    Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
    Golden::Schreiben(Datei("Patient_7_2.VEX"), Aufnahme_Kodieren(aufnahme.Aufnahme, aufnahme.Patient,
                                                                  aufnahme.Konfiguration, 0, QByteArray()));
    aufnahme.Aufnahme.Messwerte.clear();
    aufnahme.Aufnahme.Beginn = Zeit(2024, 1, 1, 20, 0);
    Golden::Schreiben(Datei("Patient_7_1.VEX"),
                      Aufnahme_Kodieren(aufnahme.Aufnahme, aufnahme.Patient, aufnahme.Konfiguration,
                                        Zeit(2024, 1, 1, 20, 0), QByteArray()));
    ASSERT_EQ(Vergleichsaufnahme_Oeffnen(Datei("Patient_7_2.VEX")).PDF_Datei, "");
    const Gelesene_Aufnahme voll = Vergleichsaufnahme_Lesen();
    EXPECT_EQ(voll.Beginn, Zeit(2024, 3, 5, 8, 0));
    EXPECT_EQ(voll.Daten.Aufnahme.Anzahl(), 3);
    ASSERT_TRUE(Vergleichsaufnahme_Oeffnen(Datei("Patient_7_1.VEX")).Schreibbar);
    const Gelesene_Aufnahme leer = Vergleichsaufnahme_Lesen();
    EXPECT_EQ(leer.Beginn, Zeit(2024, 1, 1, 20, 0));
    EXPECT_EQ(leer.Daten.Aufnahme.Anzahl(), 0);
}

TEST_F(AufnahmenTest, RealRecordingsAllLoad) {
    const QString quelle = QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos");
    int anzahl = 0;
    for (const QString& id : QStringList{"70417", "70422", "70424", "70435", "70439"}) {
        for (const Aufnahme_Eintrag& e : Aufnahmen_Auflisten(quelle, Patient_Praefix(id))) {
            Aufnahme_Oeffnen(e.Pfad);
            Aufnahme_Schliessen_Am_Ende schliessen;
            const Gelesene_Aufnahme g = Aufnahme_Lesen(false);
            const Aufnahme_Daten& d = g.Daten;
            EXPECT_GT(d.Aufnahme.Anzahl(), 10) << e.Pfad.toStdString();
            EXPECT_EQ(g.Beginn, d.Aufnahme.Messwerte.front().Zeit);
            EXPECT_EQ(d.Patient.ID.Getrimmt(), id);
            EXPECT_EQ(d.Patient.Dateiname.Getrimmt() + QStringLiteral(".VEX"), QFileInfo(e.Pfad).fileName());
            EXPECT_EQ(SpO2_Laden(e.Pfad).Datei, SpO2_Datei::Keine);
            EXPECT_EQ(Aufnahme_Kopf_Lesen(e.Pfad).Daten.Aufnahme.Messwerte, d.Aufnahme.Messwerte);
            EXPECT_EQ(
                Aufnahme_Kodieren(d.Aufnahme, d.Patient, d.Konfiguration, d.Aufnahme.Beginn, QByteArray()),
                Golden::Lesen(e.Pfad));
            ++anzahl;
        }
        EXPECT_EQ(Letzte_Aufnahmenummer(quelle + QStringLiteral("/") + Patient_Praefix(id)), 2);
    }
    EXPECT_EQ(anzahl, 10);
    EXPECT_FALSE(Aufnahme_Offen());
}

namespace {

// The modification time of the file at the path (nanoseconds).
int64_t Geaendert(const QString& pfad) {
    struct stat s {};
    if (::stat(QFile::encodeName(pfad).constData(), &s) != 0)
        return -1;
    return int64_t(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec;
}

// Another program writes the file in place (the same file, not a new one): one byte changed, the size
// kept. It writes until the file's time shows the change (file times move in steps of milliseconds).
void Am_Ort_Aendern(const QString& pfad) {
    const int64_t vorher = Geaendert(pfad);
    QByteArray inhalt = Golden::Lesen(pfad);
    ASSERT_FALSE(inhalt.isEmpty());
    inhalt[inhalt.size() - 1] = char(inhalt[inhalt.size() - 1] ^ 0x5A);
    do {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)); // no truncation: the same file keeps its size
        ASSERT_EQ(f.write(inhalt), inhalt.size());
        f.close();
        if (Geaendert(pfad) == vorher)
            ::usleep(1000);
    } while (Geaendert(pfad) == vorher);
}

} // namespace

// A recording is open in the evaluation here, opened from the list or just stored by a read-out;
// meanwhile another process replaces, deletes or rewrites what its path leads to. The save then
// refuses, names the file and writes nothing, neither at the path nor anywhere else.
TEST_F(AufnahmenTest, SaveWritesOnlyIntoTheFilesThatWereOpened) {
    const QString daten = Datei("DATEN");
    const QString vex = daten + "/Patient_7_1.VEX", spo = daten + "/Patient_7_1.SPO";
    struct Fall {
        const char* was;
        std::function<void()> anderswo;
    };
    // what the other workstation writes
    const QByteArray fremd_vex = "another workstation's recording", fremd_spo = "another workstation's SpO2";
    auto ersetzen = [](const QString& pfad, const QByteArray& bytes) {
        Golden::Schreiben(pfad + ".x", bytes);
        ASSERT_EQ(::rename(QFile::encodeName(pfad + ".x").constData(), QFile::encodeName(pfad).constData()), 0);
    };
    const Fall faelle[] = {
        {"the recording replaced", [&] { ersetzen(vex, fremd_vex); }},
        {"its SpO2 file replaced", [&] { ersetzen(spo, fremd_spo); }},
        {"the recording deleted", [&] { ASSERT_TRUE(QFile::remove(vex)); }},
        {"the recording rewritten in place, same size", [&] { Am_Ort_Aendern(vex); }},
        {"its SpO2 file rewritten in place, same size", [&] { Am_Ort_Aendern(spo); }},
        {"the directory swapped while the share was away",
         [&] {
             ASSERT_TRUE(QDir().rename(daten, daten + ".alt"));
             ASSERT_TRUE(QDir().mkdir(daten));
             Golden::Schreiben(vex, fremd_vex);
             Golden::Schreiben(spo, fremd_spo);
         }},
    };
    for (const Fall& f : faelle)
        for (const bool ausgelesen : {false, true}) {
            SCOPED_TRACE(f.was);
            SCOPED_TRACE(ausgelesen ? "just stored by a read-out" : "opened from the list");
            QDir(daten + ".alt").removeRecursively();
            QDir(daten).removeRecursively();
            ASSERT_TRUE(QDir().mkdir(daten));
            TOxi_Aufnahme oxi;
            oxi.Messwerte.resize(3);
            const Aufnahme_Daten gespeichert = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
            ASSERT_EQ(Aufnahme_Speichern(vex, gespeichert).Pfad, vex);
            Offene_Aufnahme offen;
            offen.Vex = vex;
            offen.Proben = SpO2_Speichern(spo, oxi, {});
            offen.Patient = gespeichert.Patient;
            offen.Aufnahme = gespeichert.Aufnahme;
            offen.Schreibbar = true;
            if (!ausgelesen) { // opened as the evaluation opens it
                Aufnahme_Schliessen();
                offen.Schreibbar = Aufnahme_Oeffnen(vex).Schreibbar;
                ASSERT_TRUE(offen.Schreibbar);
                const Aufnahme_Daten gelesen = Aufnahme_Lesen(false).Daten;
                offen.Patient = gelesen.Patient;
                offen.Aufnahme = gelesen.Aufnahme;
                offen.Konfiguration = gelesen.Konfiguration;
                offen.Befund = gelesen.Befund;
                SpO2_Geladen geladen = SpO2_Laden(vex);
                ASSERT_EQ(geladen.Datei, SpO2_Datei::Geladen);
                offen.Proben = std::move(geladen.Oxi);
            }

            ASSERT_EQ(Im_Kind(f.anderswo), 0);
            const QStringList namen = Namen(daten);
            const QByteArray am_pfad_vex = Golden::Lesen(vex), am_pfad_spo = Golden::Lesen(spo);
            const QByteArray alt_vex = Golden::Lesen(daten + ".alt/Patient_7_1.VEX");

            // the save of the evaluation window: the SpO2 file first, then the recording
            offen.Proben.Basislinie = 90;
            offen.Aufnahme.Messwerte.pop_back();
            offen.Befund = QStringLiteral("edited");
            try {
                offen.Proben = SpO2_Neu_Schreiben(SpO2_Pfad(offen.Vex), offen.Proben);
                Aufnahme_Neu_Schreiben(offen);
                ADD_FAILURE() << "saved";
            } catch (const EAufnahme_Ersetzt& e) {
                EXPECT_TRUE(e.Message().contains("Patient_7_1.")) << e.what();
            }
            EXPECT_EQ(Golden::Lesen(vex), am_pfad_vex);
            EXPECT_EQ(Golden::Lesen(spo), am_pfad_spo);
            EXPECT_EQ(Golden::Lesen(daten + ".alt/Patient_7_1.VEX"), alt_vex);
            EXPECT_EQ(Namen(daten), namen); // no temporary left behind
            Aufnahme_Schliessen();
        }
}

// The program's own save is no change from outside: the evaluation saves again and again, the SpO2
// file and the recording each time, opened from the list or just stored by a read-out.
TEST_F(AufnahmenTest, TheOpenRecordingSavesAgainAfterItsOwnSaves) {
    const QString vex = Datei("Patient_7_1.VEX"), spo = Datei("Patient_7_1.SPO");
    for (const bool ausgelesen : {false, true}) {
        SCOPED_TRACE(ausgelesen ? "just stored by a read-out" : "opened from the list");
        QFile::remove(vex);
        QFile::remove(spo);
        TOxi_Aufnahme oxi;
        oxi.Messwerte.resize(3);
        Offene_Aufnahme offen;
        const Aufnahme_Daten gespeichert = Aufnahme_Fuellen(QStringLiteral("Patient_7_1"));
        offen.Vex = Aufnahme_Speichern(vex, gespeichert).Pfad;
        offen.Proben = SpO2_Speichern(spo, oxi, {});
        offen.Patient = gespeichert.Patient;
        offen.Aufnahme = gespeichert.Aufnahme;
        if (!ausgelesen) {
            Aufnahme_Schliessen();
            ASSERT_TRUE(Aufnahme_Oeffnen(vex).Schreibbar);
            static_cast<void>(Aufnahme_Lesen(false));
            offen.Proben = SpO2_Laden(vex).Oxi;
        }
        for (int mal = 1; mal <= 3; ++mal) {
            SCOPED_TRACE(mal);
            offen.Proben.Basislinie = uint8_t(90 + mal);
            offen.Befund = QStringLiteral("save %1").arg(mal);
            ASSERT_NO_THROW(offen.Proben = SpO2_Neu_Schreiben(SpO2_Pfad(offen.Vex), offen.Proben));
            ASSERT_NO_THROW(Aufnahme_Neu_Schreiben(offen));
            EXPECT_EQ(SpO2_Dekodieren(Golden::Lesen(spo)).Basislinie, 90 + mal);
            EXPECT_EQ(Aufnahme_Dekodieren(Golden::Lesen(vex), 0).Befund.Text, offen.Befund);
        }
        Aufnahme_Schliessen();
    }
}

TEST_F(AufnahmenTest, APatientsRecordingsAreThoseWhosePatientCopyCarriesTheID) {
    // "A-173" and "A-17/3" share the prefix "Patient_A-173"
    auto speichern = [&](const char* id, int n) {
        Aufnahme_Daten aufnahme = Aufnahme_Fuellen(QStringLiteral("Patient_A-173_%1").arg(n));
        aufnahme.Patient.ID.Setzen_Aufgefuellt(QString::fromLatin1(id));
        Aufnahme_Speichern(Datei(QStringLiteral("Patient_A-173_%1.VEX").arg(n)), aufnahme);
        Aufnahme_Schliessen();
    };
    speichern("A-173", 1);
    speichern("A-17/3", 2);
    speichern(" A-173", 3);
    Golden::Schreiben(Datei("Patient_A-173_4.VEX"), "damaged"); // whose it is cannot be told
    auto nummern = [&](const char* id) {
        std::vector<int> n;
        for (const Aufnahme_Eintrag& a : Aufnahmen_Des_Patienten(dir.Pfad(), QString::fromLatin1(id)))
            n.push_back(a.Nummer);
        return n;
    };
    EXPECT_EQ(nummern("A-173"), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(nummern("A-17/3"), (std::vector<int>{2, 4}));
    EXPECT_EQ(nummern("a-173"), (std::vector<int>{4}));
    // numbering still counts every file of the prefix: no name is ever taken twice
    EXPECT_EQ(Letzte_Aufnahmenummer(Datei("Patient_A-173")), 4);
}
