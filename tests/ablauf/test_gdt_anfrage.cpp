// The practice software's request as a flow: the request file found, read once it is complete, refused
// or deleted, its patient imported, and the command of its record type started for that patient, only
// while the program is idle with GDT operation on and no command holds the main window's buttons.
#include "platform/core/DatumZeit.h"
#include "ablauf/GDT_Anfrage.h"
#include "gdt/GDT_Fehler.h"
#include "gdt/GDT_Satz.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "store/core/Datenbank.h"
#include "store/core/Datenbankort.h"
#include "tests/support/Patient_Laden.h"
#include "tests/gdt/Anfragen.h"
#include "tests/support/Support.h"
#include "tests/support/Umgebung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <map>

using namespace Ablauf;
using namespace GDT;
using namespace GdtFixtur;

namespace {

const QString kDatum = QStringLiteral("DD.MM.YYYY");

class GdtAktivierung : public ::testing::Test {
protected:
    void SetUp() override {
        KwTest::Sprachdateien_Aus_Quelle();
        Definition::Programmzustand = Definition::Zustand::Leerlauf;
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = db.Pfad();
        ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(db.Pfad()));
        auto& w = Einstellungen_Modell::Bearbeiten();
        w.GDT_Betrieb_Aktiv = true;
        w.GDT_Daten_Verzeichnis = gdt.Pfad();
        w.GDT_Dateiname_Empfangen = "EDV1KARD.GDT";
        w.GDT_Zeichensatz_ASCII = true;
        fenster.Befehle_Frei = [this] { return tasten_frei; };
        fenster.Befehl_Starten = [this] { gestartet.push_back("Starten"); };
        fenster.Befehl_Auswerten = [this](double zeitpunkt) {
            gestartet.push_back("Auswerten");
            zeitpunkte.push_back(zeitpunkt);
        };
        // as the main window shows the patient selected
        fenster.Auswahl_Setzen = [this](const std::optional<Definition::Patient_Satz>& p) {
            status[0] = p->Name.Getrimmt() + QStringLiteral(", ") + p->Vorname.Getrimmt();
            status[1] = p->ID.Getrimmt();
        };
    }
    QString Ablegen(const QByteArray& bytes, int64_t alter_ms = 10'000) {
        QFile f(gdt.Datei("EDV1KARD.GDT"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addMSecs(-alter_ms), QFileDevice::FileModificationTime);
        return f.fileName();
    }

    KwTest::TempDir gdt, db;
    KwTest::ScriptedDialog dialog;
    KwTest::FakeClock uhr;
    TFenster fenster;
    bool tasten_frei = true; // no command holds the main window's buttons
    std::vector<std::string> gestartet;
    std::vector<double> zeitpunkte; // the recording's start each "Auswerten" was given
    std::map<int, QString> status;
};

} // namespace

TEST_F(GdtAktivierung, NeueUntersuchungStartetMessung) {
    const QString pfad = Ablegen(kNeu_437);
    EXPECT_EQ(GDT_Anfrage(fenster), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
    EXPECT_EQ(status[0], QStringLiteral("Müller, Jürgen"));
    EXPECT_EQ(status[1], "4711");
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_GE(KwTest::Patient_Laden(Einstellungen_Modell::Datenbank_Datei(), "4711"), 0);
    // The next activation finds nothing.
    EXPECT_EQ(GDT_Anfrage(fenster), 0);
    EXPECT_EQ(gestartet.size(), 1u);
}

TEST_F(GdtAktivierung, DatenZeigenOeffnetAuswertungStammdatenNichts) {
    dialog.Erwarten(Oberflaeche::Fehler); // the unknown patient at the end
    Ablegen(kNeu_437);
    GDT_Anfrage(fenster);
    QByteArray zeigen = kZeigen_437;
    zeigen.replace("01330004713", "01330004711");
    Ablegen(zeigen);
    GDT_Anfrage(fenster);
    EXPECT_EQ(gestartet, (std::vector<std::string>{"Starten", "Auswerten"}));
    EXPECT_EQ(zeitpunkte, std::vector<double>{DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30)});
    Ablegen(kStamm_1252);
    GDT_Anfrage(fenster);
    EXPECT_EQ(gestartet.size(), 2u);
    EXPECT_EQ(status[1], "4714");
    // A patient that is not there: its message, no command.
    Ablegen(kZeigen_437);
    GDT_Anfrage(fenster);
    EXPECT_EQ(gestartet.size(), 2u);
}

