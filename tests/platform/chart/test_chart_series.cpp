// Series: points in x order, colours, arrows, the largest x, mirroring and redraw requests.
#include "ChartTestData.h"
#include "chart/Chart.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

using namespace Chart;
using ChartTest::At;

TEST(ChartSeries, PointsAreKeptInXOrder) {
    TChart c;
    auto* s = c.AddSeries<TLineSeries>("Series1");
    EXPECT_EQ(s->Name(), "Series1");
    EXPECT_EQ(s->Count(), 0);
    EXPECT_EQ(s->MaxXValue(), 0); // an empty series counts 0
    EXPECT_EQ(s->AddXY(10, 1), 0);
    EXPECT_EQ(s->AddXY(30, 3), 1);
    EXPECT_EQ(s->AddXY(20, 2), 1); // inserted between
    EXPECT_EQ(s->AddXY(20, 4), 2); // after the point of equal x
    ASSERT_EQ(s->Count(), 4);
    EXPECT_EQ(s->XValue(0), 10);
    EXPECT_EQ(s->YValue(1), 2);
    EXPECT_EQ(s->YValue(2), 4);
    EXPECT_EQ(s->XValue(3), 30);
    EXPECT_EQ(s->MinXValue(), 10);
    EXPECT_EQ(s->MaxXValue(), 30);
    EXPECT_EQ(s->MinYValue(), 1);
    EXPECT_EQ(s->MaxYValue(), 4);
    EXPECT_THROW(s->AddXY(std::nan(""), 1), EChartError);
    s->Clear();
    EXPECT_EQ(s->Count(), 0);
    EXPECT_EQ(s->MaxXValue(), 0);
}

TEST(ChartSeries, PointsKeepTheSeriesColourUnlessGivenTheirOwn) {
    TChart c;
    auto* s = c.AddSeries<TLineSeries>();
    s->SetSeriesColor(clBlue);
    EXPECT_FALSE(s->ColorEachPoint());
    s->AddXY(1, 1);
    s->AddXY(2, 2, QColor(128, 128, 128));
    s->AddXY(3, 3, clTeeColor);
    EXPECT_EQ(s->ValueColor(0), clBlue);
    EXPECT_EQ(s->ValueColor(1), QColor(128, 128, 128));
    EXPECT_EQ(s->ValueColor(2), clBlue);
    s->SetSeriesColor(clRed); // print look: series colours change, own colours stay
    EXPECT_EQ(s->ValueColor(0), clRed);
    EXPECT_EQ(s->ValueColor(1), QColor(128, 128, 128));
    s->SetColorEachPoint(true);
    EXPECT_NE(s->ValueColor(0), s->ValueColor(2));
    EXPECT_EQ(s->ValueColor(1), QColor(128, 128, 128));
    EXPECT_THROW(s->ValueColor(3), EChartError);
}

TEST(ChartSeries, ArrowsRunFromTheirStartToTheirEnd) {
    TChart c;
    auto* a = c.AddSeries<TArrowSeries>("Series11");
    const double t = At(0, 9, 30);
    a->AddArrow(t, 81, t, 139, QColor(128, 128, 128));
    a->AddArrow(t - 0.01, 70, t - 0.01, 120);
    ASSERT_EQ(a->Count(), 2);
    EXPECT_EQ(a->XValue(0), t - 0.01); // x order
    EXPECT_EQ(a->YValue(1), 81);
    EXPECT_EQ(a->EndYValue(1), 139);
    EXPECT_EQ(a->EndXValue(1), t);
    EXPECT_EQ(a->ValueColor(1), QColor(128, 128, 128));
    EXPECT_EQ(a->MinYValue(), 70);
    EXPECT_EQ(a->MaxYValue(), 139);
    // an axis on automatic takes in the arrow ends
    EXPECT_EQ(c.LeftAxis().Maximum(), 139);
}

TEST(ChartSeries, MirrorFollowsItsSourceUntilDetached) {
    TChart left, right;
    auto* source = left.AddSeries<TLineSeries>("Series1");
    auto* mirror = right.AddSeries<TLineSeries>("LineSeries1");
    mirror->AddXY(1, 1); // own points are dropped when a source is set
    source->AddXY(10, 120);
    mirror->SetDataSource(source);
    EXPECT_EQ(mirror->DataSource(), source);
    ASSERT_EQ(mirror->Count(), 1);
    EXPECT_EQ(mirror->XValue(0), 10);
    // it follows later changes
    source->AddXY(20, 130);
    EXPECT_EQ(mirror->Count(), 2);
    EXPECT_EQ(mirror->MaxXValue(), 20);
    EXPECT_EQ(right.BottomAxis().Maximum(), 20); // and its chart's automatic axes see them
    source->Clear();
    EXPECT_EQ(mirror->Count(), 0);
    source->AddXY(30, 140);
    EXPECT_EQ(mirror->Count(), 1);
    // the mirror takes no points of its own, and clearing it leaves the source alone
    EXPECT_THROW(mirror->AddXY(5, 5), EChartError);
    mirror->Clear();
    EXPECT_EQ(source->Count(), 1);
    EXPECT_EQ(mirror->Count(), 1);
    // its colour is its own
    source->SetSeriesColor(clBlue);
    mirror->SetSeriesColor(clGreen);
    EXPECT_EQ(mirror->ValueColor(0), clGreen);
    // detached: empty, and no longer following
    mirror->SetDataSource(nullptr);
    EXPECT_EQ(mirror->DataSource(), nullptr);
    EXPECT_EQ(mirror->Count(), 0);
    source->AddXY(40, 150);
    EXPECT_EQ(mirror->Count(), 0);
    mirror->AddXY(1, 2); // a plain series again
    EXPECT_EQ(mirror->Count(), 1);
    EXPECT_EQ(source->Count(), 2);
    // detaching a series that mirrors nothing empties it too: whoever detaches wants it empty
    mirror->SetDataSource(nullptr);
    EXPECT_EQ(mirror->Count(), 0);
    EXPECT_EQ(source->Count(), 2);
}

