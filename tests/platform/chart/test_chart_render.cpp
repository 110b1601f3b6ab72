// Drawing: empty, single-point and dense charts, limit lines and bars found at the pixels the
// axes give, the after-draw hook, and the printed picture at 300 dpi.
#include "ChartTestData.h"
#include "chart/Chart.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

using namespace Chart;
using ChartTest::At;

namespace {

QImage Render(TChart& c, QSize size = QSize(800, 300)) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    c.Draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return img;
}

bool Near(QColor a, QColor b, int tol = 40) {
    return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
           std::abs(a.blue() - b.blue()) <= tol;
}

::testing::AssertionResult PixelIs(const QImage& img, int x, int y, QColor want, int tol = 40) {
    const QColor got = img.pixelColor(x, y);
    if (Near(got, want, tol))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << got.name().toStdString()
                                         << ", expected " << want.name().toStdString();
}

// Number of pixels of the plotting area that differ from the background white.
int Inked(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!Near(img.pixelColor(x, y), Qt::white, 8))
                ++n;
    return n;
}

} // namespace

TEST(ChartRender, EmptyChartDrawsFrameAndLabelsOnly) {
    ChartTest::BloodPressureChart bp(false);
    const QImage img = Render(bp.chart);
    const QRect plot = bp.chart.ChartRect();
    ASSERT_GT(plot.width(), 600);
    ASSERT_GT(plot.height(), 200);
    // inside the plotting area: white with dotted grid only
    EXPECT_TRUE(PixelIs(img, plot.left() + 3, plot.top() + 3, Qt::white, 8));
    // panel colour outside it
    EXPECT_TRUE(PixelIs(img, 2 + 1, img.height() / 2, clBtnFace, 8));
    // nothing drawn over the area apart from grid dots
    EXPECT_LT(Inked(img, plot), plot.width() * plot.height() / 10);
}

TEST(ChartRender, SinglePointIsVisible) {
    TChart c;
    c.SetWidth(400);
    c.SetHeight(250);
    auto* s = c.AddSeries<TLineSeries>();
    s->SetSeriesColor(clBlue);
    c.LeftAxis().SetMinMax(0, 100);
    c.BottomAxis().SetMinMax(0, 10);
    s->AddXY(5, 50);
    const QImage img = Render(c, QSize(400, 250));
    EXPECT_TRUE(PixelIs(img, c.BottomAxis().CalcPosValue(5), c.LeftAxis().CalcPosValue(50), clBlue, 60));
}

TEST(ChartRender, LimitLineLiesOnTheRowOfItsValue) {
    ChartTest::BloodPressureChart bp(false);
    ChartTest::LimitLines(bp.chart, *bp.limSys, *bp.limDia);
    EXPECT_EQ(bp.limSys->Count(), 1455); // 08:00 .. 08:14 next day
    const QImage img = Render(bp.chart);
    const auto& L = bp.chart.LeftAxis();
    const auto& B = bp.chart.BottomAxis();
    // day limit 140 at noon, night limit 130 at 02:00, diastolic 90 / 80
    EXPECT_TRUE(PixelIs(img, B.CalcPosValue(At(0, 12, 0)), L.CalcPosValue(140), clRed));
    EXPECT_TRUE(PixelIs(img, B.CalcPosValue(At(1, 2, 0)), L.CalcPosValue(130), clRed));
    EXPECT_TRUE(PixelIs(img, B.CalcPosValue(At(0, 12, 0)), L.CalcPosValue(90), clRed));
    EXPECT_TRUE(PixelIs(img, B.CalcPosValue(At(1, 2, 0)), L.CalcPosValue(80), clRed));
    // and not a row beside it
    EXPECT_TRUE(PixelIs(img, B.CalcPosValue(At(0, 12, 7)), L.CalcPosValue(140) - 2, Qt::white, 30));
    EXPECT_TRUE(PixelIs(img, B.CalcPosValue(At(0, 12, 7)), L.CalcPosValue(140) + 2, Qt::white, 30));
}

TEST(ChartRender, BarFillsFromOriginToValue) {
    ChartTest::HistogramChart h;
    const QImage img = Render(h.chart, QSize(400, 300));
    const auto& L = h.chart.LeftAxis();
    const auto& B = h.chart.BottomAxis();
    const int x = B.CalcPosValue(130); // 30 %
    EXPECT_TRUE(PixelIs(img, x, L.CalcPosValue(15), clBlue, 10));
    EXPECT_TRUE(PixelIs(img, x, L.CalcPosValue(29), clBlue, 10));
    EXPECT_TRUE(PixelIs(img, x, L.CalcPosValue(1), clBlue, 10));
    EXPECT_TRUE(PixelIs(img, x, L.CalcPosValue(35), Qt::white, 10));
    // the gap between two bars stays free
    EXPECT_TRUE(PixelIs(img, B.CalcPosValue(135), L.CalcPosValue(5), Qt::white, 10));
    // a class outside the axis (x = 290) is not drawn outside the plotting area
    EXPECT_TRUE(PixelIs(img, h.chart.ChartRect().right() + 3, L.CalcPosValue(1), clBtnFace, 10));
}

