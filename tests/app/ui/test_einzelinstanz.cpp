#include "platform/core/CheckPrevious.h"
#include "tests/app/ui/Prozesse.h"
#include "tests/support/Support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <future>
#include <gtest/gtest.h>

using CheckPrevious::Instanz;
using KwTest::Warten_Auf;

namespace {

const QString kProgramm = QStringLiteral("/opt/kardilon/KardilonWin");

// Runs the check of a later start on its own thread while this thread serves the running copy's socket.
bool Spaeterer_Start(const QString& programm, const QString& verzeichnis) {
    auto ergebnis = std::async(std::launch::async, [&] {
        Instanz spaeter(programm, verzeichnis);
        return spaeter.Vorherige_Instanz_Pruefen(1);
    });
    while (ergebnis.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return ergebnis.get();
}

} // namespace

TEST(Einzelinstanz, SecondStartEndsAndRaisesTheFirst) {
    KwTest::TempDir dir;
    int nach_vorne = 0;
    {
        Instanz erste(kProgramm, dir.Pfad());
        erste.Nach_Vorne_Setzen([&] { ++nach_vorne; });
        ASSERT_FALSE(erste.Vorherige_Instanz_Pruefen(1));
        EXPECT_TRUE(erste.Instanz_Eingetragen());

        EXPECT_TRUE(Spaeterer_Start(kProgramm, dir.Pfad()));
        QCoreApplication::processEvents();
        EXPECT_EQ(nach_vorne, 1);
        EXPECT_TRUE(Spaeterer_Start(kProgramm, dir.Pfad())); // the count stays at the limit
        EXPECT_EQ(nach_vorne, 2);

        // another program file is another program
        Instanz andere(QStringLiteral("/opt/zweite/KardilonWin"), dir.Pfad());
        EXPECT_FALSE(andere.Vorherige_Instanz_Pruefen(1));
    }
    // the first copy has ended: the next start counts itself in afresh
    Instanz neue(kProgramm, dir.Pfad());
    EXPECT_FALSE(neue.Vorherige_Instanz_Pruefen(1));
    EXPECT_EQ(nach_vorne, 2);
}

TEST(Einzelinstanz, LimitCountsRunningCopies) {
    KwTest::TempDir dir;
    Instanz a(kProgramm, dir.Pfad()), b(kProgramm, dir.Pfad()), c(kProgramm, dir.Pfad());
    EXPECT_FALSE(a.Vorherige_Instanz_Pruefen(2));
    EXPECT_FALSE(b.Vorherige_Instanz_Pruefen(2));
    auto dritte = std::async(std::launch::async, [&] { return c.Vorherige_Instanz_Pruefen(2); });
    while (dritte.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(dritte.get());
    EXPECT_FALSE(c.Instanz_Eingetragen());
}

// Two real starts of the program, and a start after the running copy was killed.
class ProgrammStart : public ::testing::Test {
protected:
    void SetUp() override {
        auto umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), laufzeit.Pfad());
        umgebung.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kw.instanz.info=true"));
        umgebung.insert(QStringLiteral("HOME"), laufzeit.Pfad());
        prozesse.Umgebung = umgebung;
    }
    QProcess* Starten() { return prozesse.Starten(QStringLiteral("KardilonWin")); }

    KwTest::TempDir laufzeit;
    KwTest::Prozesse prozesse; // ended before the directory goes
};

TEST_F(ProgrammStart, SecondCopyRaisesTheFirstAndAKilledCopyLocksNothing) {
    QProcess* erste = Starten();
    QByteArray log_erste;
    ASSERT_TRUE(Warten_Auf(erste, log_erste, "counted in")) << log_erste.constData();

    QElapsedTimer uhr;
    uhr.start();
    QProcess* zweite = Starten();
    ASSERT_TRUE(zweite->waitForFinished(10000));
    EXPECT_EQ(zweite->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zweite->exitCode(), 0);
    EXPECT_LT(uhr.elapsed(), 5000);
    const QByteArray log_zweite = zweite->readAllStandardError();
    EXPECT_TRUE(log_zweite.contains("raise request answered")) << log_zweite.constData();
    EXPECT_TRUE(Warten_Auf(erste, log_erste, "raise request received")) << log_erste.constData();
    EXPECT_EQ(erste->state(), QProcess::Running);

    erste->kill(); // SIGKILL: no clean-up at all
    ASSERT_TRUE(erste->waitForFinished(5000));

    QProcess* dritte = Starten();
    QByteArray log_dritte;
    EXPECT_TRUE(Warten_Auf(dritte, log_dritte, "counted in")) << log_dritte.constData();
    EXPECT_FALSE(dritte->waitForFinished(500));
    EXPECT_EQ(dritte->state(), QProcess::Running);
}
