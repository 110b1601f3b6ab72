#include "platform/core/Format.h"

#include <gtest/gtest.h>

using Formatierung::Format;

TEST(Format, PatternsInUse) {
    struct Fall {
        const char* muster;
        Formatierung::Arg arg;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"%-30s", QStringLiteral("KARDILON-Aufnahme"), "KARDILON-Aufnahme             "},
        {"%-4s", QStringLiteral("abcdef"), "abcdef"},
        {"%6.6s", QStringLiteral("AB1234567"), "AB1234"},
        {"%6.6s", QStringLiteral("AB"), "    AB"},
        {"%5.5s", QStringLiteral("12"), "   12"},
        {"%2.2d", 5, "05"},
        {"%2.2d", 23, "23"},
        {"%3d", 7, "  7"},
        {"%3d", -7, " -7"},
        {"%3d %%", 98, " 98 %"},
        {"%10.0d", 0, "         0"},
        {"%10.0d", 1234, "      1234"},
        {"%3.0f", 2.5, "  2"},
        {"%3.0f", 3.5, "  4"},
        {"%3.0f", 120.4, "120"},
        {"%2.1f", 0.25, "0.2"},
        {"%2.1f", 0.35, "0.3"}, // 0.35 is stored slightly below .35
        {"%2.1f", 12.75, "12.8"},
        {"%2.1f", -0.04, "0.0"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Format(QString::fromLatin1(f.muster), {f.arg}, '.'), QString::fromLatin1(f.erwartet))
            << f.muster;
}

TEST(Format, FillerIs199BlanksAndX) {
    QString s = Format(QStringLiteral("%200s"), {QStringLiteral("x")});
    ASSERT_EQ(s.size(), 200);
    EXPECT_EQ(s.count(' '), 199);
    EXPECT_EQ(s.back(), QChar('x'));
}

TEST(Format, DecimalSeparatorAndPercentText) {
    EXPECT_EQ(Format(QStringLiteral("%2.1f"), {3.25}, ','), QStringLiteral("3,2"));
    // a language text containing '%' is safe as an argument
    EXPECT_EQ(Format(QStringLiteral("%s"), {QStringLiteral("100 %d %s")}), QStringLiteral("100 %d %s"));
}

TEST(Format, MalformedPatternOrArgumentIsRefused) {
    EXPECT_THROW(Format(QStringLiteral("%d"), {QStringLiteral("x")}), std::invalid_argument);
    EXPECT_THROW(Format(QStringLiteral("%s %s"), {QStringLiteral("x")}), std::invalid_argument);
    EXPECT_THROW(Format(QStringLiteral("%"), {}), std::invalid_argument);
    EXPECT_THROW(Format(QStringLiteral("%x"), {1}), std::invalid_argument);
}

TEST(Format, RundenHalvesToEven) {
    const std::pair<double, long long> faelle[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},
                                                   {-1.5, -2}, {2.4999, 2}, {99.5, 100}, {98.5, 98}};
    for (auto [w, e] : faelle)
        EXPECT_EQ(Formatierung::Runden(w), e) << w;
}
