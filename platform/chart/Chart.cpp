#include "chart/Chart.h"

#include "chart/ChartPrivate.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Chart {

using detail::TAxisLayout;
using detail::TLayout;

TChart::TChart()
    : bottom_(*this, TAxisKind::Bottom), left_(*this, TAxisKind::Left), right_(*this, TAxisKind::Right) {
    framePen_ = QPen(clGray, 0);
    framePen_.setCapStyle(Qt::FlatCap);
}

TChart::~TChart() {
    onInvalidate_ = nullptr;
    onPlaceChanged_ = nullptr;
    onAfterDraw_ = nullptr;
    series_.clear();
}

void TChart::AdoptSeries(std::unique_ptr<TChartSeries> series) {
    series_.push_back(std::move(series));
    Invalidate();
}

void TChart::Invalidate() {
    screenLayout_.reset();
    if (!invalid_) {
        invalid_ = true;
        if (onInvalidate_)
            onInvalidate_();
    }
}

void TChart::PlaceChanged() {
    Invalidate();
    if (onPlaceChanged_)
        onPlaceChanged_();
}

// ---- Place, size and look ------------------------------------------------------------------------

void TChart::SetVisible(bool on) {
    if (on != visible_) {
        visible_ = on;
        PlaceChanged();
    }
}

void TChart::SetTop(int top) {
    if (top != top_) {
        top_ = top;
        PlaceChanged();
    }
}

void TChart::SetWidth(int width) {
    width = std::max(0, width);
    if (width != width_) {
        width_ = width;
        PlaceChanged();
    }
}

void TChart::SetHeight(int height) {
    height = std::max(0, height);
    if (height != height_) {
        height_ = height;
        PlaceChanged();
    }
}

void TChart::SetAlign(TAlign align) {
    if (align != align_) {
        align_ = align;
        PlaceChanged();
    }
}

void TChart::SizeFromView(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        Invalidate();
    }
}

void TChart::SetColor(QColor v) {
    if (detail::Change(color_, v))
        Invalidate();
}

void TChart::SetBackColor(QColor v) {
    if (detail::Change(backColor_, v))
        Invalidate();
}

void TChart::SetBevelOuter(TBevel v) {
    if (detail::Change(bevelOuter_, v))
        Invalidate();
}

void TChart::SetFramePen(const QPen& v) {
    if (detail::Change(framePen_, v))
        Invalidate();
}

void TChart::SetTitle(const QString& v) {
    if (detail::Change(title_, v))
        Invalidate();
}

void TChart::SetTitleFont(const QFont& v) {
    if (detail::Change(titleFont_, v))
        Invalidate();
}

void TChart::SetTitleColor(QColor v) {
    if (detail::Change(titleColor_, v))
        Invalidate();
}

// ---- Layout ----------------------------------------------------------------------------------------

namespace {

constexpr double kPad = 4.0;      // free space inside the panel
constexpr double kLabelGap = 3.0; // between tick and label

// Width of the widest label of a vertical axis.
double WidestLabel(const TAxisLayout& a, const QFontMetricsF& fm) {
    double w = 0;
    for (const auto& t : a.ticks)
        w = std::max(w, fm.horizontalAdvance(t.text));
    return w;
}

// Room a vertical axis takes beside the plotting area.
double VerticalAxisWidth(const TChartAxis& axis, const TAxisLayout& a) {
    if (!axis.Visible())
        return 0;
    double w = axis.TickLength();
    if (axis.LabelsVisible())
        w += kLabelGap + WidestLabel(a, QFontMetricsF(a.labelsFont));
    if (!axis.TitleCaption().isEmpty())
        w += a.titleLines.size() * QFontMetricsF(a.titleFont).height() + kLabelGap;
    return w;
}

// Room along a vertical axis for its title: centred on the plotting area, inside the chart.
double TitleRoom(const QRectF& bounds, double plotTop, double plotBottom) {
    const double mitte = (plotTop + plotBottom) / 2.0;
    return std::max(1.0, 2.0 * std::min(mitte - bounds.top(), bounds.bottom() - mitte) - 2.0);
}

// A vertical title that does not fit the room in one line is broken at the blank nearest its middle
// when both halves fit; else it stays one line (and is drawn smaller). Every title keeps its font, so
// the titles of charts drawn at one font height come out equally large.
QStringList TitleLines(const QString& title, const QFont& font, double room) {
    if (title.isEmpty())
        return {};
    const QFontMetricsF fm(font);
    if (fm.horizontalAdvance(title) <= room)
        return {title};
    const qsizetype mitte = title.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < title.size(); ++i)
        if (title.at(i) == QChar(' ') && (best < 0 || std::abs(i - mitte) < std::abs(best - mitte)))
            best = i;
    if (best < 0)
        return {title};
    const QString a = title.left(best).trimmed(), b = title.mid(best + 1).trimmed();
    if (a.isEmpty() || b.isEmpty() || fm.horizontalAdvance(a) > room || fm.horizontalAdvance(b) > room)
        return {title};
    return {a, b};
}

} // namespace

