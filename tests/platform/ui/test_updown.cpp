#include "platform/ui/UpDown.h"

#include <gtest/gtest.h>
#include <vector>

using Steuerelemente::TUpDown;

TEST(UpDown, VetoRunsForCodeAndUserChangesButNotForTheSameValue) {
    TUpDown u;
    u.Bereich_Setzen(0, 300);
    u.Increment = 10;
    u.Position_Direkt(140);
    std::vector<int> gefragt;
    u.OnChangingEx = [&](int v) {
        gefragt.push_back(v);
        return v <= 300;
    };
    EXPECT_TRUE(u.Position_Setzen(140)); // same value: nobody asked
    EXPECT_TRUE(gefragt.empty());
    EXPECT_FALSE(u.Position_Setzen(301));
    EXPECT_EQ(u.Position(), 140);
    EXPECT_TRUE(u.Position_Setzen(150));
    u.Hoch();
    EXPECT_EQ(u.Position(), 160);
    u.Position_Direkt(295);
    u.Hoch(); // clamps to the range before asking
    EXPECT_EQ(u.Position(), 300);
    EXPECT_EQ(gefragt, (std::vector<int>{301, 150, 160, 300}));
}

TEST(UpDown, RefusedStepLeavesPositionAndSignalsNothing) {
    TUpDown u;
    u.Bereich_Setzen(0, 1440);
    u.Position_Direkt(360);
    int signale = 0;
    QObject::connect(&u, &TUpDown::Geaendert, [&](int) { ++signale; });
    u.OnChangingEx = [](int) { return false; };
    u.Runter();
    EXPECT_EQ(u.Position(), 360);
    EXPECT_EQ(signale, 0);
    u.OnChangingEx = nullptr;
    u.Runter();
    EXPECT_EQ(u.Position(), 359);
    EXPECT_EQ(signale, 1);
}
