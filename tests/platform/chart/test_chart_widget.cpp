// The on-screen chart: size and visibility kept in step with the chart, mouse clicks handed on
// without zooming, and the panel that aligns charts.
#include "ChartTestData.h"
#include "chart/ChartWidget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <vector>
#include <gtest/gtest.h>

using namespace Chart;
using ChartTest::At;

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void Mouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(ChartWidget, ChartTakesTheWidgetsSize) {
    TChartWidget w;
    w.resize(640, 240);
    w.show();
    Settle();
    EXPECT_EQ(w.chart().Width(), 640);
    EXPECT_EQ(w.chart().Height(), 240);
    EXPECT_LE(w.chart().ChartRect().right(), 640);
}

TEST(ChartWidget, VisibleFollowsBothWays) {
    QWidget parent;
    auto* w = new TChartWidget(&parent);
    parent.show();
    Settle();
    EXPECT_TRUE(w->chart().Visible());
    w->chart().SetVisible(false);
    EXPECT_TRUE(w->isHidden());
    w->chart().SetVisible(true);
    EXPECT_FALSE(w->isHidden());
    w->hide();
    EXPECT_FALSE(w->chart().Visible());
    // a chart is visible by its own flag even while its page is not shown
    parent.hide();
    w->show();
    EXPECT_TRUE(w->chart().Visible());
}

TEST(ChartWidget, PaintsTheChart) {
    TChartWidget w;
    w.resize(400, 250);
    auto* s = w.chart().AddSeries<TFastLineSeries>();
    s->SetSeriesColor(clRed);
    w.chart().LeftAxis().SetMinMax(0, 100);
    w.chart().BottomAxis().SetMinMax(0, 10);
    for (int i = 0; i <= 10; ++i)
        s->AddXY(i, 50);
    const QImage img = w.grab().toImage();
    const QColor c =
        img.pixelColor(w.chart().BottomAxis().CalcPosValue(5), w.chart().LeftAxis().CalcPosValue(50));
    EXPECT_EQ(c.rgb(), clRed.rgb());
}

TEST(ChartWidget, MouseDownGivesTheTimeUnderTheMouseAndDoesNotZoom) {
    TChartWidget w;
    w.resize(800, 300);
    w.show();
    Settle();
    TChart& c = w.chart();
    auto* hf = c.AddSeries<TLineSeries>("Series3");
    c.BottomAxis().SetDateTime(true);
    c.BottomAxis().SetMinMax(At(0, 8, 0), At(0, 12, 0));
    c.LeftAxis().SetMinMax(20, 240);
    for (int m = 0; m < 1440; m += 15)
        hf->AddXY(At(0, 8, 0) + m / 1440.0, 70);
    struct Click {
        Qt::MouseButton button;
        QPoint pos;
    };
    std::vector<Click> clicks;
    QObject::connect(&w, &TChartWidget::mouseDown, [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint p) {
        clicks.push_back({b, p});
    });
    const int x = c.BottomAxis().CalcPosValue(At(0, 10, 7, 30));
    Mouse(w, QEvent::MouseButtonPress, QPoint(x, 150), Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseMove, QPoint(x + 200, 200), Qt::NoButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, QPoint(x + 200, 200), Qt::LeftButton, Qt::NoButton);
    QWheelEvent wheel(QPointF(x, 150), w.mapToGlobal(QPointF(x, 150)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &wheel);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].button, Qt::LeftButton);
    const QPoint pos = clicks[0].pos;
    EXPECT_EQ(c.BottomAxis().LabelText(hf->XScreenToValue(pos.x())), "10:07");
    // the axes are where they were
    EXPECT_DOUBLE_EQ(c.BottomAxis().Minimum(), At(0, 8, 0));
    EXPECT_DOUBLE_EQ(c.BottomAxis().Maximum(), At(0, 12, 0));
    EXPECT_EQ(c.LeftAxis().Minimum(), 20);
}