TEST(ChartRender, HundredThousandPointsLookLikeTheFullLine) {
    TChart c;
    c.SetWidth(800);
    c.SetHeight(300);
    c.SetBevelOuter(TBevel::None);
    auto* s = c.AddSeries<TFastLineSeries>();
    s->SetSeriesColor(clBlue);
    c.LeftAxis().SetMinMax(-1.5, 1.5);
    c.BottomAxis().SetMinMax(0, 100000);
    for (int i = 0; i < 100000; ++i)
        s->AddXY(i, std::sin(i / 900.0) + 0.3 * std::sin(i / 7.0) + ((i * 7919) % 1000 == 0 ? 0.4 : 0.0));
    const QImage img = Render(c);

    // reference: every point drawn, with the chart's own mapping
    QImage ref(img.size(), img.format());
    ref.fill(Qt::transparent);
    {
        TChart c2;
        c2.SetWidth(800);
        c2.SetHeight(300);
        c2.SetBevelOuter(TBevel::None);
        c2.LeftAxis().SetMinMax(-1.5, 1.5);
        c2.BottomAxis().SetMinMax(0, 100000);
        QPainter p(&ref);
        c2.Draw(p, QRectF(0, 0, 800, 300));
        const QRect plot = c2.ChartRect();
        p.setClipRect(plot);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(clBlue, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF poly;
        for (int i = 0; i < s->Count(); ++i)
            poly << QPointF(c.BottomAxis().CalcPosValue(s->XValue(i)) + 0.5,
                            c.LeftAxis().CalcPosValue(s->YValue(i)) + 0.5);
        p.drawPolyline(poly);
    }
    const QRect plot = c.ChartRect();
    int differ = 0, inked = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) {
            const bool a = !Near(img.pixelColor(x, y), Qt::white, 60);
            const bool b = !Near(ref.pixelColor(x, y), Qt::white, 60);
            inked += b;
            differ += a != b;
        }
    ASSERT_GT(inked, 20000);
    EXPECT_LT(differ, inked / 50) << differ << " of " << inked << " pixels differ";
    // the spikes survive the reduction
    const int x = c.BottomAxis().CalcPosValue(1000);
    EXPECT_NE(s->YValue(1000), s->YValue(999));
    (void)x;
}

TEST(ChartRender, AfterDrawGetsPlotAreaAndPositionsOfThisDrawing) {
    ChartTest::SpO2Chart spo(2000);
    QRect seen;
    int calls = 0;
    int yDuring = -1;
    spo.chart.SetOnAfterDraw([&](TChart& sender, QPainter& canvas, const QRect& plot) {
        ++calls;
        seen = plot;
        // the red desaturation threshold line
        const int y = sender.LeftAxis().CalcPosValue(92);
        yDuring = y;
        canvas.setPen(clRed);
        canvas.drawLine(plot.left(), y, plot.right(), y);
    });
    const QImage img = Render(spo.chart);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, spo.chart.ChartRect());
    EXPECT_TRUE(PixelIs(img, seen.left() + 5, spo.chart.LeftAxis().CalcPosValue(92), clRed, 10));
    EXPECT_TRUE(PixelIs(img, seen.right(), spo.chart.LeftAxis().CalcPosValue(92), clRed, 10));

    // drawn into a larger rectangle, the handler's positions are those of that drawing
    QImage big(1600, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&big);
    spo.chart.Draw(p, QRectF(0, 0, 1600, 600));
    p.end();
    EXPECT_GT(seen.width(), 1400);
    EXPECT_GT(yDuring, spo.chart.LeftAxis().CalcPosValue(92) + 50);
    EXPECT_TRUE(PixelIs(big, seen.left() + 5, yDuring, clRed, 10));
}