void TChart::MakeLayout(const QRectF& rect, TLayout& l, bool natural) const {
    l = TLayout();
    l.bounds = rect;
    l.frameInset = bevelOuter_ == TBevel::None ? 0.0 : 1.0;
    const double inset = l.frameInset + kPad;
    const QRectF area = rect.adjusted(inset, inset, -inset, -inset);

    l.titleFont = detail::ResolveFont(titleFont_);
    l.titleHeight = title_.isEmpty() ? 0.0 : QFontMetricsF(l.titleFont).height() + 2.0;

    const TChartAxis* axes[] = {&bottom_, &left_, &right_};
    TAxisLayout* outs[] = {&l.bottom, &l.left, &l.right};
    for (int i = 0; i < 3; ++i) {
        outs[i]->labelsFont = detail::ResolveFont(axes[i]->LabelsFont());
        outs[i]->titleFont = detail::ResolveFont(axes[i]->TitleFont());
        outs[i]->min = axes[i]->Minimum();
        outs[i]->max = axes[i]->Maximum();
    }
    const QFontMetricsF bfm(l.bottom.labelsFont), lfm(l.left.labelsFont), rfm(l.right.labelsFont);

    // vertical extent: title above, bottom axis below
    double bottomH = 0;
    if (bottom_.Visible()) {
        bottomH = bottom_.TickLength();
        if (bottom_.LabelsVisible())
            bottomH += kLabelGap + bfm.height();
        if (!bottom_.TitleCaption().isEmpty())
            bottomH += QFontMetricsF(l.bottom.titleFont).height() + 1.0;
    }
    double halfLabel = 0; // the top label is centred on the top edge
    if (left_.Visible() && left_.LabelsVisible())
        halfLabel = lfm.height() / 2.0;
    if (right_.Visible() && right_.LabelsVisible())
        halfLabel = std::max(halfLabel, rfm.height() / 2.0);
    const int top = static_cast<int>(std::ceil(area.top() + l.titleHeight + halfLabel));
    const int bottomEdge = static_cast<int>(std::floor(area.bottom() - bottomH)); // exclusive
    const int height = std::max(0, bottomEdge - top);

    // vertical axes: labels along the plot height
    const double vStart = top + height - 1.0, vEnd = top;
    const double titelraum = TitleRoom(rect, top, top + height);
    l.left.titleLines = TitleLines(left_.TitleCaption(), l.left.titleFont, titelraum);
    l.right.titleLines = TitleLines(right_.TitleCaption(), l.right.titleFont, titelraum);
    detail::MakeTicks(left_, l.left.min, l.left.max, vStart, vEnd, lfm, l.left);
    detail::MakeTicks(right_, l.right.min, l.right.max, vStart, vEnd, rfm, l.right);
    const double leftW = VerticalAxisWidth(left_, l.left);
    double rightW = VerticalAxisWidth(right_, l.right);
    if (rightW == 0 && bottom_.Visible() && bottom_.LabelsVisible()) {
        // room for half of the last bottom label
        const QString probe = bottom_.DateTime() ? detail::FormatDateTime(bottom_.DateTimeFormat(), 0.0)
                                                 : detail::FormatNumber(l.bottom.max, 1.0);
        rightW = bfm.horizontalAdvance(probe) / 2.0;
    }
    const int own = static_cast<int>(std::ceil(area.left() + leftW));
    const int left = natural ? own : std::max(own, static_cast<int>(std::ceil(rect.left())) + plotLeftMin_);
    const int rightEdge = static_cast<int>(std::floor(area.right() - rightW)); // exclusive
    const int width = std::max(0, rightEdge - left);
    l.plot = QRect(left, top, width, height);

    detail::MakeTicks(bottom_, l.bottom.min, l.bottom.max, left, left + width - 1.0, bfm, l.bottom);
    l.bottom.start = left;
    l.bottom.end = left + width - 1.0;
    l.left.start = l.right.start = vStart;
    l.left.end = l.right.end = vEnd;
    l.bottom.labelExtent = bfm.height();
    // labels stay beside the axis; the title keeps its place at the outer edge
    l.left.labelExtent = WidestLabel(l.left, lfm) + (left - own);
    l.right.labelExtent = WidestLabel(l.right, rfm);
}

