#include "platform/core/Austausch.h"
#include "platform/core/Neue_Datei.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <utility>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace DateiSperre;
using B = Neue_Datei::Benennung;

namespace {

void Ablegen(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// Another workstation puts a whole new file under the name (its own rename, as every writer does).
void Fremd_Ersetzen(const QString& pfad, const QByteArray& bytes) {
    Ablegen(pfad + ".fremd", bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(pfad + ".fremd").constData(), QFile::encodeName(pfad).constData()), 0);
}

// Another program writes the same file anew in place (no new file, the size kept); it writes until the
// file's modification time shows it (file times move in steps of milliseconds).
void Fremd_Ueberschreiben(const QString& pfad, const QByteArray& bytes) {
    const auto geaendert = [&] {
        struct stat s {};
        ::stat(QFile::encodeName(pfad).constData(), &s);
        return std::pair(s.st_mtim.tv_sec, s.st_mtim.tv_nsec);
    };
    const auto vorher = geaendert();
    while (geaendert() == vorher) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        if (geaendert() == vorher)
            ::usleep(1000);
    }
}

QStringList Namen(const QString& verzeichnis) {
    return QDir(verzeichnis).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

struct Seam_Zuruecksetzen {
    ~Seam_Zuruecksetzen() { Vor_Dem_Benennen = nullptr; }
};

} // namespace

// Each way of naming, with what another workstation may do between the write and the name.
TEST(Neue_Datei, NamesTheWrittenFileOnlyAsTheWayOfNamingAllows) {
    enum class Vorher { Keine, Alt };
    enum class Erwartet { Nichts, Offene_Alte, Keine_Datei };
    enum class Inzwischen { Nichts, Ersetzt, Angelegt, Geloescht, Ueberschrieben };
    struct Fall {
        const char* was;
        Vorher vorher;
        B art;
        Erwartet erwartet;
        Inzwischen inzwischen;
        bool benannt;
        QByteArray am_ende; // at the target; "<none>" when there is no file
    } faelle[] = {
        {"a new file", Vorher::Keine, B::Neu, Erwartet::Nichts, Inzwischen::Nichts, true, "neu"},
        {"new, but the name exists", Vorher::Alt, B::Neu, Erwartet::Nichts, Inzwischen::Nichts, false, "alt"},
        {"new, but another created it meanwhile", Vorher::Keine, B::Neu, Erwartet::Nichts, Inzwischen::Angelegt,
         false, "fremd"},
        {"replace", Vorher::Alt, B::Ersetzen, Erwartet::Nichts, Inzwischen::Nichts, true, "neu"},
        {"replace where there is none", Vorher::Keine, B::Ersetzen, Erwartet::Nichts, Inzwischen::Nichts, true,
         "neu"},
        {"replace the file that was opened", Vorher::Alt, B::Ersetzen_Falls, Erwartet::Offene_Alte,
         Inzwischen::Nichts, true, "neu"},
        {"replace refused: the opened file was replaced", Vorher::Alt, B::Ersetzen_Falls, Erwartet::Offene_Alte,
         Inzwischen::Ersetzt, false, "fremd"},
        {"replace refused: the opened file was deleted", Vorher::Alt, B::Ersetzen_Falls, Erwartet::Offene_Alte,
         Inzwischen::Geloescht, false, "<none>"},
        {"replace refused: the opened file was written over in place", Vorher::Alt, B::Ersetzen_Falls,
         Erwartet::Offene_Alte, Inzwischen::Ueberschrieben, false, "ALT"},
        {"still no file where there was none", Vorher::Keine, B::Ersetzen_Falls, Erwartet::Keine_Datei,
         Inzwischen::Nichts, true, "neu"},
        {"refused: a file came where there was none", Vorher::Keine, B::Ersetzen_Falls, Erwartet::Keine_Datei,
         Inzwischen::Angelegt, false, "fremd"},
    };
    Seam_Zuruecksetzen zurueck;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        KwTest::TempDir dir;
        const QString ziel = dir.Datei("Patient_7_1.VEX");
        if (f.vorher == Vorher::Alt)
            Ablegen(ziel, "alt");
        Datei offen = Datei::Oeffnen(ziel, Zugriff::Lesen, Freigabe::Alles);
        const std::optional<Kennung> erwartet =
            f.erwartet == Erwartet::Offene_Alte ? Kennung_Von(offen) : std::nullopt;
        ASSERT_EQ(erwartet.has_value(), f.erwartet == Erwartet::Offene_Alte);
        Vor_Dem_Benennen = [&](const QString& temporaer) {
            EXPECT_EQ(Inhalt(temporaer), "neu"); // whole and flushed before it is named
            switch (f.inzwischen) {
                case Inzwischen::Nichts: break;
                case Inzwischen::Ersetzt:
                case Inzwischen::Angelegt: Fremd_Ersetzen(ziel, "fremd"); break;
                case Inzwischen::Geloescht: QFile::remove(ziel); break;
                case Inzwischen::Ueberschrieben: Fremd_Ueberschreiben(ziel, "ALT"); break;
            }
        };
        {
            Neue_Datei neu(ziel, Zugriff::Lesen_Schreiben, Freigabe::Nur_Lesen);
            neu.Schreiben("a longer first try");
            neu.Schreiben("neu"); // a second try cuts the first
            EXPECT_EQ(neu.Benennen(f.art, erwartet), f.benannt);
            if (f.benannt) {
                EXPECT_EQ(neu.Datei().Pfad(), ziel);
                EXPECT_EQ(Kennung_Von(neu.Datei()), Kennung_Von(ziel)) << "the open file is the named one";
            }
        }
        EXPECT_EQ(Inhalt(ziel), f.am_ende);
        // nothing left beside the target, named or not
        EXPECT_EQ(Namen(dir.Pfad()), f.am_ende == "<none>" ? QStringList{} : QStringList{"Patient_7_1.VEX"});
    }
}

