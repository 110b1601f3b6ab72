// Axes: value <-> pixel, refused settings, automatic range, Assign, Scroll and time labels.
#include "ChartTestData.h"
#include "chart/Chart.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>

using namespace Chart;
using ChartTest::At;

namespace {

// A chart of 800 x 300 pixels: left axis 40..260, bottom axis 08:00 to 08:00 next day.
struct TimeChart {
    TChart c;
    TimeChart() {
        c.SetWidth(800);
        c.SetHeight(300);
        c.LeftAxis().SetMinMax(40, 260);
        c.LeftAxis().SetIncrement(20);
        c.BottomAxis().SetDateTime(true);
        c.BottomAxis().SetMinMax(At(0, 8, 0), At(1, 8, 0));
        c.BottomAxis().SetIncrement(1.0 / 12);
    }
};

} // namespace

TEST(ChartAxis, EndsOfTheAxesAreTheEdgesOfThePlottingArea) {
    TimeChart t;
    const QRect plot = t.c.ChartRect();
    EXPECT_GT(plot.width(), 600);
    EXPECT_GT(plot.height(), 200);
    EXPECT_EQ(t.c.BottomAxis().StartPos(), plot.left());
    EXPECT_EQ(t.c.BottomAxis().EndPos(), plot.right());
    EXPECT_EQ(t.c.LeftAxis().StartPos(), plot.bottom()); // the minimum lies at the bottom
    EXPECT_EQ(t.c.LeftAxis().EndPos(), plot.top());
}

TEST(ChartAxis, ValueToPixelAndBackAsATable) {
    TimeChart t;
    const TChartAxis& L = t.c.LeftAxis();
    const TChartAxis& B = t.c.BottomAxis();
    const QRect plot = t.c.ChartRect();
    const double xr = plot.right() - plot.left(), yr = plot.bottom() - plot.top();

    struct Row {
        double value;
        double share; // of the way from the minimum to the maximum
    };
    for (const Row& r : {Row{40, 0.0}, Row{95, 0.25}, Row{150, 0.5}, Row{205, 0.75}, Row{260, 1.0},
                         Row{0, -40.0 / 220}, Row{300, 260.0 / 220}}) {
        SCOPED_TRACE(r.value);
        const int px = L.CalcPosValue(r.value);
        EXPECT_EQ(px, static_cast<int>(std::lround(plot.bottom() - r.share * yr)));
        EXPECT_NEAR(L.CalcPosValueF(r.value), plot.bottom() - r.share * yr, 1e-9);
        EXPECT_NEAR(L.CalcPosPoint(px), r.value, 220.0 / yr / 2 + 1e-9); // within half a pixel
        EXPECT_NEAR(L.CalcPosPointF(L.CalcPosValueF(r.value)), r.value, 1e-9);
    }
    struct TimeRow {
        int day, h, m;
        double share;
        const char* label;
    };
    for (const TimeRow& r :
         {TimeRow{0, 8, 0, 0.0, "08:00"}, TimeRow{0, 14, 0, 0.25, "14:00"}, TimeRow{0, 20, 0, 0.5, "20:00"},
          TimeRow{1, 2, 0, 0.75, "02:00"}, TimeRow{1, 8, 0, 1.0, "08:00"}}) {
        SCOPED_TRACE(r.label);
        const double v = At(r.day, r.h, r.m);
        const int px = B.CalcPosValue(v);
        EXPECT_EQ(px, static_cast<int>(std::lround(plot.left() + r.share * xr)));
        EXPECT_EQ(B.LabelText(v), QString(r.label));
        // XScreenToValue of a series on the time axis gives back the time, within half a pixel
        // (one pixel is two minutes here), and the pixel of that value is the pixel clicked
        auto* s = t.c.AddSeries<TLineSeries>();
        const double x = s->XScreenToValue(px);
        EXPECT_NEAR(x, v, 1.0 / xr / 2 + 1e-9);
        EXPECT_EQ(B.CalcPosValue(x), px);
    }
    // a click at 10:07 (magnifier) on an axis of four hours, where a pixel is less
    // than half a minute; the zoomed axis of 30 minutes runs from 09:52 to 10:22
    t.c.BottomAxis().SetMinMax(At(0, 8, 0), At(0, 12, 0));
    auto* s = t.c.AddSeries<TLineSeries>();
    const double click = s->XScreenToValue(B.CalcPosValue(At(0, 10, 7, 30)));
    EXPECT_EQ(B.LabelText(click), QString("10:07"));
    t.c.BottomAxis().SetMinMax(click - 15.0 / 1440, click + 15.0 / 1440);
    t.c.BottomAxis().SetIncrement(1.0 / 1440);
    EXPECT_EQ(B.LabelText(B.Minimum()), QString("09:52"));
    EXPECT_EQ(B.LabelText(B.Maximum()), QString("10:22"));
}

