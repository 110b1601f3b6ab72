#include "platform/core/DateiSperre.h"
#include "platform/core/DatumZeit.h"
#include "store/core/Archiv.h"
#include "tests/store/core/Golden.h"
#include "tests/store/core/Umgebung.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

using namespace Datenbank;
using namespace Golden;

namespace {

QStringList Namen(const QString& pfad) {
    return QDir(pfad).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Archiv_Kopf() {
    return Voll(100, "KardilonWin 8.1 english") + Voll(10, "1.0") + Kurz(10, "06.07.2005");
}

QByteArray Eintrag(const QByteArray& name, const QByteArray& inhalt,
                   uint32_t zeit = Dos_Zeit(DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30))) {
    return Kurz(50, name) + char(0) + U32(zeit) + U32(uint32_t(inhalt.size())) + U32(0x20) + U32(0) + inhalt;
}

} // namespace

class ArchivTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        QDir(dir.Pfad()).mkdir(QStringLiteral("DATEN"));
        QDir(dir.Pfad()).mkdir(QStringLiteral("ZIEL"));
    }
    QString daten() const { return Datei("DATEN"); }
    QString ziel() const { return Datei("ZIEL"); }
};

TEST(Archivname, StampFromDateAndTime) {
    const double t = DatumZeit::Kodieren(QDate(2026, 12, 11), 3, 27, 45);
    EXPECT_EQ(Archiv_Name(QStringLiteral("/b"), t, QStringLiteral("DD.MM.YYYY")),
              "/b/KARDILON_11122026_032745.BAK");
    EXPECT_EQ(Archiv_Name(QStringLiteral("/b"), t, QStringLiteral("YYYY.MM.DD")),
              "/b/KARDILON_20261211_032745.BAK");
    EXPECT_EQ(Aus_Dos_Zeit(Dos_Zeit(t)),
              DatumZeit::Kodieren(QDate(2026, 12, 11), 3, 27, 44)); // two-second steps
    EXPECT_FALSE(Dos_Zeit_Gueltig(0));
}

TEST_F(ArchivTest, BackupAndRestoreOfDatabaseAndTwoRecordings) {
    const QByteArray db = DB_Kopf() + Muster(), vex1(700, 'a'), vex2(1234, 'b');
    Schreiben(daten() + "/KARDILON.DB", db);
    Schreiben(daten() + "/Patient_7_1.VEX", vex1);
    Schreiben(daten() + "/Patient_7_2.VEX", vex2);
    QString archiv;
    ASSERT_TRUE(Datenbank_Exportieren(daten(), ziel(), &archiv));
    EXPECT_TRUE(QFileInfo(archiv).fileName().startsWith("KARDILON_"));
    EXPECT_EQ(Namen(ziel()), QStringList{QFileInfo(archiv).fileName()});
    const QByteArray inhalt = Lesen(archiv);
    EXPECT_EQ(inhalt.size(), 123 + 3 * 68 + db.size() + vex1.size() + vex2.size());
    EXPECT_EQ(inhalt.left(123), Archiv_Kopf());
    EXPECT_EQ(inhalt.mid(123, 51), Kurz(50, "KARDILON.DB"));
    EXPECT_EQ(inhalt.mid(123 + 56, 4), U32(uint32_t(db.size())));
    EXPECT_EQ(inhalt.mid(123 + 68, db.size()), db);

    // restore into an empty directory: same bytes, dates from the archive
    QDir(dir.Pfad()).mkdir(QStringLiteral("LEER"));
    ASSERT_TRUE(Datenbank_Importieren(archiv, Datei("LEER")));
    EXPECT_EQ(Namen(Datei("LEER")), (QStringList{"KARDILON.DB", "Patient_7_1.VEX", "Patient_7_2.VEX"}));
    EXPECT_EQ(Lesen(Datei("LEER/Patient_7_2.VEX")), vex2);
    EXPECT_EQ(Lesen(Datei("LEER/KARDILON.DB")), db);
    const qint64 abstand = QFileInfo(Datei("LEER/Patient_7_1.VEX"))
                               .lastModified()
                               .secsTo(QFileInfo(daten() + "/Patient_7_1.VEX").lastModified());
    EXPECT_LE(std::abs(abstand), 2);
}

TEST_F(ArchivTest, BackupFailsWithoutLeavingAnArchiveWhenAFileIsHeldOrNoneExists) {
    EXPECT_FALSE(Datenbank_Exportieren(daten(), ziel()));
    Schreiben(daten() + "/KARDILON.DB", DB_Kopf() + Muster());
    DateiSperre::Datei sperre =
        DateiSperre::Datei::Oeffnen(daten() + "/PQ_7.tmp", DateiSperre::Zugriff::Lesen,
                                    DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
    ASSERT_TRUE(sperre.Offen());
    EXPECT_FALSE(Datenbank_Exportieren(daten(), ziel()));
    EXPECT_EQ(Namen(ziel()), QStringList{});
}

TEST_F(ArchivTest, RestoreRefusesUnsafeNamesAndIncompleteArchivesWithoutTouchingTheDirectory) {
    const QByteArray db_alt = DB_Kopf() + Muster();
    Schreiben(daten() + "/KARDILON.DB", db_alt);
    const QByteArray db_neu = DB_Kopf() + Muster() + Muster();
    const QByteArray gut = Archiv_Kopf() + Eintrag("Patient_7_1.VEX", "v") + Eintrag("KARDILON.DB", db_neu);
    QByteArray riesig = Archiv_Kopf() + Eintrag("Patient_7_1.VEX", "v");
    riesig.replace(123 + 56, 4, U32(0xFFFFFFF0));
    const QByteArray faelle[] = {
        Archiv_Kopf() + Eintrag("Patient_7_1.VEX", "v") + Eintrag("../KARDILON.DB", db_neu),
        Archiv_Kopf() + Eintrag("sub/x", "v"),
        Archiv_Kopf() + Eintrag("a\\b", "v"),
        Archiv_Kopf() + Eintrag("..", "v"),
        Archiv_Kopf() + Eintrag("", "v"),
        Archiv_Kopf() + Eintrag("x", "v", 0),
        riesig,
        gut.left(gut.size() - 1),
        gut.left(gut.size() - db_neu.size() - 30),
        gut.left(100),
    };
    for (const QByteArray& archiv : faelle) {
        Schreiben(ziel() + "/a.BAK", archiv);
        EXPECT_FALSE(Datenbank_Importieren(ziel() + "/a.BAK", daten()));
        EXPECT_EQ(Namen(daten()), QStringList{"KARDILON.DB"});
        EXPECT_EQ(Lesen(daten() + "/KARDILON.DB"), db_alt);
        EXPECT_EQ(Namen(dir.Pfad()), (QStringList{"DATEN", "ZIEL"}));
    }
    EXPECT_FALSE(Datenbank_Importieren(QString(), daten()));
    // the complete archive replaces the database; files not in it stay
    Schreiben(daten() + "/Patient_9_1.VEX", "bleibt");
    Schreiben(ziel() + "/a.BAK", gut);
    ASSERT_TRUE(Datenbank_Importieren(ziel() + "/a.BAK", daten()));
    EXPECT_EQ(Lesen(daten() + "/KARDILON.DB"), db_neu);
    EXPECT_EQ(Lesen(daten() + "/Patient_9_1.VEX"), "bleibt");
    EXPECT_EQ(QFileInfo(daten() + "/Patient_7_1.VEX").lastModified().date(), QDate(2024, 3, 5));
}