TEST(ChartWidget, PanelAlignsChartsAsTheClassLibrary) {
    // single values with SpO2: blood pressure on top at half height, heart rate
    // below it, SpO2 at the bottom
    TChartPanel page;
    page.resize(800, 600);
    auto* sysDia = new TChartWidget(&page);
    auto* hf = new TChartWidget(&page);
    auto* spo = new TChartWidget(&page);
    sysDia->chart().SetAlign(TAlign::Top);
    sysDia->chart().SetHeight(300);
    hf->chart().SetAlign(TAlign::Client);
    spo->chart().SetAlign(TAlign::Bottom);
    spo->chart().SetHeight(150);
    page.show();
    Settle();
    EXPECT_EQ(sysDia->geometry(), QRect(0, 0, 800, 300));
    EXPECT_EQ(spo->geometry(), QRect(0, 450, 800, 150));
    EXPECT_EQ(hf->geometry(), QRect(0, 300, 800, 150));
    EXPECT_EQ(hf->chart().Height(), 150);
    EXPECT_EQ(spo->chart().Top(), 450);
    // an SpO2-only recording: pressure chart hidden, SpO2 on top
    sysDia->chart().SetVisible(false);
    spo->chart().SetAlign(TAlign::Top);
    spo->chart().SetHeight(300);
    Settle();
    EXPECT_EQ(spo->geometry(), QRect(0, 0, 800, 300));
    EXPECT_EQ(hf->geometry(), QRect(0, 300, 800, 300));
    // resizing the page keeps the alignment
    page.resize(1000, 700);
    Settle();
    EXPECT_EQ(spo->geometry(), QRect(0, 0, 1000, 300));
    EXPECT_EQ(hf->geometry(), QRect(0, 300, 1000, 400));
}

namespace {

// The column of a chart's picture (left of its plotting area's middle) with the most dark pixels over the
// plotting area's height: the value axis.
int Axis_Column(const QImage& bild, const QRect& chart, const QRect& plot) {
    int best = -1, most = -1;
    for (int x = chart.left(); x < chart.left() + plot.center().x(); ++x) {
        int n = 0;
        for (int y = chart.top() + plot.top(); y <= chart.top() + plot.bottom(); ++y)
            n += qGray(bild.pixel(x, y)) < 96;
        if (n > most) {
            most = n;
            best = x;
        }
    }
    return best;
}

} // namespace

// Stacked charts line up their value axes whatever their labels need: the blood pressure's "260" and the
// heart rate's "90" put the axes at one x, on screen and where a click is mapped; a hidden chart takes no
// part until it is shown.
TEST(ChartWidget, PanelLinesUpTheValueAxesOfItsCharts) {
    TChartPanel page;
    page.resize(800, 600);
    auto chart = [&](TAlign align, int height, double min, double max, const char* title) {
        auto* w = new TChartWidget(&page);
        TChart& c = w->chart();
        c.SetAlign(align);
        c.SetHeight(height);
        c.LeftAxis().SetMinMax(min, max);
        c.LeftAxis().SetIncrement(10);
        c.LeftAxis().SetTitleCaption(QString::fromLatin1(title));
        c.BottomAxis().SetDateTime(true);
        c.BottomAxis().SetMinMax(At(0, 8, 0), At(1, 8, 0));
        c.BottomAxis().SetIncrement(1.0 / 12);
        return w;
    };
    TChartWidget* sysDia = chart(TAlign::Top, 300, 40, 260, "mmHg");
    TChartWidget* hf = chart(TAlign::Client, 0, 30, 95, "min-1");
    TChartWidget* spo = chart(TAlign::Bottom, 150, 0, 10000, "%");
    spo->hide();
    page.show();
    Settle();
    ASSERT_LT(hf->chart().NaturalPlotLeft(), sysDia->chart().NaturalPlotLeft()) << "labels of unequal width";
    ASSERT_GT(spo->chart().NaturalPlotLeft(), sysDia->chart().NaturalPlotLeft());

    QImage bild = page.grab().toImage();
    Settle();
    bild = page.grab().toImage();
    const int links = sysDia->chart().NaturalPlotLeft(); // the hidden chart's wider labels count for nothing
    EXPECT_EQ(sysDia->chart().ChartRect().left(), links);
    EXPECT_EQ(hf->chart().ChartRect().left(), links);
    EXPECT_DOUBLE_EQ(hf->chart().BottomAxis().CalcPosValue(At(0, 12, 0)),
                     sysDia->chart().BottomAxis().CalcPosValue(At(0, 12, 0)));
    const int achse = Axis_Column(bild, sysDia->geometry(), sysDia->chart().ChartRect());
    EXPECT_EQ(Axis_Column(bild, hf->geometry(), hf->chart().ChartRect()), achse);
    EXPECT_LT(achse, links) << "the axis is drawn beside the plotting area";

    spo->show();
    Settle();
    bild = page.grab().toImage();
    const int breit = spo->chart().NaturalPlotLeft();
    for (TChartWidget* w : {sysDia, hf, spo})
        EXPECT_EQ(w->chart().ChartRect().left(), breit) << w->chart().LeftAxis().TitleCaption().toStdString();
    EXPECT_EQ(Axis_Column(bild, hf->geometry(), hf->chart().ChartRect()),
              Axis_Column(bild, spo->geometry(), spo->chart().ChartRect()));
}
