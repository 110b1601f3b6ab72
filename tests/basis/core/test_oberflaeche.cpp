// The wait window as long work and the recorder waits see it: nested guards, plain closes, and the
// window a reply wait brings up, on a scripted window and the fake clock.
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "tests/support/Support.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

class Wartefenster : public ::testing::Test {
protected:
    void SetUp() override {
        Oberflaeche::Warten_Setzen({[this](const QString& titel) {
                                        sichtbar = true;
                                        titel_ = titel;
                                        protokoll << QStringLiteral("zeigen ") + titel;
                                    },
                                    [this] {
                                        sichtbar = false;
                                        protokoll << QStringLiteral("schliessen");
                                    },
                                    nullptr});
        Oberflaeche::Dialog_Setzen([this](const QString& text, int, uint16_t) {
            protokoll << (sichtbar ? QStringLiteral("meldung bei Wartefenster ")
                                   : QStringLiteral("meldung ")) +
                             text;
            return Oberflaeche::Ergebnis::OK;
        });
    }
    void TearDown() override { Oberflaeche::Zuruecksetzen(); }

    // A reply wait whose reply comes after `antwort_ms` on the fake clock (never when empty); the limit
    // is 3000 ms.
    void Antwort_Abwarten(std::optional<int64_t> antwort_ms) {
        const int64_t beginn = uhr.Jetzt();
        bool da = false;
        Oberflaeche::Auf_Antwort_Warten(
            [&] {
                uhr.Vorstellen(10);
                da = antwort_ms && uhr.Jetzt() - beginn >= *antwort_ms;
                return da;
            },
            [&] { return beginn + 3000; }, [&] { return da; });
    }

    KwTest::FakeClock uhr;
    bool sichtbar = false;
    QString titel_;
    QStringList protokoll;
};

} // namespace

// A step with a wait window of its own inside longer work: the window keeps up until the outermost guard
// ends; a plain close closes it at once, and no guard's end brings it back.
TEST_F(Wartefenster, GuardsNestAndAPlainCloseClosesAtOnce) {
    {
        Oberflaeche::Warten_Waehrend aussen(QStringLiteral("A"));
        { Oberflaeche::Warten_Waehrend innen(QStringLiteral("B")); }
        EXPECT_TRUE(sichtbar) << "the outer work goes on under the window";
        EXPECT_EQ(titel_, "B");
    }
    EXPECT_FALSE(sichtbar);
    EXPECT_EQ(protokoll, (QStringList{"zeigen A", "zeigen B", "schliessen"}));

    protokoll.clear();
    {
        Oberflaeche::Warten_Waehrend aussen(QStringLiteral("A"));
        Oberflaeche::Warten_Schliessen(); // the evaluation closes it once it is built
        { Oberflaeche::Warten_Waehrend innen(QStringLiteral("C")); }
        EXPECT_FALSE(sichtbar);
    }
    EXPECT_FALSE(sichtbar);
    EXPECT_EQ(protokoll, (QStringList{"zeigen A", "schliessen", "zeigen C", "schliessen", "schliessen"}));
}

// A reply that comes at once shows nothing; one that keeps the program waiting brings the window up and
// takes it down when it comes; an unanswered one leaves it up until the message that reports it, which
// is never shown behind it. Under long work's own window a reply wait leaves the window alone.
TEST_F(Wartefenster, AReplyWaitShowsTheWindowAndAnUnansweredOneKeepsItForTheMessage) {
    const QString warten =
        QStringLiteral("zeigen \r\n") +
        Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QStringLiteral("Warten_Sie_bitte_einen_Augenblick"));
    struct Fall {
        const char* name;
        std::function<void()> ablauf;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"reply at once", [&] { Antwort_Abwarten(20); }, {}},
        {"slow reply", [&] { Antwort_Abwarten(1200); }, {warten, "schliessen"}},
        {"no reply, then the message",
         [&] {
             Antwort_Abwarten(std::nullopt);
             Antwort_Abwarten(20); // a query answered meanwhile keeps it
             EXPECT_TRUE(sichtbar);
             Oberflaeche::Dialog_Anzeigen(QStringLiteral("ohne"), Oberflaeche::Warnung,
                                          Oberflaeche::Tasten::OK);
         },
         {warten, "schliessen", "meldung ohne"}},
        {"no reply, command ends without a message",
         [&] {
             Antwort_Abwarten(std::nullopt);
             Oberflaeche::Gehaltenes_Warten_Schliessen();
         },
         {warten, "schliessen"}},
        {"no reply under long work's window",
         [&] {
             Oberflaeche::Warten_Waehrend w(QStringLiteral("D"));
             Antwort_Abwarten(std::nullopt);
             Oberflaeche::Dialog_Anzeigen(QStringLiteral("x"), Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
             EXPECT_TRUE(sichtbar) << "the long work's window is its own";
         },
         {"zeigen D", "meldung bei Wartefenster x", "schliessen"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        protokoll.clear();
        f.ablauf();
        EXPECT_EQ(protokoll, f.erwartet);
        EXPECT_FALSE(sichtbar);
    }
}
