#include "chart/ChartAxis.h"

#include "chart/Chart.h"
#include "chart/ChartPrivate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Chart {

namespace {

QString Num(double v) {
    return QString::number(v, 'g', 12);
}

void RequireFinite(double v, const char* what) {
    if (!std::isfinite(v))
        throw EChartError(std::string("Chart axis: ") + what + " must be a finite number");
}

} // namespace

TChartAxis::TChartAxis(TChart& chart, TAxisKind kind) : chart_(&chart), kind_(kind) {
    gridPen_ = QPen(QColor(192, 192, 192), 0, Qt::DotLine);
    gridPen_.setCapStyle(Qt::FlatCap);
    axisPen_ = QPen(clBlack, 0);
    axisPen_.setCapStyle(Qt::FlatCap);
    if (kind_ == TAxisKind::Right)
        visible_ = false;
}

void TChartAxis::Changed() {
    chart_->Invalidate();
}

// ---- Range ---------------------------------------------------------------------------------------

void TChartAxis::DataRange(double& lo, double& hi) const {
    bool any = false;
    lo = hi = 0.0;
    for (int i = 0; i < chart_->SeriesCount(); ++i) {
        const TChartSeries* s = chart_->Series(i);
        if (!s->Visible())
            continue;
        const TSeriesPoints& p = s->Points();
        if (p.Count() == 0)
            continue;
        double a, b;
        if (Horizontal()) {
            a = p.MinX;
            b = p.MaxX;
        } else {
            a = p.MinY;
            b = p.MaxY;
            if (s->Kind() == TSeriesKind::Bar) { // bars stand on their origin
                const double o = static_cast<const TBarSeries*>(s)->YOrigin();
                a = std::min(a, o);
                b = std::max(b, o);
            }
        }
        if (!any) {
            lo = a;
            hi = b;
            any = true;
        } else {
            lo = std::min(lo, a);
            hi = std::max(hi, b);
        }
    }
}

void TChartAxis::RangeForAuto(double& lo, double& hi) const {
    if (kind_ == TAxisKind::Right) { // the right axis shows the left axis's scale
        lo = chart_->LeftAxis().Minimum();
        hi = chart_->LeftAxis().Maximum();
        return;
    }
    DataRange(lo, hi);
}

double TChartAxis::Minimum() const {
    if (!automatic_)
        return minimum_;
    double lo, hi;
    RangeForAuto(lo, hi);
    return lo;
}

double TChartAxis::Maximum() const {
    if (!automatic_)
        return maximum_;
    double lo, hi;
    RangeForAuto(lo, hi);
    return hi;
}

void TChartAxis::SetAutomatic(bool on) {
    if (on == automatic_)
        return;
    if (!on) {
        double lo, hi;
        RangeForAuto(lo, hi);
        minimum_ = lo;
        maximum_ = hi;
    }
    automatic_ = on;
    Changed();
}

void TChartAxis::SetMinimum(double value) {
    RequireFinite(value, "minimum");
    const double max = Maximum();
    if (value > max)
        throw EChartError(("Chart axis minimum " + Num(value) + " must not be above the maximum " + Num(max))
                              .toStdString());
    minimum_ = value;
    maximum_ = max;
    automatic_ = false;
    Changed();
}

void TChartAxis::SetMaximum(double value) {
    RequireFinite(value, "maximum");
    const double min = Minimum();
    if (value < min)
        throw EChartError(("Chart axis maximum " + Num(value) + " must not be below the minimum " + Num(min))
                              .toStdString());
    minimum_ = min;
    maximum_ = value;
    automatic_ = false;
    Changed();
}

void TChartAxis::SetMinMax(double minimum, double maximum) {
    RequireFinite(minimum, "minimum");
    RequireFinite(maximum, "maximum");
    if (minimum > maximum)
        throw EChartError(
            ("Chart axis minimum " + Num(minimum) + " must not be above the maximum " + Num(maximum))
                .toStdString());
    minimum_ = minimum;
    maximum_ = maximum;
    automatic_ = false;
    Changed();
}

void TChartAxis::SetIncrement(double step) {
    if (!std::isfinite(step) || step < 0)
        throw EChartError(("Chart axis increment " + Num(step) + " must be 0 or more").toStdString());
    if (step == increment_)
        return;
    increment_ = step;
    Changed();
}

