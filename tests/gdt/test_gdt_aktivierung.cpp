// The activation handler: a request dropped into the GDT directory starts the command of its record
// type for its patient, and only while the program is idle with GDT operation on.
#include "platform/core/DatumZeit.h"
#include "gdt/Aktivierung.h"
#include "gdt/Anfrage_Datei.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "store/core/Datenbank.h"
#include "tests/support/Patient_Laden.h"
#include "tests/gdt/Anfragen.h"
#include "tests/support/Support.h"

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
        Definition::Datenbank_Pfad = db.Pfad();
        ASSERT_NO_THROW(Datenbank::Datenbank_Anlegen(db.Pfad()));
        auto& w = Einstellungen_Modell::Bearbeiten();
        w.GDT_Betrieb_Aktiv = true;
        w.GDT_Daten_Verzeichnis = gdt.Pfad();
        w.GDT_Dateiname_Empfangen = "EDV1KARD.GDT";
        w.GDT_Zeichensatz_ASCII = true;
        befehle.Starten = [this] { gestartet.push_back("Starten"); };
        befehle.Auswerten = [this] { gestartet.push_back("Auswerten"); };
        befehle.Status_Setzen = [this](int panel, const QString& text) { status[panel] = text; };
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
    EXPECT_EQ(Definition::GDT_Aufnahme_Zeitpunkt, DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30));
    Ablegen(kStamm_1252);
    Anwendung_Aktiviert(befehle);
    EXPECT_EQ(gestartet.size(), 2u);
    EXPECT_EQ(status[1], "4714");
    // A patient that is not there: its message, no command.
    Ablegen(kZeigen_437);
    Anwendung_Aktiviert(befehle);
    EXPECT_EQ(gestartet.size(), 2u);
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
    Definition::Datenbank_Pfad = db.Datei("fehlt");
    EXPECT_THROW(Anwendung_Aktiviert(befehle), Definition::Exception);
    EXPECT_TRUE(QFile::exists(pfad));
    EXPECT_TRUE(gestartet.empty());
    Definition::Datenbank_Pfad = db.Pfad();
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
    EXPECT_THROW(Anwendung_Aktiviert(befehle), Datenbank::EPraefix_Belegt);
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_EQ(KwTest::Patient_Laden(Datenbank::Datenbank_Datei(db.Pfad()), "47/11"), -1);
    EXPECT_EQ(Anwendung_Aktiviert(befehle), 0);
    EXPECT_EQ(gestartet, std::vector<std::string>{"Starten"});
}
