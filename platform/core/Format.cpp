#include "platform/core/Format.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Formatierung {

QChar Dezimaltrenner() {
    QString p = QLocale::system().decimalPoint();
    return p.isEmpty() ? QChar('.') : p.front();
}

long long Runden(double wert) {
    // nearbyint follows the default rounding mode, round-to-nearest-even
    return static_cast<long long>(std::nearbyint(wert));
}

namespace {

QString Auffuellen(const QString& s, int breite, bool links) {
    if (s.size() >= breite)
        return s;
    QString fuell(breite - s.size(), QChar(' '));
    return links ? s + fuell : fuell + s;
}

QString Ganzzahl(long long v, int praezision) {
    bool negativ = v < 0;
    unsigned long long betrag =
        negativ ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    QString ziffern = QString::number(betrag);
    if (praezision > ziffern.size())
        ziffern = QString(praezision - ziffern.size(), QChar('0')) + ziffern;
    return negativ ? QStringLiteral("-") + ziffern : ziffern;
}

QString Festkomma(double v, int praezision, QChar dezimal) {
    // glibc rounds the exact binary value, ties to even, in the default rounding mode
    char puffer[512];
    std::snprintf(puffer, sizeof puffer, "%.*f", praezision, v);
    QString s = QString::fromLatin1(puffer);
    if (s == QStringLiteral("-0") || s.startsWith(QStringLiteral("-0."))) {
        bool nur_null = true;
        for (QChar c : s.mid(1))
            if (c != '0' && c != '.')
                nur_null = false;
        if (nur_null)
            s = s.mid(1);
    }
    s.replace(QChar('.'), dezimal);
    return s;
}

} // namespace

QString Format(const QString& muster, std::initializer_list<Arg> args, QChar dezimal) {
    QString aus;
    auto arg = args.begin();
    for (qsizetype i = 0; i < muster.size(); ++i) {
        QChar c = muster[i];
        if (c != '%') {
            aus.append(c);
            continue;
        }
        if (++i >= muster.size())
            throw std::invalid_argument("format: pattern ends after %");
        if (muster[i] == '%') {
            aus.append('%');
            continue;
        }
        bool links = false;
        if (muster[i] == '-') {
            links = true;
            ++i;
        }
        int breite = 0;
        while (i < muster.size() && muster[i].isDigit())
            breite = breite * 10 + muster[i++].digitValue();
        int praezision = -1;
        if (i < muster.size() && muster[i] == '.') {
            ++i;
            praezision = 0;
            while (i < muster.size() && muster[i].isDigit())
                praezision = praezision * 10 + muster[i++].digitValue();
        }
        if (i >= muster.size())
            throw std::invalid_argument("format: incomplete specifier");
        if (arg == args.end())
            throw std::invalid_argument("format: too few arguments");
        const auto& w = arg->wert();
        ++arg;
        QString teil;
        switch (muster[i].toLatin1()) {
        case 's':
            if (!std::holds_alternative<QString>(w))
                throw std::invalid_argument("format: %s needs a text");
            teil = std::get<QString>(w);
            if (praezision >= 0 && teil.size() > praezision)
                teil.truncate(praezision);
            break;
        case 'd':
            if (!std::holds_alternative<long long>(w))
                throw std::invalid_argument("format: %d needs an integer");
            teil = Ganzzahl(std::get<long long>(w), praezision);
            break;
        case 'f': {
            double v;
            if (std::holds_alternative<double>(w))
                v = std::get<double>(w);
            else if (std::holds_alternative<long long>(w))
                v = static_cast<double>(std::get<long long>(w));
            else
                throw std::invalid_argument("format: %f needs a number");
            teil = Festkomma(v, praezision < 0 ? 2 : praezision, dezimal);
            break;
        }
        default:
            throw std::invalid_argument("format: unsupported conversion");
        }
        aus.append(Auffuellen(teil, breite, links));
    }
    return aus;
}

} // namespace Formatierung
