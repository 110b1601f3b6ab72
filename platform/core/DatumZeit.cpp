#include "platform/core/DatumZeit.h"

#include <QStringList>
#include <cmath>

namespace DatumZeit {
namespace {

const QDate kNullpunkt(1899, 12, 30);

int64_t Abrunden_Div(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

struct Reihenfolge {
    int tag, monat, jahr; // positions 0..2
};

Reihenfolge Reihenfolge_aus(const QString& muster) {
    QString m = muster.toUpper();
    int t = m.indexOf('D'), mo = m.indexOf('M'), j = m.indexOf('Y');
    auto rang = [&](int p) { return int(p > t) + int(p > mo) + int(p > j); };
    if (t < 0 || mo < 0 || j < 0)
        return {0, 1, 2};
    return {rang(t), rang(mo), rang(j)};
}

} // namespace

int64_t Millisekunden(double datum_zeit) {
    return static_cast<int64_t>(std::llround(datum_zeit * double(kMsProTag)));
}

double Aus_Millisekunden(int64_t ms) {
    return double(ms) / double(kMsProTag);
}

double Kodieren(const QDate& datum, int stunde, int minute, int sekunde, int ms) {
    int64_t tage = kNullpunkt.daysTo(datum);
    int64_t gesamt = tage * kMsProTag + ((int64_t(stunde) * 60 + minute) * 60 + sekunde) * 1000 + ms;
    return Aus_Millisekunden(gesamt);
}

QDate Datum(double datum_zeit) {
    return kNullpunkt.addDays(Abrunden_Div(Millisekunden(datum_zeit), kMsProTag));
}

int Ms_des_Tages(double datum_zeit) {
    int64_t ms = Millisekunden(datum_zeit);
    return static_cast<int>(ms - Abrunden_Div(ms, kMsProTag) * kMsProTag);
}

QString Datum_Text(double datum_zeit, const QString& muster) {
    QDate d = Datum(datum_zeit);
    Reihenfolge r = Reihenfolge_aus(muster);
    QString teile[3];
    teile[r.tag] = QString::asprintf("%02d", d.day());
    teile[r.monat] = QString::asprintf("%02d", d.month());
    teile[r.jahr] = QString::asprintf("%04d", d.year());
    return teile[0] + '.' + teile[1] + '.' + teile[2];
}

QString Zeit_Text(double datum_zeit, const QString& muster) {
    int ms = Ms_des_Tages(datum_zeit);
    int s = ms / 1000;
    int std = s / 3600, min = (s / 60) % 60, sek = s % 60;
    if (muster.contains(QStringLiteral("am/pm"), Qt::CaseInsensitive)) {
        int h12 = std % 12 == 0 ? 12 : std % 12;
        if (muster.count(':') >= 2)
            return QString::asprintf("%02d:%02d:%02d %s", h12, min, sek, std < 12 ? "am" : "pm");
        return QString::asprintf("%02d:%02d %s", h12, min, std < 12 ? "am" : "pm");
    }
    if (muster.count(':') >= 2)
        return QString::asprintf("%02d:%02d:%02d", std, min, sek);
    return QString::asprintf("%02d:%02d", std, min);
}

std::optional<double> Datum_Lesen(const QString& text, const QString& muster) {
    QStringList teile = text.trimmed().split('.');
    if (teile.size() != 3)
        return std::nullopt;
    int werte[3];
    for (int i = 0; i < 3; ++i) {
        const QString& t = teile[i];
        if (t.isEmpty() || t.size() > 4)
            return std::nullopt;
        for (QChar c : t)
            if (c < '0' || c > '9')
                return std::nullopt;
        werte[i] = t.toInt();
    }
    Reihenfolge r = Reihenfolge_aus(muster);
    int jahr = werte[r.jahr];
    if (teile[r.jahr].size() <= 2) {
        int heute = QDate::currentDate().year();
        jahr += (heute / 100) * 100;
        if (jahr > heute + 50)
            jahr -= 100;
        else if (jahr <= heute - 50)
            jahr += 100;
    }
    QDate d(jahr, werte[r.monat], werte[r.tag]);
    if (!d.isValid())
        return std::nullopt;
    return Kodieren(d);
}

std::optional<double> Zeit_Lesen(const QString& text) {
    QString t = text.trimmed().toLower();
    int zusatz = -1; // 0 am, 1 pm
    if (t.endsWith(QStringLiteral("am")) || t.endsWith(QStringLiteral("pm"))) {
        zusatz = t.endsWith(QStringLiteral("pm")) ? 1 : 0;
        t = t.left(t.size() - 2).trimmed();
    }
    QStringList teile = t.split(':');
    if (teile.size() < 2 || teile.size() > 3)
        return std::nullopt;
    int w[3] = {0, 0, 0};
    for (int i = 0; i < teile.size(); ++i) {
        bool ok = false;
        if (teile[i].isEmpty() || teile[i].size() > 2)
            return std::nullopt;
        w[i] = teile[i].toInt(&ok);
        if (!ok || w[i] < 0)
            return std::nullopt;
    }
    if (zusatz >= 0) {
        if (w[0] < 1 || w[0] > 12)
            return std::nullopt;
        w[0] = w[0] % 12 + (zusatz == 1 ? 12 : 0);
    }
    if (w[0] > 23 || w[1] > 59 || w[2] > 59)
        return std::nullopt;
    return Aus_Millisekunden((int64_t(w[0]) * 3600 + w[1] * 60 + w[2]) * 1000);
}

} // namespace DatumZeit
