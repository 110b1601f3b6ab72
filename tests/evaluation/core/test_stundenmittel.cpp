#include "tests/support/Aufnahme_Bauer.h"

#include <gtest/gtest.h>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

TEST(Stundenmittel, StundenDerMessungen) {
    struct Zeile {
        double beginn, ende;
        int anzahl;
    };
    struct Fall {
        const char* was;
        std::vector<std::pair<double, bool>> messungen; // time, successful
        std::vector<Zeile> zeilen;
    } faelle[] = {
        {"a value at the full hour belongs to the hour before",
         {{Z(14, 5), true}, {Z(14, 50), true}, {Z(15, 0, 0), true}, {Z(15, 10), true}},
         {{Z(14, 0), Z(15, 0), 3}, {Z(15, 0), Z(16, 0), 1}}},
        {"hours without measurements get no row",
         {{Z(1, 10), true}, {Z(3, 20), true}},
         {{Z(1, 0), Z(2, 0), 1}, {Z(3, 0), Z(4, 0), 1}}},
        {"over midnight",
         {{Z(23, 40), true}, {Z(0, 10, 0, 1), true}},
         {{Z(23, 0), Z(0, 0, 0, 1), 1}, {Z(0, 0, 0, 1), Z(1, 0, 0, 1), 1}}},
        {"failed measurements open no row",
         {{Z(10, 30), false}, {Z(12, 15), true}, {Z(12, 20), false}},
         {{Z(12, 0), Z(13, 0), 1}}},
        {"all failed", {{Z(10, 30), false}, {Z(11, 30), false}}, {}},
        {"just after the full hour",
         {{Z(9, 59, 59), true}, {Z(10, 0, 0, 0, 1), true}},
         {{Z(9, 0), Z(10, 0), 1}, {Z(10, 0), Z(11, 0), 1}}},
    };
    for (const Fall& f : faelle) {
        Aufnahme_Bauer a;
        for (auto [zeit, ok] : f.messungen)
            ok ? a.Messung(zeit, 120, 80) : a.Fehlmessung(zeit, 4);
        Ergebnis e = a.Auswerten();
        ASSERT_EQ(e.Stunden_Zeilen.size(), f.zeilen.size()) << f.was;
        for (size_t i = 0; i < f.zeilen.size(); ++i) {
            EXPECT_EQ(e.Stunden_Zeilen[i].Beginn, f.zeilen[i].beginn) << f.was << " row " << i;
            EXPECT_EQ(e.Stunden_Zeilen[i].Ende, f.zeilen[i].ende) << f.was << " row " << i;
            EXPECT_EQ(e.Stunden_Zeilen[i].Anzahl, f.zeilen[i].anzahl) << f.was << " row " << i;
        }
    }
}

TEST(Stundenmittel, ZellenEinerBlutdruckstunde) {
    Aufnahme_Bauer a;
    a.Messung(Z(23, 5), 121, 80, 70, 1, 94).Messung(Z(23, 35), 130, 85, 73, 1, 100).Fehlmessung(Z(23, 50), 2);
    Ergebnis e = a.Auswerten();
    ASSERT_EQ(e.Stunden_Zeilen.size(), 1u);
    const Stunden_Zeile& z = e.Stunden_Zeilen[0];
    EXPECT_EQ(z.Zeit_Text, QStringLiteral("10.03.2024   23:00 - 00:00"));
    EXPECT_EQ(z.Systole_Text, QStringLiteral("   125.5"));
    EXPECT_EQ(z.Diastole_Text, QStringLiteral("    82.5"));
    EXPECT_EQ(z.HF_Text, QStringLiteral("    71.5"));
    EXPECT_EQ(z.MD_Text, QStringLiteral("    97.0"));
    EXPECT_EQ(z.Anzahl_Text, QStringLiteral("       2"));
    EXPECT_TRUE(z.SpO2_Text.isEmpty());
}

TEST(Stundenmittel, KombiniertPulsSpO2UndEntsaettigungenDerStunde) {
    Aufnahme_Bauer a;
    a.oxi.Dauer_Entsaettigung = 2; // a single sample below the threshold is a desaturation
    a.Messung(Z(14, 10), 120, 80, 75)
        .Messung(Z(14, 30), 120, 80, 75)
        .Messung(Z(14, 45), 120, 80, 75)
        .Messung(Z(15, 20), 120, 80, 77);
    a.Probe(Z(14, 31), 96, 62)
        .Probe(Z(14, 32), 90, 62)
        .Probe(Z(14, 33), 96, 62)
        .Probe(Z(14, 34), 90, 62)
        .Probe(Z(14, 35), 96, 62)
        .Probe(Z(14, 46), 90, 62)
        .Probe(Z(14, 47), 96, 62);
    a.Probe(Z(16, 10), 97, 66); // an hour without a blood-pressure row
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Entsaettigung.Ereignisse,
              (std::vector<Entsaettigung_Ereignis>{{Z(14, 30), 2}, {Z(14, 45), 1}}));
    ASSERT_EQ(e.Stunden_Zeilen.size(), 2u);
    const Stunden_Zeile& z14 = e.Stunden_Zeilen[0];
    EXPECT_EQ(z14.HF_Text, QStringLiteral("    62.0")); // pulse in place of the heart rate
    EXPECT_DOUBLE_EQ(z14.HF, 75);
    EXPECT_EQ(z14.SpO2_Text, QStringLiteral("    93.4"));
    EXPECT_EQ(z14.Entsaettigung_Text, QStringLiteral("       3"));
    const Stunden_Zeile& z15 = e.Stunden_Zeilen[1];
    EXPECT_EQ(z15.HF_Text, QStringLiteral("    77.0"));
    EXPECT_TRUE(z15.SpO2_Text.isEmpty());
    EXPECT_TRUE(z15.Entsaettigung_Text.isEmpty());
    ASSERT_EQ(e.SpO2_Stunden.size(), 2u);
    EXPECT_EQ(e.SpO2_Stunden[0].Zeile, 0);
    EXPECT_EQ(e.SpO2_Stunden[1].Zeile, -1);
    EXPECT_DOUBLE_EQ(e.SpO2_Stunden[1].Puls, 66);
    EXPECT_EQ(e.SpO2_Stunden[1].Ende, Z(17, 0));
}

TEST(Stundenmittel, NurSpO2ZeilenJeStundeMitGueltigenProben) {
    Aufnahme_Bauer a;
    a.Probe(Z(10, 50), 95, 60).Probe(Z(10, 51), 97, 63).Probe(Z(11, 30), 40, 60).Probe(Z(12, 0, 0), 96, 70);
    Ergebnis e = a.Auswerten();
    ASSERT_EQ(e.Stunden_Zeilen.size(), 2u);
    EXPECT_EQ(e.Stunden_Zeilen[0].Zeit_Text, QStringLiteral("10.03.2024   10:00 - 11:00"));
    EXPECT_EQ(e.Stunden_Zeilen[0].Anzahl_Text, QStringLiteral("       2"));
    EXPECT_EQ(e.Stunden_Zeilen[0].HF_Text, QStringLiteral("    61.5"));
    EXPECT_EQ(e.Stunden_Zeilen[0].SpO2_Text, QStringLiteral("    96.0"));
    EXPECT_TRUE(e.Stunden_Zeilen[0].Entsaettigung_Text.isEmpty());
    EXPECT_EQ(e.Stunden_Zeilen[1].Beginn, Z(12, 0)); // opens its own hour
    EXPECT_EQ(e.Stunden_Zeilen[1].Anzahl, 1);
}
