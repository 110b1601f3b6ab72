// The two USB downloads decoded report by report: the blood-pressure stream in the serial layout,
// the SpO2 samples with their time line and the progress counters.
#include "HID_Berichte.h"
#include "platform/core/DatumZeit.h"
#include "recorder/core/HID_Download.h"

#include <gtest/gtest.h>

using namespace HID;
using namespace KwTest;

namespace {

QByteArray Q(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int v : bytes)
        b.append(char(v));
    return b;
}

double Zeit(int jahr, int monat, int tag, int h, int m, int s) {
    return DatumZeit::Kodieren(QDate(jahr, monat, tag), h, m, s);
}

} // namespace

TEST(HID_Blutdruck, ReportTypes) {
    struct Fall {
        TBericht b;
        bool leer;
        int typ;
        const char* was;
    } faelle[] = {
        {Bericht(6, {{30, Mal(7, 0xFE)}}), false, 0, "FE-run anywhere: end"},
        {Bericht(6, {{1, Mal(7, 0xFF)}, {20, Mal(7, 0xFE)}}), false, 0, "FE-run before the FF-run rule"},
        {Bericht(6, {{1, Mal(7, 0xFF)}}), true, 0, "FF-run at 1 with nothing collected: end"},
        {Bericht(6, {{1, Mal(7, 0xFF)}}), false, 7, "FF-run at 1: series end marker"},
        {Bericht(6, {{4, Mal(7, 0xFF)}}), false, 3, "download header"},
        {Bericht(6, {{8, Mal(7, 0xFF)}}), false, 7, "measurement"},
        {Bericht(6, {{15, Mal(7, 0xFF)}}), false, 14, "series header"},
        {Bericht(6, {{1, Mal(6, 0xFF)}}), false, -1, "six 0xFF are no run"},
        {Bericht(6, {{20, Mal(9, 0xFF)}}), false, 19, "FF-run elsewhere"},
        {Bericht(6, {{58, Mal(7, 0xFF)}}), false, 57, "FF-run up to byte 64"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Blutdruck_Bericht_Typ(f.b, f.leer), f.typ) << f.was;
}

TEST(HID_Blutdruck, TwoSeriesGiveTheSerialDownloadStream) {
    const std::vector<uint8_t> kopf1 = {1, 8, 0, 9, 5, 4, 1, 7, 0, 1, 2, 1, 1, 3}; // bytes 1-14
    const std::vector<uint8_t> kopf2 = {2, 0, 0, 0, 3, 5, 1, 8, 0, 1, 2, 1, 1, 3};
    TBlutdruck_Sammler s;
    const TBericht berichte[] = {
        Bericht(6, {{1, {2, 0x55, 1}}, {4, Mal(7, 0xFF)}}),
        Bericht(6, {{1, kopf1}, {15, Mal(7, 0xFF)}}),
        Bericht(6, {{1, {0, 0, 120, 80, 93, 61, 0}}, {8, Mal(7, 0xFF)}}),
        Bericht(6, {{1, {3, 0, 55, 7, 0, 0, 1}}, {8, Mal(7, 0xFF)}}),
        Bericht(6, {{1, Mal(7, 0xFF)}}),
        Bericht(6, {{1, kopf2}, {15, Mal(7, 0xFF)}}),
        Bericht(6, {{1, {0x84, 3, 130, 85, 100, 70, 11}}, {8, Mal(7, 0xFF)}}),
        Bericht(6, {{1, Mal(7, 0xFF)}}),
        Bericht(6, {{1, Mal(7, 0xFE)}}),
    };
    for (const TBericht& b : berichte) {
        EXPECT_FALSE(s.Ende());
        s.Bericht(b);
    }
    EXPECT_TRUE(s.Ende());
    QByteArray erwartet = Q({6, 2, 1});
    erwartet +=
        Q({8, 0, 9, 5, 4, 1, 7, 0, 1, 2, 1, 1, 3, 3, 3, 3}); // header: bytes 2-14, byte 14 thrice more
    erwartet += Q({0, 0, 120, 80, 93, 61, 0}) + Q({3, 0, 55, 7, 0, 0, 1});
    erwartet += QByteArray(7, char(0xFF));
    erwartet += Q({0, 0, 0, 3, 5, 1, 8, 0, 1, 2, 1, 1, 3, 3, 3, 3});
    erwartet += Q({0x84, 3, 130, 85, 100, 70, 11}) + QByteArray(7, char(0xFF));
    erwartet += QByteArray(14, char(0xFF));
    EXPECT_EQ(s.Strom().toHex(' '), erwartet.toHex(' '));
}

TEST(HID_Blutdruck, EmptyRecorderAndRepeatedHeader) {
    TBlutdruck_Sammler leer;
    leer.Bericht(Bericht(6, {{1, Mal(64, 0xFF)}}));
    EXPECT_TRUE(leer.Ende());
    EXPECT_EQ(leer.Strom(), QByteArray(14, char(0xFF)));

    TBlutdruck_Sammler s;
    s.Bericht(Bericht(6, {{1, {1, 0, 1}}, {4, Mal(7, 0xFF)}}));
    s.Bericht(Bericht(6, {{1, {0, 0, 120, 80, 93, 61, 0}}, {8, Mal(7, 0xFF)}}));
    s.Bericht(Bericht(6, {{1, {3, 9, 2}}, {4, Mal(7, 0xFF)}})); // replaces what was collected
    EXPECT_EQ(s.Strom(), Q({6, 3, 2}));
    EXPECT_FALSE(s.Ende());
}

TEST(HID_SpO2, ReportTypes) {
    struct Fall {
        TBericht b;
        int typ, fe_ende;
        const char* was;
    } faelle[] = {
        {SpO2_Ende(), 0, 0, "end"},
        {Bericht(5, {{1, Mal(64, 0xFF)}}), 0, 0, "end, all 0xFF"},
        {SpO2_Anzahl(3), 9, 0, "count header"},
        {SpO2_Serie(1, Mal(13, 1)), 14, 0, "series header"},
        {SpO2_Proben({{96, 70, 0}, {96, 70, 0}, {96, 70, 0}}), -1, 16, "three groups"},
        {SpO2_Proben({}), -1, 1, "no group"},
        {Bericht(5, {{1, {96, 70, 0, 0, 0}}}), -1, 0, "no FE-end"},
        {Bericht(5, {{3, Mal(3, 0xFE)}}), -1, 0, "FE-end inside a group only"},
        {Bericht(5, {{1, {96, 0xFE, 0xFE, 0xFE, 0}}, {6, Mal(3, 0xFE)}}), -1, 6,
         "FE bytes of a group's values"},
        {Bericht(5, {{20, Mal(7, 0xFF)}}), 19, 0, "FF-run elsewhere"},
        // samples without values (all 0xFF) are no end and no header
        {SpO2_Proben({{0xFF, 0xFFFF, 0xFFFF}, {0xFF, 0xFFFF, 0xFFFF}, {96, 70, 0}}), -1, 16, "FF samples"},
    };
    for (const Fall& f : faelle) {
        int e = -5;
        EXPECT_EQ(SpO2_Bericht_Typ(f.b, e), f.typ) << f.was;
        if (f.typ == -1) {
            EXPECT_EQ(e, f.fe_ende) << f.was;
        }
    }
}

TEST(HID_SpO2, DateTimeOfTheDigits) {
    EXPECT_EQ(Datum_Zeit_Kodieren(8, 59, 14, 7, 12, 31), Zeit(2031, 12, 7, 14, 59, 8));
    for (auto [s, m, h, d, mo, j] :
         {std::array{60, 0, 0, 1, 1, 0}, std::array{0, 60, 0, 1, 1, 0}, std::array{0, 0, 24, 1, 1, 0},
          std::array{0, 0, 0, 31, 4, 0}, std::array{0, 0, 0, 29, 2, 1}, std::array{0, 0, 0, 1, 13, 0},
          std::array{0, 0, 0, 0, 1, 0}})
        EXPECT_EQ(Datum_Zeit_Kodieren(s, m, h, d, mo, j), 0) << s << m << h << d << mo << j;
}

TEST(HID_SpO2, SamplesOnTheTimeLineOfTheirSeries) {
    TSpO2_Sammler s(2);
    // a sample before any series time cannot be placed
    s.Bericht(SpO2_Proben({{96, 70, 0}}));
    s.Bericht(SpO2_Anzahl(3));
    EXPECT_EQ(s.Fortschritt_Max(), 300u);
    EXPECT_EQ(s.Fortschritt_Pos(), 0u);
    s.Bericht(SpO2_Serie(4, {8, 0, 9, 5, 4, 1, 7, 0, 9, 2, 1, 1, 3})); // 07.12.2031 14:59:08
    EXPECT_EQ(s.Fortschritt_Pos(), 100u);
    s.Bericht(SpO2_Proben({
        {0x85, 70, 0},         // +2 s: SpO2 5 during a blood-pressure measurement
        {0, 20, 0},            // +4 s: SpO2 0 with a pulse of 20 is kept
        {0, 21, 0},            // +6 s: dropped
        {97, 301, 0},          // +8 s: pulse above 300, dropped
        {101, 70, 0},          // +10 s: SpO2 above 100, dropped
        {96, 70, 256},         // +12 s: status above 255, dropped
        {95, 0x4046, 3},       // +14 s: bits 0-8 give 70; the whole word is kept
        {0xFF, 0xFFFF, 0xFFFF} // +16 s: no values, dropped
    }));
    // a series header with an impossible date changes nothing: the time line goes on
    s.Bericht(SpO2_Serie(5, {0, 0, 0, 0, 0, 0, 1, 0, 0, 3, 1, 1, 3}));
    EXPECT_EQ(s.Fortschritt_Pos(), 100u);
    s.Bericht(SpO2_Proben({{90, 60, 0}}));                             // +18 s
    s.Bericht(SpO2_Serie(6, {0, 0, 0, 3, 5, 1, 8, 0, 0, 2, 1, 1, 3})); // 08.12.2031 15:30:00
    s.Bericht(SpO2_Proben({{91, 61, 0}}));
    EXPECT_FALSE(s.Ende());
    s.Bericht(SpO2_Ende());
    EXPECT_TRUE(s.Ende());

    struct Erwartet {
        double zeit;
        uint8_t spo2;
        uint16_t puls, status, serie;
        uint32_t waehrend_bd;
    } erwartet[] = {
        {Zeit(2031, 12, 7, 14, 59, 10), 5, 70, 0, 4, 1},
        {Zeit(2031, 12, 7, 14, 59, 12), 0, 20, 0, 4, 0},
        {Zeit(2031, 12, 7, 14, 59, 22), 95, 0x4046, 3, 4, 0},
        {Zeit(2031, 12, 7, 14, 59, 26), 90, 60, 0, 4, 0},
        {Zeit(2031, 12, 8, 15, 30, 2), 91, 61, 0, 6, 0},
    };
    ASSERT_EQ(s.Messwerte().size(), std::size(erwartet));
    for (size_t i = 0; i < std::size(erwartet); ++i) {
        const Definition::Oxi_Messwert_Satz& m = s.Messwerte()[i];
        EXPECT_EQ(DatumZeit::Millisekunden(m.Zeit), DatumZeit::Millisekunden(erwartet[i].zeit)) << i;
        EXPECT_EQ(m.SpO2, erwartet[i].spo2) << i;
        EXPECT_EQ(m.Puls, erwartet[i].puls) << i;
        EXPECT_EQ(m.Status, erwartet[i].status) << i;
        EXPECT_EQ(m.Messintervall, erwartet[i].serie) << i;
        EXPECT_EQ(m.Waehrend_BD, erwartet[i].waehrend_bd) << i;
    }
    EXPECT_EQ(s.Messintervall(), 6);
}

TEST(HID_SpO2, TwelveGroupsAndMisplacedEnds) {
    TSpO2_Sammler s(1);
    s.Bericht(SpO2_Serie(1, {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 3})); // 01.01.2030 10:00:00
    s.Bericht(SpO2_Proben({{90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0},
                           {90, 60, 0}}));
    EXPECT_EQ(s.Messwerte().size(), 12u);
    s.Bericht(Bericht(5, {{1, {90, 60, 0, 0, 0}}}));                    // no FE-end: nothing
    s.Bericht(Bericht(5, {{1, {90, 60, 0, 0, 0}}, {4, Mal(3, 0xFE)}})); // FE-end off the groups: nothing
    s.Bericht(Bericht(6, {{1, {90, 60, 0, 0, 0}}, {6, Mal(3, 0xFE)}})); // another code: nothing
    EXPECT_EQ(s.Messwerte().size(), 12u);
    EXPECT_EQ(DatumZeit::Millisekunden(s.Messwerte().back().Zeit),
              DatumZeit::Millisekunden(Zeit(2030, 1, 1, 10, 0, 12)));
}

TEST(HID_SpO2, RecordingFilledFromTheDownload) {
    for (uint16_t rate : {uint16_t(4), uint16_t(0)}) {
        TSpO2_Sammler s(rate);
        s.Bericht(SpO2_Serie(2, {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 3}));
        s.Bericht(SpO2_Proben({{90, 60, 0}, {91, 61, 0}}));
        s.Bericht(SpO2_Ende());
        Definition::TOxi_Aufnahme o;
        o.Messwerte.resize(5); // left from before: replaced
        Oxi_Aufnahme_Fuellen(o, std::move(s), {22, 6, rate, 1});
        EXPECT_EQ(o.Anzahl(), rate ? 2 : 0) << rate;
        EXPECT_EQ(o.Messintervall, 2);
        EXPECT_EQ(o.SpO_Von, 22);
        EXPECT_EQ(o.SpO_Bis, 6);
        EXPECT_EQ(o.Abtastrate, rate);
        EXPECT_EQ(o.Mit_BD, 1);
    }
}
