// The download parser over streams built by hand from the byte layout.
#include "Stroeme.h"
#include "platform/core/DatumZeit.h"
#include "recorder/core/Messdaten.h"

#include <gtest/gtest.h>

using namespace KwTest;

namespace {
const QDate kTag(2024, 3, 5);
double Zeit(const QDate& d, int h, int m, int s = 0) {
    return DatumZeit::Kodieren(d, h, m, s);
}
int64_t Ms(double t) {
    return DatumZeit::Millisekunden(t);
}
} // namespace

TEST(Messdaten, NoSeriesNoHeaderByteOrAShortStreamGiveNoData) {
    struct {
        const char* name;
        QByteArray strom;
    } faelle[] = {
        {"empty", {}},
        {"two bytes", QByteArray("\x02\x01", 2)},
        {"n = 0", Download(0, Serienkopf(kTag, QTime(8, 0)) + Messwert(0, 120, 80, 90, 60, 0) + Endmarke())},
        {"second header byte 0",
         Download(1, Serienkopf(kTag, QTime(8, 0)) + Messwert(0, 120, 80, 90, 60, 0) + Endmarke(), 0)},
    };
    for (const auto& f : faelle) {
        Messdaten::Ergebnis e = Messdaten::Zerlegen(f.strom);
        EXPECT_FALSE(e.Daten) << f.name;
        EXPECT_TRUE(e.Messwerte.empty()) << f.name;
        EXPECT_FALSE(e.Unvollstaendig) << f.name;
    }
}

TEST(Messdaten, TicksBecomeMinutesAfterTheSeriesStartAndValuesAreTakenOver) {
    QByteArray serie1 = Serienkopf(kTag, QTime(22, 58, 30)) + Messwert(0, 120, 80, 93, 61, 0) +
                        Messwert(3, 55, 90, 100, 70, 1) + Messwert(4, 31, 25, 0, 0, 10) +
                        Messwert(6, 30, 85, 99, 72, 11) + Endmarke();
    // series 2 counts from its first measurement; the counter wraps between its second and third
    QByteArray serie2 = Serienkopf(kTag.addDays(1), QTime(6, 0)) + Messwert(900, 56, 70, 80, 60, 0) +
                        Messwert(906, 130, 85, 95, 66, 0) + Messwert(65534, 130, 85, 95, 66, 0) +
                        Messwert(4, 130, 85, 95, 66, 0) + Endmarke();
    QByteArray serie3 = Serienkopf(kTag.addDays(2), QTime(6, 0)) + Messwert(65535, 140, 90, 100, 70, 0) +
                        Messwert(2, 140, 90, 100, 70, 0) + Endmarke();
    Messdaten::Ergebnis e = Messdaten::Zerlegen(Download(3, serie1 + serie2 + serie3));
    ASSERT_TRUE(e.Daten);
    EXPECT_FALSE(e.Unvollstaendig);
    ASSERT_EQ(e.Messwerte.size(), 10u);
    ASSERT_EQ(e.Serien.size(), 3u);
    EXPECT_EQ(e.Serien[0].Anzahl, 4);
    EXPECT_EQ(e.Serien[1].Anzahl, 4);

    struct {
        double zeit;
        uint16_t sys;
        uint8_t dia, md, hf, phase, serie;
    } erwartet[] = {
        {Zeit(kTag, 22, 58, 30), 120, 80, 93, 61, 0, 1},
        {Zeit(kTag, 22, 59, 30), 300, 90, 100, 70, 1, 1},                      // code 55
        {Zeit(kTag, 22, 59, 30), 252, 25, 0, 0, 10, 1},                        // code 31, error number 25
        {Zeit(kTag, 23, 0, 30), 30, 85, 99, 72, 11, 1},                        // code 30 stays
        {Zeit(kTag.addDays(1), 6, 0), 56, 70, 80, 60, 0, 2},                   // code 56 stays; reference 900
        {Zeit(kTag.addDays(1), 6, 2), 130, 85, 95, 66, 0, 2},                  // 906
        {Zeit(kTag.addDays(1), 6, 0) + 21544.0 / 1440, 130, 85, 95, 66, 0, 2}, // (65534-900)/3 minutes
        {Zeit(kTag.addDays(1), 6, 0) + 21546.0 / 1440, 130, 85, 95, 66, 0, 2}, // 4 - 900 mod 65536
        {Zeit(kTag.addDays(2), 6, 0), 140, 90, 100, 70, 0, 3},
        {Zeit(kTag.addDays(2), 6, 1), 140, 90, 100, 70, 0, 3}, // 2 - 65535 mod 65536 = 3 ticks
    };
    for (size_t i = 0; i < std::size(erwartet); ++i) {
        SCOPED_TRACE(i);
        const auto& m = e.Messwerte[i];
        EXPECT_EQ(Ms(m.Zeit), Ms(erwartet[i].zeit));
        EXPECT_EQ(m.Systole, erwartet[i].sys);
        EXPECT_EQ(m.Diastole, erwartet[i].dia);
        EXPECT_EQ(m.MD, erwartet[i].md);
        EXPECT_EQ(m.HF, erwartet[i].hf);
        EXPECT_EQ(m.Phase_Code, erwartet[i].phase);
        EXPECT_EQ(m.Messintervall, erwartet[i].serie);
        EXPECT_TRUE(m.Bemerkung.Text().isEmpty());
    }
}