void TChartAxis::Assign(const TChartAxis& other) {
    if (&other == this)
        return;
    automatic_ = other.automatic_;
    minimum_ = other.Minimum(); // an automatic source gives its range in force
    maximum_ = other.Maximum();
    increment_ = other.increment_;
    dateTime_ = other.dateTime_;
    dateTimeFormat_ = other.dateTimeFormat_;
    visible_ = other.visible_;
    labelsVisible_ = other.labelsVisible_;
    labelsFont_ = other.labelsFont_;
    labelsColor_ = other.labelsColor_;
    titleCaption_ = other.titleCaption_;
    titleFont_ = other.titleFont_;
    titleColor_ = other.titleColor_;
    gridPen_ = other.gridPen_;
    gridVisible_ = other.gridVisible_;
    axisPen_ = other.axisPen_;
    tickLength_ = other.tickLength_;
    Changed();
}

void TChartAxis::Scroll(double offset, bool checkLimits) {
    RequireFinite(offset, "scroll offset");
    if (offset == 0)
        return;
    const double min = Minimum(), max = Maximum();
    if (checkLimits) {
        double lo, hi;
        DataRange(lo, hi);
        bool any = false;
        for (int i = 0; i < chart_->SeriesCount() && !any; ++i)
            any = chart_->Series(i)->Visible() && chart_->Series(i)->Count() > 0;
        if (!any)
            return;
        if (offset > 0 && !(hi > max))
            return;
        if (offset < 0 && !(lo < min))
            return;
    }
    minimum_ = min + offset;
    maximum_ = max + offset;
    automatic_ = false;
    Changed();
}

// ---- Positions -------------------------------------------------------------------------------------

namespace {
const detail::TAxisLayout& LayoutOf(const detail::TLayout& l, TAxisKind k) {
    switch (k) {
    case TAxisKind::Bottom:
        return l.bottom;
    case TAxisKind::Left:
        return l.left;
    case TAxisKind::Right:
        return l.right;
    }
    return l.left;
}

int ToPixel(double v) {
    constexpr double lim = 1.0e9;
    return static_cast<int>(std::lround(std::clamp(v, -lim, lim)));
}
} // namespace

double TChartAxis::CalcPosValueF(double value) const {
    return LayoutOf(chart_->CurrentLayout(), kind_).Pos(value);
}

int TChartAxis::CalcPosValue(double value) const {
    return ToPixel(CalcPosValueF(value));
}

double TChartAxis::CalcPosPointF(double pixel) const {
    return LayoutOf(chart_->CurrentLayout(), kind_).Value(pixel);
}

double TChartAxis::CalcPosPoint(int pixel) const {
    return CalcPosPointF(pixel);
}

int TChartAxis::StartPos() const {
    return ToPixel(LayoutOf(chart_->CurrentLayout(), kind_).start);
}

int TChartAxis::EndPos() const {
    return ToPixel(LayoutOf(chart_->CurrentLayout(), kind_).end);
}

// ---- Labels and look ---------------------------------------------------------------------------------

void TChartAxis::SetDateTime(bool on) {
    if (on != dateTime_) {
        dateTime_ = on;
        Changed();
    }
}

void TChartAxis::SetDateTimeFormat(const QString& format) {
    if (format != dateTimeFormat_) {
        dateTimeFormat_ = format;
        Changed();
    }
}

QString TChartAxis::LabelText(double value) const {
    if (dateTime_)
        return detail::FormatDateTime(dateTimeFormat_, value);
    const auto& l = LayoutOf(chart_->CurrentLayout(), kind_);
    return detail::FormatNumber(value, l.step > 0 ? l.step : 1.0);
}

void TChartAxis::SetVisible(bool v) {
    if (detail::Change(visible_, v))
        Changed();
}

void TChartAxis::SetLabelsVisible(bool v) {
    if (detail::Change(labelsVisible_, v))
        Changed();
}

void TChartAxis::SetLabelsFont(const QFont& v) {
    if (detail::Change(labelsFont_, v))
        Changed();
}

void TChartAxis::SetLabelsColor(QColor v) {
    if (detail::Change(labelsColor_, v))
        Changed();
}

void TChartAxis::SetTitleCaption(const QString& v) {
    if (detail::Change(titleCaption_, v))
        Changed();
}

void TChartAxis::SetTitleFont(const QFont& v) {
    if (detail::Change(titleFont_, v))
        Changed();
}

void TChartAxis::SetTitleColor(QColor v) {
    if (detail::Change(titleColor_, v))
        Changed();
}

void TChartAxis::SetGridPen(const QPen& v) {
    if (detail::Change(gridPen_, v))
        Changed();
}

void TChartAxis::SetGridVisible(bool v) {
    if (detail::Change(gridVisible_, v))
        Changed();
}

void TChartAxis::SetAxisPen(const QPen& v) {
    if (detail::Change(axisPen_, v))
        Changed();
}

void TChartAxis::SetTickLength(int pixels) {
    pixels = std::max(0, pixels);
    if (pixels != tickLength_) {
        tickLength_ = pixels;
        Changed();
    }
}

} // namespace Chart
