#pragma once
// One axis of a chart: the bottom (time) axis, the left (value) axis or the right axis.
#include "chart/ChartTypes.h"

#include <QFont>
#include <QPen>
#include <QString>

namespace Chart {

class TChart;

class TChartAxis {
public:
    TChartAxis(const TChartAxis&) = delete;
    TChartAxis& operator=(const TChartAxis&) = delete;

    TAxisKind Kind() const { return kind_; }
    bool Horizontal() const { return kind_ == TAxisKind::Bottom; }
    TChart& ParentChart() const { return *chart_; }

    // ---- Range -------------------------------------------------------------------------------
    // While Automatic is on, Minimum and Maximum are the extremes of the chart's visible series
    // on this axis (0 and 0 without points); the right axis follows the left one.
    double Minimum() const;
    double Maximum() const;
    bool Automatic() const { return automatic_; }
    // Switching Automatic off keeps the range in force at that moment.
    void SetAutomatic(bool on);
    // The setters switch Automatic off. A minimum above the current maximum, a maximum below the
    // current minimum, a pair with minimum > maximum or a value that is not finite is refused
    // with EChartError and changes nothing. Minimum = Maximum is accepted.
    void SetMinimum(double value);
    void SetMaximum(double value);
    void SetMinMax(double minimum, double maximum);
    // Step between labels (and grid lines), in axis units; date-time axes in days (1/24 = one
    // hour). 0 = chosen by the chart. Negative steps are refused with EChartError. Labels that
    // would overlap are thinned to a multiple of the step.
    double Increment() const { return increment_; }
    void SetIncrement(double step);

    // Takes over another axis's range, Automatic, Increment, date-time labelling, visibility,
    // title, fonts, colours and pens (not its side).
    void Assign(const TChartAxis& other);

    // Moves the range by offset (Automatic off). With checkLimits the range moves only when a
    // visible series of the chart has a value beyond the current maximum (offset > 0) or before
    // the current minimum (offset < 0); otherwise nothing changes.
    void Scroll(double offset, bool checkLimits = false);

    // ---- Positions -----------------------------------------------------------------------------
    // Pixel of a value in the chart's current layout: while the chart draws, the layout of that
    // drawing; otherwise the layout at the chart's own size (Width x Height, the widget's pixels).
    // The minimum lies on the first pixel of the plotting area (left or bottom), the maximum on
    // its last one (right or top).
    int CalcPosValue(double value) const;
    double CalcPosValueF(double value) const; // unrounded
    // The value at a pixel (inverse of CalcPosValue).
    double CalcPosPoint(int pixel) const;
    double CalcPosPointF(double pixel) const;
    // First and last pixel of the axis in the current layout (IStartPos / IEndPos).
    int StartPos() const;
    int EndPos() const;

    // ---- Labels --------------------------------------------------------------------------------
    // Date-time axis: values are days since 1899-12-30 (naive local time) and labels are
    // formatted with DateTimeFormat ("hh:mm" by default; tokens hh, mm = minutes, ss, dd, MM, yyyy).
    bool DateTime() const { return dateTime_; }
    void SetDateTime(bool on);
    const QString& DateTimeFormat() const { return dateTimeFormat_; }
    void SetDateTimeFormat(const QString& format);
    // The label text of a value, as the axis writes it.
    QString LabelText(double value) const;

    // ---- Look ----------------------------------------------------------------------------------
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool LabelsVisible() const { return labelsVisible_; }
    void SetLabelsVisible(bool on);
    // Fonts: a point size counts at 96 dpi, so sizes are in the chart's own pixels; a pixel size
    // (QFont::setPixelSize, the class library's negative font height) is used as it is.
    const QFont& LabelsFont() const { return labelsFont_; }
    void SetLabelsFont(const QFont& font);
    QColor LabelsColor() const { return labelsColor_; }
    void SetLabelsColor(QColor colour);
    const QString& TitleCaption() const { return titleCaption_; }
    void SetTitleCaption(const QString& caption);
    const QFont& TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& font);
    QColor TitleColor() const { return titleColor_; }
    void SetTitleColor(QColor colour);
    // Pens: width 0 is the thinnest line (one chart pixel), as with the class library.
    const QPen& GridPen() const { return gridPen_; }
    void SetGridPen(const QPen& pen);
    bool GridVisible() const { return gridVisible_; }
    void SetGridVisible(bool on);
    const QPen& AxisPen() const { return axisPen_; }
    void SetAxisPen(const QPen& pen);
    int TickLength() const { return tickLength_; }
    void SetTickLength(int pixels);

private:
    friend class TChart;
    TChartAxis(TChart& chart, TAxisKind kind);

    void Changed();
    void DataRange(double& lo, double& hi) const; // extremes of the data on this axis
    void RangeForAuto(double& lo, double& hi) const;

    TChart* chart_;
    TAxisKind kind_;
    bool automatic_ = true;
    double minimum_ = 0.0;
    double maximum_ = 0.0;
    double increment_ = 0.0;
    bool dateTime_ = false;
    QString dateTimeFormat_ = QStringLiteral("hh:mm");
    bool visible_ = true;
    bool labelsVisible_ = true;
    QFont labelsFont_;
    QColor labelsColor_ = clBlack;
    QString titleCaption_;
    QFont titleFont_;
    QColor titleColor_ = clBlack;
    QPen gridPen_;
    bool gridVisible_ = true;
    QPen axisPen_;
    int tickLength_ = 4;
};

} // namespace Chart