TEST(ChartSeries, MirrorsChainAndRefuseCycles) {
    TChart c;
    auto* s1 = c.AddSeries<TArrowSeries>("Series11");
    auto* s2 = c.AddSeries<TArrowSeries>("ArrowSeries1");
    auto* s3 = c.AddSeries<TArrowSeries>("ArrowSeries2");
    s1->AddArrow(1, 81, 1, 139, QColor(128, 128, 128));
    s2->SetDataSource(s1);
    s3->SetDataSource(s2); // the comparison's right side mirrors the left mirror
    ASSERT_EQ(s3->Count(), 1);
    EXPECT_EQ(s3->EndYValue(0), 139);
    EXPECT_EQ(s3->ValueColor(0), QColor(128, 128, 128));
    s1->AddArrow(2, 70, 2, 120);
    EXPECT_EQ(s3->Count(), 2);
    EXPECT_THROW(s1->SetDataSource(s3), EChartError);
    EXPECT_THROW(s1->SetDataSource(s1), EChartError);
    EXPECT_EQ(s1->DataSource(), nullptr);
    EXPECT_EQ(s1->Count(), 2);
    // detaching the middle one empties both mirrors downstream of it
    s2->SetDataSource(nullptr);
    EXPECT_EQ(s2->Count(), 0);
    EXPECT_EQ(s3->Count(), 0);
    EXPECT_EQ(s3->DataSource(), s2);
    // a line may mirror an arrow series: it shows the arrows' start points
    auto* line = c.AddSeries<TLineSeries>();
    line->SetDataSource(s1);
    EXPECT_EQ(line->Count(), 2);
    EXPECT_EQ(line->YValue(0), 81);
}

TEST(ChartSeries, MirrorOfADestroyedSourceIsEmpty) {
    TChart right;
    auto* mirror = right.AddSeries<TLineSeries>();
    {
        TChart left;
        auto* source = left.AddSeries<TLineSeries>();
        source->AddXY(1, 1);
        mirror->SetDataSource(source);
        EXPECT_EQ(mirror->Count(), 1);
    }
    EXPECT_EQ(mirror->DataSource(), nullptr);
    EXPECT_EQ(mirror->Count(), 0);
    // and a source outliving its mirror's chart is left intact
    TChart left;
    auto* source = left.AddSeries<TLineSeries>();
    source->AddXY(2, 2);
    {
        TChart other;
        other.AddSeries<TLineSeries>()->SetDataSource(source);
    }
    source->AddXY(3, 3);
    EXPECT_EQ(source->Count(), 2);
}

TEST(ChartSeries, ChangesAskForOneRedrawUntilDrawn) {
    TChart c, other;
    int redraws = 0, otherRedraws = 0;
    c.SetOnInvalidate([&] { ++redraws; });
    other.SetOnInvalidate([&] { ++otherRedraws; });
    auto* s = c.AddSeries<TFastLineSeries>();
    auto* m = other.AddSeries<TFastLineSeries>();
    QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
    auto draw = [&](TChart& ch) {
        QPainter p(&img);
        ch.Draw(p, QRectF(0, 0, 100, 100));
    };
    draw(c);
    draw(other);
    redraws = otherRedraws = 0;
    for (int i = 0; i < 1440; ++i)
        s->AddXY(i, 140);
    EXPECT_EQ(redraws, 1);
    draw(c);
    m->SetDataSource(s);
    EXPECT_EQ(otherRedraws, 1);
    draw(other);
    s->AddXY(2000, 130); // the mirror's chart is told as well
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(otherRedraws, 2);
    c.LeftAxis().SetMinMax(0, 10); // still waiting for the redraw
    EXPECT_EQ(redraws, 2);
}

TEST(ChartSeries, PlacePropertiesOfTheChart) {
    TChart c;
    int placed = 0;
    c.SetOnPlaceChanged([&] { ++placed; });
    EXPECT_TRUE(c.Visible());
    c.SetVisible(false);
    c.SetHeight(150);
    c.SetTop(20);
    c.SetAlign(TAlign::Bottom);
    c.SetAlign(TAlign::Bottom);
    EXPECT_EQ(placed, 4);
    EXPECT_FALSE(c.Visible());
    EXPECT_EQ(c.Height(), 150);
    EXPECT_EQ(c.Top(), 20);
    EXPECT_EQ(c.Align(), TAlign::Bottom);
    c.SizeFromView(300, 120); // the widget reporting its size is no placement by the program
    EXPECT_EQ(placed, 4);
    EXPECT_EQ(c.Height(), 120);
    EXPECT_EQ(c.Width(), 300);
}
