// The comparison recording's means per phase, deviations and chart points.
#include "evaluation/core/Vergleich.h"
#include "tests/support/Aufnahme_Bauer.h"

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

namespace {

Vergleich_Ergebnis Vergleichen(const Aufnahme_Bauer& a, Tagphase phase = {}) {
    return Vergleich_Auswerten(a.bd, a.oxi, phase, 0, a.Parameter());
}

// Day means 120.5 / 80.4 and night means 110 / 70: the systolic day mean rounds (to even) to 120.
TEST(Vergleich, MeansAndDeviationsOfBloodPressure) {
    Aufnahme_Bauer a;
    const int dia[10] = {80, 80, 80, 80, 80, 80, 81, 81, 81, 81};
    for (int i = 0; i < 10; ++i)
        a.Messung(Z(8 + i, 0), i < 5 ? 120 : 121, dia[i], 70);
    a.Messung(Z(23, 0), 110, 70, 60).Messung(Z(2, 0, 0, 1), 110, 70, 60);
    a.Fehlmessung(Z(3, 0, 0, 1), 5);
    const Vergleich_Ergebnis v = Vergleichen(a);
    EXPECT_EQ(v.Texte.BD_Tagphase, "120 / 80 ");
    EXPECT_EQ(v.Texte.BD_Nachtphase, "110 / 70 ");
    EXPECT_EQ(v.Texte.BD_Abweichung, "-8.3% / -12.5%");
    EXPECT_EQ(v.Texte.HF_Tagphase, " 70");
    EXPECT_EQ(v.Texte.HF_Abweichung, "-14.3%");
    EXPECT_EQ(v.Gesamt.Anzahl, 13);
    EXPECT_DOUBLE_EQ(v.Gesamt.Beginn, Z(8, 0));
    EXPECT_DOUBLE_EQ(v.Gesamt.Ende, Z(3, 0, 0, 1));
    EXPECT_DOUBLE_EQ(v.Tag.Sys_Werte.Mittelwert, 120.5);
    EXPECT_EQ(v.Systole.size(), 12u); // the failed measurement draws nothing
    EXPECT_EQ(v.HF.size(), 12u);      // no samples: every heart rate
    EXPECT_TRUE(v.Texte.SpO_Gesamtzeit.isEmpty());
}

// The current window's day phase decides, to the second; a phase without measurements writes no
// pressure or heart-rate cell.
TEST(Vergleich, DayPhaseOfTheCurrentWindowAndEmptyPhases) {
    Aufnahme_Bauer a;
    a.Messung(Z(12, 0), 130, 80).Messung(Z(21, 59, 30), 140, 90).Messung(Z(22, 0), 100, 60);
    Vergleich_Ergebnis v = Vergleichen(a, {360, 21 * 60 + 59});
    EXPECT_EQ(v.Tag.Gueltig, 2);
    EXPECT_EQ(v.Nacht.Gueltig, 1);
    v = Vergleichen(a, {360, 22 * 60});
    EXPECT_EQ(v.Nacht.Gueltig, 0);
    EXPECT_TRUE(v.Texte.BD_Gesamtzeit.isEmpty());
    EXPECT_TRUE(v.Texte.HF_Tagphase.isEmpty());
    EXPECT_TRUE(v.Texte.BD_Abweichung.isEmpty());
}

// Samples from 23:00 to 06:00 at one per second: heart rates of the measurements outside that time, the
// pulse curve (one point per 300 valid samples) inside; the heart rate of a phase joins pulse values and
// the measurements' heart rates.
TEST(Vergleich, PulseCurveInsideTheSampledPeriod) {
    Aufnahme_Bauer a;
    a.oxi.Abtastrate = 1;
    a.Messung(Z(20, 0), 120, 80, 90).Messung(Z(23, 30), 110, 70, 50).Messung(Z(8, 0, 0, 1), 125, 82, 80);
    const int64_t beginn = DatumZeit::Millisekunden(Z(23, 0));
    for (int s = 0; s < 7 * 3600; ++s)
        a.Probe(DatumZeit::Aus_Millisekunden(beginn + int64_t(s) * 1000), 95, 60);
    const Vergleich_Ergebnis v = Vergleichen(a);
    int messungen = 0, kurve = 0;
    for (const Punkt& p : v.HF)
        (p.Y == 60 ? kurve : messungen)++;
    EXPECT_EQ(messungen, 2); // 20:00 and 08:00
    EXPECT_EQ(kurve, 7 * 3600 / 300);
    EXPECT_EQ(v.SpO2.size(), size_t(7 * 3600));
    EXPECT_EQ(v.Texte.SpO_Nachtphase, " 95");
    EXPECT_TRUE(v.Texte.SpO_Tagphase.isEmpty()); // no sample in the day
    EXPECT_TRUE(v.Texte.SpO_Abweichung.isEmpty());
    // the night: 25,200 pulse values of 60 and one heart rate of 50
    EXPECT_NEAR(v.Nacht.HF_Werte.Mittelwert, (60.0 * 25200 + 50) / 25201, 1e-9);
    EXPECT_EQ(v.Texte.HF_Tagphase, " 85");
}

// Without measurements the pressure cells stay empty and the heart rates are the pulse means.
TEST(Vergleich, SpO2OnlyComparison) {
    Aufnahme_Bauer a;
    a.Proben(Z(12, 0), 2, {95, 96, 97}, 70).Proben(Z(23, 0), 2, {90, 92}, 55);
    const Vergleich_Ergebnis v = Vergleichen(a);
    EXPECT_EQ(v.Aufnahme_Art, Art::Nur_SpO2);
    EXPECT_EQ(v.Gesamt.Anzahl, 0);
    EXPECT_DOUBLE_EQ(v.Gesamt.Beginn, Z(12, 0));
    EXPECT_TRUE(v.Texte.BD_Gesamtzeit.isEmpty());
    EXPECT_EQ(v.Texte.HF_Tagphase, " 70");
    EXPECT_EQ(v.Texte.HF_Nachtphase, " 55");
    EXPECT_EQ(v.Texte.SpO_Tagphase, " 96");
    EXPECT_EQ(v.Texte.SpO_Nachtphase, " 91");
    EXPECT_EQ(v.Texte.SpO_Abweichung, "-5.2%");
}

} // namespace
