#include "tests/support/Aufnahme_Bauer.h"
#include "evaluation/core/Sammler.h"

#include <gtest/gtest.h>
#include <map>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

TEST(Histogramm, Klassen) {
    struct Fall {
        const char* was;
        std::vector<double> werte;
        std::map<int, double> balken; // x -> percent; all other bars 0
    } faelle[] = {
        {"halves to even", {119.5, 120.5}, {{120, 100}}},
        {"shares", {135, 138, 142, 150}, {{130, 50}, {140, 25}, {150, 25}}},
        {"above the classes still counts in N", {120, 305}, {{120, 50}}},
        {"lowest and highest class", {9.5, 10, 299.4, 299.5, 9.4}, {{10, 40}, {290, 20}}},
        {"no values", {}, {}},
    };
    for (const Fall& f : faelle) {
        Histogramm_Sammler s;
        for (double w : f.werte)
            s.Hinzu(w);
        const Histogramm h = s.Ergebnis();
        EXPECT_EQ(h.N, static_cast<int32_t>(f.werte.size())) << f.was;
        for (int k = 0; k < Histogramm::kKlassen; ++k) {
            auto it = f.balken.find(Histogramm::X(k));
            EXPECT_DOUBLE_EQ(h.Prozent[k], it == f.balken.end() ? 0.0 : it->second)
                << f.was << " x=" << Histogramm::X(k);
        }
    }
}

TEST(Histogramm, BereicheFolgenDerTagphase) {
    Aufnahme_Bauer a;
    a.Messung(Z(10, 0), 135, 85, 72)
        .Messung(Z(14, 0), 142, 88, 75)
        .Messung(Z(21, 30), 150, 92, 80)
        .Fehlmessung(Z(22, 10), 3)
        .Messung(Z(23, 0), 118, 70, 60);
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Histogramm_Gesamt.Systole.N, 4);
    EXPECT_EQ(e.Histogramm_Tag.Systole.N, 3);
    EXPECT_DOUBLE_EQ(e.Histogramm_Tag.Systole.Prozent[12], 100.0 / 3); // 130
    EXPECT_EQ(e.Histogramm_Nacht.Diastole.Anzahl[6], 1);               // 70
    EXPECT_EQ(e.Histogramm_Nacht.HF.Anzahl[5], 1);                     // 60

    Tagphase_Anwenden(e, a.bd, a.oxi, a.Parameter(), Tagphase{6 * 60, 20 * 60 + 59});
    EXPECT_EQ(e.Histogramm_Tag.Systole.N, 2);
    EXPECT_EQ(e.Histogramm_Nacht.Systole.N, 2);
    EXPECT_DOUBLE_EQ(e.Histogramm_Nacht.Systole.Prozent[14], 50); // 150 moved into the night
    EXPECT_EQ(e.Histogramm_Gesamt.Systole.N, 4);
}

TEST(Histogramm, NurSpO2HatKeine) {
    Aufnahme_Bauer a;
    a.Probe(Z(10, 0), 96, 70);
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Histogramm_Gesamt.HF, Histogramm{});
    EXPECT_EQ(e.Histogramm_Tag.HF, Histogramm{});
}
