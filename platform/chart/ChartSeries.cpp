#include "chart/ChartSeries.h"

#include "chart/Chart.h"
#include "chart/ChartPrivate.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Chart {

namespace {

void RequireFinite(double v) {
    if (!std::isfinite(v))
        throw EChartError("Chart series: point coordinates must be finite numbers");
}

} // namespace

// ---- TChartSeries ----------------------------------------------------------------------------------

TChartSeries::TChartSeries(TChart& chart, TSeriesKind kind, const QString& name)
    : chart_(&chart), kind_(kind), name_(name), color_(detail::PaletteColor(chart.SeriesCount())) {
    pen_ = QPen(color_, 1);
    pen_.setCapStyle(Qt::RoundCap);
    pen_.setJoinStyle(Qt::RoundJoin);
}

TChartSeries::~TChartSeries() {
    // Mirrors of this series lose their source and show nothing.
    for (TChartSeries* m : mirrors_) {
        m->source_ = nullptr;
        m->Changed();
    }
    if (source_) {
        auto& v = source_->mirrors_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void TChartSeries::NotifyMirrors() {
    for (TChartSeries* m : mirrors_) {
        m->chart_->Invalidate();
        m->NotifyMirrors();
    }
}

void TChartSeries::Changed() {
    chart_->Invalidate();
    NotifyMirrors();
}

void TChartSeries::SetVisible(bool on) {
    if (on != visible_) {
        visible_ = on;
        chart_->Invalidate();
    }
}

void TChartSeries::SetSeriesColor(QColor colour) {
    if (colour != color_) {
        color_ = colour;
        chart_->Invalidate();
    }
}

void TChartSeries::SetColorEachPoint(bool on) {
    if (on != colorEachPoint_) {
        colorEachPoint_ = on;
        chart_->Invalidate();
    }
}

void TChartSeries::SetPen(const QPen& pen) {
    if (pen != pen_) {
        pen_ = pen;
        chart_->Invalidate();
    }
}

const TSeriesPoints& TChartSeries::Points() const {
    const TChartSeries* s = this;
    while (s->source_)
        s = s->source_;
    if (s == this)
        return own_;
    return s->own_;
}

QColor TChartSeries::DrawColor(const TSeriesPoints& p, int index) const {
    const QColor own = p.ColorAt(index);
    if (own.isValid())
        return own;
    if (colorEachPoint_)
        return detail::PaletteColor(index);
    return color_;
}

QColor TChartSeries::ValueColor(int index) const {
    const TSeriesPoints& p = Points();
    if (index < 0 || index >= p.Count())
        throw EChartError("Chart series: point index out of range");
    return DrawColor(p, index);
}

int TChartSeries::AddPoint(double x, double y, double endX, double endY, bool arrow, QColor colour) {
    if (source_)
        throw EChartError(
            ("Chart series " + name_ + ": it mirrors another series and takes no points").toStdString());
    RequireFinite(x);
    RequireFinite(y);
    RequireFinite(endX);
    RequireFinite(endY);
    TSeriesPoints& p = own_;
    const bool first = p.X.empty();
    if (arrow && p.EndX.empty() && !first) { // first arrow in a series with plain points
        p.EndX = p.X;
        p.EndY = p.Y;
    }
    const bool withColours = colour.isValid() || !p.Colors.empty();
    if (withColours && p.Colors.size() != p.X.size())
        p.Colors.assign(p.X.size(), clTeeColor); // first point with a colour of its own

    // ascending x; equal x after the points already there
    size_t at = p.X.size();
    if (!first && x < p.X.back())
        at = static_cast<size_t>(std::upper_bound(p.X.begin(), p.X.end(), x) - p.X.begin());
    auto put = [at](std::vector<double>& v, double value) {
        v.insert(v.begin() + static_cast<ptrdiff_t>(at), value);
    };
    put(p.X, x);
    put(p.Y, y);
    if (arrow || !p.EndX.empty()) {
        put(p.EndX, endX);
        put(p.EndY, endY);
    }
    if (withColours)
        p.Colors.insert(p.Colors.begin() + static_cast<ptrdiff_t>(at), colour);

    const double lx = std::min(x, endX), hx = std::max(x, endX);
    const double ly = std::min(y, endY), hy = std::max(y, endY);
    if (first) {
        p.MinX = lx;
        p.MaxX = hx;
        p.MinY = ly;
        p.MaxY = hy;
    } else {
        p.MinX = std::min(p.MinX, lx);
        p.MaxX = std::max(p.MaxX, hx);
        p.MinY = std::min(p.MinY, ly);
        p.MaxY = std::max(p.MaxY, hy);
    }
    Changed();
    return static_cast<int>(at);
}

int TChartSeries::AddXY(double x, double y, QColor colour) {
    return AddPoint(x, y, x, y, false, colour);
}

void TChartSeries::Clear() {
    if (source_)
        return;
    if (own_.X.empty() && own_.Colors.empty())
        return;
    own_ = TSeriesPoints();
    Changed();
}

void TChartSeries::SetDataSource(TChartSeries* source) {
    if (source == source_) {
        // detaching a series that mirrors nothing still leaves it empty, as detaching always does
        if (!source && (!own_.X.empty() || !own_.Colors.empty())) {
            own_ = TSeriesPoints();
            Changed();
        }
        return;
    }
    for (const TChartSeries* s = source; s; s = s->source_)
        if (s == this)
            throw EChartError(("Chart series " + name_ + ": a series cannot mirror itself").toStdString());
    if (source_) {
        auto& v = source_->mirrors_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    own_ = TSeriesPoints();
    source_ = source;
    if (source_)
        source_->mirrors_.push_back(this);
    Changed();
}

TChartAxis& TChartSeries::HorizAxis() const {
    return chart_->BottomAxis();
}
TChartAxis& TChartSeries::VertAxis() const {
    return chart_->LeftAxis();
}

double TChartSeries::XScreenToValue(int pixel) const {
    return HorizAxis().CalcPosPoint(pixel);
}
double TChartSeries::YScreenToValue(int pixel) const {
    return VertAxis().CalcPosPoint(pixel);
}
int TChartSeries::CalcXPos(int index) const {
    return HorizAxis().CalcPosValue(XValue(index));
}
int TChartSeries::CalcYPos(int index) const {
    return VertAxis().CalcPosValue(YValue(index));
}

// ---- Drawing helpers -------------------------------------------------------------------------------

namespace {

// Index range of points whose x lies in [lo, hi], widened by one point on each side so that lines
// into and out of the visible range are drawn.
void VisibleRange(const TSeriesPoints& p, double lo, double hi, int& i0, int& i1) {
    const auto b = p.X.begin();
    i0 = static_cast<int>(std::lower_bound(b, p.X.end(), lo) - b) - 1;
    i1 = static_cast<int>(std::upper_bound(b, p.X.end(), hi) - b) + 1;
    i0 = std::max(i0, 0);
    i1 = std::min(i1, p.Count());
}

// Column-wise reduction of a dense line: per device pixel column the first, lowest, highest and
// last point, in the order they come. Draws the same pixels as the full line.
void Reduce(const TSeriesPoints& p, int i0, int i1, const detail::TDrawContext& dc, QPolygonF& out) {
    out.clear();
    out.reserve(4 * static_cast<qsizetype>(dc.layout.plot.width() * dc.deviceScaleX + 8));
    const double sx = dc.deviceScaleX, ox = dc.deviceOffsetX;
    long long col = std::numeric_limits<long long>::min();
    QPointF first, last, lo, hi;
    int iFirst = 0, iLast = 0, iLo = 0, iHi = 0;
    auto flush = [&]() {
        out.append(first);
        // lowest and highest value in the order they occurred (screen y grows downwards)
        const bool loFirst = iLo <= iHi;
        const int a = loFirst ? iLo : iHi, b = loFirst ? iHi : iLo;
        const QPointF& pa = loFirst ? lo : hi;
        const QPointF& pb = loFirst ? hi : lo;
        if (a != iFirst && a != iLast)
            out.append(pa);
        if (b != iFirst && b != iLast && b != a)
            out.append(pb);
        if (iLast != iFirst)
            out.append(last);
    };
    for (int i = i0; i < i1; ++i) {
        const QPointF pt(dc.X(p.X[static_cast<size_t>(i)]), dc.Y(p.Y[static_cast<size_t>(i)]));
        const long long c = static_cast<long long>(std::floor(pt.x() * sx + ox));
        if (c != col) {
            if (col != std::numeric_limits<long long>::min())
                flush();
            col = c;
            first = last = lo = hi = pt;
            iFirst = iLast = iLo = iHi = i;
        } else {
            last = pt;
            iLast = i;
            if (pt.y() > lo.y()) { // lower on screen = smaller value
                lo = pt;
                iLo = i;
            }
            if (pt.y() < hi.y()) {
                hi = pt;
                iHi = i;
            }
        }
    }
    if (col != std::numeric_limits<long long>::min())
        flush();
}

// Drops points that add nothing to the line drawn: a point on the same pixel as the one before,
// and a point in the middle of a straight horizontal or vertical run. Besides saving work this
// keeps flat lines (limit lines) at full strength: the thin-line stroker draws each corner point
// of a polyline lighter.
void Simplify(QPolygonF& poly) {
    if (poly.size() < 2)
        return;
    auto between = [](double a, double b, double c) { return (a <= b && b <= c) || (a >= b && b >= c); };
    qsizetype out = 1;
    for (qsizetype i = 1; i < poly.size(); ++i) {
        const QPointF& p = poly[i];
        if (p == poly[out - 1])
            continue;
        if (out >= 2) {
            const QPointF& a = poly[out - 2];
            const QPointF& b = poly[out - 1];
            const bool straight = (a.y() == b.y() && b.y() == p.y() && between(a.x(), b.x(), p.x())) ||
                                  (a.x() == b.x() && b.x() == p.x() && between(a.y(), b.y(), p.y()));
            if (straight) {
                poly[out - 1] = p; // b lies on the way from a to p
                continue;
            }
        }
        poly[out++] = p;
    }
    poly.resize(out);
}

// Draws a polyline. A line wider than one device pixel (printing scales every line) is drawn in short
// pieces: up to one pixel the raster engine has a fast thin-line path, above it fills the outline, and
// one long self-overlapping outline far more slowly (a full-day curve at 300 dpi: about 270 ms in one
// piece, under 10 ms in pieces; 1.3 pixels wide, 8,640 points: 500 ms against 25 ms). With round caps
// and joins the pieces meet exactly as the joins of one line would.
void StrokePolyline(QPainter& g, const QPolygonF& poly, const QPen& pen, double deviceScale) {
    constexpr qsizetype kPiece = 8;
    const bool wide = pen.widthF() * deviceScale > 1.0;
    const bool round = pen.capStyle() == Qt::RoundCap && pen.joinStyle() == Qt::RoundJoin;
    if (!wide || !round || poly.size() <= kPiece) {
        g.drawPolyline(poly);
        return;
    }
    for (qsizetype i = 0; i + 1 < poly.size(); i += kPiece - 1)
        g.drawPolyline(poly.constData() + i, static_cast<int>(std::min(kPiece, poly.size() - i)));
}

} // namespace

// ---- TLineSeries / TFastLineSeries --------------------------------------------------------------------

TLineSeries::TLineSeries(TChart& chart, const QString& name, TSeriesKind kind)
    : TChartSeries(chart, kind, name) {}

void TLineSeries::SetPointerVisible(bool on) {
    if (on != pointerVisible_) {
        pointerVisible_ = on;
        ParentChart().Invalidate();
    }
}

void TLineSeries::SetPointerSize(int pixels) {
    pixels = std::max(1, pixels);
    if (pixels != pointerSize_) {
        pointerSize_ = pixels;
        ParentChart().Invalidate();
    }
}

void TLineSeries::Draw(detail::TDrawContext& dc) const {
    const TSeriesPoints& p = Points();
    if (p.Count() == 0)
        return;
    const auto& bx = dc.layout.bottom;
    int i0, i1;
    VisibleRange(p, std::min(bx.min, bx.max), std::max(bx.min, bx.max), i0, i1);
    const int n = i1 - i0;
    if (n <= 0)
        return;
    QPainter& g = dc.painter;
    QPen pen = detail::ResolvePen(Pen(), SeriesColor());
    if (Kind() == TSeriesKind::FastLine)
        pen.setWidthF(std::min(pen.widthF(), 1.0));
    const double columns = std::max(1.0, dc.layout.plot.width() * dc.deviceScaleX);
    const bool ownColours = !p.Colors.empty() || ColorEachPoint();

    if (n == 1) {
        // a single point: a dot, so that it is seen at all
        const QPointF pt(dc.X(p.X[static_cast<size_t>(i0)]), dc.Y(p.Y[static_cast<size_t>(i0)]));
        g.setPen(Qt::NoPen);
        g.setBrush(DrawColor(p, i0));
        const double r = std::max(pen.widthF(), 1.5);
        g.drawEllipse(pt, r, r);
    } else if (ownColours && n <= 4 * columns) {
        // segment by segment, each in the colour of the point it ends at
        QPointF prev(dc.X(p.X[static_cast<size_t>(i0)]), dc.Y(p.Y[static_cast<size_t>(i0)]));
        for (int i = i0 + 1; i < i1; ++i) {
            const QPointF pt(dc.X(p.X[static_cast<size_t>(i)]), dc.Y(p.Y[static_cast<size_t>(i)]));
            pen.setColor(DrawColor(p, i));
            g.setPen(pen);
            g.drawLine(prev, pt);
            prev = pt;
        }
    } else {
        QPolygonF poly;
        if (n > 4 * columns) {
            Reduce(p, i0, i1, dc, poly);
        } else {
            poly.reserve(n);
            for (int i = i0; i < i1; ++i)
                poly.append(QPointF(dc.X(p.X[static_cast<size_t>(i)]), dc.Y(p.Y[static_cast<size_t>(i)])));
        }
        Simplify(poly);
        if (poly.size() == 1) { // every point on one pixel
            g.setPen(Qt::NoPen);
            g.setBrush(pen.color());
            const double r = std::max(pen.widthF(), 1.5);
            g.drawEllipse(poly[0], r, r);
        } else {
            g.setPen(pen);
            g.setBrush(Qt::NoBrush);
            StrokePolyline(g, poly, pen, dc.deviceScaleX);
        }
    }

    if (pointerVisible_ && Kind() == TSeriesKind::Line && n * 4.0 <= dc.layout.plot.width()) {
        g.setPen(QPen(SeriesColor().darker(130), 1));
        const double r = pointerSize_;
        for (int i = i0; i < i1; ++i) {
            g.setBrush(DrawColor(p, i));
            g.drawEllipse(QPointF(dc.X(p.X[static_cast<size_t>(i)]), dc.Y(p.Y[static_cast<size_t>(i)])), r,
                          r);
        }
    }
}

TFastLineSeries::TFastLineSeries(TChart& chart, const QString& name)
    : TLineSeries(chart, name, TSeriesKind::FastLine) {}

// ---- TArrowSeries ------------------------------------------------------------------------------------

TArrowSeries::TArrowSeries(TChart& chart, const QString& name)
    : TChartSeries(chart, TSeriesKind::Arrow, name) {}

int TArrowSeries::AddArrow(double x0, double y0, double x1, double y1, QColor colour) {
    return AddPoint(x0, y0, x1, y1, true, colour);
}

void TArrowSeries::SetArrowHeight(int pixels) {
    pixels = std::max(0, pixels);
    if (pixels != arrowHeight_) {
        arrowHeight_ = pixels;
        ParentChart().Invalidate();
    }
}

void TArrowSeries::SetArrowWidth(int pixels) {
    pixels = std::max(0, pixels);
    if (pixels != arrowWidth_) {
        arrowWidth_ = pixels;
        ParentChart().Invalidate();
    }
}

void TArrowSeries::Draw(detail::TDrawContext& dc) const {
    const TSeriesPoints& p = Points();
    if (p.Count() == 0)
        return;
    const auto& bx = dc.layout.bottom;
    const double lo = std::min(bx.min, bx.max), hi = std::max(bx.min, bx.max);
    QPainter& g = dc.painter;
    QPen pen = detail::ResolvePen(Pen(), SeriesColor());
    pen.setCapStyle(Qt::FlatCap);
    for (int i = 0; i < p.Count(); ++i) {
        const double x0 = p.X[static_cast<size_t>(i)], x1 = p.EndXAt(i);
        if (std::max(x0, x1) < lo || std::min(x0, x1) > hi)
            continue;
        const QPointF a(dc.X(x0), dc.Y(p.Y[static_cast<size_t>(i)]));
        const QPointF b(dc.X(x1), dc.Y(p.EndYAt(i)));
        const QColor c = DrawColor(p, i);
        pen.setColor(c);
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        QPointF shaftEnd = b;
        if (arrowHeight_ > 0 && len > 0) {
            const double h = std::min<double>(arrowHeight_, len);
            const QPointF d((b.x() - a.x()) / len, (b.y() - a.y()) / len);
            const QPointF nrm(-d.y(), d.x());
            const QPointF base = b - d * h;
            const double w = arrowWidth_ / 2.0;
            g.setPen(Qt::NoPen);
            g.setBrush(c);
            g.drawPolygon(QPolygonF({b, base + nrm * w, base - nrm * w}));
            shaftEnd = base;
        }
        g.setPen(pen);
        g.drawLine(a, shaftEnd);
    }
}

// ---- TBarSeries --------------------------------------------------------------------------------------

TBarSeries::TBarSeries(TChart& chart, const QString& name) : TChartSeries(chart, TSeriesKind::Bar, name) {
    barPen_ = QPen(QColor(), 0); // invalid colour: a darker shade of the fill
}

void TBarSeries::SetBarWidthPercent(int percent) {
    percent = std::clamp(percent, 1, 100);
    if (percent != barWidthPercent_) {
        barWidthPercent_ = percent;
        ParentChart().Invalidate();
    }
}

void TBarSeries::SetYOrigin(double origin) {
    if (!std::isfinite(origin))
        throw EChartError("Chart bar series: origin must be a finite number");
    if (origin != yOrigin_) {
        yOrigin_ = origin;
        ParentChart().Invalidate();
    }
}

void TBarSeries::SetBarPen(const QPen& pen) {
    if (pen != barPen_) {
        barPen_ = pen;
        ParentChart().Invalidate();
    }
}

void TBarSeries::Draw(detail::TDrawContext& dc) const {
    const TSeriesPoints& p = Points();
    const int n = p.Count();
    if (n == 0)
        return;
    const auto& bx = dc.layout.bottom;
    const auto& ly = dc.layout.left;
    // width: a share of the smallest distance between neighbouring bars
    double dist = std::numeric_limits<double>::infinity();
    for (int i = 1; i < n; ++i) {
        const double d =
            std::fabs(bx.Pos(p.X[static_cast<size_t>(i)]) - bx.Pos(p.X[static_cast<size_t>(i - 1)]));
        if (d > 0)
            dist = std::min(dist, d);
    }
    if (!std::isfinite(dist))
        dist = dc.layout.plot.width() / std::max(1.0, static_cast<double>(n));
    const double w = std::max(1.0, std::round(dist * barWidthPercent_ / 100.0));

    const double vmin = std::min(ly.min, ly.max), vmax = std::max(ly.min, ly.max);
    const double origin = std::clamp(yOrigin_, vmin, vmax);
    const double yo = dc.Y(origin) - 0.5;
    QPainter& g = dc.painter;
    const QRectF plot(dc.layout.plot);
    for (int i = 0; i < n; ++i) {
        const double v = p.Y[static_cast<size_t>(i)];
        if (v == yOrigin_)
            continue;
        const double cx = dc.X(p.X[static_cast<size_t>(i)]);
        const double left = std::round(cx - w / 2.0);
        if (left + w < plot.left() || left > plot.right() + 1)
            continue;
        const double yv = dc.Y(std::clamp(v, vmin, vmax)) - 0.5;
        // rows from the value's pixel to the origin's pixel, both included
        const double top = std::min(yv, yo), bottom = std::max(yv, yo) + 1.0;
        const QRectF r(left, top, w, bottom - top);
        const QColor fill = DrawColor(p, i);
        QPen outline =
            detail::ResolvePen(barPen_, barPen_.color().isValid() ? barPen_.color() : fill.darker(150));
        outline.setJoinStyle(Qt::MiterJoin);
        g.setPen(Qt::NoPen);
        g.setBrush(fill);
        g.drawRect(r);
        if (barPen_.style() != Qt::NoPen && r.width() >= 3 && r.height() >= 3) {
            const double hw = outline.widthF() / 2.0;
            g.setPen(outline);
            g.setBrush(Qt::NoBrush);
            g.drawRect(r.adjusted(hw, hw, -hw, -hw));
        }
    }
}

} // namespace Chart
