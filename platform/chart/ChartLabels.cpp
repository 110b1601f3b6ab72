// Fonts, pens, label texts and label steps of the chart.
#include "chart/ChartPrivate.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace Chart::detail {

QFont ResolveFont(const QFont& font) {
    QFont f = font;
    if (f.pixelSize() <= 0) {
        const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 9.0;
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(pt * kChartDpi / 72.0))));
    }
    return f;
}

QPen ResolvePen(const QPen& pen, QColor colour) {
    QPen p = pen;
    if (colour.isValid())
        p.setColor(colour);
    if (p.widthF() <= 0.0)
        p.setWidthF(1.0);
    p.setCosmetic(false);
    return p;
}

namespace {

// Days since 1899-12-30 to whole seconds since then (floor of days for the date; the fraction,
// rounded to the nearest second, for the time, carried into the date at midnight).
void SplitDays(double days, qint64& day, int& secondOfDay) {
    double whole = std::floor(days);
    long long secs = std::llround((days - whole) * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        whole += 1;
    }
    day = static_cast<qint64>(whole);
    secondOfDay = static_cast<int>(secs);
}

QString Two(int v) {
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString FormatDateTime(const QString& format, double days) {
    if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
        return {};
    qint64 day = 0;
    int sod = 0;
    SplitDays(days, day, sod);
    const int h = sod / 3600, m = (sod / 60) % 60, s = sod % 60;
    QDate date; // made only when the format asks for it
    auto theDate = [&]() -> const QDate& {
        if (!date.isValid())
            date = QDate(1899, 12, 30).addDays(day);
        return date;
    };
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size();) {
        auto at = [&](const char* token) { return format.mid(i).startsWith(QLatin1String(token)); };
        if (at("hh")) {
            out += Two(h);
            i += 2;
        } else if (at("mm") || at("nn")) {
            out += Two(m);
            i += 2;
        } else if (at("ss")) {
            out += Two(s);
            i += 2;
        } else if (at("dd")) {
            out += Two(theDate().day());
            i += 2;
        } else if (at("MM")) {
            out += Two(theDate().month());
            i += 2;
        } else if (at("yyyy")) {
            out += QString::number(theDate().year());
            i += 4;
        } else {
            out += format[i];
            ++i;
        }
    }
    return out;
}

QString FormatNumber(double value, double step) {
    int decimals = 0;
    if (step > 0 && step < 1.0) {
        decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
        // a step like 0.25 needs two places
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) > 1e-6)
            ++decimals;
        decimals = std::clamp(decimals, 0, 6);
    }
    if (std::fabs(value) < 1e-9 * std::max(1.0, step))
        value = 0.0; // no "-0"
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(value, 'f', decimals);
}

QColor PaletteColor(int index) {
    static const QColor palette[] = {{255, 0, 0},     {0, 128, 0},   {255, 255, 0},  {0, 0, 255},
                                     {255, 128, 0},   {128, 0, 128}, {0, 128, 128},  {128, 0, 0},
                                     {0, 255, 0},     {0, 0, 128},   {255, 0, 255},  {128, 128, 0},
                                     {128, 128, 128}, {0, 255, 255}, {192, 192, 192}};
    constexpr int n = sizeof(palette) / sizeof(palette[0]);
    return palette[((index % n) + n) % n];
}

namespace {

// Label steps of date-time axes, in days.
const double kTimeSteps[] = {1.0 / 86400, 5.0 / 86400, 10.0 / 86400, 15.0 / 86400, 30.0 / 86400,
                             1.0 / 1440,  2.0 / 1440,  5.0 / 1440,   10.0 / 1440,  15.0 / 1440,
                             30.0 / 1440, 1.0 / 24,    2.0 / 24,     3.0 / 24,     4.0 / 24,
                             6.0 / 24,    12.0 / 24,   1.0,          2.0,          7.0,
                             14.0,        30.0,        91.0,         182.0,        365.0};

// The smallest 1-2-5 number (times a power of ten) not below want.
double NiceStep(double want) {
    if (!(want > 0) || !std::isfinite(want))
        return 1.0;
    const double p = std::pow(10.0, std::floor(std::log10(want)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= want * (1 - 1e-9))
            return m * p;
    return 10.0 * p;
}

double NiceTimeStep(double want) {
    for (double s : kTimeSteps)
        if (s >= want * (1 - 1e-9))
            return s;
    return NiceStep(want);
}

// A multiple of step that is at least want and a pleasant number.
double ThinStep(double step, double want, bool dateTime) {
    if (dateTime) {
        for (double s : kTimeSteps) {
            if (s < want * (1 - 1e-9))
                continue;
            const double r = s / step;
            if (r >= 1 && std::fabs(r - std::round(r)) < 1e-6)
                return s;
        }
    } else {
        for (double k = 1; k < 1e12; k *= 10)
            for (double m : {2.0, 5.0, 10.0})
                if (step * k * m >= want * (1 - 1e-9))
                    return step * k * m;
    }
    return step * std::ceil(want / step);
}

} // namespace

void MakeTicks(const TChartAxis& axis, double min, double max, double startPx, double endPx,
               const QFontMetricsF& fm, TAxisLayout& out) {
    out.ticks.clear();
    out.step = 0;
    const double span = max - min;
    const double length = std::fabs(endPx - startPx);
    auto text = [&](double v, double step) {
        return axis.DateTime() ? FormatDateTime(axis.DateTimeFormat(), v) : FormatNumber(v, step);
    };
    if (!(span > 0) || !std::isfinite(span) || length < 1.0) {
        out.ticks.push_back({min, startPx, text(min, 1.0)});
        return;
    }
    // room a label needs along the axis
    double need;
    if (axis.Horizontal()) {
        const double w =
            std::max(fm.horizontalAdvance(text(min, span)), fm.horizontalAdvance(text(max, span)));
        need = w + std::max(4.0, fm.height() * 0.3); // and a small gap
    } else {
        need = fm.height() * 1.5;
    }
    const double perUnit = length / span;
    const double want = need / perUnit; // smallest step that keeps labels apart, in axis units
    double step = axis.Increment();
    if (step > 0 && span / step > 100000)
        step = 0; // an increment far too small for the range: choose one
    if (step > 0) {
        if (step < want)
            step = ThinStep(step, want, axis.DateTime());
    } else {
        step = axis.DateTime() ? NiceTimeStep(want) : NiceStep(want);
    }
    out.step = step;
    const double eps = 1e-7;
    const double k0 = std::ceil(min / step - eps);
    const double k1 = std::floor(max / step + eps);
    for (double k = k0; k <= k1 && out.ticks.size() < 2000; k += 1) {
        double v = k * step;
        if (v < min)
            v = min; // within eps: the label sits on the edge
        if (v > max)
            v = max;
        out.ticks.push_back({v, startPx + (v - min) * (endPx - startPx) / span, text(v, step)});
    }
}

} // namespace Chart::detail
