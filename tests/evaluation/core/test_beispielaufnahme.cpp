// A combined recording of 20 measurements and 200 samples, checked figure by figure against values
// worked out independently by hand (a separate script following the rules, not this code).
#include "tests/support/Aufnahme_Bauer.h"

#include <gtest/gtest.h>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

namespace {

// 18:00 on the first day, measurements every 75 min, samples every 7 min from 18:02; two failed
// measurements; markers, too low values and samples taken during a measurement among the samples.
Aufnahme_Bauer Beispiel() {
    Aufnahme_Bauer a;
    a.oxi.Abtastrate = 2;
    a.oxi.Dauer_Entsaettigung = 4; // runs of 2 samples
    for (int i = 0; i < 20; ++i) {
        const double t = Z(18, 0) + 75.0 * i / 1440;
        const int sys = 110 + (i * 37) % 45, dia = 65 + (i * 23) % 30, hf = 55 + (i * 11) % 35;
        if (i == 7 || i == 13)
            a.Fehlmessung(t, i == 7 ? 3 : 12);
        else
            a.Messung(t, sys, dia, hf);
    }
    for (int k = 0; k < 200; ++k) {
        const double t =
            DatumZeit::Aus_Millisekunden(DatumZeit::Millisekunden(Z(18, 2)) + int64_t(k) * 7 * 60'000);
        int spo2 = 88 + (k * 13) % 11, puls = 50 + (k * 7) % 40, status = 0;
        if (k % 37 == 5)
            spo2 = 255;
        if (k % 41 == 7) {
            spo2 = 40;
            status = 4;
        }
        if (k % 53 == 11)
            puls = 0xFFFF;
        a.Probe(t, spo2, puls, status, k % 29 == 3 ? 1 : 0);
    }
    return a;
}

void Erwartet(const Kennwerte& k, double min, double max, double mittel, double stdabw, const char* was) {
    EXPECT_EQ(k.Minimum, min) << was;
    EXPECT_EQ(k.Maximum, max) << was;
    EXPECT_NEAR(k.Mittelwert, mittel, 1e-9) << was;
    EXPECT_NEAR(k.StdAbw, stdabw, 1e-9) << was;
}

} // namespace

TEST(Beispielaufnahme, UebersichtUndGesamtstatistik) {
    Ergebnis e = Beispiel().Auswerten();
    EXPECT_EQ(e.Aufnahme_Art, Art::BD_Mit_SpO2);
    const Statistik_Satz& g = e.Statistik_Gesamt;
    EXPECT_EQ(g.Beginn, Z(18, 0));
    EXPECT_EQ(g.Ende, Z(17, 45, 0, 1));
    EXPECT_EQ(e.Uebersicht.Aufnahme_Dauer, QStringLiteral("23:45 hours"));
    EXPECT_EQ(g.Anzahl, 20);
    EXPECT_EQ(g.Gueltig, 18);
    Erwartet(g.Sys_Werte, 110, 154, 131.94444444444446, 14.110789456475047, "sys");
    Erwartet(g.Dia_Werte, 65, 92, 78.88888888888889, 8.864263274446039, "dia");
    Erwartet(g.MD_Werte, 80, 108, 96.27777777777777, 7.8351061823621055, "md");
    Erwartet(g.HF_Werte, 50, 89, 69.21428571428571, 11.537008455512378, "hf");
    Erwartet(g.SpO2_Werte, 88, 98, 92.91573033707866, 3.169180645019999, "spo2");
    EXPECT_EQ(e.Texte_Gesamt.N, QStringLiteral("N= 18"));
    EXPECT_EQ(e.Texte_Gesamt.Sys.Mittelwert, QStringLiteral("132 "));
    EXPECT_EQ(e.Texte_Gesamt.HF.StdAbw, QStringLiteral("11.5 "));
    EXPECT_EQ(e.Texte_Gesamt.SpO2.Mittelwert, QStringLiteral(" 93 "));
}

TEST(Beispielaufnahme, TagUndNacht) {
    Ergebnis e = Beispiel().Auswerten();
    const Statistik_Satz &t = e.Statistik_Tag, &n = e.Statistik_Nacht;
    EXPECT_EQ(t.Gueltig, 13);
    Erwartet(t.Sys_Werte, 110, 154, 132.3846153846154, 14.665938210347935, "day sys");
    Erwartet(t.Dia_Werte, 65, 89, 78.38461538461539, 8.067821489704862, "day dia");
    Erwartet(t.MD_Werte, 80, 108, 96.07692307692308, 7.8045023166282945, "day md");
    Erwartet(t.HF_Werte, 50, 89, 68.76744186046511, 11.39045078941332, "day hf");
    Erwartet(t.SpO2_Werte, 88, 98, 92.87931034482759, 3.1627043255218568, "day spo2");
    EXPECT_EQ(t.Sys_Ueber_Grenzwert, 4);
    EXPECT_EQ(t.Dia_Ueber_Grenzwert, 0);
    EXPECT_EQ(t.Sys_Min_Zeit, Z(18, 0));
    EXPECT_EQ(t.Sys_Max_Zeit, Z(15, 15, 0, 1));
    EXPECT_EQ(t.Dia_Min_Zeit, Z(18, 0));
    EXPECT_EQ(t.Dia_Max_Zeit, Z(16, 30, 0, 1));

    EXPECT_EQ(n.Gueltig, 5);
    Erwartet(n.Sys_Werte, 115, 152, 130.8, 14.096098751072937, "night sys");
    Erwartet(n.Dia_Werte, 67, 92, 80.2, 11.64903429473877, "night dia");
    Erwartet(n.MD_Werte, 85, 106, 96.8, 8.814760348415605, "night md");
    Erwartet(n.HF_Werte, 50, 89, 70.07462686567165, 11.853031108099326, "night hf");
    Erwartet(n.SpO2_Werte, 88, 98, 92.98387096774194, 3.2059981463228073, "night spo2");
    EXPECT_EQ(n.Sys_Ueber_Grenzwert, 2);
    EXPECT_EQ(n.Dia_Ueber_Grenzwert, 3);
    EXPECT_EQ(n.Sys_Min_Zeit, Z(0, 15, 0, 1));
    EXPECT_EQ(n.Sys_Max_Zeit, Z(1, 30, 0, 1));
    EXPECT_EQ(n.Dia_Min_Zeit, Z(23, 0));
    EXPECT_EQ(n.Dia_Max_Zeit, Z(5, 15, 0, 1));
    EXPECT_EQ(e.Texte_Nacht.Gr_Dia, QStringLiteral(" 92 mmHg "));
    EXPECT_EQ(e.Texte_Nacht.Gr_Dia_Datum, QStringLiteral("05:15 - 11.03.2024"));
}

TEST(Beispielaufnahme, Analyseseite) {
    Ergebnis e = Beispiel().Auswerten();
    const Analyse_Texte& a = e.Analyse;
    EXPECT_EQ(a.Tag.SysDia, QStringLiteral("132 / 78 "));
    EXPECT_EQ(a.Nacht.SysDia, QStringLiteral("131 / 80 "));
    EXPECT_EQ(a.Tag.Sys_Gr_GW, QStringLiteral("  4 ( 30.8%)"));
    EXPECT_EQ(a.Tag.Dia_Gr_GW, QStringLiteral("  0 ( 0.0%)"));
    EXPECT_EQ(a.Nacht.Sys_Gr_GW, QStringLiteral("  2 ( 40.0%)"));
    EXPECT_EQ(a.Nacht.Dia_Gr_GW, QStringLiteral("  3 ( 60.0%)"));
    EXPECT_EQ(a.Gesamt.Sys_Gr_GW, QStringLiteral("  6 ( 33.3%)"));
    EXPECT_EQ(a.Gesamt.Dia_Gr_GW, QStringLiteral("  3 ( 16.7%)"));
    EXPECT_EQ(a.SysDia_Abweichung, QStringLiteral("-0.8% / 2.6%"));
    EXPECT_EQ(a.HF_Abweichung, QStringLiteral("1.4%"));
    EXPECT_EQ(a.SpO2_Abweichung, QStringLiteral("0.0%"));
    EXPECT_EQ(a.Gesamt.SpO2, QStringLiteral(" 93 "));
}

TEST(Beispielaufnahme, Entsaettigungen) {
    Ergebnis e = Beispiel().Auswerten();
    EXPECT_EQ(e.Entsaettigung.Schwelle, 92);
    EXPECT_EQ(e.Entsaettigung.Min_Laenge, 2);
    EXPECT_EQ(e.Entsaettigung.Anzahl, 29);
    EXPECT_EQ(e.Entsaettigung.Max_Dauer, 4);
    const int je_zeile[] = {1, 1, 2, 2, 2, 1, 2, 2, 1, 1, 2, 1, 2, 2, 2, 2, 0, 2, 1, 0};
    ASSERT_EQ(e.SpO2_Intervalle.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(e.SpO2_Intervalle[i].Entsaettigungen, je_zeile[i]) << "row " << i;
    EXPECT_EQ(e.Entsaettigung.Ereignisse.size(), 18u);
}

TEST(Beispielaufnahme, Stundenmittel) {
    struct Stunde {
        int tag, stunde, n;
        double sys;
        int n_spo2;
        double puls, spo2;
        int entsaettigungen;
    } stunden[] = {
        {0, 18, 1, 110.0, 6, 61.1667, 91.3333, 0}, {0, 19, 1, 147.0, 7, 70.4286, 94.5714, 1},
        {0, 20, 1, 139.0, 9, 68.1111, 92.1111, 2}, {0, 21, 1, 131.0, 8, 73.2500, 92.5000, 2},
        {0, 22, 0, 0, 7, 64.5714, 93.2857, 2},     {0, 23, 1, 123.0, 8, 73.1250, 92.3750, 0},
        {1, 0, 1, 115.0, 8, 68.5000, 93.1250, 1},  {1, 1, 1, 152.0, 7, 72.4286, 92.7143, 2},
        {1, 2, 0, 0, 8, 67.5000, 94.1250, 2},      {1, 3, 0, 0, 8, 68.7500, 92.3750, 1},
        {1, 4, 1, 136.0, 7, 63.8571, 93.8571, 0},  {1, 5, 1, 128.0, 8, 74.5000, 92.5000, 1},
        {1, 6, 1, 120.0, 9, 65.6667, 93.0000, 2},  {1, 7, 1, 112.0, 5, 74.8000, 94.6000, 1},
        {1, 8, 0, 0, 9, 64.6667, 92.7778, 2},      {1, 9, 1, 149.0, 7, 71.4286, 92.8571, 0},
        {1, 10, 0, 0, 9, 68.1111, 92.5556, 2},     {1, 11, 1, 133.0, 7, 70.4286, 92.2857, 2},
        {1, 12, 1, 125.0, 8, 64.5000, 92.8750, 2}, {1, 13, 0, 0, 7, 69.1429, 93.1429, 0},
        {1, 14, 1, 117.0, 7, 65.5714, 92.8571, 0}, {1, 15, 1, 154.0, 9, 71.3333, 93.0000, 2},
        {1, 16, 1, 146.0, 7, 68.5714, 93.4286, 1}, {1, 17, 1, 138.0, 3, 76.0000, 91.6667, 0},
    };
    Ergebnis e = Beispiel().Auswerten();
    ASSERT_EQ(e.SpO2_Stunden.size(), std::size(stunden));
    size_t zeile = 0;
    for (size_t i = 0; i < std::size(stunden); ++i) {
        const Stunde& s = stunden[i];
        const SpO2_Stunde& h = e.SpO2_Stunden[i];
        EXPECT_EQ(h.Beginn, Z(s.stunde, 0, 0, s.tag)) << i;
        EXPECT_EQ(h.Anzahl, s.n_spo2) << i;
        EXPECT_NEAR(h.Puls, s.puls, 5e-5) << i;
        EXPECT_NEAR(h.SpO2, s.spo2, 5e-5) << i;
        if (s.n == 0) {
            EXPECT_EQ(h.Zeile, -1) << i;
            continue;
        }
        ASSERT_LT(zeile, e.Stunden_Zeilen.size());
        const Stunden_Zeile& z = e.Stunden_Zeilen[zeile];
        EXPECT_EQ(h.Zeile, static_cast<int32_t>(zeile)) << i;
        EXPECT_EQ(z.Beginn, Z(s.stunde, 0, 0, s.tag)) << i;
        EXPECT_EQ(z.Anzahl, s.n) << i;
        EXPECT_DOUBLE_EQ(z.Systole, s.sys) << i;
        EXPECT_EQ(z.HF_Text, Formatierung::Format(QStringLiteral("%8.1f"), {s.puls}, '.')) << i;
        EXPECT_EQ(z.Entsaettigungen, s.entsaettigungen) << i;
        ++zeile;
    }
    EXPECT_EQ(zeile, e.Stunden_Zeilen.size());
}

TEST(Beispielaufnahme, Histogramme) {
    Ergebnis e = Beispiel().Auswerten();
    const Histogramm& sys = e.Histogramm_Gesamt.Systole;
    EXPECT_EQ(sys.N, 18);
    const std::array<int32_t, Histogramm::kKlassen> erwartet{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 5, 3, 2};
    EXPECT_EQ(sys.Anzahl, erwartet);
    EXPECT_DOUBLE_EQ(sys.Prozent[12], 5 * 100.0 / 18);
    const std::array<int32_t, Histogramm::kKlassen> dia{0, 0, 0, 0, 0, 4, 4, 8, 2};
    EXPECT_EQ(e.Histogramm_Gesamt.Diastole.Anzahl, dia);
    const std::array<int32_t, Histogramm::kKlassen> hf{0, 0, 0, 0, 2, 5, 5, 6};
    EXPECT_EQ(e.Histogramm_Gesamt.HF.Anzahl, hf);
}
