#pragma once
// The chart: a bottom (time) axis, a left (value) axis, an optional right axis and series, drawn
// with QPainter into any rectangle. The evaluation window shows it through Chart::TChartWidget;
// reports draw the same chart into their pages with Print (the picture of the chart at its
// current size, scaled), as vector drawing or into a raster image.
//
// The chart operations the program uses and where they are:
//   series    AddXY, Clear, AddArrow (TArrowSeries), SeriesColor, ColorEachPoint, DataSource
//             (mirroring), MaxXValue, XScreenToValue                       -> chart/ChartSeries.h
//   axes      Minimum, Maximum, Automatic, Increment, SetMinMax, Assign, Scroll, CalcPosValue,
//             TitleCaption, DateTime ("hh:mm" labels of days since 1899-12-30) -> chart/ChartAxis.h
//   chart     Visible, Top, Height, Align, fonts, pens, colours, Title, OnAfterDraw, and Print in
//             place of the metafile picture                                  -> here
// Refused settings throw Chart::EChartError (a std::runtime_error).
//
// Pixels: the chart lays itself out in "chart pixels" (fonts in points count at 96 dpi). On screen
// they are the widget's pixels; Print scales the whole picture, so a report shows exactly what the
// screen shows, only larger or smaller. A value lies on the pixel CalcPosValue gives, and a line
// of one pixel at that value covers exactly that row or column.
//
// Zooming and panning with the mouse do not exist; the program changes the axes itself.
// A chart belongs to one thread at a time, normally the GUI thread. Drawing changes only the chart
// itself and reads the series it mirrors (an after-draw handler must keep to that as well), so
// different charts may be drawn on different threads at once (the report engine rasterises its
// pictures so) as long as nothing changes their sources meanwhile.
#include "chart/ChartAxis.h"
#include "chart/ChartSeries.h"
#include "chart/ChartTypes.h"

#include <QFont>
#include <QImage>
#include <QPen>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace Chart {

namespace detail {
struct TLayout;
}

class TChart {
public:
    // Called after the chart has been drawn, with the painter in the chart's coordinates (pixels
    // of the chart; while printing, scaled by the painter) and the plotting area. Axis positions
    // (CalcPosValue) refer to this drawing while the handler runs.
    using TAfterDrawEvent = std::function<void(TChart& sender, QPainter& canvas, const QRect& plotArea)>;

    TChart();
    ~TChart();
    TChart(const TChart&) = delete;
    TChart& operator=(const TChart&) = delete;

    // ---- Series (owned by the chart, drawn in the order added) -----------------------------
    template <class S> S* AddSeries(const QString& name = {}) {
        auto* s = new S(*this, name);
        AdoptSeries(std::unique_ptr<TChartSeries>(s));
        return s;
    }
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    TChartSeries* Series(int index) const { return series_.at(static_cast<size_t>(index)).get(); }

    // ---- Axes ------------------------------------------------------------------------------------
    TChartAxis& BottomAxis() { return bottom_; }
    TChartAxis& LeftAxis() { return left_; }
    TChartAxis& RightAxis() { return right_; } // hidden by default; shows the left axis's range
    const TChartAxis& BottomAxis() const { return bottom_; }
    const TChartAxis& LeftAxis() const { return left_; }
    const TChartAxis& RightAxis() const { return right_; }