// Another workstation (a process of its own) replaced the database while this one was idle: a request
// says so, takes the database that is there now, and runs in it, as a command does.
TEST_F(GdtAktivierung, ADatabaseReplacedAtAnotherWorkstationIsToldAndTaken) {
    const QString datei = Einstellungen_Modell::Datenbank_Datei();
    ASSERT_EQ(Im_Kind([&] { ::_exit(QFile::remove(datei) && Datenbank::Datenbank_Anlegen(db.Pfad()) ? 0 : 1); }),
              0);
    ASSERT_EQ(Datenbank::Ort_Pruefen(datei), Datenbank::Ort_Zustand::Ersetzt);
    Ablegen(kNeu_437);
    EXPECT_EQ(GDT_Anfrage(fenster), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Information);
    EXPECT_EQ(dialog.Meldungen()[0].text,
              Sprache::Text_Lesen("MELDUNG", "Datenbank_ersetzt_uebernommen") + "\r\n" + datei);
    EXPECT_EQ(KwTest::Patient_Laden(datei, "4711"), 1);
}

TEST_F(GdtAktivierung, NurImLeerlaufMitGdtBetrieb) {
    const QString pfad = Ablegen(kNeu_437);
    Definition::Programmzustand = Definition::Zustand::Auswerten_Patient;
    EXPECT_EQ(GDT_Anfrage(fenster), kWenn_Frei) << "looked at again when the command has ended";
    Definition::Programmzustand = Definition::Zustand::Leerlauf;
    tasten_frei = false; // the settings page, open in the idle state
    EXPECT_EQ(GDT_Anfrage(fenster), kWenn_Frei) << "looked at again when the settings are left";
    tasten_frei = true;
    Einstellungen_Modell::Bearbeiten().GDT_Betrieb_Aktiv = false;
    EXPECT_EQ(GDT_Anfrage(fenster), 0);
    EXPECT_TRUE(gestartet.empty());
    EXPECT_TRUE(QFile::exists(pfad));
}

