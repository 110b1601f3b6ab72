#pragma once
// Inner workings shared by the chart's sources; not part of the chart's interface.
#include "chart/ChartAxis.h"

#include <QFont>
#include <QPen>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

class QPainter;
class QFontMetricsF;

namespace Chart {
class TChart;
namespace detail {

// Chart pixels per inch: a font's point size counts at this resolution.
inline constexpr double kChartDpi = 96.0;

// Sets member to value; true when that changed it (the caller then asks for a redraw).
template <class T, class V> bool Change(T& member, const V& value) {
    if (member == value)
        return false;
    member = value;
    return true;
}

// The font as drawn: point sizes turned into chart pixels.
QFont ResolveFont(const QFont& font);
// A pen as drawn: width 0 becomes one chart pixel; never cosmetic, so it scales when printing.
QPen ResolvePen(const QPen& pen, QColor colour);

// "hh:mm" (and the other tokens of TChartAxis::DateTimeFormat) of a date-time in days since
// 1899-12-30, taken to the nearest second; no time zone is involved.
QString FormatDateTime(const QString& format, double days);
// Label text of a number with as many decimals as the step needs.
QString FormatNumber(double value, double step);

struct TTick {
    double value;
    double pos; // pixel index on the axis (fractional)
    QString text;
};

// Where an axis lies in one layout and what it writes.
struct TAxisLayout {
    double min = 0, max = 0;   // range in force for this layout
    double start = 0, end = 0; // pixel of min and of max
    double step = 0;           // label step actually used
    std::vector<TTick> ticks;
    double labelExtent = 0;      // widest label (vertical axes) or label height (horizontal)
    QFont labelsFont, titleFont; // resolved
    QStringList titleLines;      // a vertical axis's title: one line, or two where one does not fit

    double Pos(double v) const {
        if (max == min)
            return start;
        return start + (v - min) * (end - start) / (max - min);
    }
    double Value(double pixel) const {
        if (end == start)
            return min;
        return min + (pixel - start) * (max - min) / (end - start);
    }
};

struct TLayout {
    QRectF bounds;
    QRect plot; // plotting area: pixels plot.left() .. plot.right(), plot.top() .. plot.bottom()
    TAxisLayout bottom, left, right;
    QFont titleFont;
    double titleHeight = 0;
    double frameInset = 0; // bevel width
};

// Labels of an axis over [min, max] along length pixels.
void MakeTicks(const TChartAxis& axis, double min, double max, double startPx, double endPx,
               const QFontMetricsF& fm, TAxisLayout& out);

// The centre of the pixel a position falls on.
inline double Snap(double pos) {
    constexpr double lim = 1.0e7; // far outside any picture; keeps the rounding defined
    return std::round(std::clamp(pos, -lim, lim)) + 0.5;
}

// What a series needs while it draws.
struct TDrawContext {
    QPainter& painter;
    const TLayout& layout;
    double deviceScaleX = 1.0; // device pixels per chart pixel (horizontal)
    double deviceOffsetX = 0.0;

    // Drawing coordinates: the centre of the chart pixel a value falls on (CalcPosValue), so that
    // a horizontal line of one pixel covers exactly the row of its value, on screen and scaled.
    double X(double v) const { return Snap(layout.bottom.Pos(v)); }
    double Y(double v) const { return Snap(layout.left.Pos(v)); }
};

// Palette for ColorEachPoint.
QColor PaletteColor(int index);

} // namespace detail
} // namespace Chart