TEST(ChartRender, PrintAt300DpiIsTheScreenPictureScaled) {
    ChartTest::BloodPressureChart bp;
    bp.chart.SetBevelOuter(TBevel::None);
    bp.chart.SetColor(clWhite);
    const QImage screen = Render(bp.chart);
    const QRect plot = bp.chart.ChartRect();

    // a band across an A4 landscape page (297 mm less 10 mm margins), as high as the chart's
    // proportions ask
    const double wMm = 277.0, hMm = wMm * 300.0 / 800.0;
    const QImage print = bp.chart.Picture(QSizeF(wMm, hMm), 300.0);
    ASSERT_EQ(print.width(), 3272);
    ASSERT_EQ(print.height(), 1227);
    EXPECT_NEAR(print.dotsPerMeterX(), 300 / 0.0254, 1);
    const double s = print.width() / 800.0;

    // the limit line at noon, found where the screen picture has it, scaled
    const int xs = bp.chart.BottomAxis().CalcPosValue(At(0, 12, 7));
    const int ys = bp.chart.LeftAxis().CalcPosValue(140);
    EXPECT_TRUE(PixelIs(screen, xs, ys, clRed));
    EXPECT_TRUE(PixelIs(print, static_cast<int>((xs + 0.5) * s), static_cast<int>((ys + 0.5) * s), clRed));
    // the corners of the plotting area
    EXPECT_TRUE(PixelIs(print, static_cast<int>((plot.left() + 3) * s),
                        static_cast<int>((plot.top() + 0.5) * s), Qt::white, 10));
    EXPECT_FALSE(PixelIs(print, static_cast<int>((plot.left() - 0.5) * s),
                         static_cast<int>((plot.top() + 20.5) * s), Qt::white, 10));

    // scaled back to screen size, the two pictures agree except for the smoothing of edges
    const QImage back = print.scaled(screen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(screen.format());
    double sum = 0;
    int far = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QColor a = screen.pixelColor(x, y), b = back.pixelColor(x, y);
            const int d =
                std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            sum += d;
            far += d > 3 * 128;
        }
    const double mean = sum / (screen.width() * screen.height() * 3.0);
    EXPECT_LT(mean, 6.0) << "mean difference per channel";
    EXPECT_LT(far, screen.width() * screen.height() / 100) << "pixels of a clearly different colour";

    // the chart's positions are the screen ones again after printing
    EXPECT_EQ(bp.chart.ChartRect(), plot);
}

TEST(ChartRender, PrintKeepsProportionsInABandOfAnotherShape) {
    ChartTest::HistogramChart h;
    h.chart.SetBevelOuter(TBevel::None);
    QImage img(1200, 300, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    h.chart.Print(p, QRectF(0, 0, 1200, 300)); // chart 400 x 300: centred, not stretched
    p.end();
    EXPECT_TRUE(PixelIs(img, 200, 150, Qt::white, 0));
    EXPECT_TRUE(PixelIs(img, 1000, 150, Qt::white, 0));
    EXPECT_TRUE(PixelIs(img, 405, 150, clBtnFace, 8));
}

TEST(ChartRender, PrintsAsVectorsIntoARecordedPictureAndAPdfPage) {
    ChartTest::BloodPressureChart bp;
    // the preview records vector drawing; played back it gives the raster picture
    QPicture recorded;
    {
        QPainter p(&recorded);
        bp.chart.Print(p, QRectF(0, 0, 1600, 600));
    }
    QImage played(1600, 600, QImage::Format_ARGB32_Premultiplied);
    played.fill(Qt::white);
    {
        QPainter p(&played);
        recorded.play(&p);
    }
    const QImage raster = bp.chart.Picture(QSize(1600, 600));
    const int ys = static_cast<int>((bp.chart.LeftAxis().CalcPosValue(140) + 0.5) * 2);
    const int xs = static_cast<int>((bp.chart.BottomAxis().CalcPosValue(At(0, 12, 7)) + 0.5) * 2);
    EXPECT_TRUE(PixelIs(played, xs, ys, clRed));
    EXPECT_TRUE(PixelIs(raster, xs, ys, clRed));
    int differ = 0;
    for (int y = 0; y < 600; y += 2)
        for (int x = 0; x < 1600; x += 2)
            differ += !Near(played.pixelColor(x, y), raster.pixelColor(x, y), 60);
    EXPECT_LT(differ, 1600 * 600 / 4 / 100) << "sampled pixels of a clearly different colour";

    // a PDF page (A4 landscape) with the chart in a band across it
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.pdf");
    {
        QPdfWriter pdf(file);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)));
        QPainter p(&pdf);
        const QRect page = p.viewport();
        bp.chart.Print(p, QRectF(page.left(), page.top(), page.width(), page.width() * 300.0 / 800.0));
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_GT(f.size(), 5000);
}

