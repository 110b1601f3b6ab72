#include "gdt/GDT_Satz.h"

#include <algorithm>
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

namespace {

// The length the line starting at `anfang` gives in its first three characters; empty when they are no
// digits.
std::optional<qsizetype> Angegebene_Laenge(const QByteArray& bytes, qsizetype anfang) {
    if (bytes.size() - anfang < 3)
        return std::nullopt;
    qsizetype n = 0;
    for (qsizetype i = anfang; i < anfang + 3; ++i) {
        const char c = bytes.at(i);
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

QList<QByteArray> Zeilen_Teilen(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    // the file's own line end: CR LF wherever it holds one, else LF, else CR
    const bool crlf = bytes.contains("\r\n");
    const char einzeln = bytes.contains('\n') ? '\n' : '\r';
    // the size of the file's line end at i; 0 where none is (a lone CR or LF in a file of CR LF lines)
    const auto ende = [&](qsizetype i) -> qsizetype {
        if (crlf)
            return bytes.at(i) == '\r' && i + 1 < n && bytes.at(i + 1) == '\n' ? 2 : 0;
        return bytes.at(i) == einzeln ? 1 : 0;
    };
    const auto umbruch = [&](qsizetype i) { return bytes.at(i) == '\r' || bytes.at(i) == '\n'; };

    QList<QByteArray> zeilen;
    qsizetype anfang = 0;
    while (anfang < n) {
        // The line's length decides where a CR or LF lies at the length's end: counted with a line end of
        // one byte or of two (its own LF alone, or CR LF as the standard counts). An honest length never
        // ends a line at a lone CR or LF inside it, and reaches past a line end only when the field's
        // value holds it.
        std::optional<qsizetype> schluss;
        qsizetype weiter = 0;
        if (const std::optional<qsizetype> laenge = Angegebene_Laenge(bytes, anfang)) {
            for (qsizetype i = anfang; i < n && i - anfang + 1 <= *laenge; ++i) {
                if (!umbruch(i))
                    continue;
                const qsizetype bis = i - anfang;
                if (*laenge == bis + 1 || *laenge == bis + 2) {
                    schluss = i;
                    weiter = std::max<qsizetype>(ende(i), 1);
                    break;
                }
                if (ende(i) == 2)
                    ++i; // the LF of a CR LF is no end of its own
            }
        }
        // else the file's next line end, or the end of the file
        if (!schluss) {
            qsizetype i = anfang;
            while (i < n && ende(i) == 0)
                ++i;
            schluss = i;
            weiter = i < n ? ende(i) : 0;
        }
        zeilen.append(bytes.mid(anfang, *schluss - anfang));
        anfang = *schluss + weiter;
    }
    return zeilen;
}

} // namespace

Satz Satz_Lesen(const QByteArray& bytes, bool einstellung_oem) {
    const QList<QByteArray> roh = Zeilen_Teilen(bytes);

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
