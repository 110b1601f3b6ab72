#include "platform/core/DateiSperre.h"
#include "basis/core/Sprache.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Datenbankort.h"
#include "tests/store/core/Golden.h"
#include "tests/support/Patient_Laden.h"
#include "tests/support/Umgebung.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

using namespace Datenbank;
using Liste = std::vector<Definition::Patient_Satz>;
using KwTest::Patient_Laden;

class DatenbankTest : public StoreTest {
protected:
    QString db() const { return Datenbank_Datei(dir.Pfad()); }
    static Definition::Patient_Satz Neuer_Patient(const QString& id, const QString& geboren) {
        Definition::Patient_Satz p;
        p.Dateiname.Setzen_Aufgefuellt(QStringLiteral("Patient_") + id);
        p.Name.Setzen_Aufgefuellt(QStringLiteral("Neu"));
        p.Vorname.Setzen_Aufgefuellt(QStringLiteral("Nora"));
        p.ID.Setzen_Aufgefuellt(id);
        p.Geburtsdatum.Setzen_Aufgefuellt(geboren);
        p.Geschlecht.Setzen(QStringLiteral("2"));
        p.Groesse.Setzen_Aufgefuellt(QString());
        p.Gewicht.Setzen_Aufgefuellt(QString());
        p.Fueller_Setzen();
        return p;
    }
};

TEST_F(DatenbankTest, FreshDatabaseIsTheSamplePatientByteForByteAndIsFoundByTrimmedExactID) {
    EXPECT_EQ(Datenbank_Anlegen(dir.Pfad()), Musterpatient());
    EXPECT_EQ(Golden::Lesen(db()), Golden::DB_Kopf() + Golden::Muster());
    // an existing database is left alone
    Golden::Schreiben(db(), Golden::DB_Kopf() + Golden::Muster() + Golden::Muster());
    EXPECT_EQ(Datenbank_Anlegen(dir.Pfad()), std::nullopt);
    EXPECT_EQ(Golden::Lesen(db()).size(), 253 + 2 * 338);

    const std::optional<Patient_Stelle> muster = Patient_Finden(db(), QStringLiteral("  Muster1 "));
    ASSERT_TRUE(muster);
    EXPECT_EQ(muster->Index, 0);
    EXPECT_EQ(muster->Patient.Name.Getrimmt(), "Mustermann");
    EXPECT_FALSE(Patient_Finden(db(), QStringLiteral("muster1")));
    // one level of directory is created; a deeper one is not
    EXPECT_NO_THROW(Datenbank_Anlegen(Datei("DATEN")));
    EXPECT_THROW(Datenbank_Anlegen(Datei("a/b")), EDatei_Fehler);
}

TEST_F(DatenbankTest, CreationKilledMidwayLeavesNoDatabaseAndAnEmptyOneIsMadeAnew) {
    // killed once the content is written, before it has the database's name
    const int ende = Im_Kind([&] {
        Vor_Dem_Ersetzen = [](const QString&) { Jetzt_Getoetet(); };
        Datenbank_Anlegen(dir.Pfad());
    });
    ASSERT_EQ(ende, -SIGKILL);
    EXPECT_FALSE(QFileInfo::exists(db()));
    ASSERT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
    const QByteArray neu = Golden::DB_Kopf() + Golden::Muster();
    EXPECT_EQ(Golden::Lesen(db()), neu);
    EXPECT_EQ(QDir(dir.Pfad()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"KARDILON.DB"}); // no leftover

    // an empty database (left by a creation killed under an earlier release) is made anew, but not
    // while another workstation has it open
    Golden::Schreiben(db(), QByteArray());
    {
        DateiSperre::Datei offen =
            DateiSperre::Datei::Oeffnen(db(), DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Alles);
        Halter anderer(offen);
        EXPECT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
        EXPECT_EQ(Golden::Lesen(db()), QByteArray());
    }
    ASSERT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
    EXPECT_EQ(Golden::Lesen(db()), neu);
    EXPECT_EQ(Datenbank_Laden(db()).size(), 1u);

    // another workstation creates it in the moment between: its database is never replaced
    ASSERT_TRUE(QFile::remove(db()));
    const QByteArray andere = Golden::DB_Kopf() + Golden::Muster() + Golden::Muster();
    Vor_Dem_Ersetzen = [&](const QString&) { Golden::Schreiben(db(), andere); };
    EXPECT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
    EXPECT_EQ(Golden::Lesen(db()), andere);
    EXPECT_EQ(QDir(dir.Pfad()).entryList(QDir::Files | QDir::Hidden), QStringList{"KARDILON.DB"});
}