TEST_F(GdtAktivierung, UnfertigeAnfrageSpaeterNochEinmal) {
    QByteArray bytes = kNeu_437;
    bytes.chop(11); // the weight's line is not written yet: 8100 says 120
    const QString pfad = Ablegen(bytes, 0);
    EXPECT_EQ(GDT_Anfrage(fenster), kRuhe_ms);
    EXPECT_TRUE(QFile::exists(pfad));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("011362382\r\n");
    f.close();
    EXPECT_GT(GDT_Anfrage(fenster), 0) << "just written";
    uhr.Vorstellen(kRuhe_ms);
    EXPECT_EQ(GDT_Anfrage(fenster), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(GdtAktivierung, DatenbankFehlerLaesstAnfrageLiegen) {
    const QString pfad = Ablegen(kNeu_437);
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = db.Datei("fehlt");
    EXPECT_THROW(GDT_Anfrage(fenster), Definition::Exception);
    EXPECT_TRUE(QFile::exists(pfad));
    EXPECT_TRUE(gestartet.empty());
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = db.Pfad();
    EXPECT_EQ(GDT_Anfrage(fenster), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
    EXPECT_FALSE(QFile::exists(pfad));
}

// A request whose new patient would share another patient's recording files is refused once: the
// request goes, nothing is appended, and the next activation finds nothing to say again.
TEST_F(GdtAktivierung, PatientSharingAnotherPatientsFilesIsRefusedOnce) {
    Ablegen(kNeu_437); // 4711
    ASSERT_EQ(GDT_Anfrage(fenster), 0);
    QByteArray andere = kNeu_437;
    andere.replace("01330004711", "014300047/11");
    const QString pfad = Ablegen(andere);
    EXPECT_GT(GDT_Anfrage(fenster), 0) << "its record length is one off: waited for once";
    uhr.Vorstellen(kRuhe_ms);
    dialog.Erwarten(Oberflaeche::Fehler);
    EXPECT_EQ(GDT_Anfrage(fenster), 0);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains(QStringLiteral("\r\nMüller, Jürgen (ID 4711)\r\n")));
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_EQ(KwTest::Patient_Laden(Datenbank::Datenbank_Datei(db.Pfad()), "47/11"), -1);
    EXPECT_EQ(GDT_Anfrage(fenster), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
}

// A writer whose line lengths are all off (here 2 too many, with an empty line at the end) is read and
// its command run. A line break hidden in a field of such a writer's request refuses it, naming the
// field: nothing is stored, no command runs, the request goes.
TEST_F(GdtAktivierung, VersetzteZeilenlaengenGelesenVerborgenerUmbruchAbgelehnt) {
    // 8100: the file's size, so it is read at once
    const auto mit_8100 = [](QList<QByteArray> felder, int versatz, const QByteArray& danach = "") {
        felder.insert(1, "810000000");
        const qsizetype groesse = Geschrieben(felder, versatz).size() + danach.size();
        felder[1] = "8100" + QByteArray::number(groesse).rightJustified(5, '0');
        return Geschrieben(felder, versatz) + danach;
    };
    const QString datei = Einstellungen_Modell::Datenbank_Datei();
    const QString pfad =
        Ablegen(mit_8100({"80006302", "30004720", "3101Meier", "3102Anna", "362382"}, 2, "\r\n"));
    EXPECT_EQ(GDT_Anfrage(fenster), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
    EXPECT_EQ(status[1], "4720");
    EXPECT_GE(KwTest::Patient_Laden(datei, "4720"), 0);
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_TRUE(dialog.Meldungen().empty());

    struct Fall {
        const char* was;
        QByteArray bytes;
        QString feld;
    };
    const Fall faelle[] = {
        {"a CR in the ID, lengths 2 too small", mit_8100({"80006302", "3000MIDNIGHT\r9", "3101Meier"}, -2),
         QStringLiteral("3000")},
        {"a CR LF in an 8316 value, lengths 1 too many",
         mit_8100({"80006302", "8316PRAXEDV1\r\n0173000MIDNIGHT", "30004721", "3101Meier"}, 1),
         QStringLiteral("8316")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QFile db(datei);
        ASSERT_TRUE(db.open(QIODevice::ReadOnly));
        const QByteArray vorher = db.readAll();
        db.close();
        const size_t gezeigt = dialog.Meldungen().size();
        dialog.Erwarten(Oberflaeche::Fehler);
        Ablegen(f.bytes);
        EXPECT_EQ(GDT_Anfrage(fenster), 0);
        ASSERT_EQ(dialog.Meldungen().size(), gezeigt + 1);
        EXPECT_TRUE(dialog.Meldungen().back().text.contains(f.feld));
        ASSERT_TRUE(db.open(QIODevice::ReadOnly));
        EXPECT_EQ(db.readAll(), vorher);
        EXPECT_FALSE(QFile::exists(pfad));
    }
    EXPECT_EQ(gestartet.size(), 1u);
}

// A request is taken once: an activation while its message is open, or while the command it started
// runs (the program still idle there), reads nothing and is told to look again afterwards.
TEST_F(GdtAktivierung, EineAktivierungWaehrendDerAnfrageLiestNichts) {
    struct Fall {
        const char* fall;
        QByteArray anfrage;
        int meldungen;                    // shown by the request itself
        std::vector<std::string> befehle; // started by it
    };
    QByteArray ungueltig = kZeigen_437; // 4711 with an invalid time
    ungueltig.replace("01330004713", "01330004711");
    ungueltig.replace("0156201102030", "0156201102090");
    QByteArray steuerzeichen = kNeu_437;
    steuerzeichen.replace("0123622180", "0123622\t80");
    const Fall faelle[] = {
        {"its warning (an invalid time)", ungueltig, 1, {"Auswerten"}},
        {"its error (an unknown patient)", kZeigen_437, 1, {}},
        {"its refusal (a control character)", steuerzeichen, 1, {}},
        {"its information (new master data)", kStamm_1252, 1, {}},
        {"its command", kNeu_437, 0, {"Starten"}},
    };
    // 4711 is known; 4714 of the master data is new
    Ablegen(kNeu_437);
    ASSERT_EQ(GDT_Anfrage(fenster), 0);
    dialog.Alle_Erwarten();
    std::vector<int64_t> dazwischen; // what the activations in between were told
    int tiefe = 0;
    const auto aktivieren = [&] {
        if (tiefe++ == 0) // one activation in between; a second run would bring its own
            dazwischen.push_back(GDT_Anfrage(fenster));
        --tiefe;
    };
    const Oberflaeche::Dialog_Funktion gezeigt = Oberflaeche::Dialog_Setzen(nullptr);
    Oberflaeche::Dialog_Setzen([&](const QString& text, int typ, uint16_t tasten) {
        aktivieren();
        return gezeigt(text, typ, tasten);
    });
    fenster.Befehl_Starten = [&] {
        gestartet.push_back("Starten");
        aktivieren();
    };
    fenster.Befehl_Auswerten = [&](double) {
        gestartet.push_back("Auswerten");
        aktivieren();
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        gestartet.clear();
        dazwischen.clear();
        const size_t vorher = dialog.Meldungen().size();
        const QString pfad = Ablegen(f.anfrage);
        EXPECT_EQ(GDT_Anfrage(fenster), 0);
        EXPECT_EQ(dialog.Meldungen().size(), vorher + size_t(f.meldungen));
        EXPECT_EQ(gestartet, f.befehle);
        EXPECT_EQ(dazwischen, std::vector<int64_t>(size_t(f.meldungen) + f.befehle.size(), kWenn_Frei));
        EXPECT_FALSE(QFile::exists(pfad));
    }
    Oberflaeche::Dialog_Setzen(gezeigt);
}

class GdtDatei : public ::testing::Test {
protected:
    void SetUp() override {
        KwTest::Sprachdateien_Aus_Quelle();
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = kDatum;
        ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(db.Pfad()));
        datei = Datenbank::Datenbank_Datei(db.Pfad());
    }
    // Writes a request with the given age of its file time.
    QString Schreiben(const QString& name, const QByteArray& bytes, int64_t alter_ms = 10'000) {
        QFile f(gdt.Datei(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.flush();
        f.setFileTime(QDateTime::currentDateTime().addMSecs(-alter_ms), QFileDevice::FileModificationTime);
        return f.fileName();
    }
    Abholung Abholen() { return Anfrage_Abholen(gdt.Pfad(), "EDV1KARD.GDT", false, kDatum); }
    QByteArray Db() const {
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    KwTest::TempDir gdt, db;
    QString datei;
    KwTest::ScriptedDialog dialog;
    KwTest::FakeClock uhr;
};

TEST_F(GdtDatei, GefundenInJederSchreibweiseGelesenUndGeloescht) {
    EXPECT_EQ(Abholen().Art, Abholung_Art::Keine);
    const QString pfad = Schreiben("edv1Kard.gdt", kStamm_1252);
    EXPECT_EQ(Datei_Suchen(gdt.Pfad(), "EDV1KARD.GDT"), pfad);
    const Abholung a = Abholen();
    ASSERT_EQ(a.Art, Abholung_Art::Bereit);
    EXPECT_EQ(a.Gelesen->Patient.Name.Getrimmt(), QStringLiteral("Weiß"));
    EXPECT_TRUE(QFile::exists(pfad)) << "deleted once its patient is imported";
    Anfrage_Erledigt(a);
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(GdtDatei, UnvollstaendigeAnfrageWartetDannGelesenTrotzFalscher8100) {
    // Written just now and 8100 gives 70 bytes for its 76: the practice software may still be writing.
    QByteArray bytes = kStamm_1252;
    bytes.replace("014810000076", "014810000070");
    const QString pfad = Schreiben("EDV1KARD.GDT", bytes, 0);
    Abholung a = Abholen();
    EXPECT_EQ(a.Art, Abholung_Art::Wartet);
    EXPECT_EQ(a.Warten_ms, kRuhe_ms);
    uhr.Vorstellen(1000);
    EXPECT_EQ(Abholen().Art, Abholung_Art::Wartet);
    EXPECT_TRUE(QFile::exists(pfad));
    uhr.Vorstellen(1000);
    a = Abholen();
    ASSERT_EQ(a.Art, Abholung_Art::Bereit);
    EXPECT_EQ(a.Gelesen->Satzlaenge_8100, 70);
}

// A request shorter than its 8100 says is cut off or still being written: never read as it stands. Once
// complete it is read; left short for ten seconds it is refused once, naming the file, and deleted.
TEST_F(GdtDatei, AbgeschnitteneAnfrageWirdNieGelesen) {
    dialog.Erwarten(Oberflaeche::Fehler);
    const QByteArray ganz = kNeu_437; // 8100 gives its 120 bytes
    const QString pfad = Schreiben("EDV1KARD.GDT", ganz.left(60), 60'000);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Abholung a = Abholen();
        EXPECT_EQ(a.Art, Abholung_Art::Wartet);
        EXPECT_EQ(a.Warten_ms, kRuhe_ms);
        uhr.Vorstellen(a.Warten_ms);
    }
    // Completed after eight seconds: read as soon as it has rested.
    Schreiben("EDV1KARD.GDT", ganz, 0);
    EXPECT_EQ(Abholen().Art, Abholung_Art::Wartet);
    uhr.Vorstellen(kRuhe_ms);
    Abholung a = Abholen();
    ASSERT_EQ(a.Art, Abholung_Art::Bereit);
    EXPECT_EQ(a.Gelesen->Patient.Gewicht.Getrimmt(), "82");
    Anfrage_Erledigt(a);
    EXPECT_TRUE(dialog.Meldungen().empty());

    // Cut off for good (after the surname): refused once after ten seconds, nothing read.
    Schreiben("EDV1KARD.GDT", ganz.left(ganz.indexOf("0153102")), 60'000);
    int64_t gewartet = 0;
    while ((a = Abholen()).Art == Abholung_Art::Wartet) {
        ASSERT_GT(a.Warten_ms, 0);
        uhr.Vorstellen(a.Warten_ms);
        gewartet += a.Warten_ms;
        ASSERT_LE(gewartet, kUnvollstaendig_ms);
    }
    EXPECT_EQ(gewartet, kUnvollstaendig_ms);
    EXPECT_EQ(a.Art, Abholung_Art::Abgelehnt);
    EXPECT_FALSE(a.Gelesen.has_value());
    EXPECT_FALSE(QFile::exists(pfad));
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Fehler);
    EXPECT_TRUE(dialog.Meldungen()[0].text.startsWith(
        Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("GDT_Anfrage_unvollstaendig"))));
    EXPECT_TRUE(dialog.Meldungen()[0].text.endsWith(QDir::toNativeSeparators(pfad)));
    EXPECT_EQ(Abholen().Art, Abholung_Art::Keine);
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
}

TEST_F(GdtDatei, AbgelehnteAnfrageGemeldetUndGeloescht) {
    dialog.Erwarten(Oberflaeche::Fehler);
    // Without 8100 the file must first rest for two seconds.
    const QString pfad = Schreiben("EDV1KARD.GDT", "01380006310\r\n01030001\r\n0143101Meier\r\n");
    EXPECT_EQ(Abholen().Art, Abholung_Art::Wartet);
    uhr.Vorstellen(kRuhe_ms);
    EXPECT_EQ(Abholen().Art, Abholung_Art::Abgelehnt);
    EXPECT_FALSE(QFile::exists(pfad));
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains("6310"));
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Fehler);
}

TEST_F(GdtDatei, NichtLoeschbareAnfrageEinmalAusgefuehrtUndGemeldet) {
    dialog.Erwarten(Oberflaeche::Fehler, 2);
    Anfrage_Entfernen = [](const QString&) { return EACCES; };
    const QString pfad = Schreiben("EDV1KARD.GDT", kStamm_1252);
    Abholung a = Abholen();
    EXPECT_EQ(a.Art, Abholung_Art::Bereit);
    Anfrage_Erledigt(a);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains("EDV1KARD.GDT"));
    EXPECT_EQ(Abholen().Art, Abholung_Art::Schon_Gemeldet);
    EXPECT_EQ(Abholen().Art, Abholung_Art::Schon_Gemeldet);
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
    // A new request written over it is a new request (and reported in its turn).
    Schreiben("EDV1KARD.GDT", kNeu_Din, 20'000);
    a = Abholen();
    EXPECT_EQ(a.Art, Abholung_Art::Bereit);
    Anfrage_Erledigt(a);
    EXPECT_EQ(dialog.Meldungen().size(), 2u);
}

TEST_F(GdtDatei, NeueAnfrageUeberDerGelesenenBleibt) {
    Schreiben("EDV1KARD.GDT", kStamm_1252);
    const Abholung a = Abholen();
    ASSERT_EQ(a.Art, Abholung_Art::Bereit);
    const QString pfad = Schreiben("EDV1KARD.GDT", kNeu_Din, 5'000);
    Anfrage_Erledigt(a);
    EXPECT_TRUE(QFile::exists(pfad));
    EXPECT_EQ(Abholen().Gelesen->Patient.ID.Getrimmt(), "4712");
}

TEST_F(GdtDatei, ImportNeueUntersuchung) {
    Import_Ergebnis e = Importieren(Anfrage_Lesen(kNeu_437, true, kDatum), datei);
    ASSERT_TRUE(e.Erfolg);
    EXPECT_EQ(e.Patient.ID.Text(), "4711      ");
    EXPECT_EQ(e.Patient.Name.Getrimmt() + ", " + e.Patient.Vorname.Getrimmt(), QStringLiteral("Müller, Jürgen"));
    EXPECT_EQ(e.Patient.ID.Getrimmt(), "4711");
    Definition::Patient_Satz gespeichert;
    ASSERT_GE(KwTest::Patient_Laden(datei, "4711", gespeichert), 0);
    EXPECT_EQ(gespeichert.Geburtsdatum.Text(), "24.12.1960");
    // The same ID with another name: the stored patient is kept as he is.
    QByteArray anders = kNeu_437;
    anders.replace("0153101M\x81ller", "0153101Schulz");
    const QByteArray vorher = Db();
    e = Importieren(Anfrage_Lesen(anders, true, kDatum), datei);
    EXPECT_EQ(e.Patient.Name.Getrimmt() + ", " + e.Patient.Vorname.Getrimmt(), QStringLiteral("Müller, Jürgen"));
    EXPECT_EQ(Db(), vorher);
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(GdtDatei, ImportDatenZeigen) {
    dialog.Erwarten(Oberflaeche::Fehler);  // the unknown patient
    dialog.Erwarten(Oberflaeche::Warnung); // the invalid time
    Import_Ergebnis e = Importieren(Anfrage_Lesen(kZeigen_437, false, kDatum), datei);
    EXPECT_FALSE(e.Erfolg);
    EXPECT_EQ(e.Aufnahme_Zeitpunkt, 0);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(KwTest::Patient_Laden(datei, "4713"), -1) << "nothing is appended";

    Importieren(Anfrage_Lesen(kNeu_437, true, kDatum), datei); // 4711 now exists
    QByteArray zeigen = kZeigen_437;
    zeigen.replace("01330004713", "01330004711");
    e = Importieren(Anfrage_Lesen(zeigen, false, kDatum), datei);
    EXPECT_TRUE(e.Erfolg);
    EXPECT_EQ(e.Aufnahme_Zeitpunkt, DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30));
    // An invalid time is reported and the list is shown.
    zeigen.replace("0156201102030", "0156201102090");
    e = Importieren(Anfrage_Lesen(zeigen, false, kDatum), datei);
    EXPECT_TRUE(e.Erfolg);
    EXPECT_EQ(e.Aufnahme_Zeitpunkt, 0);
    ASSERT_EQ(dialog.Meldungen().size(), 2u);
    EXPECT_TRUE(dialog.Meldungen()[1].text.contains("05032024 102090"));
}

TEST_F(GdtDatei, ImportStammdaten) {
    Import_Ergebnis e = Importieren(Anfrage_Lesen(kStamm_1252, false, kDatum), datei);
    EXPECT_TRUE(e.Erfolg);
    EXPECT_GE(KwTest::Patient_Laden(datei, "4714"), 0);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Information);
    const QByteArray vorher = Db();
    Importieren(Anfrage_Lesen(kStamm_1252, false, kDatum), datei);
    EXPECT_EQ(Db(), vorher);
    EXPECT_EQ(dialog.Meldungen().size(), 1u);
}

// The practice software sends "47/11" while "4711" is stored, or "ab12" while "AB12" is: both would store
// their recordings under the same names. Nothing is appended; the message names the ID refused and the
// other patient (saying when the two differ in letter case alone), says the request was not taken over,
// and asks for no other ID (nobody can give one in the GDT flow).
TEST_F(GdtDatei, ImportRefusesAPatientWhoseRecordingsWouldShareAnotherPatientsFileNames) {
    struct Fall {
        const char* gespeichert;
        const char* angefragt;
        const char* text; // FEHLER text of the refusal
    } faelle[] = {
        {"4711", "47/11", "GDT_Praefix_belegt"},
        {"AB12", "ab12", "GDT_Praefix_belegt_Gross_Klein"},
    };
    const auto mit_id = [](const char* id) {
        QByteArray b = kNeu_437;
        return b.replace("01330004711", GDT_Zeile("3000", QString::fromLatin1(id)).toLatin1());
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.angefragt);
        ASSERT_TRUE(Importieren(Anfrage_Lesen(mit_id(f.gespeichert), true, kDatum), datei).Erfolg);
        dialog.Erwarten(Oberflaeche::Fehler);
        const QByteArray vorher = Db();
        const size_t gezeigt = dialog.Meldungen().size();
        EXPECT_FALSE(Importieren(Anfrage_Lesen(mit_id(f.angefragt), true, kDatum), datei).Erfolg);
        EXPECT_EQ(Db(), vorher);
        EXPECT_EQ(KwTest::Patient_Laden(datei, f.angefragt), -1);
        ASSERT_EQ(dialog.Meldungen().size(), gezeigt + 1);
        const QString text = dialog.Meldungen().back().text;
        EXPECT_EQ(text, Sprache::Text_Lesen("FEHLER", f.text).replace("%s", f.angefragt) +
                            QStringLiteral("\r\nMüller, Jürgen (ID ") + f.gespeichert + ")\r\n" +
                            Sprache::Text_Lesen("MELDUNG", "Vorgang_wird_abgebrochen"));
        EXPECT_FALSE(
            text.contains(Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("EIDExistError2"))));
    }
}
