#include "gdt/GDT_Satz.h"

#include <stdexcept>

namespace GDT {

QString GDT_Zeile(const QString& inhalt) {
    if (inhalt.size() > kMax_Inhalt)
        throw std::length_error("GDT line content longer than 994 characters");
    return QStringLiteral("%1").arg(inhalt.size() + 5, 3, 10, QLatin1Char('0')) + inhalt;
}

std::optional<QString> GDT_Feld_Suchen(const QStringList& satz, const QString& feld) {
    for (const QString& zeile : satz)
        if (zeile.size() >= 7 && QStringView(zeile).mid(3, 4) == feld)
            return zeile.mid(7);
    return std::nullopt;
}

QString GDT_Feld_Lesen(const QStringList& satz, const QString& feld) {
    return GDT_Feld_Suchen(satz, feld).value_or(QString());
}

qint64 GDT_Satzlaenge(const QStringList& satz) {
    qint64 n = 0;
    for (const QString& zeile : satz)
        n += zeile.size() + 2;
    return n;
}

std::optional<qint64> GDT_Satzlaenge_8100(const QStringList& satz) {
    const auto wert = GDT_Feld_Suchen(satz, QStringLiteral("8100"));
    bool zahl = false;
    const qint64 n = wert ? wert->trimmed().toLongLong(&zahl) : 0;
    return zahl ? std::optional<qint64>(n) : std::nullopt;
}

Satz Satz_Lesen(const QByteArray& bytes, bool einstellung_oem) {
    QList<QByteArray> roh;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        roh.append(bytes.mid(anfang, i - anfang));
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < bytes.size())
        roh.append(bytes.mid(anfang));

    // Field identifiers and the value of 9206 are digits, the same in every set.
    QString wert_9206;
    for (const QByteArray& z : roh) {
        if (z.size() >= 7 && z.mid(3, 4) == "9206") {
            wert_9206 = QString::fromLatin1(z.mid(7));
            break;
        }
    }
    Satz s;
    s.Satz_Zeichensatz = Zeichensatz_Fuer(wert_9206, einstellung_oem);
    s.Zeilen.reserve(roh.size());
    for (const QByteArray& z : roh)
        s.Zeilen.append(Dekodieren(z, s.Satz_Zeichensatz));
    return s;
}

QByteArray Satz_Bytes(const QStringList& zeilen, Zeichensatz satz) {
    QByteArray b;
    for (const QString& zeile : zeilen)
        b += Kodieren(zeile, satz) + "\r\n";
    return b;
}

Satzart Satzart_Aus_Text(const QString& satzart_8000) {
    if (satzart_8000 == QLatin1String("6302"))
        return Satzart::Neue_Untersuchung;
    if (satzart_8000 == QLatin1String("6311"))
        return Satzart::Daten_Zeigen;
    if (satzart_8000 == QLatin1String("6301"))
        return Satzart::Stammdaten;
    return Satzart::Unbekannt;
}

bool Dateinamen_Gleich(const QString& empfangen, const QString& senden) {
    return empfangen.trimmed().compare(senden.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace GDT
