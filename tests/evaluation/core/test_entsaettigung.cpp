#include "tests/support/Aufnahme_Bauer.h"

#include <gtest/gtest.h>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

TEST(Entsaettigung, Kriterien) {
    struct Fall {
        const char* was;
        int basis, schwankung, dauer, abtastrate;
        std::initializer_list<int> spo2;
        int schwelle, min_laenge, anzahl, max_dauer;
    } faelle[] = {
        {"run of 3, minimum 3", 96, 4, 6, 2, {95, 91, 90, 91, 95}, 92, 3, 1, 6},
        {"run of 3, minimum 4", 96, 4, 8, 2, {95, 91, 90, 91, 95}, 92, 4, 0, 0},
        {"too short run is reset", 96, 4, 8, 2, {91, 91, 91, 95, 91, 95, 91, 91, 91, 91, 96}, 92, 4, 1, 8},
        {"threshold itself ends a run", 96, 4, 2, 1, {91, 92, 91, 91, 92}, 92, 2, 1, 2},
        {"run open at the end is not counted", 96, 4, 2, 1, {95, 90, 90, 90}, 92, 2, 0, 0},
        {"minimum length 0", 96, 4, 1, 2, {95, 91, 95, 91, 95}, 92, 0, 2, 2},
        {"no sampling interval", 96, 4, 10, 0, {95, 91, 95}, 92, 1, 1, 0},
        {"longest run in seconds", 100, 10, 4, 2, {95, 89, 89, 95, 89, 89, 89, 95}, 90, 2, 2, 6},
    };
    for (const Fall& f : faelle) {
        Aufnahme_Bauer a;
        a.oxi.Basislinie = static_cast<uint8_t>(f.basis);
        a.oxi.Schwankung = static_cast<uint8_t>(f.schwankung);
        a.oxi.Dauer_Entsaettigung = static_cast<uint8_t>(f.dauer);
        a.oxi.Abtastrate = static_cast<uint16_t>(f.abtastrate);
        a.Proben(Z(10, 0), 2, f.spo2);
        const Entsaettigung_Zustand z = a.Auswerten().Entsaettigung;
        EXPECT_EQ(z.Schwelle, f.schwelle) << f.was;
        EXPECT_EQ(z.Min_Laenge, f.min_laenge) << f.was;
        EXPECT_EQ(z.Anzahl, f.anzahl) << f.was;
        EXPECT_EQ(z.Max_Dauer, f.max_dauer) << f.was;
    }
}

TEST(Entsaettigung, TexteDerUebersicht) {
    Aufnahme_Bauer a;
    a.oxi.Dauer_Entsaettigung = 6;
    a.Proben(Z(10, 0), 2, {95, 91, 90, 91, 95});
    const Entsaettigung_Zustand z = a.Auswerten().Entsaettigung;
    EXPECT_EQ(z.Anzahl_Text, QStringLiteral("1"));
    EXPECT_EQ(z.Dauer_Max_Text, QStringLiteral("6 sec"));
    EXPECT_EQ(z.Label_Anzahl, QStringLiteral("Desaturations (SpO2 < 92%)"));
    EXPECT_EQ(z.Label_Dauer_Max, QStringLiteral("Longest (SpO2 < 92%)"));
    EXPECT_EQ(z.Enden, (std::vector<int32_t>{4}));
}

TEST(Entsaettigung, LaufUeberZweiIntervalleZaehltImZweiten) {
    Aufnahme_Bauer a;
    a.oxi.Dauer_Entsaettigung = 10; // 5 samples at 2 s
    a.Messung(Z(10, 0), 120, 80).Messung(Z(10, 0, 10), 122, 81).Messung(Z(10, 0, 30), 124, 82);
    // samples every 2 s from 10:00:00; six below the threshold from 10:00:04 to 10:00:14
    a.Proben(Z(10, 0), 2, {95, 96, 90, 90, 90, 88, 90, 90, 95, 96, 97, 98, 99, 95, 94, 93});
    Ergebnis e = a.Auswerten();
    ASSERT_EQ(e.SpO2_Intervalle.size(), 3u);
    EXPECT_EQ(e.SpO2_Intervalle[0].Entsaettigungen, 0);
    EXPECT_TRUE(e.SpO2_Intervalle[0].Entsaettigung_Text.isEmpty());
    EXPECT_EQ(e.SpO2_Intervalle[0].SpO2_Text, QStringLiteral("90..96"));
    EXPECT_EQ(e.SpO2_Intervalle[1].Entsaettigungen, 1);
    EXPECT_EQ(e.SpO2_Intervalle[1].Entsaettigung_Text, QStringLiteral("1"));
    EXPECT_EQ(e.SpO2_Intervalle[1].SpO2_Text, QStringLiteral("88..99"));
    EXPECT_EQ(e.SpO2_Intervalle[2].SpO2_Text, QStringLiteral("93..93")); // 10:00:30 on
    EXPECT_EQ(e.Entsaettigung.Ereignisse, (std::vector<Entsaettigung_Ereignis>{{Z(10, 0, 10), 1}}));
    EXPECT_EQ(e.Entsaettigung.Max_Dauer, 12);
}