// Every failure names the target and its reason, leaves the target as it was and no temporary behind.
TEST(Neue_Datei, AFailedWriteLeavesTheTargetAndNoTemporary) {
    struct Fall {
        const char* was;
        int fehler;
        std::function<void(const QString& ziel)> schreiben;
    } faelle[] = {
        {"the temporary cannot be made", ENOENT,
         [](const QString& ziel) { Neue_Datei neu(ziel + "_fehlt/x", Zugriff::Lesen_Schreiben, Freigabe::Keine); }},
        {"the disk takes no more", EFBIG,
         [](const QString& ziel) {
             Neue_Datei neu(ziel, Zugriff::Lesen_Schreiben, Freigabe::Keine);
             struct rlimit alt {};
             ::getrlimit(RLIMIT_FSIZE, &alt);
             struct rlimit klein = alt;
             klein.rlim_cur = 2;
             auto signal_vorher = std::signal(SIGXFSZ, SIG_IGN);
             ::setrlimit(RLIMIT_FSIZE, &klein);
             try {
                 neu.Schreiben("neuer Inhalt");
             } catch (...) {
                 ::setrlimit(RLIMIT_FSIZE, &alt);
                 std::signal(SIGXFSZ, signal_vorher);
                 throw;
             }
             ::setrlimit(RLIMIT_FSIZE, &alt);
             std::signal(SIGXFSZ, signal_vorher);
         }},
        {"the name cannot be given", EISDIR,
         [](const QString& ziel) {
             Neue_Datei neu(ziel + "_dir", Zugriff::Lesen_Schreiben, Freigabe::Keine);
             neu.Schreiben("neu");
             neu.Benennen(B::Ersetzen);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        KwTest::TempDir dir;
        const QString ziel = dir.Datei("KARDILON.DB");
        Ablegen(ziel, "alt");
        ASSERT_TRUE(QDir().mkpath(ziel + "_dir/inhalt"));
        try {
            f.schreiben(ziel);
            ADD_FAILURE() << "no failure";
        } catch (const ESchreiben& e) {
            EXPECT_EQ(e.Fehler(), f.fehler) << e.what();
            EXPECT_TRUE(e.Pfad().startsWith(ziel)) << e.what();
        }
        EXPECT_EQ(Inhalt(ziel), "alt");
        EXPECT_EQ(Namen(dir.Pfad()), (QStringList{"KARDILON.DB", "KARDILON.DB_dir"}));
    }
}

TEST(Neue_Datei, TheTemporaryNamesItsTargetHostAndProcess) {
    KwTest::TempDir dir;
    QString temporaer;
    Seam_Zuruecksetzen zurueck;
    Vor_Dem_Benennen = [&](const QString& pfad) { temporaer = pfad; };
    Neue_Datei neu(dir.Datei("KARDEDV1.GDT"), Zugriff::Lesen_Schreiben, Freigabe::Keine);
    neu.Schreiben("x");
    ASSERT_TRUE(neu.Benennen(B::Neu));
    EXPECT_TRUE(temporaer.startsWith(dir.Pfad() + "/~KARDEDV1.GDT@" + Rechnername() + "." +
                                     QString::number(::getpid()) + "."))
        << temporaer.toStdString();
    EXPECT_TRUE(temporaer.endsWith(".neu"));
}

// Two processes create the same new file at the same moment: exactly one gives it its name, the
// other never replaces it, and the file is the winner's whole.
TEST(Neue_Datei, OfTwoProcessesCreatingOneNameExactlyOneWins) {
    KwTest::TempDir dir;
    const QString ziel = dir.Datei("KARDEDV1.GDT");
    const QByteArray eltern(100000, 'E'), kind(100000, 'K');
    int bereit[2], los[2];
    ASSERT_EQ(::pipe(bereit), 0);
    ASSERT_EQ(::pipe(los), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int code = 3;
        try {
            Neue_Datei neu(ziel, Zugriff::Lesen_Schreiben, Freigabe::Keine);
            neu.Schreiben(kind);
            char c = 0;
            if (::write(bereit[1], "k", 1) == 1 && ::read(los[0], &c, 1) == 1)
                code = neu.Benennen(B::Neu) ? 1 : 0;
        } catch (...) {
            code = 4;
        }
        ::_exit(code);
    }
    bool benannt = false;
    {
        Neue_Datei neu(ziel, Zugriff::Lesen_Schreiben, Freigabe::Keine);
        neu.Schreiben(eltern);
        char c = 0;
        ASSERT_EQ(::read(bereit[0], &c, 1), 1); // both written, neither named
        ASSERT_EQ(::write(los[1], "l", 1), 1);
        benannt = neu.Benennen(B::Neu);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    const int kind_benannt = WEXITSTATUS(status);
    ASSERT_LE(kind_benannt, 1) << "the child failed";
    EXPECT_NE(benannt, kind_benannt == 1) << "exactly one of the two names the file";
    EXPECT_EQ(Inhalt(ziel), benannt ? eltern : kind);
    EXPECT_EQ(Namen(dir.Pfad()), QStringList{"KARDEDV1.GDT"});
    for (int fd : {bereit[0], bereit[1], los[0], los[1]})
        ::close(fd);
}

// A file that another routine wrote under a temporary name is put in place as the way of naming allows;
// when the name is taken for a new file, the target stays and the file keeps its temporary name.
TEST(Neue_Datei, AFileWrittenElsewhereIsPutInPlaceAsTheWayOfNamingAllows) {
    struct Fall {
        const char* was;
        bool alt_da;
        B art;
        bool benannt;
        QByteArray am_ende;
    } faelle[] = {
        {"new, no file of the name", false, B::Neu, true, "neu"},
        {"new, the name is taken", true, B::Neu, false, "alt"},
        {"over the file of the name", true, B::Ersetzen, true, "neu"},
        {"replacing, no file of the name", false, B::Ersetzen, true, "neu"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        KwTest::TempDir dir;
        const QString ziel = dir.Datei("Patient_7_1.PDF");
        if (f.alt_da)
            Ablegen(ziel, "alt");
        const QString fertig = Hilfsname(dir.Pfad(), "Patient_7_1.PDF", true);
        Ablegen(fertig, "neu");
        EXPECT_EQ(Einsetzen(fertig, ziel, f.art), f.benannt);
        EXPECT_EQ(Inhalt(ziel), f.am_ende);
        EXPECT_EQ(QFile::exists(fertig), !f.benannt);
    }
    KwTest::TempDir dir;
    EXPECT_THROW(Einsetzen(dir.Datei("fehlt"), dir.Datei("ziel"), B::Ersetzen), ESchreiben);
}

// A set of three files replaces two old ones and adds one; the set either lands whole or, when its
// third file fails, the directory is as before, with the replaced files back under their names.
TEST(Austausch, ASetLandsWholeOrTheDirectoryIsAsBefore) {
    for (const bool dritte_scheitert : {false, true}) {
        SCOPED_TRACE(dritte_scheitert ? "the third fails" : "all land");
        KwTest::TempDir dir;
        const QString ziel = dir.Datei("db"), neu = dir.Datei("neu"), ablage = dir.Datei("ablage");
        ASSERT_TRUE(QDir().mkpath(ziel) && QDir().mkpath(neu) && QDir().mkpath(ablage));
        Ablegen(ziel + "/A.VEX", "A alt");
        Ablegen(ziel + "/KARDILON.DB", "DB alt");
        for (const char* n : {"A.VEX", "B.VEX", "KARDILON.DB"})
            Ablegen(neu + "/" + n, QByteArray(n) + " neu");
        Seam_Zuruecksetzen zurueck;
        Vor_Dem_Benennen = [&](const QString& pfad) {
            if (dritte_scheitert && pfad.endsWith("KARDILON.DB"))
                throw std::runtime_error("Platte voll");
        };
        Austausch a(ziel, ablage);
        EXPECT_EQ(a.Ersetzen(neu + "/A.VEX", "A.VEX"), 0);
        EXPECT_EQ(a.Ersetzen(neu + "/B.VEX", "B.VEX"), 0);
        const int fehler = a.Ersetzen(neu + "/KARDILON.DB", "KARDILON.DB");
        if (dritte_scheitert) {
            EXPECT_EQ(fehler, EIO);
            EXPECT_TRUE(a.Zuruecklegen());
            EXPECT_EQ(Inhalt(ziel + "/A.VEX"), "A alt");
            EXPECT_EQ(Inhalt(ziel + "/B.VEX"), "<none>");
            EXPECT_EQ(Inhalt(ziel + "/KARDILON.DB"), "DB alt");
        } else {
            EXPECT_EQ(fehler, 0);
            a.Abschliessen();
            EXPECT_EQ(Inhalt(ziel + "/A.VEX"), "A.VEX neu");
            EXPECT_EQ(Inhalt(ziel + "/B.VEX"), "B.VEX neu");
            EXPECT_EQ(Inhalt(ziel + "/KARDILON.DB"), "KARDILON.DB neu");
            EXPECT_EQ(Inhalt(ablage + "/A.VEX"), "A alt") << "the replaced file is kept aside";
        }
    }
}
