// The end the system asks for, with real processes: SIGTERM (a logout) and SIGHUP end the program as a
// confirmed close does, so the patient lock is released and the configuration window's choice is in the
// settings store, whole; a choice is stored when it is made, so even a killed program keeps it.
#include "tests/app/ui/Prozesse.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using KwTest::Warten_Auf;

class Beenden : public ::testing::Test {
protected:
    void SetUp() override {
        QProcessEnvironment& umgebung = prozesse.Umgebung;
        umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("HOME"), heim.Pfad());
        umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), heim.Datei(QStringLiteral(".config")));
        umgebung.insert(QStringLiteral("XDG_DATA_HOME"), heim.Datei(QStringLiteral(".local/share")));
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.Pfad());
        umgebung.insert(QStringLiteral("XDG_CACHE_HOME"), heim.Datei(QStringLiteral(".cache")));
        umgebung.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kw.instanz.info=true"));
        umgebung.remove(QStringLiteral("KARDILON_SERIAL_PORTS"));
        umgebung.remove(QStringLiteral("KARDILON_USB_SIMULATOR"));
    }
    QProcess* Starten(const QString& programm, const QStringList& argumente = {}) {
        return prozesse.Starten(programm, argumente);
    }
    // Waits for the child's "bereit <lock file>" and returns the lock file.
    static QString Bereit(QProcess* p) {
        QByteArray gelesen;
        QElapsedTimer uhr;
        uhr.start();
        while (!gelesen.contains('\n') && uhr.elapsed() < 20000 && p->state() != QProcess::NotRunning) {
            p->waitForReadyRead(100);
            gelesen += p->readAllStandardOutput();
        }
        gelesen = gelesen.trimmed();
        if (!gelesen.startsWith("bereit "))
            return QString();
        return QString::fromLocal8Bit(gelesen.mid(7));
    }
    QString Speicherdatei() const {
        return heim.Datei(QStringLiteral(".config/KardilonWin/KardilonWin.conf"));
    }
    // Every file in the store's folder other than the store itself: what a write cut off would leave.
    QStringList Reste() const {
        QStringList l;
        QDirIterator it(heim.Datei(QStringLiteral(".config/KardilonWin")), QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString d = it.next();
            if (d != Speicherdatei())
                l << d;
        }
        return l;
    }

    KwTest::TempDir heim, laufzeit;
    KwTest::Prozesse prozesse; // ended before the directories go
};

TEST_F(Beenden, TheConfigurationChoiceIsStoredWhenMadeSoAKilledProgramKeepsIt) {
    QProcess* p =
        Starten(QStringLiteral("kw_beenden_kind"), {QStringLiteral("gewaehlt"), QStringLiteral("270")});
    const QString sperre = Bereit(p);
    ASSERT_FALSE(sperre.isEmpty()) << p->readAllStandardError().constData();
    p->kill(); // SIGKILL: nothing of the program's end runs
    ASSERT_TRUE(p->waitForFinished(5000));
    QSettings s(Speicherdatei(), QSettings::IniFormat);
    EXPECT_EQ(s.value("Akku").toString(), "0");
    EXPECT_EQ(s.value("Batterie").toString(), "1");
    EXPECT_EQ(s.value("MI1_MaxPumpdruck").toString(), "270");
    EXPECT_FALSE(QFile::exists(sperre));
}

TEST_F(Beenden, TermAndHangupEndAsAConfirmedCloseWithTheLockReleasedAndTheChoiceStored) {
    struct Fall {
        int signal;
        int druck;
    } faelle[] = {{SIGTERM, 250}, {SIGHUP, 260}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.signal);
        QProcess* p =
            Starten(QStringLiteral("kw_beenden_kind"), {QStringLiteral("offen"), QString::number(f.druck)});
        const QString sperre = Bereit(p);
        ASSERT_FALSE(sperre.isEmpty()) << p->readAllStandardError().constData();
        EXPECT_TRUE(QFile::exists(sperre)); // held while the window is open
        ASSERT_EQ(::kill(static_cast<pid_t>(p->processId()), f.signal), 0);
        ASSERT_TRUE(p->waitForFinished(15000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_FALSE(QFile::exists(sperre));
        QSettings s(Speicherdatei(), QSettings::IniFormat);
        EXPECT_EQ(s.status(), QSettings::NoError);
        EXPECT_EQ(s.value("Programm_Version").toString(), "KardilonWin 8.1 english");
        EXPECT_EQ(s.value("Akku").toString(), "0");
        EXPECT_EQ(s.value("Batterie").toString(), "1");
        EXPECT_EQ(s.value("MI1_MaxPumpdruck").toString(), QString::number(f.druck));
        EXPECT_EQ(Reste(), QStringList());
    }
}

// The program itself: SIGTERM ends it normally and at once, its settings lie in a folder of its own name, and
// the next start finds no copy running.
TEST_F(Beenden, TheProgramEndsOnTermAndStartsAgain) {
    QProcess* p = Starten(QStringLiteral("KardilonWin"));
    QByteArray log;
    ASSERT_TRUE(Warten_Auf(p, log, "counted in")) << log.constData();
    ASSERT_EQ(::kill(static_cast<pid_t>(p->processId()), SIGTERM), 0);
    ASSERT_TRUE(p->waitForFinished(15000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(QFile::exists(Speicherdatei()));
    EXPECT_FALSE(QFile::exists(heim.Datei(QStringLiteral(".config/Software/KardilonWin.conf"))));

    QProcess* zweite = Starten(QStringLiteral("KardilonWin"));
    QByteArray log_zweite;
    EXPECT_TRUE(Warten_Auf(zweite, log_zweite, "counted in")) << log_zweite.constData();
    EXPECT_EQ(::kill(static_cast<pid_t>(zweite->processId()), SIGHUP), 0);
    EXPECT_TRUE(zweite->waitForFinished(15000));
    EXPECT_EQ(zweite->exitCode(), 0);
}

} // namespace
