// The measuring intervals of the configuration window without the window: counts per row, whether the
// rows cover the day (on the 24-hour circle), the firmware number and the entries sent to the recorder.
#include "recorder/core/Messintervalle.h"

#include <gtest/gtest.h>

using namespace Messintervalle;

namespace {

struct Zaehlfall {
    const char* name;
    int von, bis, abstand, anzahl;
};

class Zaehlung : public ::testing::TestWithParam<Zaehlfall> {};

TEST_P(Zaehlung, CountsTheMeasurementsOfARow) {
    const Zaehlfall& f = GetParam();
    EXPECT_EQ(Anzahl(f.von, f.bis, f.abstand), f.anzahl);
}

INSTANTIATE_TEST_SUITE_P(Zeilen, Zaehlung,
                         ::testing::Values(Zaehlfall{"Day_06_21_every15", 6, 21, 15, 64},
                                           Zaehlfall{"Night_22_05_every30", 22, 5, 30, 16},
                                           Zaehlfall{"WholeDay_06_05_every15", 6, 5, 15, 96},
                                           Zaehlfall{"WholeDay_06_05_every2", 6, 5, 2, 720},
                                           Zaehlfall{"WholeDay_00_23_every7", 0, 23, 7, 1440 / 7},
                                           Zaehlfall{"OneHour_08_08_every20", 8, 8, 20, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

struct Deckfall {
    const char* name;
    std::vector<Zeile> zeilen;
    Abdeckung erwartet;
};

class Deckung : public ::testing::TestWithParam<Deckfall> {};

TEST_P(Deckung, TellsGapsFromOverlapsAroundMidnight) {
    EXPECT_EQ(Pruefen(GetParam().zeilen), GetParam().erwartet);
}

Zeile Z(int von, int bis) {
    return {von, bis, 15, 200};
}

INSTANTIATE_TEST_SUITE_P(
    Zeilen, Deckung,
    ::testing::Values(
        Deckfall{"DayAndNight", {Z(6, 21), Z(22, 5)}, Abdeckung::Lueckenlos},
        Deckfall{"OneRowWholeDay", {Z(6, 5)}, Abdeckung::Lueckenlos},
        Deckfall{"OneRowMidnightToMidnight", {Z(0, 23)}, Abdeckung::Lueckenlos},
        Deckfall{"OneRowPartOfTheDay", {Z(8, 19)}, Abdeckung::Luecke},
        Deckfall{"Overlap", {Z(6, 21), Z(20, 5)}, Abdeckung::Ueberlappung},
        Deckfall{"GapInTheEvening", {Z(6, 19), Z(22, 5)}, Abdeckung::Luecke},
        Deckfall{"FourQuarters", {Z(0, 5), Z(6, 11), Z(12, 17), Z(18, 23)}, Abdeckung::Lueckenlos},
        // 00:00-05:59 is uncovered: a gap, not an overlap
        Deckfall{"GapAfterMidnight", {Z(6, 21), Z(22, 23)}, Abdeckung::Luecke},
        Deckfall{"OverlapWinsOverGap", {Z(6, 10), Z(8, 12)}, Abdeckung::Ueberlappung},
        Deckfall{"RowsOutOfOrder", {Z(22, 5), Z(6, 21)}, Abdeckung::Lueckenlos},
        // every hour once, but walked from row 1 the rows do not follow each other
        Deckfall{"ThreeRowsOutOfOrder", {Z(6, 11), Z(18, 5), Z(12, 17)}, Abdeckung::Luecke},
        Deckfall{"FourQuartersOutOfOrder", {Z(0, 5), Z(12, 17), Z(6, 11), Z(18, 23)}, Abdeckung::Luecke},
        Deckfall{"ThreeRowsInOrder", {Z(18, 5), Z(6, 11), Z(12, 17)}, Abdeckung::Lueckenlos},
        Deckfall{"AStartAtMidnightFollowsAnEndAt23", {Z(12, 23), Z(0, 11)}, Abdeckung::Lueckenlos},
        Deckfall{"OverlapAcrossMidnight", {Z(22, 5), Z(0, 21)}, Abdeckung::Ueberlappung}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Firmware, ATextThatIsNoNumberIsAnOldFirmware) {
    EXPECT_EQ(Firmware_Nummer("13"), 13);
    EXPECT_EQ(Firmware_Nummer("21"), 21);
    EXPECT_EQ(Firmware_Nummer("1a"), 0);
    EXPECT_EQ(Firmware_Nummer("??"), 0);
    EXPECT_EQ(Firmware_Nummer(""), 0);
    EXPECT_EQ(Firmware_Nummer(QByteArray("\xff\xff", 2)), 0);
}

TEST(Eintraege, FilledFromTheUsedRowsWithTheRecorderBytesKept) {
    Definition::BD_Konfiguration k;
    for (auto& e : k.Eintrag)
        e = {9, 9, 9, 0x5A, 9, 9, 9, 9};
    Eintraege_Fuellen(k, {{6, 21, 15, 250}, {22, 5, 30, 180}}, Optionen(false, true), 200);
    EXPECT_EQ(k.Eintrag[0], (Definition::BD_Konfig_Eintrag{6, 21, 15, 0x5A, 1, 3, 125, 0}));
    // below the recorder's minimum: raised to it before it is sent
    EXPECT_EQ(k.Eintrag[1], (Definition::BD_Konfig_Eintrag{22, 5, 30, 0x5A, 0, 3, 100, 0}));
    EXPECT_EQ(k.Eintrag[2], (Definition::BD_Konfig_Eintrag{0, 0, 0, 0x5A, 0, 0, 0, 0}));
    EXPECT_EQ(k.Eintrag[3], (Definition::BD_Konfig_Eintrag{0, 0, 0, 0x5A, 0, 0, 0, 0}));
    EXPECT_EQ(Optionen(true, true), 0);
    EXPECT_EQ(Optionen(true, false), 2);
    EXPECT_EQ(Optionen(false, false), 3);
}

} // namespace