const TLayout& TChart::CurrentLayout() const {
    if (activeLayout_)
        return *activeLayout_;
    if (!screenLayout_) {
        screenLayout_ = std::make_unique<TLayout>();
        MakeLayout(QRectF(0, 0, width_, height_), *screenLayout_);
    }
    return *screenLayout_;
}

QRect TChart::ChartRect() const {
    return CurrentLayout().plot;
}

void TChart::SetPlotLeftMin(int pixels) {
    pixels = std::max(0, pixels);
    if (pixels != plotLeftMin_) {
        plotLeftMin_ = pixels;
        Invalidate();
    }
}

int TChart::NaturalPlotLeft() const {
    TLayout l;
    MakeLayout(QRectF(0, 0, width_, height_), l, true);
    return l.plot.left();
}

// ---- Drawing ---------------------------------------------------------------------------------------

void TChart::Draw(QPainter& painter, const QRectF& rect) {
    TLayout layout;
    MakeLayout(rect, layout);
    DrawContents(painter, layout);
}

void TChart::Print(QPainter& painter, const QRectF& target, TPictureFit fit) {
    if (width_ <= 0 || height_ <= 0 || target.isEmpty())
        return;
    double sx = target.width() / width_, sy = target.height() / height_;
    QPointF origin = target.topLeft();
    if (fit == TPictureFit::KeepAspect) {
        const double s = std::min(sx, sy);
        origin += QPointF((target.width() - width_ * s) / 2.0, (target.height() - height_ * s) / 2.0);
        sx = sy = s;
    }
    painter.save();
    painter.translate(origin);
    painter.scale(sx, sy);
    Draw(painter, QRectF(0, 0, width_, height_));
    painter.restore();
}

QImage TChart::Picture(const QSize& pixels, TPictureFit fit) {
    QImage img(pixels, QImage::Format_RGB32); // opaque: the picture is drawn on white
    img.fill(Qt::white);
    QPainter p(&img);
    Print(p, QRectF(QPointF(0, 0), QSizeF(pixels)), fit);
    p.end();
    return img;
}

QImage TChart::Picture(const QSizeF& millimetres, double dpi, TPictureFit fit) {
    const QSize px(std::max(1, static_cast<int>(std::lround(millimetres.width() / 25.4 * dpi))),
                   std::max(1, static_cast<int>(std::lround(millimetres.height() / 25.4 * dpi))));
    QImage img = Picture(px, fit);
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    return img;
}

namespace {

// Restores the chart's active layout when drawing ends, also by an exception of the handler.
struct ActiveLayoutGuard {
    const TLayout*& slot;
    const TLayout* before;
    ActiveLayoutGuard(const TLayout*& s, const TLayout* now) : slot(s), before(s) { slot = now; }
    ~ActiveLayoutGuard() { slot = before; }
};

// Saves the painter's state and restores it at the end of the scope.
struct PainterState {
    QPainter& g;
    explicit PainterState(QPainter& painter) : g(painter) { g.save(); }
    ~PainterState() { g.restore(); }
};

void DrawBevel(QPainter& g, const QRectF& r, TBevel bevel, QColor panel) {
    if (bevel == TBevel::None)
        return;
    const QColor light = panel.lighter(125), dark = panel.darker(160);
    const QColor tl = bevel == TBevel::Raised ? light : dark;
    const QColor br = bevel == TBevel::Raised ? dark : light;
    const double l = r.left() + 0.5, t = r.top() + 0.5, rr = r.right() - 0.5, b = r.bottom() - 0.5;
    g.setPen(detail::ResolvePen(QPen(tl, 1), tl));
    g.drawLine(QPointF(l, b), QPointF(l, t));
    g.drawLine(QPointF(l, t), QPointF(rr, t));
    g.setPen(detail::ResolvePen(QPen(br, 1), br));
    g.drawLine(QPointF(rr, t), QPointF(rr, b));
    g.drawLine(QPointF(rr, b), QPointF(l, b));
}

} // namespace