TEST(ChartAxis, PositionsFollowTheRangeAtOnce) {
    TimeChart t;
    const int before = t.c.LeftAxis().CalcPosValue(150);
    t.c.LeftAxis().SetMinMax(150, 250);
    EXPECT_EQ(t.c.LeftAxis().CalcPosValue(150), t.c.ChartRect().bottom());
    EXPECT_NE(t.c.LeftAxis().CalcPosValue(150), before);
}

TEST(ChartAxis, TimeLabelsAreHoursAndMinutesOfTheLocalClock) {
    TimeChart t;
    const TChartAxis& B = t.c.BottomAxis();
    EXPECT_EQ(B.LabelText(At(0, 8, 14, 27)), "08:14");
    EXPECT_EQ(B.LabelText(At(0, 23, 59, 59)), "23:59");
    EXPECT_EQ(B.LabelText(At(0, 23, 59, 59) + 0.6 / 86400), "00:00"); // nearest second, next day
    EXPECT_EQ(B.LabelText(At(0, 0, 0)), "00:00");
    EXPECT_EQ(B.LabelText(0.5), "12:00"); // 1899-12-30 12:00
    // two hours as one twelfth of a day lands exactly on the hour
    EXPECT_EQ(B.LabelText(At(0, 8, 0) + 7 * (1.0 / 12)), "22:00");
    // the format can be changed
    t.c.BottomAxis().SetDateTimeFormat("dd.MM.yyyy hh:mm:ss");
    EXPECT_EQ(B.LabelText(At(0, 8, 14, 27)),
              QDate(1899, 12, 30).addDays(45000).toString("dd.MM.yyyy") + " 08:14:27");
    // a value axis writes numbers
    EXPECT_EQ(t.c.LeftAxis().LabelText(140), "140");
}

TEST(ChartAxis, RefusesAMinimumAboveTheMaximumAndTheReverse) {
    TimeChart t;
    TChartAxis& L = t.c.LeftAxis();
    EXPECT_THROW(L.SetMinimum(261), EChartError);
    EXPECT_THROW(L.SetMaximum(39), EChartError);
    EXPECT_THROW(L.SetMinMax(100, 99), EChartError);
    EXPECT_THROW(L.SetMinimum(std::nan("")), EChartError);
    EXPECT_THROW(L.SetMaximum(INFINITY), EChartError);
    EXPECT_THROW(L.SetIncrement(-1), EChartError);
    // nothing changed
    EXPECT_EQ(L.Minimum(), 40);
    EXPECT_EQ(L.Maximum(), 260);
    EXPECT_EQ(L.Increment(), 20);
    // a refusal is a runtime_error with a message the error display can show
    try {
        L.SetMinimum(300);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("minimum"), std::string::npos);
    }
    // equal ends are accepted
    EXPECT_NO_THROW(L.SetMinimum(260));
    EXPECT_NO_THROW(L.SetMaximum(260));
    EXPECT_EQ(L.CalcPosValue(260), t.c.ChartRect().bottom());
}

