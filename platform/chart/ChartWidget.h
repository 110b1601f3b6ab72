#pragma once
// The chart on screen: a thin QWidget that owns a Chart::TChart and draws it at its own size,
// and a panel that places charts the way the class library's alignment does.
#include "chart/Chart.h"

#include <QWidget>

namespace Chart {

class TChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit TChartWidget(QWidget* parent = nullptr);
    ~TChartWidget() override;

    TChart& chart() { return chart_; }
    const TChart& chart() const { return chart_; }

    // Keeps the chart's Visible in step with the widget's own visibility.
    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A mouse button went down over the chart, at pos in the chart's pixels (what
    // TChartSeries::XScreenToValue takes). The chart itself neither zooms nor pans.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // Visible, Top, Height or Align of the chart was set by the program.
    void placeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ApplyPlace();

    TChart chart_;
    bool applying_ = false;
};

// A container that places its TChartWidget children by their chart's Align, Top and Height, as the
// class library does: top-aligned charts stacked from the top in the order of Top, bottom-aligned
// ones from the bottom, a client-aligned one in the space left; unaligned charts at their Top with
// their Height. Every chart takes the panel's full width, and the plotting areas of the visible
// charts start at one left edge. Other children are left alone.
class TChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit TChartPanel(QWidget* parent = nullptr);

    // Places the charts now (also done on resize and whenever a chart's place changes).
    void Arrange();
    // Gives the visible charts one left edge of their plotting areas, the rightmost any of them
    // needs, so that their value axes line up (done before every drawing of a chart).
    void AlignPlotAreas();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    bool arranging_ = false;
};

} // namespace Chart
