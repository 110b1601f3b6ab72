#include "app/Info.h"

#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/ui/Symbole.h"

#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

// A panel with a raised bevel of the given width.
class TBevelPanel : public QWidget {
public:
    TBevelPanel(QWidget* parent, int bevel) : QWidget(parent), bevel_(bevel) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QColor hell = palette().color(QPalette::Light);
        const QColor dunkel = palette().color(QPalette::Dark);
        p.fillRect(rect(), palette().color(QPalette::Window));
        for (int i = 0; i < bevel_; ++i) {
            QRect r = rect().adjusted(i, i, -i - 1, -i - 1);
            p.setPen(hell);
            p.drawLine(r.topLeft(), r.topRight());
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.setPen(dunkel);
            p.drawLine(r.bottomLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomRight());
        }
    }

private:
    int bevel_;
};

} // namespace

TFrmInfo::TFrmInfo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen) {
    setObjectName(QStringLiteral("FrmInfo"));
    setFixedSize(385, 265);
    Panel1 = new TBevelPanel(this, 10);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(rect());
    Logo = new Symbole::TLogo(Panel1);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setGeometry(28, 31, 333, 202);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, Fehlerschutz::Geschuetzt([this] { TimerTimer(); }));
    if (QScreen* s = screen())
        move(s->geometry().center() - rect().center());
}

void TFrmInfo::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous())
        Timer1->start();
}

void TFrmInfo::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (!e->spontaneous())
        Timer1->stop();
}

void TFrmInfo::TimerTimer() {
    if (Form_Main && Form_Main->Angezeigt)
        close();
}