TEST(ChartAxis, ALaterRecordingsTimeRangeIsAcceptedMaximumFirst) {
    TimeChart t;
    TChartAxis& B = t.c.BottomAxis();
    // a later recording: its minimum is above the current maximum, refused when set first
    EXPECT_THROW(B.SetMinimum(At(3, 9, 0)), EChartError);
    // step 1: minimum 0, then maximum and minimum
    B.SetAutomatic(false);
    B.SetMinimum(0);
    B.SetMaximum(At(4, 9, 12, 5));
    B.SetMinimum(At(3, 9, 0));
    B.SetIncrement(1.0 / 12);
    EXPECT_DOUBLE_EQ(B.Minimum(), At(3, 9, 0));
    EXPECT_DOUBLE_EQ(B.Maximum(), At(4, 9, 12, 5));
}

TEST(ChartAxis, AutomaticFollowsTheDataUntilSwitchedOff) {
    TChart c;
    auto* s = c.AddSeries<TLineSeries>();
    EXPECT_TRUE(c.LeftAxis().Automatic());
    EXPECT_EQ(c.LeftAxis().Minimum(), 0);
    EXPECT_EQ(c.LeftAxis().Maximum(), 0);
    s->AddXY(10, 120);
    s->AddXY(20, 80);
    EXPECT_EQ(c.LeftAxis().Minimum(), 80);
    EXPECT_EQ(c.LeftAxis().Maximum(), 120);
    EXPECT_EQ(c.BottomAxis().Minimum(), 10);
    EXPECT_EQ(c.BottomAxis().Maximum(), 20);
    c.LeftAxis().SetAutomatic(false);
    s->AddXY(30, 200);
    EXPECT_EQ(c.LeftAxis().Maximum(), 120);
    EXPECT_EQ(c.BottomAxis().Maximum(), 30);
    // a hidden series does not count
    s->SetVisible(false);
    EXPECT_EQ(c.BottomAxis().Maximum(), 0);
    // setting a range switches Automatic off
    c.BottomAxis().SetMinMax(0, 50);
    EXPECT_FALSE(c.BottomAxis().Automatic());
}

TEST(ChartAxis, AssignTakesOverRangeAndSettings) {
    TimeChart a;
    TChart b;
    QFont f;
    f.setPixelSize(20);
    a.c.LeftAxis().SetTitleCaption("SpO2 [ % ]");
    a.c.LeftAxis().SetLabelsFont(f);
    a.c.LeftAxis().SetGridPen(QPen(clBlack, 0, Qt::DotLine));
    b.LeftAxis().Assign(a.c.LeftAxis());
    EXPECT_FALSE(b.LeftAxis().Automatic());
    EXPECT_EQ(b.LeftAxis().Minimum(), 40);
    EXPECT_EQ(b.LeftAxis().Maximum(), 260);
    EXPECT_EQ(b.LeftAxis().Increment(), 20);
    EXPECT_EQ(b.LeftAxis().TitleCaption(), "SpO2 [ % ]");
    EXPECT_EQ(b.LeftAxis().LabelsFont().pixelSize(), 20);
    EXPECT_EQ(b.LeftAxis().GridPen().style(), Qt::DotLine);
    EXPECT_EQ(b.LeftAxis().Kind(), TAxisKind::Left);
    b.BottomAxis().Assign(a.c.BottomAxis());
    EXPECT_TRUE(b.BottomAxis().DateTime());
    EXPECT_DOUBLE_EQ(b.BottomAxis().Minimum(), At(0, 8, 0));
    EXPECT_DOUBLE_EQ(b.BottomAxis().Increment(), 1.0 / 12);
    // later changes of the source are not followed
    a.c.LeftAxis().SetMinMax(0, 100);
    EXPECT_EQ(b.LeftAxis().Maximum(), 260);
}