TEST_F(DatenbankTest, BirthDatesAreListedInTheProgramFormatAndUnreadableOnesAreEmpty) {
    Golden::Schreiben(db(), Golden::DB_Kopf() +
                                Golden::Patient(1, "Patient_1", "Alt", "A", "1", "24.12.1960") +
                                Golden::Patient(0, "Patient_1", "Neu", "B", "1", "24.12.1960") +
                                Golden::Patient(0, "Patient_2", "X", "Y", "2", "31.02.1960") +
                                Golden::Patient(0, "Patient_3", "X", "Y", "3", "1.2.1961"));
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("MM.DD.YYYY");
    Liste liste;
    const std::optional<Patient_Stelle> neu = Patient_Finden(db(), QStringLiteral("1"), &liste);
    ASSERT_TRUE(neu);
    EXPECT_EQ(neu->Index, 1); // the deleted namesake is skipped
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(liste[1].Geburtsdatum.Text(), "12.24.1960");
    EXPECT_EQ(neu->Patient, liste[1]);
    EXPECT_EQ(liste[2].Geburtsdatum.Text(), "");
    EXPECT_EQ(liste[3].Geburtsdatum.Text(), "02.01.1961");
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("YYYY.MM.DD");
    EXPECT_EQ(Datenbank_Laden(db())[0].Geburtsdatum.Text(), "1960.12.24");
}

TEST_F(DatenbankTest, AppendAndChangeWriteTheFileFormInPlace) {
    ASSERT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("MM.DD.YYYY");
    EXPECT_EQ(
        Patient_Anfuegen(db(), Neuer_Patient(QStringLiteral("4711"), QStringLiteral("12.24.1960"))).Index, 1);
    EXPECT_EQ(
        Patient_Anfuegen(db(), Neuer_Patient(QStringLiteral("4712"), QStringLiteral("1960-12-24"))).Index, 2);
    QByteArray datei = Golden::Lesen(db());
    ASSERT_EQ(datei.size(), 253 + 3 * 338);
    EXPECT_EQ(datei.mid(253 + 338, 338),
              Golden::Patient(0, "Patient_4711", "Neu", "Nora", "4711", "24.12.1960", "2", "", ""));
    EXPECT_EQ(datei.mid(253 + 2 * 338 + 102, 11), Golden::Voll(10, "01.01.1900"));

    Definition::Patient_Satz patient;
    EXPECT_EQ(Patient_Laden(db(), QStringLiteral("4711"), patient), 1);
    patient.Geloescht = 1;
    patient = Patient_Aendern(db(), 1, patient).Patient;
    datei = Golden::Lesen(db());
    EXPECT_EQ(datei.mid(253 + 338, 338),
              Golden::Patient(1, "Patient_4711", "Neu", "Nora", "4711", "24.12.1960", "2", "", ""));
    EXPECT_EQ(datei.left(253 + 338), Golden::DB_Kopf() + Golden::Muster());
    EXPECT_EQ(Patient_Laden(db(), QStringLiteral("4711")), -1);
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("DD.MM.YYYY");
    EXPECT_THROW(Patient_Aendern(db(), 3, patient), EDatei_Fehler);
    EXPECT_EQ(Golden::Lesen(db()), datei);
}

