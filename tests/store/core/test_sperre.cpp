#include "platform/core/DateiSperre.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Sprache.h"
#include "store/core/Fehler.h"
#include "store/core/Sperrdatei.h"
#include "tests/support/Umgebung.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Datenbank;
using SperreTest = StoreTest;

TEST_F(SperreTest, LockFileNameIsCleaned) {
    EXPECT_EQ(Sperrdatei_Name(QStringLiteral("AB/12")), Datei("PQ_AB12.tmp"));
    EXPECT_EQ(Sperrdatei_Name(QStringLiteral(" 4711 ")), Datei("PQ_4711.tmp"));
}

TEST_F(SperreTest, SecondProcessIsRefusedAndNeverDeletesTheForeignLock) {
    const QString name = Sperrdatei_Name(QStringLiteral("4711"));
    // another workstation holds the patient
    DateiSperre::Datei fremd = DateiSperre::Datei::Oeffnen(
        name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
    ASSERT_TRUE(fremd.Offen());
    Halter anderer(fremd);
    {
        Sperre_Waehrend sperre(QStringLiteral("4711"));
        EXPECT_EQ(sperre.Ergebnis(), Sperre_Art::Fremd);
        EXPECT_FALSE(Sperre_Gehalten());
    }
    EXPECT_TRUE(QFileInfo::exists(name)); // the other workstation's lock file stays
    // other patients are free
    EXPECT_EQ(Sperrdatei_Anlegen(QStringLiteral("0815")).Art, Sperre_Art::Gehalten);
    Sperrdatei_Loeschen(QStringLiteral("0815"));

    // the other workstation crashed: its lock file is left behind and taken over
    anderer.Beenden();
    {
        Sperre_Waehrend sperre(QStringLiteral("4711"));
        EXPECT_TRUE(sperre.Gehalten());
        EXPECT_TRUE(Sperre_Gehalten());
        // while we hold it, nobody else gets it
        DateiSperre::Datei zweiter =
            DateiSperre::Datei::Oeffnen(name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine);
        EXPECT_TRUE(zweiter.Gesperrt());
    }
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(SperreTest, ReleaseDeletesOnlyTheFileThatIsStillOurs) {
    const QString name = Sperrdatei_Name(QStringLiteral("4711"));
    ASSERT_EQ(Sperrdatei_Anlegen(QStringLiteral("4711")).Art, Sperre_Art::Gehalten);
    // someone removed our file and another workstation made a new one under the name
    ASSERT_EQ(::unlink(name.toLocal8Bit().constData()), 0);
    DateiSperre::Datei neu = DateiSperre::Datei::Oeffnen(
        name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
    ASSERT_TRUE(neu.Offen());
    Sperrdatei_Loeschen(QStringLiteral("4711"));
    EXPECT_TRUE(QFileInfo::exists(name));
    EXPECT_TRUE(neu.Ist_Noch_Am_Pfad());
}

// A database directory that cannot be reached: no lock can be made, the patient counts as locked, and
// the message names the lock file and the reason of this very attempt, also after a later one.
TEST_F(SperreTest, ALockThatCannotBeMadeCarriesItsOwnReason) {
    KwTest::Sprachdateien_Aus_Quelle();
    ASSERT_FALSE(Grundtext(ENOENT).isEmpty());
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = Datei("fehlt");
    const Sperre_Ergebnis nicht = Sperrdatei_Anlegen(QStringLiteral("4711"));
    EXPECT_EQ(nicht.Art, Sperre_Art::Nicht_Moeglich);
    EXPECT_FALSE(Sperre_Gehalten());
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = dir.Pfad();
    ASSERT_EQ(Sperrdatei_Anlegen(QStringLiteral("0815")).Art, Sperre_Art::Gehalten);
    Sperrdatei_Loeschen(QStringLiteral("0815"));
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = Datei("fehlt");
    EXPECT_EQ(Sperre_Meldung(nicht, QStringLiteral("4711")),
              Sprache::Text_Lesen("FEHLER", "Sperrdatei_nicht_anlegbar") + "\r\n" +
                  Datei("fehlt/PQ_4711.tmp") + "\r\n" + Grundtext(ENOENT));
    EXPECT_EQ(Sperre_Meldung({Sperre_Art::Fremd, 0}, QStringLiteral("4711")),
              Sprache::Text_Lesen("MELDUNG", "Patient_gesperrt"));
}

namespace {

// A child process that runs `arbeit` once the parent closes the start pipe, so several start at one
// moment.
pid_t Bei_Start(const int start[2], const std::function<void()>& arbeit) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(start[1]);
        char c;
        while (::read(start[0], &c, 1) > 0) {
        }
        arbeit();
        ::_exit(0);
    }
    return pid;
}

} // namespace

// Another workstation reached for the same patient a moment earlier and lost: it held the lock file's
// share-mode bytes for an instant and lets go without deleting (a lost race). The lock is taken once
// the moment has passed, and the file is gone after the release.
TEST_F(SperreTest, ACollisionIsRetriedAndLeavesNoLockFileBehind) {
    const QString name = Sperrdatei_Name(QStringLiteral("4711"));
    int bereit[2];
    ASSERT_EQ(::pipe(bereit), 0);
    const pid_t anderer = ::fork();
    if (anderer == 0) {
        DateiSperre::Datei d = DateiSperre::Datei::Oeffnen(name, DateiSperre::Zugriff::Lesen,
                                                           DateiSperre::Freigabe::Keine,
                                                           DateiSperre::Anlegen::Falls_Fehlend);
        const char c = d.Offen() ? '1' : '0';
        (void)!::write(bereit[1], &c, 1);
        ::usleep(4000);
        ::_exit(0); // lets go without deleting
    }
    ::close(bereit[1]);
    char c = 0;
    ASSERT_EQ(::read(bereit[0], &c, 1), 1);
    ::close(bereit[0]);
    ASSERT_EQ(c, '1');
    {
        Sperre_Waehrend sperre(QStringLiteral("4711"));
        EXPECT_EQ(sperre.Ergebnis(), Sperre_Art::Gehalten);
    }
    ::waitpid(anderer, nullptr, 0);
    EXPECT_FALSE(QFileInfo::exists(name));
}

// Two workstations (processes of their own) click "Bearbeiten" on the same patient at the same moment,
// again and again: each time exactly one gets the lock, and nothing is left once both are done.
TEST_F(SperreTest, TwoProcessesRacingForOnePatientGiveExactlyOneHolder) {
    const QString name = Sperrdatei_Name(QStringLiteral("4711"));
    int ungleich = 0, uebrig = 0;
    for (int runde = 0; runde < 20; ++runde) {
        int start[2], ergebnis[2], ende[2];
        ASSERT_EQ(::pipe(start), 0);
        ASSERT_EQ(::pipe(ergebnis), 0);
        ASSERT_EQ(::pipe(ende), 0);
        pid_t kinder[2];
        // the children hold only the ends they read
        for (pid_t& kind : kinder)
            kind = Bei_Start(start, [&] {
                ::close(ende[1]); // so that the parent closing its end releases both
                const Sperre_Art r = Sperrdatei_Anlegen(QStringLiteral("4711")).Art;
                const char c = char('0' + int(r));
                (void)!::write(ergebnis[1], &c, 1);
                char x;
                while (::read(ende[0], &x, 1) > 0) {
                }
                Sperrdatei_Loeschen(QStringLiteral("4711"));
            });
        ::close(start[0]);
        ::close(start[1]); // both start now
        ::close(ergebnis[1]);
        char r[2] = {0, 0};
        for (char& e : r)
            ASSERT_EQ(::read(ergebnis[0], &e, 1), 1);
        ::close(ende[0]);
        ::close(ende[1]); // both release
        for (pid_t kind : kinder)
            ::waitpid(kind, nullptr, 0);
        ::close(ergebnis[0]);
        const bool einer = (r[0] == '0') != (r[1] == '0');
        ungleich += einer ? 0 : 1;
        if (QFileInfo::exists(name)) {
            ++uebrig;
            QFile::remove(name);
        }
    }
    EXPECT_EQ(ungleich, 0) << "rounds without exactly one holder";
    EXPECT_EQ(uebrig, 0) << "rounds that left the lock file behind";
}
