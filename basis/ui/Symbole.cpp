#include "basis/ui/Symbole.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace Symbole {
namespace {

constexpr int kGroesse = 32;

// The pulse trace of the logo, in a unit box (x 0..1, y 0..1, 0.5 = base line).
QPainterPath Pulskurve(const QRectF& r) {
    static const QPointF punkte[] = {{0.00, 0.55}, {0.18, 0.55}, {0.24, 0.48}, {0.29, 0.55},
                                     {0.36, 0.55}, {0.40, 0.15}, {0.45, 0.85}, {0.50, 0.55},
                                     {0.60, 0.55}, {0.67, 0.42}, {0.74, 0.55}, {1.00, 0.55}};
    QPainterPath pfad;
    bool erster = true;
    for (const QPointF& p : punkte) {
        QPointF q(r.left() + p.x() * r.width(), r.top() + p.y() * r.height());
        if (erster)
            pfad.moveTo(q);
        else
            pfad.lineTo(q);
        erster = false;
    }
    return pfad;
}

void Starten(QPainter& p) {
    p.setBrush(QColor(46, 139, 87));
    p.setPen(QPen(QColor(20, 90, 50), 1.5));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QPolygonF dreieck({{12.5, 9}, {23, 16}, {12.5, 23}});
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawPolygon(dreieck);
}

void Einlesen(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.setBrush(QColor(220, 225, 235));
    p.drawRoundedRect(QRectF(4, 20, 24, 8), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 100, 200));
    p.drawRect(QRectF(13, 3, 6, 10));
    p.drawPolygon(QPolygonF({{8, 12}, {24, 12}, {16, 21}}));
}

void Auswerten(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.drawLine(QPointF(4, 28), QPointF(29, 28));
    p.drawLine(QPointF(4, 28), QPointF(4, 3));
    const QColor farben[] = {QColor(200, 60, 60), QColor(30, 100, 200), QColor(200, 60, 60),
                             QColor(30, 100, 200)};
    const double hoehen[] = {12, 19, 9, 15};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(farben[i]);
        p.drawRect(QRectF(7 + i * 5.5, 27 - hoehen[i], 4, hoehen[i]));
    }
}

void Drucken(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

void GDT_Export(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 100, 200));
    p.drawRect(QRectF(4, 8, 17, 5));
    p.drawPolygon(QPolygonF({{20, 3}, {29, 10.5}, {20, 18}}));
    p.setBrush(QColor(46, 139, 87));
    p.drawRect(QRectF(11, 19, 17, 5));
    p.drawPolygon(QPolygonF({{12, 14}, {3, 21.5}, {12, 29}}));
}

void PDF_Export(QPainter& p) {
    QPainterPath blatt;
    blatt.moveTo(7, 2);
    blatt.lineTo(20, 2);
    blatt.lineTo(26, 8);
    blatt.lineTo(26, 30);
    blatt.lineTo(7, 30);
    blatt.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(blatt);
    p.drawLine(QPointF(20, 2), QPointF(20, 8));
    p.drawLine(QPointF(20, 8), QPointF(26, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 40, 40));
    p.drawRect(QRectF(4, 15, 19, 9));
    p.setPen(Qt::white);
    QFont f;
    f.setPixelSize(7);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(4, 15, 19, 9), Qt::AlignCenter, QStringLiteral("PDF"));
}

void Einstellungen(QPainter& p) {
    QPainterPath rad;
    const QPointF m(16, 16);
    const int zaehne = 8;
    for (int i = 0; i < zaehne * 2; ++i) {
        double winkel = (i + 0.5) * M_PI / zaehne;
        double r = (i % 2 == 0) ? 13.5 : 10.5;
        double breite = M_PI / zaehne * 0.55;
        QPointF a = m + QPointF(r * qCos(winkel - breite), r * qSin(winkel - breite));
        QPointF b = m + QPointF(r * qCos(winkel + breite), r * qSin(winkel + breite));
        if (i == 0)
            rad.moveTo(a);
        else
            rad.lineTo(a);
        rad.lineTo(b);
    }
    rad.closeSubpath();
    rad.addEllipse(m, 4.5, 4.5);
    rad.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(QColor(140, 145, 160));
    p.drawPath(rad);
}