    // ---- Place and size (the class library's Visible, Top, Height, Align) ---------------------
    // The chart's own size in chart pixels: the widget's size on screen, the size of the picture
    // that Print scales. TChartWidget keeps it in step with the widget.
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    int Top() const { return top_; }
    void SetTop(int top);
    int Width() const { return width_; }
    void SetWidth(int width);
    int Height() const { return height_; }
    void SetHeight(int height);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // ---- Look ------------------------------------------------------------------------------------
    QColor Color() const { return color_; } // panel colour around the plotting area
    void SetColor(QColor colour);
    QColor BackColor() const { return backColor_; } // plotting area
    void SetBackColor(QColor colour);
    TBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevel bevel);
    const QPen& FramePen() const { return framePen_; } // border of the plotting area
    void SetFramePen(const QPen& pen);
    const QString& Title() const { return title_; } // above the plotting area; empty = none
    void SetTitle(const QString& text);
    const QFont& TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& font);
    QColor TitleColor() const { return titleColor_; }
    void SetTitleColor(QColor colour);

    // ---- Drawing ---------------------------------------------------------------------------------
    // Draws the chart laid out for rect (in the painter's coordinates, taken as chart pixels).
    void Draw(QPainter& painter, const QRectF& rect);
    // The picture of the chart at its current size (Width x Height), scaled into target: what a
    // report page shows. Vector drawing on a vector device, sharp at any resolution on a raster.
    void Print(QPainter& painter, const QRectF& target, TPictureFit fit = TPictureFit::KeepAspect);
    // The same picture as a raster image of the given size (white outside the picture).
    QImage Picture(const QSize& pixels, TPictureFit fit = TPictureFit::KeepAspect);
    // A raster picture of millimetres at dpi (300 for PDF files); the image carries its dpi.
    QImage Picture(const QSizeF& millimetres, double dpi, TPictureFit fit = TPictureFit::KeepAspect);

    // Plotting area of the current layout (see TChartAxis::CalcPosValue).
    QRect ChartRect() const;

    // The plotting area starts at least this many chart pixels right of the chart's left edge; the
    // room added goes between the left axis's labels and its title. 0 (the default): where the left
    // axis needs it. Charts stacked in a TChartPanel get the largest of their needs, so that their
    // value axes line up.
    int PlotLeftMin() const { return plotLeftMin_; }
    void SetPlotLeftMin(int pixels);
    // Where the plotting area starts at the chart's size without that minimum.
    int NaturalPlotLeft() const;

    void SetOnAfterDraw(TAfterDrawEvent handler) { onAfterDraw_ = std::move(handler); }

    // ---- For the widget --------------------------------------------------------------------------
    // Called once when the chart needs redrawing (the first change after a drawing).
    void SetOnInvalidate(std::function<void()> handler) { onInvalidate_ = std::move(handler); }
    // Called when Visible, Top, Height, Width or Align is set by the program.
    void SetOnPlaceChanged(std::function<void()> handler) { onPlaceChanged_ = std::move(handler); }
    // The widget reports its size; unlike SetWidth/SetHeight it does not call OnPlaceChanged.
    void SizeFromView(int width, int height);
    // Something shown changed: forget the layout and ask for a redraw.
    void Invalidate();

private:
    friend class TChartAxis;
    friend class TChartSeries;

    void AdoptSeries(std::unique_ptr<TChartSeries> series);
    const detail::TLayout& CurrentLayout() const;
    void MakeLayout(const QRectF& rect, detail::TLayout& out, bool natural = false) const;
    void PlaceChanged();
    void DrawContents(QPainter& painter, const detail::TLayout& layout);
    void DrawPlot(QPainter& painter, const detail::TLayout& layout);

    std::vector<std::unique_ptr<TChartSeries>> series_;
    TChartAxis bottom_;
    TChartAxis left_;
    TChartAxis right_;

    bool visible_ = true;
    int top_ = 0;
    int width_ = 400;
    int height_ = 250;
    TAlign align_ = TAlign::None;
    int plotLeftMin_ = 0;

    QColor color_ = clBtnFace;
    QColor backColor_ = clWhite;
    TBevel bevelOuter_ = TBevel::Raised;
    QPen framePen_;
    QString title_;
    QFont titleFont_;
    QColor titleColor_ = clBlue;

    TAfterDrawEvent onAfterDraw_;
    std::function<void()> onInvalidate_;
    std::function<void()> onPlaceChanged_;
    bool invalid_ = true;

    mutable std::unique_ptr<detail::TLayout> screenLayout_; // at Width x Height, made on demand
    const detail::TLayout* activeLayout_ = nullptr;         // while drawing
};

} // namespace Chart