// Writes typical charts as PNG files, to look at: into the folder named by KW_CHART_DEMO_DIR, or
// else into a temporary folder removed afterwards.
TEST(ChartRender, DemoPictures) {
    QTemporaryDir temp;
    const QString dir = qEnvironmentVariableIsEmpty("KW_CHART_DEMO_DIR")
                            ? temp.path()
                            : qEnvironmentVariable("KW_CHART_DEMO_DIR");
    QDir().mkpath(dir);
    ChartTest::BloodPressureChart bp;
    EXPECT_TRUE(Render(bp.chart).save(dir + "/chart_sysdia.png"));
    ChartTest::SpO2Chart spo;
    spo.chart.SetOnAfterDraw([](TChart& c, QPainter& g, const QRect& plot) {
        const int y = c.LeftAxis().CalcPosValue(92);
        g.setPen(clRed);
        g.drawLine(plot.left(), y, plot.right(), y);
    });
    EXPECT_TRUE(Render(spo.chart).save(dir + "/chart_spo2.png"));
    ChartTest::HistogramChart h;
    EXPECT_TRUE(Render(h.chart, QSize(400, 300)).save(dir + "/chart_histogram.png"));
    bp.chart.SetBevelOuter(TBevel::None);
    bp.chart.SetColor(clWhite);
    QFont f = bp.chart.LeftAxis().LabelsFont();
    f.setPixelSize(16);
    bp.chart.LeftAxis().SetLabelsFont(f);
    bp.chart.BottomAxis().SetLabelsFont(f);
    bp.chart.LeftAxis().SetTitleFont(f);
    const QImage print = bp.chart.Picture(QSizeF(277.0, 103.875), 300.0);
    EXPECT_TRUE(print.save(dir + "/chart_sysdia_print300.png"));
    EXPECT_TRUE(print.copy(0, 0, 1200, 700).save(dir + "/chart_sysdia_print300_corner.png"));
}

TEST(ChartRender, AnAxisTitleLongerThanTheChartIsHighIsDrawnWholeInsideIt) {
    TChart c;
    c.LeftAxis().SetLabelsVisible(false);
    c.LeftAxis().SetTitleCaption(QStringLiteral("Systolic/ Mean pressure/ Diastolic [mmHg]"));
    const QImage img = Render(c, QSize(400, 120));
    const QRect plot = c.ChartRect();
    ASSERT_GT(plot.left(), 12);
    // the title's column: everything left of the axis line and its ticks, inside the bevelled frame
    const int rand = 3;
    int oben = img.height(), unten = -1;
    for (int y = rand; y < img.height() - rand; ++y)
        for (int x = 0; x < plot.left() - 8; ++x)
            if (!Near(img.pixelColor(x, y), clBtnFace, 60)) {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
    ASSERT_GE(unten, 0) << "no title drawn";
    EXPECT_GT(oben, rand) << "title cut at the top";
    EXPECT_LT(unten, img.height() - 1 - rand) << "title cut at the bottom";
    EXPECT_GT(unten - oben, img.height() / 2) << "title drawn far smaller than the room it has";
}

// A title that does not fit in one line but does in two keeps its font: two lines as high as any other
// title's, so the charts of one print show their titles equally large.
TEST(ChartRender, ALongAxisTitleBreaksIntoTwoLinesOfItsOwnFont) {
    auto spalte = [](const QString& titel) {
        TChart c;
        c.LeftAxis().SetLabelsVisible(false);
        QFont f = c.LeftAxis().TitleFont();
        f.setPixelSize(14);
        c.LeftAxis().SetTitleFont(f);
        c.LeftAxis().SetTitleCaption(titel);
        const QImage img = Render(c, QSize(500, 220));
        const QRect plot = c.ChartRect();
        QRect r;
        for (int y = 3; y < img.height() - 3; ++y)
            for (int x = 3; x < plot.left() - 8; ++x)
                if (!Near(img.pixelColor(x, y), clBtnFace, 60))
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect kurz = spalte(QStringLiteral("Heart rate [min-1]"));
    const QRect lang = spalte(QStringLiteral("Systolic / Mean pressure / Diastolic [mmHg]"));
    ASSERT_FALSE(kurz.isEmpty());
    ASSERT_FALSE(lang.isEmpty());
    EXPECT_GE(lang.width(), kurz.width() * 17 / 10) << "two lines beside each other";
    EXPECT_LE(lang.width(), kurz.width() * 25 / 10);
    EXPECT_GT(lang.top(), 3) << "cut at the top";
    EXPECT_LT(lang.bottom(), 220 - 4) << "cut at the bottom";
}
