#include "chart/ChartWidget.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace Chart {

// ---- TChartWidget ----------------------------------------------------------------------------------

TChartWidget::TChartWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    chart_.SizeFromView(width(), height());
    chart_.SetOnInvalidate([this] { update(); });
    chart_.SetOnPlaceChanged([this] { ApplyPlace(); });
}

TChartWidget::~TChartWidget() {
    chart_.SetOnInvalidate(nullptr);
    chart_.SetOnPlaceChanged(nullptr);
}

QSize TChartWidget::sizeHint() const {
    return QSize(400, 250);
}
QSize TChartWidget::minimumSizeHint() const {
    return QSize(60, 40);
}

void TChartWidget::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (!applying_)
        chart_.SetVisible(visible);
}

void TChartWidget::ApplyPlace() {
    if (applying_)
        return;
    applying_ = true;
    if (isHidden() == chart_.Visible())
        QWidget::setVisible(chart_.Visible());
    if (!qobject_cast<TChartPanel*>(parentWidget()) && chart_.Height() != height()) {
        // Outside a chart panel the program's height is a request; a layout may overrule it.
        resize(width(), chart_.Height());
    }
    applying_ = false;
    emit placeChanged();
    if (auto* panel = qobject_cast<TChartPanel*>(parentWidget()))
        panel->Arrange();
}

void TChartWidget::paintEvent(QPaintEvent*) {
    if (auto* panel = qobject_cast<TChartPanel*>(parentWidget()))
        panel->AlignPlotAreas();
    QPainter p(this);
    chart_.Draw(p, QRectF(rect()));
}

void TChartWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    chart_.SizeFromView(width(), height());
}

void TChartWidget::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    event->accept();
}

// ---- TChartPanel -----------------------------------------------------------------------------------

TChartPanel::TChartPanel(QWidget* parent) : QWidget(parent) {}

void TChartPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void TChartPanel::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (event->added() || event->removed()) {
        // the child is not fully built when it is added: place it once control returns
        QTimer::singleShot(0, this, &TChartPanel::Arrange);
    }
}

void TChartPanel::Arrange() {
    if (arranging_)
        return;
    arranging_ = true;
    std::vector<TChartWidget*> charts;
    for (QObject* o : children())
        if (auto* w = qobject_cast<TChartWidget*>(o); w && w->chart().Visible())
            charts.push_back(w);
    auto byTop = [](TChartWidget* a, TChartWidget* b) { return a->chart().Top() < b->chart().Top(); };
    std::stable_sort(charts.begin(), charts.end(), byTop);

    int y0 = 0, y1 = height();
    auto place = [&](TChartWidget* w, int top, int h) {
        w->setGeometry(0, top, width(), std::max(0, h));
        w->chart().SetTop(top);
    };
    for (TChartWidget* w : charts)
        if (w->chart().Align() == TAlign::Top) {
            const int h = w->chart().Height();
            place(w, y0, h);
            y0 += h;
        }
    for (auto it = charts.rbegin(); it != charts.rend(); ++it)
        if ((*it)->chart().Align() == TAlign::Bottom) {
            const int h = (*it)->chart().Height();
            y1 -= h;
            place(*it, y1, h);
        }
    for (TChartWidget* w : charts)
        if (w->chart().Align() == TAlign::Client)
            place(w, y0, y1 - y0);
    for (TChartWidget* w : charts)
        if (w->chart().Align() == TAlign::None)
            place(w, w->chart().Top(), w->chart().Height());
    arranging_ = false;
    AlignPlotAreas();
}

void TChartPanel::AlignPlotAreas() {
    std::vector<TChartWidget*> charts;
    int left = 0;
    for (QObject* o : children())
        if (auto* w = qobject_cast<TChartWidget*>(o); w && w->chart().Visible()) {
            charts.push_back(w);
            left = std::max(left, w->chart().NaturalPlotLeft());
        }
    for (TChartWidget* w : charts)
        w->chart().SetPlotLeftMin(left);
}

} // namespace Chart