// The writes return the record as the file now holds it; the list they hand back keeps the program's
// date format.
TEST_F(DatenbankTest, PatientWritesReturnTheStoredCopy) {
    ASSERT_TRUE(Datenbank_Anlegen(dir.Pfad()));
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("MM.DD.YYYY");
    struct Fall {
        const char* was;
        const char* name;
        const char* geboren; // as typed, in the program's format
        std::function<Patient_Stelle(const QString&, const Definition::Patient_Satz&, Liste*)> schreiben;
    };
    const Fall faelle[] = {
        {"append", "Neu", "12.24.1960",
         [](const QString& d, const Definition::Patient_Satz& p, Liste* l) {
             return Patient_Anfuegen(d, p, l);
         }},
        {"change", "Anders", "12.24.1960",
         [](const QString& d, const Definition::Patient_Satz& p, Liste* l) {
             return Patient_Aendern(d, 1, p, l);
         }},
        {"change keeping the stored birth date", "Dritte", "",
         [](const QString& d, const Definition::Patient_Satz& p, Liste* l) {
             return Patient_Aendern(d, 1, p, l);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Definition::Patient_Satz eingabe =
            Neuer_Patient(QStringLiteral("4711"), QString::fromLatin1(f.geboren));
        eingabe.Name.Setzen_Aufgefuellt(QString::fromLatin1(f.name));
        Liste liste;
        const Patient_Stelle gespeichert = f.schreiben(db(), eingabe, &liste);
        EXPECT_EQ(gespeichert.Index, 1);
        const QByteArray satz =
            Golden::Patient(0, "Patient_4711", f.name, "Nora", "4711", "24.12.1960", "2", "", "");
        EXPECT_EQ(Golden::Lesen(db()).mid(253 + 338), satz);
        EXPECT_EQ(gespeichert.Patient.Bytes(), satz);
        ASSERT_EQ(liste.size(), 2u);
        EXPECT_EQ(liste[1].Geburtsdatum.Text(), "12.24.1960");
    }
}

TEST_F(DatenbankTest, PatientWithAnUnreadableStoredBirthDateCanStillBeMarkedDeleted) {
    const QByteArray kaputt = Golden::Patient(0, "Patient_2", "X", "Y", "2", "31.02.1960");
    Golden::Schreiben(db(), Golden::DB_Kopf() + Golden::Muster() + kaputt);
    Definition::Patient_Satz patient;
    ASSERT_EQ(Patient_Laden(db(), QStringLiteral("2"), patient), 1);
    EXPECT_EQ(patient.Geburtsdatum.Getrimmt(), ""); // loaded as an empty field
    patient.Geloescht = 1;
    Patient_Aendern(db(), 1, patient);
    QByteArray erwartet = kaputt;
    erwartet[1] = 1; // only the deleted flag changes; the stored date bytes stay
    EXPECT_EQ(Golden::Lesen(db()).mid(253 + 338), erwartet);
    // a typed birth date that is no date is still refused, and nothing is written
    ASSERT_EQ(Patient_Laden(db(), QStringLiteral("Muster1"), patient), 0);
    patient.Geburtsdatum.Setzen_Aufgefuellt(QStringLiteral("99.99.1999"));
    const QByteArray vorher = Golden::Lesen(db());
    EXPECT_THROW(Patient_Aendern(db(), 0, patient), Definition::EGeburtsdatumError);
    EXPECT_EQ(Golden::Lesen(db()), vorher);
}

TEST_F(DatenbankTest, AppendRechecksTheIDInsideTheExclusiveHold) {
    ASSERT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
    const QByteArray vorher = Golden::Lesen(db());
    EXPECT_THROW(
        Patient_Anfuegen(db(), Neuer_Patient(QStringLiteral(" Muster1"), QStringLiteral("01.01.1970"))),
        Definition::EIDExistError);
    EXPECT_EQ(Golden::Lesen(db()), vorher);
}

TEST_F(DatenbankTest, DamagedDatabaseIsReportedAndNeverWritten) {
    const QByteArray gut = Golden::DB_Kopf() + Golden::Muster();
    Golden::Schreiben(db(), gut);
    for (const QByteArray& kaputt : {Golden::DB_Kopf(), gut + gut.left(100), gut.left(300)}) {
        Golden::Schreiben(db(), kaputt);
        EXPECT_THROW(Datenbank_Laden(db()), EDatei_Beschaedigt);
        EXPECT_THROW(Patient_Anfuegen(db(), Neuer_Patient(QStringLiteral("9"), QStringLiteral("01.01.1970"))),
                     EDatei_Beschaedigt);
        EXPECT_THROW(Patient_Aendern(db(), 0, Musterpatient()), EDatei_Beschaedigt);
        EXPECT_EQ(Golden::Lesen(db()), kaputt);
    }
    EXPECT_THROW(Datenbank_Laden(Datei("fehlt.DB")), EDatei_Fehler);
}

TEST_F(DatenbankTest, ChangeWhileAnotherProcessHoldsTheDatabaseRetriesThenFailsWithoutWriting) {
    ASSERT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
    const QByteArray vorher = Golden::Lesen(db());
    DateiSperre::Datei lesend =
        DateiSperre::Datei::Oeffnen(db(), DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Alles);
    ASSERT_TRUE(lesend.Offen());
    Halter anderer(lesend);
    const Definition::Patient_Satz neu = Neuer_Patient(QStringLiteral("4711"), QStringLiteral("01.01.1970"));
    EXPECT_THROW(Patient_Anfuegen(db(), neu), EDatenbank_Gesperrt);
    EXPECT_THROW(Patient_Aendern(db(), 0, Musterpatient()), EDatenbank_Gesperrt);
    EXPECT_EQ(Golden::Lesen(db()), vorher);
    Datenbank_Laden(db()); // loading shares the file
    anderer.Beenden();
    EXPECT_EQ(Patient_Anfuegen(db(), neu).Index, 1);

    // an exclusive holder (another workstation appending) also blocks loading for the moment
    DateiSperre::Datei schreibend = DateiSperre::Datei::Oeffnen(db(), DateiSperre::Zugriff::Lesen_Schreiben,
                                                                DateiSperre::Freigabe::Keine);
    ASSERT_TRUE(schreibend.Offen());
    Halter schreiber(schreibend);
    EXPECT_THROW(Datenbank_Laden(db()), EDatenbank_Gesperrt);
}

TEST_F(DatenbankTest, AnotherProcessTakingTheDatabaseRightAfterTheWriteLeavesAddAndChangeSuccessful) {
    ASSERT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
    std::unique_ptr<Halter> anderer;
    Nach_Dem_Schreiben = [&] {
        DateiSperre::Datei d = DateiSperre::Datei::Oeffnen(db(), DateiSperre::Zugriff::Lesen_Schreiben,
                                                           DateiSperre::Freigabe::Keine);
        ASSERT_TRUE(d.Offen());
        anderer = std::make_unique<Halter>(d);
    };
    Liste liste;
    EXPECT_EQ(
        Patient_Anfuegen(db(), Neuer_Patient(QStringLiteral("4711"), QStringLiteral("24.12.1960")), &liste)
            .Index,
        1);
    ASSERT_TRUE(anderer);
    EXPECT_THROW(Datenbank_Laden(db()), EDatenbank_Gesperrt); // the other process really holds it
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[1].ID.Getrimmt(), "4711");
    EXPECT_EQ(liste[1].Geburtsdatum.Text(), "24.12.1960");
    anderer.reset();
    const QByteArray angefuegt =
        Golden::Patient(0, "Patient_4711", "Neu", "Nora", "4711", "24.12.1960", "2", "", "");
    EXPECT_EQ(Golden::Lesen(db()).mid(253 + 338), angefuegt);

    Definition::Patient_Satz geaendert = liste[1];
    geaendert.Name.Setzen_Aufgefuellt(QStringLiteral("Anders"));
    EXPECT_NO_THROW(Patient_Aendern(db(), 1, geaendert, &liste));
    ASSERT_TRUE(anderer);
    EXPECT_THROW(Datenbank_Laden(db()), EDatenbank_Gesperrt);
    EXPECT_EQ(liste[1].Name.Getrimmt(), "Anders");
    EXPECT_EQ(liste[0], Musterpatient());
    anderer.reset();
    Nach_Dem_Schreiben = nullptr;
    EXPECT_EQ(Datenbank_Laden(db()), liste); // the list was what the file holds
}

TEST_F(DatenbankTest, ErrorDetailsComeFromTheLanguageFile) {
    KwTest::Sprachdateien_Aus_Quelle();
    Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QStringLiteral("DEUTSCH.TXT");
    auto meldung = [](auto&& tun) {
        try {
            tun();
        } catch (const Definition::Exception& e) {
            return e.Message();
        }
        return QString();
    };
    Golden::Schreiben(db(), Golden::DB_Kopf() + Golden::Muster().left(100));
    EXPECT_EQ(meldung([&] { Datenbank_Laden(db()); }),
              "Die Datei ist beschädigt und kann nicht gelesen werden:\r\n" + db() +
                  "\r\nDie Datenbank enthält keinen vollständigen Patientendatensatz.");
    Golden::Schreiben(db(), Golden::DB_Kopf() + Golden::Muster() + Golden::Muster().left(100));
    EXPECT_TRUE(meldung([&] { Datenbank_Laden(db()); }).endsWith("mitten in einem Patientendatensatz."));
    EXPECT_TRUE(meldung([&] {
                    Datenbank_Laden(Datei("fehlt.DB"));
                }).endsWith("\r\nDie Datei oder der Ordner ist nicht vorhanden."));
    Golden::Schreiben(db(), Golden::DB_Kopf() + Golden::Muster());
    EXPECT_TRUE(meldung([&] {
                    Patient_Aendern(db(), 5, Musterpatient());
                }).endsWith("\r\nDer Patientendatensatz ist in der Datenbank nicht vorhanden."));
}

TEST_F(DatenbankTest, RealDatabaseLoads) {
    const QString real = QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos/KARDILON.DB");
    Liste liste;
    const std::optional<Patient_Stelle> gefunden = Patient_Finden(real, QStringLiteral("70439"), &liste);
    ASSERT_TRUE(gefunden);
    EXPECT_EQ(gefunden->Index, 5);
    EXPECT_EQ(liste.size(), 6u);
    EXPECT_EQ(gefunden->Patient.Dateiname.Getrimmt(), "Patient_70439");
    EXPECT_EQ(Patient_Laden(real, QStringLiteral("Muster1")), 0);
}

// Workstation 1 loaded a patient into its edit panel; meanwhile workstation 2, a process of its own,
// changed what stands at that place. Saving the panel then writes nothing.
TEST_F(DatenbankTest, EditWritesOnlyWhileTheRecordStillHoldsThePatientItLoaded) {
    struct Fall {
        const char* was;
        std::function<void()> anderswo;
    };
    const Fall faelle[] = {
        {"a backup restored and another patient added, who lands at the same place",
         [this] {
             Golden::Schreiben(db(), Golden::DB_Kopf() + Golden::Muster());
             Patient_Anfuegen(db(), Neuer_Patient(QStringLiteral("0815"), QStringLiteral("01.02.1950")));
         }},
        {"the patient deleted",
         [this] {
             Definition::Patient_Satz geloescht;
             const int i = Patient_Laden(db(), QStringLiteral("4711"), geloescht);
             geloescht.Geloescht = 1;
             Patient_Aendern(db(), i, geloescht);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QFile::remove(db());
        ASSERT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
        ASSERT_EQ(
            Patient_Anfuegen(db(), Neuer_Patient(QStringLiteral("4711"), QStringLiteral("24.12.1960"))).Index,
            1);
        Definition::Patient_Satz geaendert;
        ASSERT_EQ(Patient_Laden(db(), QStringLiteral("4711"), geaendert), 1);
        geaendert.Name.Setzen_Aufgefuellt(QStringLiteral("Umbenannt"));

        ASSERT_EQ(Im_Kind(f.anderswo), 0);
        const QByteArray vorher = Golden::Lesen(db());
        EXPECT_THROW(Patient_Aendern(db(), 1, geaendert), Definition::Exception);
        EXPECT_EQ(Golden::Lesen(db()), vorher);
    }
    // the record that still holds the patient is written as before
    ASSERT_EQ(
        Patient_Anfuegen(db(), Neuer_Patient(QStringLiteral("4711"), QStringLiteral("24.12.1960"))).Index, 2);
    Definition::Patient_Satz patient;
    ASSERT_EQ(Patient_Laden(db(), QStringLiteral("4711"), patient), 2);
    patient.Name.Setzen_Aufgefuellt(QStringLiteral("Umbenannt"));
    Liste liste;
    Patient_Aendern(db(), 2, patient, &liste);
    EXPECT_EQ(liste[2].Name.Getrimmt(), "Umbenannt");
}

TEST_F(DatenbankTest, PatientWhoseRecordingsWouldShareAnotherActivePatientsFileNamesIsRefused) {
    KwTest::Sprachdateien_Aus_Quelle();
    ASSERT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
    ASSERT_EQ(
        Patient_Anfuegen(db(), Neuer_Patient(QStringLiteral("A-173"), QStringLiteral("24.12.1960"))).Index,
        1);
    Definition::Patient_Satz b7 = Neuer_Patient(QStringLiteral("B7"), QStringLiteral("24.12.1960"));
    ASSERT_EQ(Patient_Anfuegen(db(), b7).Index, 2);
    b7.Geloescht = 1;
    Patient_Aendern(db(), 2, b7); // B7 is deleted

    // the refusal says why the names meet: letter case alone, or characters a file name cannot hold
    const struct {
        const char* id;
        const char* grund; // the text's key; none: accepted
    } faelle[] = {
        {"A-17/3", "Praefix_belegt"}, // "Patient_A-173" as well
        {" A-17:3 ", "Praefix_belegt"},
        // on a case-insensitive share "Patient_a-173_1.VEX" is "Patient_A-173_1.VEX"
        {"a-173", "Praefix_belegt_Gross_Klein"},
        {"a-17|3", "Praefix_belegt"},
        {"A-1730", nullptr}, // another prefix
        {"B/7", nullptr},    // the patient with that prefix is deleted
    };
    for (auto [id, grund] : faelle) {
        SCOPED_TRACE(id);
        const QByteArray vorher = Golden::Lesen(db());
        if (grund) {
            try {
                Praefix_Pruefen(db(), QString::fromLatin1(id));
                ADD_FAILURE() << "accepted";
            } catch (const EPraefix_Belegt& e) {
                EXPECT_EQ(e.Message(), Sprache::Text_Lesen("FEHLER", grund) + "\r\nNeu, Nora (ID A-173)\r\n" +
                                           Sprache::Text_Lesen("FEHLER", "EIDExistError2"));
            }
            // and once more inside the exclusive hold of the append
            EXPECT_THROW(Patient_Anfuegen(db(), Neuer_Patient(QString::fromLatin1(id).trimmed(),
                                                              QStringLiteral("01.01.1970"))),
                         EPraefix_Belegt);
            EXPECT_EQ(Golden::Lesen(db()), vorher);
        } else {
            EXPECT_NO_THROW(Praefix_Pruefen(db(), QString::fromLatin1(id)));
        }
    }
}

// Letter case is ignored beyond ASCII as the share ignores it: the letters of code page 1252 with a
// case-folded partner in it ("Ä"/"ä", "Š"/"š", "Ÿ"/"ÿ"); a letter without one ("ß", "µ") is itself.
TEST_F(DatenbankTest, FilePrefixesClashIgnoringLetterCaseOfEveryLetterTheFilesHold) {
    ASSERT_NO_THROW(Datenbank_Anlegen(dir.Pfad()));
    for (const QString& id : {QStringLiteral("ÄÖÜ7"), QStringLiteral("Š12Ÿ"), QStringLiteral("ß1µ")})
        ASSERT_NO_THROW(Patient_Anfuegen(db(), Neuer_Patient(id, QStringLiteral("24.12.1960"))));
    const std::pair<QString, int> faelle[] = {
        {QStringLiteral("äöü7"), 1},    {QStringLiteral("ÄöÜ7"), 1}, {QStringLiteral("š12ÿ"), 2},
        {QStringLiteral("MUSTER1"), 0}, {QStringLiteral("ß1µ"), -1}, // the same ID: no other patient
        {QStringLiteral("SS1µ"), -1},                                // "ß" is no "ss" in a file name
        {QStringLiteral("äöü8"), -1},
    };
    const Liste liste = Datenbank_Laden(db());
    for (const auto& [id, index] : faelle) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(Praefix_Gleicher_Patient(liste, id), index);
    }
}

// A database written before the check ignored letter case may hold "K12" and "k12". It keeps loading;
// each patient is found, changed and sees only their own recordings, which are numbered in one series,
// so that they never share a name on a case-insensitive share.
TEST_F(DatenbankTest, AStoredPairOfIdsThatDifferOnlyInLetterCaseKeepsWorking) {
    Golden::Schreiben(db(), Golden::DB_Kopf() + Golden::Muster() +
                                Golden::Patient(0, "Patient_K12", "Gross", "Karl", "K12", "01.02.1950") +
                                Golden::Patient(0, "Patient_k12", "Klein", "Kim", "k12", "03.04.1960"));
    Definition::Patient_Satz patient;
    ASSERT_EQ(Patient_Laden(db(), QStringLiteral("K12"), patient), 1);
    Aufnahme_Daten d{patient, {}, {}, QString(), std::nullopt};
    d.Aufnahme.Messwerte.resize(1);
    d.Patient.Dateiname.Setzen_Aufgefuellt(QStringLiteral("Patient_K12_1"));
    ASSERT_EQ(Aufnahme_Speichern(Datei("Patient_K12_1.VEX"), d).Pfad, Datei("Patient_K12_1.VEX"));
    Aufnahme_Schliessen();

    ASSERT_EQ(Patient_Laden(db(), QStringLiteral("k12"), patient), 2);
    EXPECT_EQ(patient.Name.Getrimmt(), "Klein");
    const int naechste = Letzte_Aufnahmenummer(Datei("Patient_k12")) + 1;
    EXPECT_EQ(naechste, 2);
    d.Patient = patient;
    ASSERT_NO_THROW(Aufnahme_Speichern(Datei(QStringLiteral("Patient_k12_%1.VEX").arg(naechste)), d));
    Aufnahme_Schliessen();
    for (const auto& [id, datei] :
         {std::pair{"K12", "Patient_K12_1.VEX"}, std::pair{"k12", "Patient_k12_2.VEX"}}) {
        SCOPED_TRACE(id);
        const std::vector<Aufnahme_Eintrag> eigene = Aufnahmen_Des_Patienten(dir.Pfad(), QLatin1String(id));
        ASSERT_EQ(eigene.size(), 1u);
        EXPECT_EQ(eigene[0].Pfad, Datei(QLatin1String(datei)));
    }

    Definition::Patient_Satz geaendert = patient;
    geaendert.Vorname.Setzen_Aufgefuellt(QStringLiteral("Kira"));
    Liste liste;
    EXPECT_NO_THROW(Patient_Aendern(db(), 2, geaendert, &liste));
    EXPECT_EQ(liste[2].Vorname.Getrimmt(), "Kira");
    EXPECT_EQ(liste[1].Vorname.Getrimmt(), "Karl");
}

// The database lies on a share. While the share is away, another workstation (a process of its own)
// starts and creates a new database at the path on its user's word; later the share comes back. This
// workstation, running all along, refuses every use meanwhile with the reason, reads nothing of the
// stand-in and writes nothing into it, and works in its own database again once the share is back.
TEST_F(DatenbankTest, AStandInAtTheDatabasePathIsNeitherReadNorWritten) {
    KwTest::Sprachdateien_Aus_Quelle();
    const QString share = Datei("praxis"), weg = Datei("praxis.weg");
    ASSERT_TRUE(QDir().mkdir(share));
    ASSERT_TRUE(Datenbank_Anlegen(share)); // as the start-up makes it
    const QString datei = Datenbank_Datei(share);
    ASSERT_EQ(
        Patient_Anfuegen(datei, Neuer_Patient(QStringLiteral("4711"), QStringLiteral("24.12.1960"))).Index,
        1);
    const QByteArray echt = Golden::Lesen(datei);
    Aufnahme_Daten aufnahme{
        Neuer_Patient(QStringLiteral("4711"), QStringLiteral("24.12.1960")), {}, {}, QString(), std::nullopt};
    aufnahme.Aufnahme.Messwerte.resize(1);

    struct Schritt {
        const char* was;
        std::function<void()> tun;
    };
    const Schritt schritte[] = {
        {"load", [&] { Datenbank_Laden(datei); }},
        {"find", [&] { (void)Patient_Finden(datei, QStringLiteral("Muster1")); }},
        {"check the prefix", [&] { Praefix_Pruefen(datei, QStringLiteral("0815")); }},
        {"change",
         [&] {
             Definition::Patient_Satz p = Musterpatient();
             p.Name.Setzen_Aufgefuellt(QStringLiteral("Umbenannt"));
             Patient_Aendern(datei, 0, p);
         }},
        {"append",
         [&] {
             Patient_Anfuegen(datei, Neuer_Patient(QStringLiteral("0815"), QStringLiteral("01.01.1970")));
         }},
        {"list recordings", [&] { Aufnahmen_Des_Patienten(share, QStringLiteral("4711")); }},
        {"store a recording", [&] { Aufnahme_Speichern(share + "/Patient_4711_1.VEX", aufnahme); }},
        {"open a recording", [&] { Aufnahme_Oeffnen(share + "/Patient_4711_1.VEX"); }},
    };
    auto Alle_Abgelehnt = [&](Ort_Zustand zustand, const QString& meldung) {
        for (const Schritt& s : schritte) {
            SCOPED_TRACE(s.was);
            try {
                s.tun();
                ADD_FAILURE() << "went ahead";
            } catch (const EDatenbank_Nicht_Verfuegbar& e) {
                EXPECT_EQ(e.Zustand(), zustand);
                EXPECT_EQ(e.Message(), meldung);
            }
        }
        EXPECT_EQ(Ort_Pruefen(datei), zustand);
        EXPECT_EQ(Ort_Meldung(zustand, datei), meldung);
    };

    ASSERT_EQ(Im_Kind([&] {
                  if (!QDir().rename(share, weg))
                      ::_exit(1);
              }),
              0);
    Alle_Abgelehnt(Ort_Zustand::Nicht_Erreichbar,
                   Sprache::Text_Lesen("FEHLER", "Datenbankverzeichnis_nicht_erreichbar") + "\r\n" + share);
    EXPECT_FALSE(QFileInfo::exists(share));

    ASSERT_EQ(Im_Kind([&] {
                  if (!QDir().mkdir(share) || !Datenbank_Anlegen(share))
                      ::_exit(1);
              }),
              0);
    const QByteArray ersatz = Golden::Lesen(datei);
    ASSERT_EQ(ersatz, Golden::DB_Kopf() + Golden::Muster());
    Alle_Abgelehnt(Ort_Zustand::Ersetzt, Sprache::Text_Lesen("FEHLER", "Datenbank_ersetzt1") + "\r\n" +
                                             datei + "\r\n" +
                                             Sprache::Text_Lesen("FEHLER", "Datenbank_ersetzt2"));
    EXPECT_EQ(Golden::Lesen(datei), ersatz);
    EXPECT_EQ(QDir(share).entryList(QDir::Files | QDir::Hidden), QStringList{"KARDILON.DB"});

    // the share is back: the database shown before, and the work goes on in it
    ASSERT_EQ(Im_Kind([&] {
                  if (!QDir(share).removeRecursively() || !QDir().rename(weg, share))
                      ::_exit(1);
              }),
              0);
    EXPECT_EQ(Ort_Pruefen(datei), Ort_Zustand::Da);
    ASSERT_EQ(
        Patient_Anfuegen(datei, Neuer_Patient(QStringLiteral("0815"), QStringLiteral("01.01.1970"))).Index,
        2);
    EXPECT_EQ(Golden::Lesen(datei).left(echt.size()), echt);
    EXPECT_EQ(Aufnahme_Speichern(share + "/Patient_4711_1.VEX", aufnahme).Pfad,
              share + "/Patient_4711_1.VEX");
    Aufnahme_Schliessen();

    // a database made here on the user's word takes the place of the one shown before
    ASSERT_TRUE(QDir(share).removeRecursively());
    EXPECT_EQ(Ort_Pruefen(datei), Ort_Zustand::Nicht_Erreichbar);
    ASSERT_TRUE(QDir().mkdir(share));
    ASSERT_TRUE(Datenbank_Anlegen(share));
    EXPECT_NO_THROW(Datenbank_Laden(datei));
}

// The directory the database was shown in counts with it: an empty directory in its place (the mount
// point of a share that is not mounted, swapped in by a process of its own) is a directory not reached,
// while a database deleted from the directory shown is missing. A database that took the place of the
// one shown is refused until a command starts: the command takes it, and the user is told.
TEST_F(DatenbankTest, TheDirectoryShownCountsAndAReplacedDatabaseIsTakenWhenACommandStarts) {
    KwTest::Sprachdateien_Aus_Quelle();
    const QString share = Datei("praxis"), weg = Datei("praxis.weg"), datei = Datenbank_Datei(share);
    ASSERT_TRUE(QDir().mkdir(share));
    ASSERT_TRUE(Datenbank_Anlegen(share));
    ASSERT_EQ(Ort_Pruefen(datei), Ort_Zustand::Da);
    auto Anderswo = [](const std::function<bool()>& tun) { return Im_Kind([&] { ::_exit(tun() ? 0 : 1); }); };

    ASSERT_EQ(Anderswo([&] { return QDir().rename(share, weg) && QDir().mkdir(share); }), 0);
    EXPECT_EQ(Ort_Pruefen(datei), Ort_Zustand::Nicht_Erreichbar);
    EXPECT_EQ(Ort_Fuer_Befehl(datei), Ort_Zustand::Nicht_Erreichbar);
    ASSERT_EQ(Anderswo([&] { return QDir().rmdir(share) && QDir().rename(weg, share); }), 0);
    EXPECT_EQ(Ort_Pruefen(datei), Ort_Zustand::Da);

    ASSERT_EQ(Anderswo([&] { return QFile::remove(datei); }), 0);
    EXPECT_EQ(Ort_Pruefen(datei), Ort_Zustand::Fehlt);
    ASSERT_EQ(Anderswo([&] { return Datenbank_Anlegen(share).has_value(); }), 0);
    EXPECT_EQ(Ort_Pruefen(datei), Ort_Zustand::Ersetzt);
    EXPECT_THROW(Datenbank_Laden(datei), EDatenbank_Nicht_Verfuegbar);
    EXPECT_TRUE(dialog.Meldungen().empty());

    EXPECT_EQ(Ort_Fuer_Befehl(datei), Ort_Zustand::Da);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Information);
    EXPECT_EQ(dialog.Meldungen()[0].text,
              Sprache::Text_Lesen("MELDUNG", "Datenbank_ersetzt_uebernommen") + "\r\n" + datei);
    EXPECT_EQ(Ort_Pruefen(datei), Ort_Zustand::Da);
    EXPECT_NO_THROW(Datenbank_Laden(datei));
    EXPECT_EQ(Ort_Fuer_Befehl(datei), Ort_Zustand::Da); // told once
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
}

// An empty KARDILON.DB (a creation killed before its first byte, or one left on the mount point of a
// share) is no database: it counts as none, in the directory shown (missing) as in another one (not
// reached), at the first look as after a database was shown. It is never taken as the database the
// program works with, so the share coming back with the database shown before is that database again:
// never "replaced", never "damaged".
TEST_F(DatenbankTest, AnEmptyDatabaseFileCountsAsNoneAndTheShareComesBackAsItWas) {
    KwTest::Sprachdateien_Aus_Quelle();
    const QString share = Datei("praxis"), weg = Datei("praxis.weg"), datei = Datenbank_Datei(share);
    ASSERT_TRUE(QDir().mkdir(share));
    auto Anderswo = [](const std::function<bool()>& tun) { return Im_Kind([&] { ::_exit(tun() ? 0 : 1); }); };
    auto Leer = [&] {
        QFile f(datei);
        return f.open(QIODevice::WriteOnly);
    };
    auto Abgelehnt = [&](Ort_Zustand zustand) {
        EXPECT_EQ(Ort_Pruefen(datei), zustand);
        EXPECT_EQ(Ort_Fuer_Befehl(datei), zustand);
        try {
            Datenbank_Laden(datei);
            ADD_FAILURE() << "loaded";
        } catch (const EDatenbank_Nicht_Verfuegbar& e) {
            EXPECT_EQ(e.Zustand(), zustand);
        }
        EXPECT_THROW(Patient_Anfuegen(datei, Neuer_Patient(QStringLiteral("0815"), QStringLiteral("01.01.1970"))),
                     EDatenbank_Nicht_Verfuegbar);
    };

    // before any database was shown: the empty file is none, and the database made in its place is taken
    ASSERT_TRUE(Leer());
    Abgelehnt(Ort_Zustand::Fehlt);
    ASSERT_TRUE(Datenbank_Anlegen(share));
    ASSERT_EQ(Ort_Pruefen(datei), Ort_Zustand::Da);
    const QByteArray echt = Golden::Lesen(datei);

    // the share away; its mount point (an empty directory) holds an empty file, then no file at all
    ASSERT_EQ(Anderswo([&] { return QDir().rename(share, weg) && QDir().mkdir(share) && Leer(); }), 0);
    Abgelehnt(Ort_Zustand::Nicht_Erreichbar);
    ASSERT_EQ(Anderswo([&] { return QFile::remove(datei); }), 0);
    Abgelehnt(Ort_Zustand::Nicht_Erreichbar);
    ASSERT_EQ(Anderswo([&] { return QDir().rmdir(share); }), 0);
    Abgelehnt(Ort_Zustand::Nicht_Erreichbar);
    // back with the very same database
    ASSERT_EQ(Anderswo([&] { return QDir().rename(weg, share); }), 0);
    EXPECT_EQ(Ort_Fuer_Befehl(datei), Ort_Zustand::Da);
    EXPECT_EQ(Datenbank_Laden(datei).size(), 1u);

    // the database in the directory shown is moved aside and an empty file stands in its place
    ASSERT_EQ(Anderswo([&] { return QFile::rename(datei, Datei("beiseite.DB")) && Leer(); }), 0);
    Abgelehnt(Ort_Zustand::Fehlt);
    ASSERT_EQ(Anderswo([&] { return QFile::remove(datei) && QFile::rename(Datei("beiseite.DB"), datei); }), 0);
    EXPECT_EQ(Ort_Fuer_Befehl(datei), Ort_Zustand::Da);
    EXPECT_EQ(Patient_Anfuegen(datei, Neuer_Patient(QStringLiteral("0815"), QStringLiteral("01.01.1970"))).Index,
              1);
    EXPECT_EQ(Golden::Lesen(datei).left(echt.size()), echt);
    EXPECT_TRUE(dialog.Meldungen().empty()); // nothing was told replaced
}