TEST(ChartAxis, ScrollWithLimitCheckMovesOnlyTowardsData) {
    TChart c;
    auto* s = c.AddSeries<TLineSeries>();
    for (int i = 0; i <= 100; ++i)
        s->AddXY(i, i);
    TChartAxis& B = c.BottomAxis();
    B.SetMinMax(0, 30);
    B.Scroll(30, true);
    EXPECT_EQ(B.Minimum(), 30);
    EXPECT_EQ(B.Maximum(), 60);
    B.Scroll(30, true);
    B.Scroll(30, true); // 90..120: reaches past the last point
    EXPECT_EQ(B.Minimum(), 90);
    EXPECT_EQ(B.Maximum(), 120);
    B.Scroll(30, true); // no point beyond 120: nothing moves
    EXPECT_EQ(B.Minimum(), 90);
    EXPECT_EQ(B.Maximum(), 120);
    B.Scroll(-30, true);
    B.Scroll(-30, true);
    B.Scroll(-30, true);
    EXPECT_EQ(B.Minimum(), 0);
    B.Scroll(-30, true); // no point before 0
    EXPECT_EQ(B.Minimum(), 0);
    EXPECT_EQ(B.Maximum(), 30);
    // without the check the range always moves
    B.Scroll(-30, false);
    EXPECT_EQ(B.Minimum(), -30);
    EXPECT_EQ(B.Maximum(), 0);
    // a point exactly on the maximum is not beyond it
    B.SetMinMax(70, 100);
    B.Scroll(30, true);
    EXPECT_EQ(B.Maximum(), 100);
    // hidden series and empty charts give no limits to scroll towards
    B.SetMinMax(0, 30);
    s->SetVisible(false);
    B.Scroll(30, true);
    EXPECT_EQ(B.Minimum(), 0);
}

TEST(ChartAxis, ScrollOfTheMagnifierOnATimeAxis) {
    // Magnifier: forward by the window width while a point lies beyond the window
    TimeChart t;
    auto* hf = t.c.AddSeries<TLineSeries>("Series3");
    for (double m = 0; m <= 600; m += 15)
        hf->AddXY(At(0, 8, 14) + m / 1440, 70);
    TChartAxis& B = t.c.BottomAxis();
    B.SetMinMax(At(0, 8, 0), At(0, 12, 0));
    const double w = B.Maximum() - B.Minimum();
    B.Scroll(w, true);
    EXPECT_EQ(B.LabelText(B.Minimum()), "12:00");
    EXPECT_EQ(B.LabelText(B.Maximum()), "16:00");
    B.Scroll(w, true);
    EXPECT_EQ(B.LabelText(B.Maximum()), "20:00"); // the last point (18:14) lies in this window
    B.Scroll(w, true);
    EXPECT_EQ(B.LabelText(B.Maximum()), "20:00");
    EXPECT_DOUBLE_EQ(hf->MaxXValue(), At(0, 8, 14) + 600.0 / 1440);
}

TEST(ChartAxis, RightAxisShowsTheLeftRange) {
    TChart c;
    c.LeftAxis().SetMinMax(0, 100);
    EXPECT_FALSE(c.RightAxis().Visible());
    EXPECT_EQ(c.RightAxis().Minimum(), 0);
    EXPECT_EQ(c.RightAxis().Maximum(), 100);
    c.RightAxis().SetVisible(true);
    EXPECT_EQ(c.RightAxis().CalcPosValue(50), c.LeftAxis().CalcPosValue(50));
}

TEST(ChartAxis, ChartWithoutRoomDoesNotFail) {
    TChart c;
    c.SetWidth(0);
    c.SetHeight(0);
    c.LeftAxis().SetMinMax(0, 100);
    EXPECT_NO_THROW(c.LeftAxis().CalcPosValue(50));
    c.SetWidth(20);
    c.SetHeight(10);
    auto* s = c.AddSeries<TLineSeries>();
    s->AddXY(1, 1);
    EXPECT_NO_THROW(s->XScreenToValue(5));
    c.BottomAxis().SetMinMax(5, 5);
    EXPECT_EQ(s->XScreenToValue(1000), 5);
}
