#pragma once
// Charts as the evaluation window builds them, for the chart tests and the benchmark.
#include "chart/Chart.h"

#include <algorithm>
#include <cmath>

namespace ChartTest {

// Date-time of a day and a time of day, in days since 1899-12-30.
inline double At(int day, int h, int m, int s = 0) {
    return 45000.0 + day + (h * 3600 + m * 60 + s) / 86400.0;
}

// The limit lines (day 06:00-21:59 140/90, night 130/80), one point per minute.
inline void LimitLines(Chart::TChart& c, Chart::TChartSeries& sys, Chart::TChartSeries& dia) {
    sys.Clear();
    dia.Clear();
    const double start = c.BottomAxis().Minimum(), end = c.BottomAxis().Maximum();
    for (double t = start;;) {
        const double frac = t - std::floor(t);
        const bool day = frac >= 6.0 / 24 && frac <= (21 * 60 + 59) / 1440.0 + 1e-9;
        sys.AddXY(t, day ? 140 : 130);
        dia.AddXY(t, day ? 90 : 80);
        t = std::floor(t) + (std::round(frac * 1440) + 1) / 1440.0;
        if (t >= end)
            break;
    }
}

// A 24-hour blood-pressure chart (Chart_SysDia): time axis 08:00 to 08:14:27 next day, step 2 h;
// systolic, diastolic and mean-pressure lines, grey bars, red limit lines.
struct BloodPressureChart {
    Chart::TChart chart;
    Chart::TLineSeries* sys;
    Chart::TLineSeries* dia;
    Chart::TLineSeries* md;
    Chart::TFastLineSeries* limSys;
    Chart::TFastLineSeries* limDia;
    Chart::TArrowSeries* bars;

    explicit BloodPressureChart(bool withData = true) {
        using namespace Chart;
        chart.SetWidth(800);
        chart.SetHeight(300);
        bars = chart.AddSeries<TArrowSeries>("Series11");
        limSys = chart.AddSeries<TFastLineSeries>("Series7");
        limDia = chart.AddSeries<TFastLineSeries>("Series8");
        sys = chart.AddSeries<TLineSeries>("Series1");
        dia = chart.AddSeries<TLineSeries>("Series2");
        md = chart.AddSeries<TLineSeries>("Series13");
        sys->SetSeriesColor(clBlue);
        dia->SetSeriesColor(clGreen);
        md->SetSeriesColor(clFuchsia);
        limSys->SetSeriesColor(clRed);
        limDia->SetSeriesColor(clRed);
        bars->SetSeriesColor(clBlack);
        bars->SetArrowHeight(0);
        QPen barPen = bars->Pen();
        barPen.setWidth(2);
        bars->SetPen(barPen);
        for (auto* s : {sys, dia, md}) {
            QPen p = s->Pen();
            p.setWidth(2);
            s->SetPen(p);
        }
        sys->SetPointerVisible(true);
        dia->SetPointerVisible(true);
        md->SetPointerVisible(true);

        chart.LeftAxis().SetMinMax(40, 260);
        chart.LeftAxis().SetIncrement(20);
        chart.LeftAxis().SetTitleCaption("Systole / MD / Diastole  [mmHg]");
        chart.LeftAxis().SetTitleColor(clBlue);
        auto& b = chart.BottomAxis();
        b.SetDateTime(true);
        b.SetMinimum(0);
        b.SetMaximum(At(1, 8, 14, 27));
        b.SetMinimum(At(0, 8, 0));
        b.SetIncrement(1.0 / 12);
        if (!withData)
            return;
        LimitLines(chart, *limSys, *limDia);
        // one measurement every 30 minutes by day, every 60 at night
        for (double t = At(0, 8, 14, 27); t < At(1, 8, 14);
             t += (std::fmod(t, 1.0) > 22.0 / 24 || std::fmod(t, 1.0) < 6.0 / 24) ? 1.0 / 24 : 1.0 / 48) {
            const double h = std::fmod(t, 1.0) * 24;
            const bool night = h >= 22 || h < 6;
            const double s = (night ? 112 : 132) + 9 * std::sin(t * 37.0) + 4 * std::sin(t * 211.0);
            const double d = (night ? 66 : 82) + 6 * std::sin(t * 41.0);
            sys->AddXY(t, std::round(s));
            dia->AddXY(t, std::round(d));
            md->AddXY(t, std::round((s + 2 * d) / 3));
            bars->AddArrow(t, std::round(d) + 1, t, std::round(s) - 1, QColor(128, 128, 128));
        }
    }
};

// A full-day SpO2 chart (Chart_SpO): one sample a second, 86,400 points on a line series.
struct SpO2Chart {
    Chart::TChart chart;
    Chart::TLineSeries* spo2;

    explicit SpO2Chart(int samples = 86400) {
        using namespace Chart;
        chart.SetWidth(800);
        chart.SetHeight(300);
        spo2 = chart.AddSeries<TLineSeries>("LineSeries5");
        spo2->SetSeriesColor(clBlue);
        chart.LeftAxis().SetMinMax(50, 102);
        chart.LeftAxis().SetIncrement(10);
        chart.LeftAxis().SetTitleCaption("SpO2 [ % ]");
        auto& b = chart.BottomAxis();
        b.SetDateTime(true);
        b.SetMinimum(0);
        b.SetMaximum(At(1, 8, 0));
        b.SetMinimum(At(0, 8, 0));
        b.SetIncrement(1.0 / 12);
        // a calm baseline around 96 % that drifts every half minute, with a desaturation of a
        // minute or so about once an hour
        unsigned r = 12345;
        auto rnd = [&r](int n) {
            r = r * 1103515245u + 12345u;
            return static_cast<int>((r >> 16) % static_cast<unsigned>(n));
        };
        double base = 96;
        int dipLength = 0, dipAt = 0, depth = 0;
        for (int i = 0; i < samples; ++i) {
            if (i % 30 == 0)
                base = std::clamp(base + (rnd(3) - 1) * 0.5 + (96 - base) * 0.1, 93.0, 99.0);
            if (dipAt >= dipLength && rnd(3600) == 0) {
                dipLength = 40 + rnd(60);
                dipAt = 0;
                depth = 4 + rnd(8);
            }
            double v = base + (rnd(5) == 0 ? rnd(3) - 1 : 0);
            if (dipAt < dipLength)
                v -= depth * std::sin(3.14159265 * dipAt++ / dipLength);
            spo2->AddXY(At(0, 8, 0) + i / 86400.0, std::round(v));
        }
    }
};

// A histogram chart (Chart_Histogramm_Gesamt_Systole): classes 20..280, percent 0..100.
struct HistogramChart {
    Chart::TChart chart;
    Chart::TBarSeries* bars;

    HistogramChart() {
        using namespace Chart;
        chart.SetWidth(400);
        chart.SetHeight(300);
        chart.SetTitle("Systole [mmHg]");
        bars = chart.AddSeries<TBarSeries>("BarSeries3");
        bars->SetSeriesColor(clBlue);
        chart.BottomAxis().SetMinMax(20, 280);
        chart.BottomAxis().SetIncrement(20);
        chart.LeftAxis().SetMinMax(0, 100);
        chart.RightAxis().SetVisible(true);
        const double share[30] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 8, 21, 30, 22, 11, 5, 1};
        for (int k = 1; k <= 29; ++k)
            bars->AddXY(10.0 * k, share[k]);
    }
};

} // namespace ChartTest
