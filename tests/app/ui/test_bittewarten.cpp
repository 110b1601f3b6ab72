#include "basis/core/Oberflaeche.h"
#include "basis/ui/BitteWarten.h"
#include "tests/support/Programm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <atomic>
#include <thread>

namespace {

class BitteWartenTest : public ::testing::Test {
protected:
    void SetUp() override { KwTest::Sprachdateien_Aus_Quelle(); }
    TForm_BitteWarten fenster;
};

} // namespace

TEST_F(BitteWartenTest, SpO2PercentageShownBelowHundred) {
    struct Fall {
        uint32_t max, pos;
        bool sichtbar;
        const char* prozent;
        const char* titel;
    };
    const Fall faelle[] = {
        {0, 0, false, "", "Reading"}, // no SpO2 transfer: the caller's title stays
        {20000, 19700, true, " 98 %",
         "The SpO2 values are being read\nPlease wait a moment ..."}, // 98.5 -> 98
        {20000, 19900, false, "", "\nPlease wait a moment ..."},      // 99.5 -> 100 (halves to even)
        {20000, 100, true, "  0 %", "The SpO2 values are being read\nPlease wait a moment ..."}, // 0.5 -> 0
        {20000, 20000, false, "", "\nPlease wait a moment ..."},
    };
    for (const Fall& f : faelle) {
        fenster.Zeigen(QStringLiteral("Reading"));
        fenster.SpO2_Fortschritt(f.pos, f.max);
        fenster.BitteWarten_Zeitgeber();
        SCOPED_TRACE(f.pos);
        EXPECT_EQ(!fenster.Cipo->isHidden(), f.sichtbar);
        if (f.sichtbar) {
            EXPECT_EQ(fenster.Cipo->text(), f.prozent);
        }
        EXPECT_EQ(fenster.Titel->text(), f.titel);
        fenster.Schliessen();
    }
}

TEST_F(BitteWartenTest, BarStaysFullUntilTheTickAndRestartsOnShow) {
    fenster.Zeigen(QStringLiteral("Bitte warten"));
    EXPECT_TRUE(fenster.isVisible());
    EXPECT_EQ(fenster.ProgressBar->value(), 0);
    for (int i = 0; i < 150; ++i)
        fenster.Fortschritt();
    EXPECT_EQ(fenster.ProgressBar->value(), 100);
    fenster.BitteWarten_Zeitgeber();
    EXPECT_EQ(fenster.ProgressBar->value(), 0);
    fenster.BitteWarten_Zeitgeber();
    EXPECT_EQ(fenster.ProgressBar->value(), 1);
    for (int i = 0; i < 98; ++i)
        fenster.BitteWarten_Zeitgeber();
    EXPECT_EQ(fenster.ProgressBar->value(), 99);
    fenster.BitteWarten_Zeitgeber();
    EXPECT_EQ(fenster.ProgressBar->value(), 0); // the tick wraps at 100
    fenster.Fortschritt();
    fenster.Fortschritt();
    fenster.Zeigen(QStringLiteral("Noch einmal"));
    EXPECT_EQ(fenster.ProgressBar->value(), 0);
    EXPECT_EQ(fenster.Titel->text(), "Noch einmal");
    fenster.Schliessen();
    EXPECT_FALSE(fenster.isVisible());
}

TEST_F(BitteWartenTest, TickRunsOnTheTimerWhileShown) {
    fenster.Zeigen(QStringLiteral("x"));
    // the download hands its progress to the wait window installed for widget-free code
    const Oberflaeche::Warten_Funktionen vorher = Oberflaeche::Warten_Setzen(fenster.Funktionen());
    Oberflaeche::Warten_SpO2_Fortschritt(42, 100);
    Oberflaeche::Warten_Setzen(vorher);
    QElapsedTimer uhr;
    uhr.start();
    while (fenster.Cipo->isHidden() && uhr.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(fenster.Cipo->text(), " 42 %");
    EXPECT_GT(fenster.ProgressBar->value(), 0);
    fenster.Schliessen();
    const int stand = fenster.ProgressBar->value();
    uhr.restart();
    while (uhr.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(fenster.ProgressBar->value(), stand); // closed: no more ticks
}

// The SpO2 progress may come from any thread while the window ticks: position and maximum are taken as
// one value, so a tick shows the share of one report, never the position of one against the maximum of
// another.
TEST_F(BitteWartenTest, TheSpO2ProgressComesFromAnyThreadAsOneValue) {
    fenster.Zeigen(QStringLiteral("x"));
    fenster.SpO2_Fortschritt(10, 40);
    std::atomic<bool> ende{false};
    std::thread download([&] {
        for (bool a = true; !ende; a = !a)
            fenster.SpO2_Fortschritt(a ? 10 : 300, a ? 40 : 400); // 25 % and 75 %
    });
    QStringList gezeigt;
    for (int i = 0; i < 200; ++i) {
        fenster.BitteWarten_Zeitgeber();
        gezeigt.append(fenster.Cipo->text());
    }
    ende = true;
    download.join();
    gezeigt.removeDuplicates();
    for (const QString& p : gezeigt)
        EXPECT_TRUE(p == " 25 %" || p == " 75 %") << p.toStdString();
    fenster.Schliessen();
}
