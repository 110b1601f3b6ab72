#include "platform/core/DateiSperre.h"
#include "platform/core/DatumZeit.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "store/core/Archiv.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Reste.h"
#include "tests/store/core/Golden.h"
#include "tests/support/Umgebung.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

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

// Every file of a directory (not below it) with its content.
std::map<QString, QByteArray> Inhalt(const QString& pfad) {
    std::map<QString, QByteArray> m;
    for (const QString& name : QDir(pfad).entryList(QDir::Files | QDir::Hidden))
        m[name] = Lesen(pfad + "/" + name);
    return m;
}

// The entry names of an archive's bytes.
QStringList Eintragsnamen(const QByteArray& archiv) {
    QStringList namen;
    for (qsizetype pos = 123; pos + 68 <= archiv.size();) {
        namen << QString::fromLatin1(archiv.mid(pos + 1, uint8_t(archiv[pos])));
        const QByteArray n = archiv.mid(pos + 56, 4);
        pos += 68 + qsizetype(uint8_t(n[0]) | uint8_t(n[1]) << 8 | uint8_t(n[2]) << 16 | uint8_t(n[3]) << 24);
    }
    return namen;
}

// A process id that surely runs no more.
pid_t Toter_Prozess() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

QString M(const char* schluessel) {
    return Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QString::fromLatin1(schluessel));
}

// The reason a refused restore gives; a restore that goes through fails the test.
QString Import_Grund(const QString& archiv, const QString& verzeichnis) {
    try {
        Datenbank_Importieren(archiv, verzeichnis);
    } catch (const EArchiv_Fehler& e) {
        return e.Message();
    }
    ADD_FAILURE() << "the archive was restored";
    return QString();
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
    const Sicherung sicherung = Datenbank_Exportieren(daten(), ziel());
    const QString archiv = sicherung.Archiv;
    EXPECT_TRUE(sicherung.Ausgelassen.isEmpty());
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
    ASSERT_NO_THROW(Datenbank_Importieren(archiv, Datei("LEER")));
    EXPECT_EQ(Namen(Datei("LEER")), (QStringList{"KARDILON.DB", "Patient_7_1.VEX", "Patient_7_2.VEX"}));
    EXPECT_EQ(Lesen(Datei("LEER/Patient_7_2.VEX")), vex2);
    EXPECT_EQ(Lesen(Datei("LEER/KARDILON.DB")), db);
    const qint64 abstand = QFileInfo(Datei("LEER/Patient_7_1.VEX"))
                               .lastModified()
                               .secsTo(QFileInfo(daten() + "/Patient_7_1.VEX").lastModified());
    EXPECT_LE(std::abs(abstand), 2);
}

// A name that the entry cannot hold as it is, or that the restore would refuse or find twice, is never
// stored cut: the file is left out and named, and the archive restores every other file as it was.
TEST_F(ArchivTest, BackupLeavesOutAndNamesEveryFileWhoseNameItCannotHoldAndItsRestoreWorks) {
    const QString fuenfzig = "Patient_" + QString(36, 'A') + "_1.VEX"; // exactly as long as the field
    const QString gleich_gekuerzt = "Patient_" + QString(42, 'B');     // two names cut to these 50
    const QStringList passen = {"KARDILON.DB", "Patient_7_1.VEX", fuenfzig, "Patient_AB_1.VEX",
                                "Patient_A..B_1.VEX"};
    const QStringList zu_lang = {gleich_gekuerzt + "_1.VEX", gleich_gekuerzt + "_2.VEX",
                                 "Patient_" + QString(48, 'C') + "_1.VEX"}; // 56, 56 and 62 characters
    const QStringList andere = {
        "Patient_ab_1.VEX",                        // Patient_AB_1.VEX in other letters
        "kardilon.db",                             // a second database to the restore
        QString::fromUtf8("Patient_\u03a9_1.VEX"), // a letter outside code page 1252
        " Patient_7_2.VEX",                        // the restore trims the name
    };
    std::map<QString, QByteArray> erwartet;
    for (const QStringList& namen : {passen, zu_lang, andere})
        for (const QString& n : namen) {
            const QByteArray inhalt = n == "KARDILON.DB" ? DB_Kopf() + Muster() : n.toUtf8() + " content";
            Schreiben(daten() + "/" + n, inhalt);
            if (namen == passen)
                erwartet[n] = inhalt;
        }

    const Sicherung sicherung = Datenbank_Exportieren(daten(), ziel());
    QStringList gespeichert = Eintragsnamen(Lesen(sicherung.Archiv));
    gespeichert.sort();
    QStringList p = passen;
    p.sort();
    EXPECT_EQ(gespeichert, p);
    QStringList ausgelassen, erwartet_ausgelassen;
    for (const QString& pfad : sicherung.Ausgelassen)
        ausgelassen << QFileInfo(pfad).fileName();
    erwartet_ausgelassen << zu_lang << andere;
    ausgelassen.sort();
    erwartet_ausgelassen.sort();
    EXPECT_EQ(ausgelassen, erwartet_ausgelassen);
    EXPECT_EQ(QFileInfo(sicherung.Ausgelassen.value(0)).absolutePath().toStdString(), daten().toStdString());

    QDir(dir.Pfad()).mkdir(QStringLiteral("LEER"));
    ASSERT_NO_THROW(Datenbank_Importieren(sicherung.Archiv, Datei("LEER")));
    EXPECT_EQ(Inhalt(Datei("LEER")), erwartet);
}

