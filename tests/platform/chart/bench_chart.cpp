// Redrawing full-day charts: 86,400 SpO2 samples into an 800 x 300 image (budget: one frame,
// 16 ms), the blood-pressure chart, and the 300-dpi picture for a PDF page.
#include "ChartTestData.h"
#include "chart/Chart.h"
#include "tests/support/Benchmark_Main.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace Chart;

namespace {

void Redraw(benchmark::State& state, TChart& chart, QSize size) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&img);
        chart.Draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}

void BM_RedrawSpO2Line86400(benchmark::State& state) {
    ChartTest::SpO2Chart c;
    Redraw(state, c.chart, QSize(800, 300));
}
BENCHMARK(BM_RedrawSpO2Line86400)->Unit(benchmark::kMillisecond);

void BM_RedrawFastLine86400(benchmark::State& state) {
    ChartTest::SpO2Chart c;
    TChart fast;
    fast.SetWidth(800);
    fast.SetHeight(300);
    auto* s = fast.AddSeries<TFastLineSeries>();
    for (int i = 0; i < c.spo2->Count(); ++i)
        s->AddXY(c.spo2->XValue(i), c.spo2->YValue(i));
    fast.LeftAxis().Assign(c.chart.LeftAxis());
    fast.BottomAxis().Assign(c.chart.BottomAxis());
    Redraw(state, fast, QSize(800, 300));
}
BENCHMARK(BM_RedrawFastLine86400)->Unit(benchmark::kMillisecond);

void BM_RedrawBloodPressure(benchmark::State& state) {
    ChartTest::BloodPressureChart c;
    Redraw(state, c.chart, QSize(800, 300));
}
BENCHMARK(BM_RedrawBloodPressure)->Unit(benchmark::kMillisecond);

void BM_Picture300DpiSpO2(benchmark::State& state) {
    ChartTest::SpO2Chart c;
    for (auto _ : state) {
        QImage img = c.chart.Picture(QSizeF(277.0, 103.875), 300.0);
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_Picture300DpiSpO2)->Unit(benchmark::kMillisecond);

void BM_Fill86400(benchmark::State& state) {
    for (auto _ : state) {
        ChartTest::SpO2Chart c;
        benchmark::DoNotOptimize(c.spo2->Count());
    }
}
BENCHMARK(BM_Fill86400)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return KwTest::Benchmarks_Ausfuehren<QGuiApplication>(argc, argv);
}
