// The wait of the device links: it ends when its condition holds or at its deadline on the program
// clock, follows a deadline that moves, and keeps timers and socket notifiers running meanwhile.
#include "platform/core/Uhr.h"
#include "platform/core/Warten.h"
#include "tests/support/Support.h"

#include <QSocketNotifier>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

class Warten_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // the fake clock runs 10 ms a real millisecond
        takt.setTimerType(Qt::PreciseTimer);
        QObject::connect(&takt, &QTimer::timeout, [this] { uhr.Vorstellen(10); });
        takt.start(1);
    }
    KwTest::FakeClock uhr;
    QTimer takt;
};

TEST_F(Warten_Test, EndsOnItsConditionOrAtItsDeadline) {
    struct Fall {
        const char* name;
        bool schon_fertig;
        int timer_ms; // a timer makes the condition hold after this much real time; -1: never
        bool ergebnis;
    } faelle[] = {
        {"condition holds already", true, -1, true},
        {"a timer makes it hold", false, 20, true},
        {"nothing comes", false, -1, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        bool fertig = f.schon_fertig;
        QTimer ausloeser;
        ausloeser.setSingleShot(true);
        QObject::connect(&ausloeser, &QTimer::timeout, [&] { fertig = true; });
        if (f.timer_ms >= 0)
            ausloeser.start(f.timer_ms);
        const int64_t beginn = uhr.Jetzt();
        const int64_t frist = beginn + 3000;
        EXPECT_EQ(Warten::Bis([&] { return fertig; }, [&] { return frist; }), f.ergebnis);
        if (f.schon_fertig) {
            EXPECT_EQ(uhr.Jetzt(), beginn);
        }
        if (!f.ergebnis) {
            // ended by the fake clock, close after the deadline
            EXPECT_GE(uhr.Jetzt(), frist);
            EXPECT_LE(uhr.Jetzt(), frist + 100);
        }
    }
}

TEST_F(Warten_Test, DataArrivingOnANotifierRenewsTheDeadline) {
    const int fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    int64_t letzte = uhr.Jetzt();
    int ankuenfte = 0;
    QSocketNotifier melder(fd, QSocketNotifier::Read);
    QObject::connect(&melder, &QSocketNotifier::activated, [&] {
        uint64_t n = 0;
        if (::read(fd, &n, sizeof n) == sizeof n) {
            letzte = uhr.Jetzt();
            ++ankuenfte;
        }
    });
    // a sender that sends five times, 50 real ms (500 fake ms) apart, then falls silent
    QTimer sender;
    int gesendet = 0;
    QObject::connect(&sender, &QTimer::timeout, [&] {
        const uint64_t eins = 1;
        if (gesendet++ < 5 && ::write(fd, &eins, sizeof eins) != sizeof eins)
            ADD_FAILURE() << "eventfd write";
    });
    sender.start(50);
    const int64_t beginn = uhr.Jetzt();
    EXPECT_FALSE(Warten::Bis([] { return false; }, [&] { return letzte + 1000; }));
    EXPECT_EQ(ankuenfte, 5);
    // it ran 1000 ms past the last arrival, well beyond 1000 ms past its start
    EXPECT_GE(uhr.Jetzt(), letzte + 1000);
    EXPECT_GT(uhr.Jetzt() - beginn, 2000);
    ::close(fd);
}

} // namespace