void Beenden(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 40, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(5, 6, 22, 22), 120 * 16, 300 * 16);
    p.drawLine(QPointF(16, 3), QPointF(16, 15));
}

// The picture of a switched-off command: grey and faded.
QPixmap Grau(const QPixmap& bild) {
    QImage b = bild.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < b.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(b.scanLine(y));
        for (int x = 0; x < b.width(); ++x) {
            const int g = qGray(zeile[x]);
            zeile[x] = qRgba(g, g, g, qAlpha(zeile[x]) * 2 / 5);
        }
    }
    QPixmap grau = QPixmap::fromImage(b);
    grau.setDevicePixelRatio(bild.devicePixelRatio());
    return grau;
}

} // namespace

QIcon Befehl_Symbol(Befehl befehl) {
    QIcon symbol;
    for (int massstab : {1, 2}) {
        QPixmap bild(kGroesse * massstab, kGroesse * massstab);
        bild.setDevicePixelRatio(massstab);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        switch (befehl) {
        case Befehl::Starten:
            Starten(p);
            break;
        case Befehl::Einlesen:
            Einlesen(p);
            break;
        case Befehl::Auswerten:
            Auswerten(p);
            break;
        case Befehl::Drucken:
            Drucken(p);
            break;
        case Befehl::GDT_Export:
            GDT_Export(p);
            break;
        case Befehl::PDF_Export:
            PDF_Export(p);
            break;
        case Befehl::Einstellungen:
            Einstellungen(p);
            break;
        case Befehl::Beenden:
            Beenden(p);
            break;
        }
        p.end();
        symbol.addPixmap(bild);
        symbol.addPixmap(Grau(bild), QIcon::Disabled);
    }
    return symbol;
}

void Logo_Zeichnen(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double h = r.height();
    const double w = r.width();

    QLinearGradient verlauf(r.topLeft(), r.bottomRight());
    verlauf.setColorAt(0, QColor(18, 52, 110));
    verlauf.setColorAt(1, QColor(20, 120, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(verlauf);
    p.drawRoundedRect(r, h * 0.08, h * 0.08);

    // pulse trace across the lower half
    QRectF kurve(r.left() + w * 0.06, r.top() + h * 0.50, w * 0.88, h * 0.36);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 70), h * 0.045, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(Pulskurve(kurve));
    p.setPen(QPen(QColor(120, 230, 200), h * 0.018, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(Pulskurve(kurve));

    // a round dial in the upper left, standing for the pressure gauge
    QPointF mitte(r.left() + w * 0.15, r.top() + h * 0.29);
    double radius = h * 0.15;
    p.setPen(QPen(Qt::white, h * 0.02));
    p.drawEllipse(mitte, radius, radius);
    p.setPen(QPen(QColor(255, 120, 110), h * 0.022, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(mitte, mitte + QPointF(radius * 0.62, -radius * 0.55));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(mitte, radius * 0.12, radius * 0.12);

    // the name
    QFont name;
    name.setFamily(QStringLiteral("Sans Serif"));
    name.setPixelSize(qMax(6, int(h * 0.22)));
    name.setBold(true);
    name.setLetterSpacing(QFont::PercentageSpacing, 104);
    p.setFont(name);
    p.setPen(Qt::white);
    QRectF namensfeld(r.left() + w * 0.30, r.top() + h * 0.10, w * 0.66, h * 0.28);
    p.drawText(namensfeld, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("kardilon"));

    QFont zusatz = name;
    zusatz.setBold(false);
    zusatz.setLetterSpacing(QFont::PercentageSpacing, 100);
    zusatz.setPixelSize(qMax(5, int(h * 0.075)));
    p.setFont(zusatz);
    p.setPen(QColor(200, 225, 240));
    QRectF zusatzfeld(r.left() + w * 0.30, r.top() + h * 0.36, w * 0.66, h * 0.10);
    p.drawText(zusatzfeld, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("24 h  BP  \u00b7  SpO2"));
    p.restore();
}

void TLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Logo_Zeichnen(p, QRectF(rect()));
}

} // namespace Symbole
