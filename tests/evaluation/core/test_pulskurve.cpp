#include "tests/support/Aufnahme_Bauer.h"

#include <gtest/gtest.h>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

namespace {

// n valid samples one per abstand seconds from 10:00, pulse 60 + i % 7, plus one invalid sample
// every 50th that must not enter any window.
Aufnahme_Bauer Proben(int n, int abstand, bool mit_messung) {
    Aufnahme_Bauer a;
    a.oxi.Abtastrate = static_cast<uint16_t>(abstand);
    if (mit_messung)
        a.Messung(Z(9, 59), 120, 80);
    const int64_t beginn = DatumZeit::Millisekunden(Z(10, 0));
    for (int i = 0; i < n; ++i) {
        const double t = DatumZeit::Aus_Millisekunden(beginn + int64_t(i) * abstand * 1000);
        a.Probe(t, 96, 60 + i % 7);
        if (i % 50 == 0)
            a.Probe(t, 30, 200);
    }
    return a;
}

// Truncated mean of the pulse values of samples [von, bis).
double Mittel(int von, int bis) {
    long long s = 0;
    for (int i = von; i < bis; ++i)
        s += 60 + i % 7;
    return double(s / (bis - von));
}

} // namespace

TEST(Pulskurve, Fenster) {
    struct Fall {
        const char* was;
        int n, abstand;
        bool mit_messung;
        std::vector<std::pair<int, int>> fenster; // sample ranges [von, bis) of the points
    } faelle[] = {
        {"combined, 300 s gives one average: 60 s windows, no rest",
         400,
         1,
         true,
         {{0, 60}, {60, 120}, {120, 180}, {180, 240}, {240, 300}, {300, 360}}},
        {"combined, 5 s sampling: a 300 s window closes at its 60th sample",
         130,
         5,
         true,
         {{0, 60}, {60, 120}}},
        {"SpO2 only, short: 60 s windows and the rest",
         200,
         1,
         false,
         {{0, 60}, {60, 120}, {120, 180}, {180, 200}}},
        {"SpO2 only, 2 s sampling: 300 s windows and the rest", 200, 2, false, {{0, 150}, {150, 200}}},
    };
    for (const Fall& f : faelle) {
        Aufnahme_Bauer a = Proben(f.n, f.abstand, f.mit_messung);
        const Ergebnis e = a.Auswerten();
        ASSERT_EQ(e.Pulsmittel.size(), f.fenster.size()) << f.was;
        const int64_t beginn = DatumZeit::Millisekunden(Z(10, 0));
        for (size_t k = 0; k < f.fenster.size(); ++k) {
            const auto [von, bis] = f.fenster[k];
            EXPECT_EQ(DatumZeit::Millisekunden(e.Pulsmittel[k].X),
                      beginn + int64_t(bis - 1) * f.abstand * 1000)
                << f.was << " " << k;
            EXPECT_EQ(e.Pulsmittel[k].Y, Mittel(von, bis)) << f.was << " " << k;
        }
    }
}