TEST(Messdaten, AnEmptySeriesEndsTheDataAndTheLastByteIsNeverRead) {
    QByteArray serie = Serienkopf(kTag, QTime(8, 0)) + Messwert(0, 120, 80, 90, 60, 0) + Endmarke();
    // series 2 is only its marker: series 3 reads the same marker
    Messdaten::Ergebnis e = Messdaten::Zerlegen(Download(3, serie + Endmarke()));
    EXPECT_EQ(e.Messwerte.size(), 1u);
    EXPECT_EQ(e.Serien.size(), 1u);
    EXPECT_FALSE(e.Unvollstaendig);

    // USB stream: code 0x06 first and 0xFF last, no ETX CR
    QByteArray usb = QByteArray("\x06\x01\x01", 3) + serie + QByteArray(14, '\xff');
    EXPECT_EQ(Messdaten::Zerlegen(usb).Messwerte.size(), 1u);
}

// A stream that ends before the series its count announces is refused. Data past the series read (more
// series than counted, series after an empty one, a recorder's padding) are left out and counted, the
// series read taken whole; when those hold no measurement the stream is refused as well.
TEST(Messdaten, ACountThatDisagreesWithTheSeriesSentTakesTheSeriesAnnouncedOrIsRefused) {
    auto serie = [](int stunde, uint8_t sys) {
        return Serienkopf(kTag, QTime(stunde, 0)) + Messwert(0, sys, 80, 90, 60, 0) +
               Messwert(3, sys, 81, 91, 61, 0) + Endmarke();
    };
    const QByteArray zwei = serie(8, 120) + serie(12, 130);
    auto usb = [](uint8_t n, const QByteArray& serien) {
        return QByteArray("\x06", 1) + char(n) + '\x01' + serien + QByteArray(14, '\xff');
    };
    constexpr int kSerie_Ohne_Marke = 16 + 2 * 7; // a series' header and measurements
    const QByteArray fuellung(20, '\0');
    struct {
        const char* name;
        QByteArray strom;
        bool verweigert;
        size_t messwerte; // when taken
        int weitere;      // bytes left out
    } faelle[] = {
        {"count as sent, serial", Download(2, zwei), false, 4, 0},
        {"count as sent, USB", usb(2, zwei), false, 4, 0},
        {"count smaller, serial", Download(1, zwei), false, 2, kSerie_Ohne_Marke},
        {"count smaller, USB", usb(1, zwei), false, 2, kSerie_Ohne_Marke},
        {"count smaller by two", Download(1, zwei + serie(20, 140)), false, 2, 2 * kSerie_Ohne_Marke + 7},
        {"count larger, the stream ends", Download(3, zwei), true, 0, 0},
        // the end markers close the data: nothing is left out
        {"count larger, closed by a marker", Download(3, zwei + Endmarke()), false, 4, 0},
        {"count larger, USB", usb(4, zwei), false, 4, 0},
        {"a series after an empty one", Download(3, serie(8, 120) + Endmarke() + serie(12, 130)), false, 2,
         kSerie_Ohne_Marke},
        {"padding before the closing marker, serial", Download(2, zwei + fuellung + Endmarke()), false, 4,
         20},
        {"padding before the closing run, USB", usb(2, zwei + fuellung), false, 4, 20},
        {"padding after an empty series", Download(3, zwei + Endmarke() + fuellung + Endmarke()), false, 4,
         20},
        {"data after an empty first series", Download(2, Endmarke() + serie(8, 120)), true, 0,
         kSerie_Ohne_Marke},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        Messdaten::Ergebnis e = Messdaten::Zerlegen(f.strom);
        EXPECT_TRUE(e.Daten);
        EXPECT_EQ(e.Unvollstaendig, f.verweigert);
        EXPECT_EQ(e.Weitere_Bytes, f.weitere);
        if (!f.verweigert) {
            ASSERT_EQ(e.Messwerte.size(), f.messwerte);
            // the series announced are taken whole: the first one's measurements as sent
            EXPECT_EQ(e.Messwerte[0].Systole, 120);
            EXPECT_EQ(e.Messwerte[1].Diastole, 81);
            EXPECT_EQ(e.Messwerte[1].Messintervall, 1);
        }
    }
}