TEST_F(ArchivTest, BackupFailsWithoutLeavingAnArchiveWhenAFileIsHeldOrNoneExists) {
    EXPECT_THROW(Datenbank_Exportieren(daten(), ziel()), EDatei_Fehler);
    Schreiben(daten() + "/KARDILON.DB", DB_Kopf() + Muster());
    DateiSperre::Datei sperre =
        DateiSperre::Datei::Oeffnen(daten() + "/PQ_7.tmp", DateiSperre::Zugriff::Lesen,
                                    DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
    ASSERT_TRUE(sperre.Offen());
    EXPECT_THROW(Datenbank_Exportieren(daten(), ziel()), EArchiv_Fehler);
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
        EXPECT_THROW(Datenbank_Importieren(ziel() + "/a.BAK", daten()), EArchiv_Fehler);
        EXPECT_EQ(Namen(daten()), QStringList{"KARDILON.DB"});
        EXPECT_EQ(Lesen(daten() + "/KARDILON.DB"), db_alt);
        EXPECT_EQ(Namen(dir.Pfad()), (QStringList{"DATEN", "ZIEL"}));
    }
    EXPECT_THROW(Datenbank_Importieren(QString(), daten()), EArchiv_Fehler);
    // the complete archive replaces the database; files not in it stay
    Schreiben(daten() + "/Patient_9_1.VEX", "bleibt");
    Schreiben(ziel() + "/a.BAK", gut);
    ASSERT_NO_THROW(Datenbank_Importieren(ziel() + "/a.BAK", daten()));
    EXPECT_EQ(Lesen(daten() + "/KARDILON.DB"), db_neu);
    EXPECT_EQ(Lesen(daten() + "/Patient_9_1.VEX"), "bleibt");
    EXPECT_EQ(QFileInfo(daten() + "/Patient_7_1.VEX").lastModified().date(), QDate(2024, 3, 5));
}

TEST_F(ArchivTest, RestoreChecksEveryTargetFirstAndPutsBackWhatAFailedReplacementChanged) {
    KwTest::Sprachdateien_Aus_Quelle();
    const QByteArray db_alt = DB_Kopf() + Muster(), db_neu = DB_Kopf() + Muster() + Muster();
    Schreiben(daten() + "/KARDILON.DB", db_alt);
    Schreiben(daten() + "/Patient_7_1.VEX", "alt 1");
    Schreiben(daten() + "/Patient_7_2.VEX", "alt 2");
    Schreiben(ziel() + "/a.BAK", Archiv_Kopf() + Eintrag("Patient_7_1.VEX", "neu 1") +
                                     Eintrag("Patient_7_2.VEX", "neu 2") +
                                     Eintrag("Patient_7_3.VEX", "neu 3") + Eintrag("KARDILON.DB", db_neu));
    const auto vorher = Inhalt(daten());

    // another workstation evaluates recording 2: refused before recording 1 is touched
    DateiSperre::Datei offen =
        DateiSperre::Datei::Oeffnen(daten() + "/Patient_7_2.VEX", DateiSperre::Zugriff::Lesen_Schreiben,
                                    DateiSperre::Freigabe::Nur_Lesen);
    ASSERT_TRUE(offen.Offen());
    Halter anderer(offen);
    const QString belegt = Import_Grund(ziel() + "/a.BAK", daten());
    EXPECT_EQ(Inhalt(daten()), vorher);
    EXPECT_EQ(belegt, M("Import_in_Benutzung") + "\r\n" + daten() + "/Patient_7_2.VEX\r\n" +
                          M("Import_nichts_geaendert"));
    anderer.Beenden();

    // the database's replacement fails after two files were replaced and one was added
    int schritt = 0;
    Vor_Dem_Ersetzen = [&](const QString&) {
        if (++schritt == 4)
            throw std::runtime_error("the disk went away");
    };
    const QString grund = Import_Grund(ziel() + "/a.BAK", daten());
    EXPECT_EQ(schritt, 4);
    EXPECT_EQ(Inhalt(daten()), vorher);
    EXPECT_EQ(Namen(daten()), (QStringList{"KARDILON.DB", "Patient_7_1.VEX", "Patient_7_2.VEX"}));
    EXPECT_TRUE(grund.endsWith(M("Import_nichts_geaendert")));

    Vor_Dem_Ersetzen = nullptr;
    ASSERT_NO_THROW(Datenbank_Importieren(ziel() + "/a.BAK", daten()));
    EXPECT_EQ(Lesen(daten() + "/Patient_7_2.VEX"), "neu 2");
    EXPECT_EQ(Lesen(daten() + "/KARDILON.DB"), db_neu);
    EXPECT_EQ(Namen(daten()),
              (QStringList{"KARDILON.DB", "Patient_7_1.VEX", "Patient_7_2.VEX", "Patient_7_3.VEX"}));
}

