#include "platform/core/DatumZeit.h"

#include <gtest/gtest.h>

using namespace DatumZeit;

TEST(DatumZeit, EpochAndKnownDays) {
    EXPECT_EQ(Kodieren(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(Kodieren(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(Kodieren(QDate(2000, 1, 1)), 36526.0);
    EXPECT_DOUBLE_EQ(Kodieren(QDate(2000, 1, 1), 12), 36526.5);
}

TEST(DatumZeit, BoundaryTimesSurviveRoundTrip) {
    // times built by adding fractions must land on the intended millisecond
    const int zeiten[][3] = {{6, 0, 0}, {21, 59, 59}, {23, 59, 59}, {0, 0, 1}, {12, 30, 0}};
    for (auto& z : zeiten) {
        double d = 45000.0 + (z[0] * 3600 + z[1] * 60 + z[2]) / 86400.0;
        EXPECT_EQ(Ms_des_Tages(d), ((z[0] * 60 + z[1]) * 60 + z[2]) * 1000);
        EXPECT_EQ(Datum(d), QDate(2023, 3, 15));
    }
    // a value a hair below midnight rounds to the next day, not to 23:59:59.999...
    EXPECT_EQ(Datum(45001.0 - 1e-12), QDate(2023, 3, 16));
    EXPECT_EQ(Ms_des_Tages(45001.0 - 1e-12), 0);
}

TEST(DatumZeit, TextsInEachPattern) {
    double d = Kodieren(QDate(2024, 3, 5), 14, 7, 9);
    EXPECT_EQ(Datum_Text(d), "05.03.2024");
    EXPECT_EQ(Datum_Text(d, "MM.DD.YYYY"), "03.05.2024");
    EXPECT_EQ(Datum_Text(d, "YYYY.MM.DD"), "2024.03.05");
    EXPECT_EQ(Zeit_Text(d), "14:07:09");
    EXPECT_EQ(Zeit_Text(d, "hh:mm"), "14:07");
    EXPECT_EQ(Zeit_Text(d, "hh:mm am/pm"), "02:07 pm");
    EXPECT_EQ(Zeit_Text(Kodieren(QDate(2024, 3, 5), 0, 30), "hh:mm am/pm"), "12:30 am");
    EXPECT_EQ(Zeit_Text(Kodieren(QDate(2024, 3, 5), 12, 5), "hh:mm am/pm"), "12:05 pm");
    EXPECT_EQ(Zeit_Text(d, "hh:mm:ss am/pm"), "02:07:09 pm");
}

TEST(DatumZeit, ParsingDatesAndTimes) {
    EXPECT_EQ(Datum_Lesen("05.03.2024"), Kodieren(QDate(2024, 3, 5)));
    EXPECT_EQ(Datum_Lesen("5.3.2024"), Kodieren(QDate(2024, 3, 5)));
    EXPECT_EQ(Datum_Lesen("03.05.2024", "MM.DD.YYYY"), Kodieren(QDate(2024, 3, 5)));
    EXPECT_EQ(Datum_Lesen("2024.03.05", "YYYY.MM.DD"), Kodieren(QDate(2024, 3, 5)));
    for (const char* falsch : {"", "31.02.2024", "1.1", "aa.bb.cccc", "01.13.2024", "01.01.2024.1", " . . "})
        EXPECT_FALSE(Datum_Lesen(falsch).has_value()) << falsch;
    EXPECT_EQ(Zeit_Lesen("06:00"), 0.25);
    EXPECT_EQ(Zeit_Lesen("12:00 am"), 0.0);
    EXPECT_EQ(Zeit_Lesen("12:00 pm"), 0.5);
    EXPECT_FALSE(Zeit_Lesen("24:00").has_value());
    EXPECT_FALSE(Zeit_Lesen("13:00 pm").has_value());
}