TEST(Entsaettigung, FehlercodesEinesIntervalls) {
    Aufnahme_Bauer a;
    a.Messung(Z(10, 0), 120, 80).Messung(Z(10, 5), 120, 80).Messung(Z(10, 10), 120, 80);
    a.Probe(Z(10, 1), 40, 70, 0x0004) // gives no values, still its status
        .Probe(Z(10, 2), 96, 70, 0x0084)
        .Probe(Z(10, 3), 95, 71, 0x0004)     // seen before
        .Probe(Z(10, 4), 150, 70, 0x0008)    // marker: nothing
        .Probe(Z(10, 6), 96, 70, 0x0010, 1); // taken during a measurement, option off: nothing
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.SpO2_Intervalle[0].Fehlercodes, (std::vector<int32_t>{4, 0x84}));
    EXPECT_EQ(e.SpO2_Intervalle[0].Puls_Text, QStringLiteral("70..71"));
    EXPECT_TRUE(e.SpO2_Intervalle[1].Fehlercodes.empty());
    EXPECT_FALSE(e.SpO2_Intervalle[1].Werte);
    EXPECT_TRUE(e.SpO2_Intervalle[1].SpO2_Text.isEmpty());
    EXPECT_TRUE(e.SpO2_Intervalle[1].Puls_Text.isEmpty());
    EXPECT_FALSE(e.SpO2_Intervalle[2].Werte);
}

// The only row of a recording with one measurement takes every sample, also those before it.
TEST(Entsaettigung, EinzelneMessungUmfasstAlleProben) {
    Aufnahme_Bauer a;
    a.oxi.Dauer_Entsaettigung = 4;
    a.Messung(Z(10, 0), 120, 80);
    a.Proben(Z(9, 59, 50), 2, {97, 90, 90, 96, 95, 94, 91, 91, 93});
    Ergebnis e = a.Auswerten();
    ASSERT_EQ(e.SpO2_Intervalle.size(), 1u);
    EXPECT_TRUE(e.SpO2_Intervalle[0].Werte);
    EXPECT_EQ(e.SpO2_Intervalle[0].SpO2_Text, QStringLiteral("90..97"));
    EXPECT_EQ(e.SpO2_Intervalle[0].Entsaettigungen, 2);
    EXPECT_EQ(e.Entsaettigung.Anzahl, 2);
}

// Every hour keeps its desaturations, whether or not it has a sample in its last minute, and the hour
// after the last full one is not lost.
TEST(Entsaettigung, NurSpO2ZaehltJeStunde) {
    Aufnahme_Bauer a;
    a.oxi.Dauer_Entsaettigung = 4;                           // 2 samples
    a.Proben(Z(10, 20), 2, {96, 90, 90, 96, 96});            // one in hour 10, no sample after 10:21
    a.Proben(Z(11, 58), 2, {96, 90, 90, 96});                // one at 11:58
    a.Proben(Z(12, 0, 30), 2, {96, 91, 91, 97, 90, 90, 97}); // two in hour 12, the recording's end
    Ergebnis e = a.Auswerten();
    ASSERT_EQ(e.Stunden_Zeilen.size(), 3u);
    EXPECT_EQ(e.Stunden_Zeilen[0].Entsaettigung_Text, QStringLiteral("1"));
    EXPECT_EQ(e.Stunden_Zeilen[1].Entsaettigung_Text, QStringLiteral("1"));
    EXPECT_EQ(e.Stunden_Zeilen[2].Entsaettigung_Text, QStringLiteral("2"));
    EXPECT_EQ(e.Entsaettigung.Anzahl, 4);
    EXPECT_EQ(e.Entsaettigung.Ereignisse,
              (std::vector<Entsaettigung_Ereignis>{{Z(10, 20, 8), 1}, {Z(11, 58, 6), 1}, {Z(12, 0, 42), 2}}));
    EXPECT_EQ(e.Entsaettigung.Enden, (std::vector<int32_t>{3, 8, 12, 15}));
}