void TChart::DrawContents(QPainter& g, const TLayout& l) {
    ActiveLayoutGuard guard(activeLayout_, &l);
    invalid_ = false;
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);
    g.setClipRect(l.bounds, Qt::IntersectClip);

    // panel and frame
    g.fillRect(l.bounds, color_);
    DrawBevel(g, l.bounds, bevelOuter_, color_);

    // title
    if (!title_.isEmpty()) {
        g.setFont(l.titleFont);
        g.setPen(titleColor_);
        const double inset = l.frameInset + kPad;
        g.drawText(QRectF(l.bounds.left() + inset, l.bounds.top() + inset, l.bounds.width() - 2 * inset,
                          l.titleHeight),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, title_);
    }
    if (l.plot.width() > 0 && l.plot.height() > 0)
        DrawPlot(g, l);
    g.restore();

    // the program's own drawing, in plain painter state
    if (onAfterDraw_) {
        PainterState state(g);
        g.setRenderHint(QPainter::Antialiasing, false);
        onAfterDraw_(*this, g, l.plot);
    }
}

void TChart::DrawPlot(QPainter& g, const TLayout& l) {
    const QRectF plot(l.plot);
    const double px0 = plot.left(), px1 = plot.left() + plot.width(); // outer edges of the area
    const double py0 = plot.top(), py1 = plot.top() + plot.height();

    // plotting area and grid
    g.fillRect(plot, backColor_);
    if (bottom_.Visible() && bottom_.GridVisible()) {
        g.setPen(detail::ResolvePen(bottom_.GridPen(), bottom_.GridPen().color()));
        for (const auto& t : l.bottom.ticks)
            g.drawLine(QPointF(detail::Snap(t.pos), py0), QPointF(detail::Snap(t.pos), py1));
    }
    if (left_.Visible() && left_.GridVisible()) {
        g.setPen(detail::ResolvePen(left_.GridPen(), left_.GridPen().color()));
        for (const auto& t : l.left.ticks)
            g.drawLine(QPointF(px0, detail::Snap(t.pos)), QPointF(px1, detail::Snap(t.pos)));
    }

    // series, clipped to the plotting area
    {
        g.save();
        g.setClipRect(plot, Qt::IntersectClip);
        const QTransform dt = g.deviceTransform();
        detail::TDrawContext dc{g, l, std::max(1e-6, std::fabs(dt.m11())), dt.m31()};
        if (dt.m11() < 0)
            dc.deviceScaleX = std::fabs(dt.m11());
        for (const auto& s : series_)
            if (s->Visible())
                s->Draw(dc);
        g.restore();
    }

    // frame of the plotting area (outside its pixels), then the axis lines over it
    g.setBrush(Qt::NoBrush);
    g.setPen(detail::ResolvePen(framePen_, framePen_.color()));
    g.drawRect(QRectF(px0 - 0.5, py0 - 0.5, plot.width() + 1.0, plot.height() + 1.0));

    // axes: line, ticks, labels, title
    const double x0 = px0 - 0.5, yB = py1 + 0.5, xR = px1 + 0.5;
    if (bottom_.Visible()) {
        const TAxisLayout& a = l.bottom;
        g.setPen(detail::ResolvePen(bottom_.AxisPen(), bottom_.AxisPen().color()));
        g.drawLine(QPointF(x0 - 0.5, yB), QPointF(xR + 0.5, yB));
        const double tick = bottom_.TickLength();
        for (const auto& t : a.ticks)
            g.drawLine(QPointF(detail::Snap(t.pos), yB), QPointF(detail::Snap(t.pos), yB + tick));
        double y = yB + tick + kLabelGap - 0.5;
        if (bottom_.LabelsVisible()) {
            g.setFont(a.labelsFont);
            g.setPen(bottom_.LabelsColor());
            const QFontMetricsF fm(a.labelsFont);
            for (const auto& t : a.ticks) {
                const double w = fm.horizontalAdvance(t.text);
                g.drawText(QRectF(detail::Snap(t.pos) - w / 2.0 - 1, y, w + 2, fm.height()),
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, t.text);
            }
            y += fm.height();
        }
        if (!bottom_.TitleCaption().isEmpty()) {
            g.setFont(a.titleFont);
            g.setPen(bottom_.TitleColor());
            const QFontMetricsF fm(a.titleFont);
            g.drawText(QRectF(px0, y + 1, plot.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                       bottom_.TitleCaption());
        }
    }
    auto drawVertical = [&](const TChartAxis& axis, const TAxisLayout& a, bool onLeft) {
        if (!axis.Visible())
            return;
        const double xa = onLeft ? x0 : xR;
        const double dir = onLeft ? -1.0 : 1.0;
        g.setPen(detail::ResolvePen(axis.AxisPen(), axis.AxisPen().color()));
        g.drawLine(QPointF(xa, py0 - 0.5), QPointF(xa, yB + 0.5));
        const double tick = axis.TickLength();
        for (const auto& t : a.ticks)
            g.drawLine(QPointF(xa, detail::Snap(t.pos)), QPointF(xa + dir * tick, detail::Snap(t.pos)));
        double x = xa + dir * (tick + kLabelGap);
        if (axis.LabelsVisible()) {
            g.setFont(a.labelsFont);
            g.setPen(axis.LabelsColor());
            const QFontMetricsF fm(a.labelsFont);
            for (const auto& t : a.ticks) {
                const QRectF r =
                    onLeft
                        ? QRectF(x - a.labelExtent - 2, detail::Snap(t.pos) - fm.height() / 2.0,
                                 a.labelExtent + 2, fm.height())
                        : QRectF(x, detail::Snap(t.pos) - fm.height() / 2.0, a.labelExtent + 2, fm.height());
                g.drawText(r,
                           (onLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                           t.text);
            }
            x += dir * a.labelExtent;
        }
        if (!axis.TitleCaption().isEmpty()) {
            // A title longer than the chart is high is broken into two lines, or where that does not fit
            // either drawn smaller, never cut: it stays centred on the plotting area and within the chart's
            // bounds.
            const double mitte = (py0 + py1) / 2.0;
            const double platz = TitleRoom(l.bounds, py0, py1);
            QFont font = a.titleFont;
            const QStringList zeilen =
                a.titleLines.isEmpty() ? QStringList{axis.TitleCaption()} : a.titleLines;
            if (zeilen.size() == 1) {
                const double breite = QFontMetricsF(font).horizontalAdvance(zeilen.front());
                if (breite > platz) {
                    const double faktor = platz / breite;
                    if (font.pixelSize() > 0)
                        font.setPixelSize(
                            std::max(1, static_cast<int>(std::floor(font.pixelSize() * faktor))));
                    else
                        font.setPointSizeF(std::max(1.0, font.pointSizeF() * faktor * 0.98));
                }
            }
            const QFontMetricsF fm(a.titleFont); // the column the layout reserved
            const double laenge = std::max(platz, plot.height() + 80.0);
            g.save();
            g.setFont(font);
            g.setPen(axis.TitleColor());
            for (int i = 0; i < zeilen.size(); ++i) {
                // the first line farthest from the axis, as the turned text reads
                const double cx = x + dir * (kLabelGap + (zeilen.size() - i - 0.5) * fm.height());
                g.save();
                g.translate(cx, mitte);
                g.rotate(onLeft ? -90.0 : 90.0);
                g.drawText(QRectF(-laenge / 2.0, -fm.height() / 2.0, laenge, fm.height()),
                           Qt::AlignCenter | Qt::TextSingleLine, zeilen.at(i));
                g.restore();
            }
            g.restore();
        }
    };
    drawVertical(left_, l.left, true);
    drawVertical(right_, l.right, false);
}

} // namespace Chart