TEST_F(ArchivTest, RestoreRefusesArchivesWhoseDatabaseOrNamesTheProgramWouldNotTake) {
    KwTest::Sprachdateien_Aus_Quelle();
    const QByteArray db_alt = DB_Kopf() + Muster();
    Schreiben(daten() + "/KARDILON.DB", db_alt);
    Schreiben(daten() + "/Patient_7_1.VEX", "alt");
    const auto vorher = Inhalt(daten());
    const QByteArray vex = Eintrag("Patient_7_1.VEX", "neu");
    struct Fall {
        const char* wie;
        QByteArray archiv;
        const char* grund;
    };
    const Fall faelle[] = {
        {"10-byte database", Archiv_Kopf() + vex + Eintrag("KARDILON.DB", QByteArray(10, 'x')),
         "Import_Datenbank_ungueltig"},
        {"header-only database", Archiv_Kopf() + vex + Eintrag("KARDILON.DB", DB_Kopf()),
         "Import_Datenbank_ungueltig"},
        {"database ends inside a record",
         Archiv_Kopf() + Eintrag("KARDILON.DB", DB_Kopf() + Muster() + Muster().left(5)),
         "Import_Datenbank_ungueltig"},
        {"archive header of 0xFF bytes", QByteArray(123, char(0xFF)) + vex, "Import_kein_Archiv"},
        {"another program's header", Voll(100, "Backup") + Archiv_Kopf().mid(101) + vex,
         "Import_kein_Archiv"},
        {"no entry", Archiv_Kopf(), "Import_leer"},
        {"only leftovers", Archiv_Kopf() + Eintrag("~Patient_7_1.VEX@pc.77.1.neu", "x"), "Import_leer"},
        {"a name twice", Archiv_Kopf() + vex + Eintrag("Patient_7_1.VEX", "zwei"), "Import_Name_doppelt"},
        {"a name twice in other letters", Archiv_Kopf() + vex + Eintrag("patient_7_1.vex", "zwei"),
         "Import_Name_doppelt"},
        {"a second database in small letters",
         Archiv_Kopf() + Eintrag("KARDILON.DB", db_alt) + Eintrag("kardilon.db", db_alt),
         "Import_zweite_Datenbank"},
        {"an entry name longer than its field",
         [&] {
             QByteArray a = Archiv_Kopf() + vex;
             a[123] = char(51);
             return a;
         }(),
         "Import_Eintrag_ungueltig"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        Schreiben(ziel() + "/a.BAK", f.archiv);
        const QString grund = Import_Grund(ziel() + "/a.BAK", daten());
        EXPECT_TRUE(grund.startsWith(M(f.grund))) << grund.toStdString();
        EXPECT_TRUE(grund.endsWith(M("Import_nichts_geaendert")));
        EXPECT_EQ(Inhalt(daten()), vorher);
        EXPECT_EQ(Namen(daten()), (QStringList{"KARDILON.DB", "Patient_7_1.VEX"}));
    }
}

TEST_F(ArchivTest, LeftoversOfKilledProcessesAreRemovedNeverArchivedNorRestored) {
    const QByteArray db = DB_Kopf() + Muster();
    Schreiben(daten() + "/KARDILON.DB", db);
    Schreiben(daten() + "/Patient_7_1.VEX", "alt");
    QString sicherung = Datenbank_Exportieren(daten(), ziel()).Archiv;
    const QString archiv = ziel() + "/gut.BAK";
    ASSERT_TRUE(QFile::rename(sicherung, archiv));

    // a backup, a restore and a rewrite, each killed midway in a process of its own
    const auto toeten_beim_fortschritt = [] {
        Oberflaeche::Warten_Setzen({nullptr, nullptr, [] { Jetzt_Getoetet(); }});
    };
    EXPECT_EQ(Im_Kind([&] {
                  toeten_beim_fortschritt();
                  Datenbank_Exportieren(daten(), ziel());
              }),
              -SIGKILL);
    EXPECT_EQ(Im_Kind([&] {
                  toeten_beim_fortschritt();
                  Datenbank_Importieren(archiv, daten());
              }),
              -SIGKILL);
    EXPECT_EQ(Im_Kind([&] {
                  Aufnahme_Oeffnen(daten() + "/Patient_7_1.VEX");
                  Vor_Dem_Ersetzen = [](const QString&) { Jetzt_Getoetet(); };
                  Aufnahme_Neu_Schreiben(Aufnahme_Daten{});
              }),
              -SIGKILL);
    ASSERT_EQ(QDir(daten()).entryList({"~*"}, QDir::Files | QDir::Dirs | QDir::Hidden).size(), 2);
    ASSERT_EQ(QDir(ziel()).entryList({"~*"}, QDir::Files | QDir::Hidden).size(), 1);

    // what must stay: another workstation's, a live process's, and an old-style name changed lately
    const QString tot = QString::number(Toter_Prozess());
    DateiSperre::Datei irgendeine = DateiSperre::Datei::Oeffnen(
        daten() + "/Patient_7_1.VEX", DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Alles);
    Halter lebender(irgendeine);
    const QString lebt = QString::number(lebender.Pid());
    const QString host = Rechnername();
    const QStringList bleiben = {"~Patient_7_1.VEX@anderer-pc." + tot + ".1.neu",
                                 "~Patient_7_1.VEX@" + host + "." + lebt + ".1.neu",
                                 "~Patient_7_1.VEX." + tot + ".2.neu"};
    for (const QString& n : bleiben)
        Schreiben(daten() + "/" + n, "x");
    // what must go as well: an old-style name of a dead process untouched for two hours
    const QString alt = daten() + "/~KARDILON.BAK." + tot + ".1";
    Schreiben(alt, "x");
    QFile f(alt);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
    f.close();

    sicherung = Datenbank_Exportieren(daten(), ziel()).Archiv;
    QStringList erwartet = bleiben;
    erwartet << "KARDILON.DB"
             << "Patient_7_1.VEX";
    erwartet.sort();
    QStringList da = Namen(daten());
    da.sort();
    EXPECT_EQ(da, erwartet);
    EXPECT_EQ(Namen(ziel()).size(), 2); // the good archive and the new one
    EXPECT_EQ(Eintragsnamen(Lesen(sicherung)), (QStringList{"KARDILON.DB", "Patient_7_1.VEX"}));

    // an archive that holds a leftover (made by an earlier release) does not bring it back
    Schreiben(ziel() + "/a.BAK", Archiv_Kopf() + Eintrag("KARDILON.DB", db) +
                                     Eintrag("~Patient_9_1.VEX.4242.1.neu", "rest") +
                                     Eintrag("~KARDILON.BAK@pc.4242.1", "rest"));
    ASSERT_NO_THROW(Datenbank_Importieren(ziel() + "/a.BAK", daten()));
    EXPECT_FALSE(QFileInfo::exists(daten() + "/~Patient_9_1.VEX.4242.1.neu"));
    EXPECT_FALSE(QFileInfo::exists(daten() + "/~KARDILON.BAK@pc.4242.1"));
}

// Every naming a temporary was ever given is recognised; a dead one goes, by the rules of its naming.
TEST_F(ArchivTest, CleanupKnowsEveryNamingOfATemporary) {
    const QString tot = QString::number(Toter_Prozess());
    const QString host = Rechnername();
    struct Fall {
        QString name;
        bool alt; // unchanged for two hours
        bool geht;
    } faelle[] = {
        {"~KARDILON_20261212_221500.BAK@" + host + "." + tot + ".3.neu", false, true}, // a backup's
        {"~KARDILON.BAK@" + host + "." + tot + ".4", false, true},                     // an older backup's
        {"~Patient_7_1.VEX." + tot + ".5.neu", true, true},                            // without the host
        {"~Patient_7_1.PDF." + tot + ".neu", true, true},                              // an export's
        {"~Patient_7_2.PDF." + tot + ".neu", false, false}, // an export's, changed lately
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_TRUE(Ist_Rest(f.name));
        const QString pfad = daten() + "/" + f.name;
        Schreiben(pfad, "x");
        if (f.alt) {
            QFile datei(pfad);
            ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
            ASSERT_TRUE(datei.setFileTime(QDateTime::currentDateTime().addSecs(-7200),
                                          QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(Reste_Entfernen(daten()), f.geht ? 1 : 0);
        EXPECT_NE(QFileInfo::exists(pfad), f.geht);
    }
}
