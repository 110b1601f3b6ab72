#include "platform/report/Zeichnen.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace Bericht {

namespace {

class Maler : public TZiel {
public:
    Maler(QPainter& p, double skala) : p_(p), s_(skala) {}

    void Text(double x, double y, const QString& text, double groesse, bool fett) override {
        // the PDF's base-14 Helvetica, or a face of the same metrics, so lines and pages break alike
        QFont f;
        f.setFamilies(
            {QStringLiteral("Helvetica"), QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans")});
        f.setStyleHint(QFont::SansSerif);
        f.setPixelSize(std::max(1, int(std::lround(groesse * s_))));
        f.setBold(fett);
        p_.setFont(f);
        p_.setPen(Qt::black);
        p_.drawText(QPointF(x * s_, y * s_), text);
    }
    void Linie(double x1, double y1, double x2, double y2, double breite) override {
        p_.setPen(QPen(Qt::black, breite * s_));
        p_.drawLine(QPointF(x1 * s_, y1 * s_), QPointF(x2 * s_, y2 * s_));
    }
    void Bild(const TBild& bild, const QRectF& ziel) override {
        bild.Zeichnen(p_, QRectF(ziel.x() * s_, ziel.y() * s_, ziel.width() * s_, ziel.height() * s_));
    }

private:
    QPainter& p_;
    double s_;
};

} // namespace

void Seite_Zeichnen(const TDokument& dokument, int index, QPainter& painter, double skala) {
    painter.save();
    Maler m(painter, skala);
    Seite_Ausgeben(dokument, index, m);
    painter.restore();
}

QImage Seite_Als_Bild(const TDokument& dokument, int index, double dpi) {
    const double skala = dpi / 72.0;
    const QSize groesse(int(std::ceil(dokument.Projekt->Seite.Breite * skala)),
                        int(std::ceil(dokument.Projekt->Seite.Hoehe * skala)));
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    const int dpm = int(std::lround(dpi / 0.0254));
    bild.setDotsPerMeterX(dpm);
    bild.setDotsPerMeterY(dpm);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Seite_Zeichnen(dokument, index, p, skala);
    return bild;
}

} // namespace Bericht
