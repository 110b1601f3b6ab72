#pragma once
// Series of a chart: line, fast line, arrow and bar.
#include "chart/ChartTypes.h"

#include <QColor>
#include <QPen>
#include <QString>
#include <vector>

class QPainter;

namespace Chart {

class TChart;
class TChartAxis;
namespace detail {
struct TDrawContext;
}

enum class TSeriesKind { Line, FastLine, Arrow, Bar };

// The points of a series, kept in ascending x order (a point added with a smaller x than the
// last one is inserted in its place, after points of equal x).
struct TSeriesPoints {
    std::vector<double> X, Y;
    std::vector<double> EndX, EndY;                // arrow ends; empty for series without arrows
    std::vector<QColor> Colors;                    // own colour per point; empty while no point has one
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0; // extremes of all coordinates, 0 when empty

    int Count() const { return static_cast<int>(X.size()); }
    double EndXAt(int i) const { return EndX.empty() ? X[i] : EndX[i]; }
    double EndYAt(int i) const { return EndY.empty() ? Y[i] : EndY[i]; }
    QColor ColorAt(int i) const { return Colors.empty() ? clTeeColor : Colors[i]; }
};

class TChartSeries {
public:
    virtual ~TChartSeries();
    TChartSeries(const TChartSeries&) = delete;
    TChartSeries& operator=(const TChartSeries&) = delete;

    TSeriesKind Kind() const { return kind_; }
    TChart& ParentChart() const { return *chart_; }
    const QString& Name() const { return name_; }

    // A hidden series is neither drawn nor counted by automatic axes and scroll limits.
    bool Visible() const { return visible_; }
    void SetVisible(bool on);

    QColor SeriesColor() const { return color_; }
    void SetSeriesColor(QColor colour);
    // On: points without a colour of their own are drawn in a palette colour each. Off (default):
    // they take the series colour.
    bool ColorEachPoint() const { return colorEachPoint_; }
    void SetColorEachPoint(bool on);
    // Line width and style (the colour is the series colour); width 0 = one chart pixel.
    const QPen& Pen() const { return pen_; }
    void SetPen(const QPen& pen);

    // ---- Points --------------------------------------------------------------------------------
    // Appends (x, y), drawn in x order; clTeeColor = the series colour. Returns the point's index.
    // A series that mirrors another one (DataSource set) takes no points: EChartError.
    int AddXY(double x, double y, QColor colour = clTeeColor);
    // Removes all points. On a mirror it does nothing (the points are its source's).
    void Clear();
    // The points shown: the series' own, or those of its data source (followed to the end of the
    // chain of mirrors).
    const TSeriesPoints& Points() const;
    int Count() const { return Points().Count(); }
    double XValue(int index) const { return Points().X.at(static_cast<size_t>(index)); }
    double YValue(int index) const { return Points().Y.at(static_cast<size_t>(index)); }
    QColor ValueColor(int index) const; // the colour the point is drawn in
    // Extremes of the points (0 without points), ends of arrows included.
    double MinXValue() const { return Points().MinX; }
    double MaxXValue() const { return Points().MaxX; }
    double MinYValue() const { return Points().MinY; }
    double MaxYValue() const { return Points().MaxY; }

    // ---- Mirroring -----------------------------------------------------------------------------
    // The series shows source's points and follows its changes until the data source is set to
    // nullptr, which leaves it empty (also a series that mirrored nothing). Setting a data source drops the series' own points. A
    // source that is the series itself or mirrors it (a cycle) is refused with EChartError.
    // The source may belong to another chart; when it is destroyed its mirrors are left empty.
    TChartSeries* DataSource() const { return source_; }
    void SetDataSource(TChartSeries* source);

    // ---- Axes ----------------------------------------------------------------------------------
    TChartAxis& HorizAxis() const;
    TChartAxis& VertAxis() const;
    // Screen pixel -> value through the series' axes (current layout, see TChartAxis).
    double XScreenToValue(int pixel) const;
    double YScreenToValue(int pixel) const;
    int CalcXPos(int index) const;
    int CalcYPos(int index) const;

protected:
    TChartSeries(TChart& chart, TSeriesKind kind, const QString& name);
    int AddPoint(double x, double y, double endX, double endY, bool arrow, QColor colour);
    QColor DrawColor(const TSeriesPoints& p, int index) const;
    friend class TChart;
    virtual void Draw(detail::TDrawContext& dc) const = 0;

private:
    void Changed(); // own points or look changed: redraw this chart and every mirror's chart
    void NotifyMirrors();

    TChart* chart_;
    TSeriesKind kind_;
    QString name_;
    bool visible_ = true;
    QColor color_;
    bool colorEachPoint_ = false;
    QPen pen_;
    TSeriesPoints own_;
    TChartSeries* source_ = nullptr;
    std::vector<TChartSeries*> mirrors_;
};

// A line through the points in x order. Dense data (more than a few points per pixel column) is
// drawn from the first, lowest, highest and last value of each column, which gives the same
// picture as drawing every point.
class TLineSeries : public TChartSeries {
public:
    // Small marks at the points (drawn only while the points lie at least 4 pixels apart).
    bool PointerVisible() const { return pointerVisible_; }
    void SetPointerVisible(bool on);
    int PointerSize() const { return pointerSize_; }
    void SetPointerSize(int pixels);

protected:
    TLineSeries(TChart& chart, const QString& name, TSeriesKind kind = TSeriesKind::Line);
    friend class TChart;
    void Draw(detail::TDrawContext& dc) const override;

private:
    bool pointerVisible_ = false;
    int pointerSize_ = 3;
};

// The line series for many points: no pointers, always thin.
class TFastLineSeries : public TLineSeries {
protected:
    TFastLineSeries(TChart& chart, const QString& name);
    friend class TChart;
};

// Arrows from (x0, y0) to (x1, y1), each in its own colour or the series colour. With a head
// size of 0 an arrow is a plain bar between its two points.
class TArrowSeries : public TChartSeries {
public:
    int AddArrow(double x0, double y0, double x1, double y1, QColor colour = clTeeColor);
    double EndXValue(int index) const { return Points().EndXAt(index); }
    double EndYValue(int index) const { return Points().EndYAt(index); }
    // Head: length along the arrow and full width, in chart pixels.
    int ArrowHeight() const { return arrowHeight_; }
    void SetArrowHeight(int pixels);
    int ArrowWidth() const { return arrowWidth_; }
    void SetArrowWidth(int pixels);

protected:
    TArrowSeries(TChart& chart, const QString& name);
    friend class TChart;
    void Draw(detail::TDrawContext& dc) const override;

private:
    int arrowHeight_ = 6;
    int arrowWidth_ = 6;
};

// Vertical bars from the origin (0, or the nearest edge of the value range) to each point.
class TBarSeries : public TChartSeries {
public:
    // Bar width in percent of the smallest distance between two neighbouring x values.
    int BarWidthPercent() const { return barWidthPercent_; }
    void SetBarWidthPercent(int percent);
    double YOrigin() const { return yOrigin_; }
    void SetYOrigin(double origin);
    // Outline of the bars; an invalid colour draws a darker shade of the fill.
    const QPen& BarPen() const { return barPen_; }
    void SetBarPen(const QPen& pen);

protected:
    TBarSeries(TChart& chart, const QString& name);
    friend class TChart;
    void Draw(detail::TDrawContext& dc) const override;

private:
    int barWidthPercent_ = 70;
    double yOrigin_ = 0.0;
    QPen barPen_;
};

} // namespace Chart
