#include "tests/support/Aufnahme_Bauer.h"

#include <gtest/gtest.h>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

TEST(Analyse, AbweichungNachtGegenTagAusGerundetenMittelwerten) {
    Aufnahme_Bauer a;
    // day: systolic mean 130.4, diastolic 80.6; night: 115.5 and 70.2
    const int tag_sys[] = {130, 130, 131, 131, 130}, tag_dia[] = {80, 81, 81, 80, 81};
    for (int i = 0; i < 5; ++i)
        a.Messung(Z(8 + i, 0), tag_sys[i], tag_dia[i], 70);
    for (int i = 0; i < 10; ++i)
        a.Messung(Z(22, 30) + i * 30.0 / 1440, i < 5 ? 115 : 116, i < 8 ? 70 : 71, 60);
    Ergebnis e = a.Auswerten();
    ASSERT_EQ(e.Statistik_Nacht.Gueltig, 10);
    EXPECT_DOUBLE_EQ(e.Statistik_Tag.Sys_Werte.Mittelwert, 130.4);
    EXPECT_DOUBLE_EQ(e.Statistik_Nacht.Sys_Werte.Mittelwert, 115.5);
    EXPECT_EQ(e.Analyse.SysDia_Abweichung, QStringLiteral("-10.8% / -13.6%"));
    EXPECT_EQ(e.Analyse.HF_Abweichung, QStringLiteral("-14.3%"));
    EXPECT_TRUE(e.Analyse.SpO2_Abweichung.isEmpty());
    EXPECT_EQ(e.Analyse.Tag.SysDia, QStringLiteral("130 / 81 "));
    EXPECT_EQ(e.Analyse.Nacht.SysDia, QStringLiteral("116 / 70 "));
    EXPECT_EQ(e.Analyse.Tag.GW, QStringLiteral("140 / 90 "));
    EXPECT_EQ(e.Analyse.Nacht.GW, QStringLiteral("130 / 80 "));
    EXPECT_TRUE(e.Analyse.Gesamt.GW.isEmpty());
    EXPECT_EQ(e.Analyse.Gesamt.Anzahl, QStringLiteral(" 15"));
    EXPECT_EQ(e.Analyse.Tag.HF, QStringLiteral(" 70"));
}

TEST(Analyse, UeberschreitungenMitAnteil) {
    Aufnahme_Bauer a;
    for (int i = 0; i < 40; ++i)
        a.Messung(Z(7, 0) + i * 20.0 / 1440, i < 12 ? 150 : 120, 80); // 07:00 .. 20:00
    for (int i = 0; i < 10; ++i)
        a.Messung(Z(23, 0) + i * 20.0 / 1440, i < 4 ? 135 : 120, 70);
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Analyse.Tag.Sys_Gr_GW, QStringLiteral(" 12 ( 30.0%)"));
    EXPECT_EQ(e.Analyse.Tag.Dia_Gr_GW, QStringLiteral("  0 ( 0.0%)"));
    EXPECT_EQ(e.Analyse.Nacht.Sys_Gr_GW, QStringLiteral("  4 ( 40.0%)"));
    EXPECT_EQ(e.Analyse.Gesamt.Sys_Gr_GW, QStringLiteral(" 16 ( 32.0%)"));
}

TEST(Analyse, LeereOderNullePhasenGebenLeereZellen) {
    struct Fall {
        const char* was;
        bool nacht_leer;
        int tag_hf[5];
        bool nacht_spo2;
        bool sysdia, hf, spo2; // deviation cells filled
    } faelle[] = {
        {"night without measurements", true, {70, 70, 70, 70, 70}, false, false, false, false},
        {"day heart rate rounds to 0", false, {0, 0, 0, 1, 1}, false, true, false, false},
        {"day heart rate rounds to 1", false, {0, 0, 1, 1, 1}, false, true, true, false},
        {"SpO2 only at night", false, {70, 70, 70, 70, 70}, true, true, true, false},
    };
    for (const Fall& f : faelle) {
        Aufnahme_Bauer a;
        for (int i = 0; i < 5; ++i)
            a.Messung(Z(8 + i, 0), 120, 80, f.tag_hf[i]);
        if (!f.nacht_leer)
            a.Messung(Z(23, 0), 110, 70, 60);
        if (f.nacht_spo2)
            a.Probe(Z(23, 5), 95, 58);
        Ergebnis e = a.Auswerten();
        EXPECT_EQ(!e.Analyse.SysDia_Abweichung.isEmpty(), f.sysdia) << f.was;
        EXPECT_EQ(!e.Analyse.HF_Abweichung.isEmpty(), f.hf)
            << f.was << " " << e.Analyse.HF_Abweichung.toStdString();
        EXPECT_EQ(!e.Analyse.SpO2_Abweichung.isEmpty(), f.spo2) << f.was;
        if (f.nacht_leer) {
            EXPECT_TRUE(e.Analyse.Nacht.Anzahl.isEmpty());
            EXPECT_TRUE(e.Analyse.Nacht.SysDia.isEmpty());
            EXPECT_TRUE(e.Analyse.Nacht.Sys_Gr_GW.isEmpty());
        }
    }
}
