// The activation handler: a request dropped into the GDT directory starts the command of its record
// type for its patient, and only while the program is idle with GDT operation on.
#include "platform/core/DatumZeit.h"
#include "gdt/Aktivierung.h"
#include "gdt/Anfrage_Datei.h"
#include "gdt/GDT_Fehler.h"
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
#include <QFile>
#include <gtest/gtest.h>
#include <map>

using namespace GDT;
using namespace GdtFixtur;

namespace {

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
        befehle.Starten = [this] { gestartet.push_back("Starten"); };
        befehle.Auswerten = [this](double zeitpunkt) {
            gestartet.push_back("Auswerten");
            zeitpunkte.push_back(zeitpunkt);
        };
        // as the main window shows the patient selected
        befehle.Auswahl_Setzen = [this](const Definition::Patient_Satz& p) {
            status[0] = p.Name.Getrimmt() + QStringLiteral(", ") + p.Vorname.Getrimmt();
            status[1] = p.ID.Getrimmt();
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
    Befehle befehle;
    std::vector<std::string> gestartet;
    std::vector<double> zeitpunkte; // the recording's start each "Auswerten" was given
    std::map<int, QString> status;
};

} // namespace

TEST_F(GdtAktivierung, NeueUntersuchungStartetMessung) {
    const QString pfad = Ablegen(kNeu_437);
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
    EXPECT_EQ(status[0], QStringLiteral("Müller, Jürgen"));
    EXPECT_EQ(status[1], "4711");
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_GE(KwTest::Patient_Laden(Einstellungen_Modell::Datenbank_Datei(), "4711"), 0);
    // The next activation finds nothing.
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
    EXPECT_EQ(gestartet.size(), 1u);
}

TEST_F(GdtAktivierung, DatenZeigenOeffnetAuswertungStammdatenNichts) {
    dialog.Erwarten(Oberflaeche::Fehler); // the unknown patient at the end
    Ablegen(kNeu_437);
    Anwendung_Aktiviert(befehle);
    QByteArray zeigen = kZeigen_437;
    zeigen.replace("01330004713", "01330004711");
    Ablegen(zeigen);
    Anwendung_Aktiviert(befehle);
    EXPECT_EQ(gestartet, (std::vector<std::string>{"Starten", "Auswerten"}));
    EXPECT_EQ(zeitpunkte, std::vector<double>{DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30)});
    Ablegen(kStamm_1252);
    Anwendung_Aktiviert(befehle);
    EXPECT_EQ(gestartet.size(), 2u);
    EXPECT_EQ(status[1], "4714");
    // A patient that is not there: its message, no command.
    Ablegen(kZeigen_437);
    Anwendung_Aktiviert(befehle);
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
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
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
    EXPECT_EQ(Anwendung_Aktiviert(befehle), kWenn_Frei) << "looked at again when the command has ended";
    Definition::Programmzustand = Definition::Zustand::Leerlauf;
    Einstellungen_Modell::Bearbeiten().GDT_Betrieb_Aktiv = false;
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
    EXPECT_TRUE(gestartet.empty());
    EXPECT_TRUE(QFile::exists(pfad));
}

TEST_F(GdtAktivierung, UnfertigeAnfrageSpaeterNochEinmal) {
    QByteArray bytes = kNeu_437;
    bytes.chop(11); // the weight's line is not written yet: 8100 says 120
    const QString pfad = Ablegen(bytes, 0);
    EXPECT_EQ(Anwendung_Aktiviert(befehle), kRuhe_ms);
    EXPECT_TRUE(QFile::exists(pfad));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("011362382\r\n");
    f.close();
    EXPECT_GT(Anwendung_Aktiviert(befehle), 0) << "just written";
    uhr.Vorstellen(kRuhe_ms);
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
    EXPECT_TRUE(dialog.Meldungen().empty());
}

TEST_F(GdtAktivierung, DatenbankFehlerLaesstAnfrageLiegen) {
    const QString pfad = Ablegen(kNeu_437);
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = db.Datei("fehlt");
    EXPECT_THROW(Anwendung_Aktiviert(befehle), Definition::Exception);
    EXPECT_TRUE(QFile::exists(pfad));
    EXPECT_TRUE(gestartet.empty());
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = db.Pfad();
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
    EXPECT_FALSE(QFile::exists(pfad));
}

// A request whose new patient would share another patient's recording files is refused once: the
// request goes, nothing is appended, and the next activation finds nothing to say again.
TEST_F(GdtAktivierung, PatientSharingAnotherPatientsFilesIsRefusedOnce) {
    Ablegen(kNeu_437); // 4711
    ASSERT_EQ(Anwendung_Aktiviert(befehle), 0);
    QByteArray andere = kNeu_437;
    andere.replace("01330004711", "014300047/11");
    const QString pfad = Ablegen(andere);
    EXPECT_GT(Anwendung_Aktiviert(befehle), 0) << "its record length is one off: waited for once";
    uhr.Vorstellen(kRuhe_ms);
    dialog.Erwarten(Oberflaeche::Fehler);
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains(QStringLiteral("\r\nMüller, Jürgen (ID 4711)\r\n")));
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_EQ(KwTest::Patient_Laden(Datenbank::Datenbank_Datei(db.Pfad()), "47/11"), -1);
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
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
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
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
        EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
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
    ASSERT_EQ(Anwendung_Aktiviert(befehle), 0);
    dialog.Alle_Erwarten();
    std::vector<int64_t> dazwischen; // what the activations in between were told
    int tiefe = 0;
    const auto aktivieren = [&] {
        if (tiefe++ == 0) // one activation in between; a second run would bring its own
            dazwischen.push_back(Anwendung_Aktiviert(befehle));
        --tiefe;
    };
    const Oberflaeche::Dialog_Funktion gezeigt = Oberflaeche::Dialog_Setzen(nullptr);
    Oberflaeche::Dialog_Setzen([&](const QString& text, int typ, uint16_t tasten) {
        aktivieren();
        return gezeigt(text, typ, tasten);
    });
    befehle.Starten = [&] {
        gestartet.push_back("Starten");
        aktivieren();
    };
    befehle.Auswerten = [&](double) {
        gestartet.push_back("Auswerten");
        aktivieren();
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        gestartet.clear();
        dazwischen.clear();
        const size_t vorher = dialog.Meldungen().size();
        const QString pfad = Ablegen(f.anfrage);
        EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
        EXPECT_EQ(dialog.Meldungen().size(), vorher + size_t(f.meldungen));
        EXPECT_EQ(gestartet, f.befehle);
        EXPECT_EQ(dazwischen, std::vector<int64_t>(size_t(f.meldungen) + f.befehle.size(), kWenn_Frei));
        EXPECT_FALSE(QFile::exists(pfad));
    }
    Oberflaeche::Dialog_Setzen(gezeigt);
}