TEST(Messdaten, ABadSeriesDateTakesTheFallbackAndIsReportedAfterwards) {
    QByteArray kaputt = Serienkopf(kTag, QTime(8, 0));
    kaputt[10] = 1; // month 13
    QByteArray serie1 = kaputt + Messwert(3, 120, 80, 90, 60, 0) + Endmarke();
    QByteArray serie2 = Serienkopf(kTag, QTime(10, 0)) + Messwert(0, 120, 80, 90, 60, 0) + Endmarke();
    QByteArray serie3 = Serienkopf(kTag, QTime(10, 0)) + Messwert(0, 120, 80, 90, 60, 0) + Endmarke();
    serie3[0] = 10; // a digit above 9
    Messdaten::Ergebnis e = Messdaten::Zerlegen(Download(3, serie1 + serie2 + serie3));
    EXPECT_EQ(e.Fehlerhafte_Serien, std::vector<int>({1, 3}));
    ASSERT_EQ(e.Messwerte.size(), 3u);
    EXPECT_EQ(Ms(e.Messwerte[0].Zeit), Ms(Zeit(QDate(2010, 1, 1), 0, 1)));
    EXPECT_EQ(Ms(e.Messwerte[2].Zeit), Ms(Zeit(kTag, 10, 0))); // the start of series 2
}

TEST(Messdaten, SeriesAndMeasurementsOfAnyNumberAreKept) {
    QByteArray serien;
    for (int r = 0; r < 40; ++r) {
        serien += Serienkopf(kTag, QTime(0, 0));
        for (int i = 0; i < 250; ++i)
            serien += Messwert(uint16_t(3 * i), 120, 80, 90, 60, 0);
        serien += Endmarke();
    }
    Messdaten::Ergebnis e = Messdaten::Zerlegen(Download(40, serien));
    EXPECT_EQ(e.Serien.size(), 40u);
    EXPECT_EQ(e.Messwerte.size(), 40u * 250u);
    EXPECT_EQ(e.Messwerte.back().Messintervall, 40);
    EXPECT_EQ(Ms(e.Messwerte.back().Zeit), Ms(Zeit(kTag, 4, 9)));
}

TEST(Messdaten, AStreamCutAnywhereIsNeverReadPastItsEnd) {
    QByteArray serien = Serienkopf(kTag, QTime(8, 0)) + Messwert(0, 120, 80, 90, 60, 0) +
                        Messwert(30, 121, 81, 91, 61, 0) + Endmarke() + Serienkopf(kTag, QTime(12, 0)) +
                        Messwert(0, 122, 82, 92, 62, 0) + Endmarke();
    QByteArray ganz = Download(2, serien);
    for (qsizetype n = 0; n < ganz.size(); ++n) {
        SCOPED_TRACE(n);
        // a copy of exactly n bytes, so the sanitizer sees any read past it
        QByteArray teil(ganz.constData(), n);
        Messdaten::Ergebnis e = Messdaten::Zerlegen(teil);
        EXPECT_LE(e.Messwerte.size(), 3u);
        if (e.Daten && e.Messwerte.size() < 3) {
            EXPECT_TRUE(e.Unvollstaendig);
        }
    }
    EXPECT_FALSE(Messdaten::Zerlegen(ganz).Unvollstaendig);
}
