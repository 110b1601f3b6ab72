#include "gdt/GDT_Satz.h"

#include <algorithm>
#include <cstdlib>
#include <map>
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

// A line of the file: its bytes without line end, and what ended it.
struct Stueck {
    enum class Schluss { Zeilenende, Einzeln, Dateiende }; // the file's line end, a lone CR or LF, the end
    qsizetype Anfang = 0, Ende = 0;
    Schluss Art = Schluss::Dateiende;
    qsizetype Groesse() const { return Ende - Anfang; }
};

bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}

bool Umbruch(char c) {
    return c == '\r' || c == '\n';
}

// The bytes of a record, the file's line end and its lines as they stand between those line ends.
class Zeilen {
public:
    explicit Zeilen(const QByteArray& bytes) : b_(bytes) {
        qsizetype anfang = 0, schluss = b_.size();
        if (b_.startsWith("\xef\xbb\xbf"))
            anfang = 3;
        while (schluss > anfang && b_.at(schluss - 1) == '\x1a')
            --schluss;
        const QByteArrayView v(b_.constData() + anfang, schluss - anfang);
        const bool crlf = v.contains("\r\n");
        const char einzeln = v.contains('\n') ? '\n' : '\r';
        for (qsizetype i = anfang; i < schluss;) {
            const qsizetype ende = crlf
                                       ? (b_.at(i) == '\r' && i + 1 < schluss && b_.at(i + 1) == '\n' ? 2 : 0)
                                       : (b_.at(i) == einzeln ? 1 : 0);
            if (ende == 0) {
                ++i;
                continue;
            }
            roh_.append({anfang, i, Stueck::Schluss::Zeilenende});
            anfang = i += ende;
        }
        if (anfang < schluss)
            roh_.append({anfang, schluss, Stueck::Schluss::Dateiende});
    }

    // Three digits of length and four of field.
    bool Ist_Zeile(const Stueck& s) const {
        if (s.Groesse() < 7)
            return false;
        for (qsizetype i = s.Anfang; i < s.Anfang + 7; ++i)
            if (!Ziffer(b_.at(i)))
                return false;
        return true;
    }
    // The line's three-digit length; -1 when it has none.
    qsizetype Laenge(qsizetype anfang, qsizetype ende) const {
        if (ende - anfang < 3 || !Ziffer(b_.at(anfang)) || !Ziffer(b_.at(anfang + 1)) ||
            !Ziffer(b_.at(anfang + 2)))
            return -1;
        return (b_.at(anfang) - '0') * 100 + (b_.at(anfang + 1) - '0') * 10 + (b_.at(anfang + 2) - '0');
    }
    // Its length less its size: what the writer added to the content, 2 by the standard.
    qsizetype Zugabe(const Stueck& s) const { return Laenge(s.Anfang, s.Ende) - s.Groesse(); }
    bool Mit_Umbruch(const Stueck& s) const {
        for (qsizetype i = s.Anfang; i < s.Ende; ++i)
            if (Umbruch(b_.at(i)))
                return true;
        return false;
    }
    QString Feld(const Stueck& s) const { return QString::fromLatin1(b_.mid(s.Anfang + 3, 4)); }

    // The lines read with that addition: every line between two of the file's line ends is cut further at
    // a lone CR or LF where its length ends it.
    QList<Stueck> Teilen(qsizetype zugabe) const {
        QList<Stueck> stuecke;
        for (const Stueck& r : roh_) {
            qsizetype anfang = r.Anfang;
            for (qsizetype i = r.Anfang; i < r.Ende; ++i) {
                if (!Umbruch(b_.at(i)))
                    continue;
                const qsizetype l = Laenge(anfang, i);
                if (l >= 0 && (l == i - anfang + zugabe || l == i - anfang + zugabe - 1)) {
                    stuecke.append({anfang, i, Stueck::Schluss::Einzeln});
                    anfang = i + 1;
                }
            }
            stuecke.append({anfang, r.Ende, r.Art});
        }
        return stuecke;
    }

    // The line fits the addition: cut at a lone CR or LF its length fits by construction.
    bool Passt(const Stueck& s, qsizetype zugabe) const {
        return Ist_Zeile(s) && (s.Art == Stueck::Schluss::Einzeln || Zugabe(s) == zugabe);
    }

    // The tolerated addition most lines between the file's line ends share (those without a lone CR or
    // LF); the standard's when none has one.
    qsizetype Haeufigste_Zugabe() const {
        std::map<qsizetype, int> anzahl;
        for (const Stueck& r : roh_)
            if (Ist_Zeile(r) && !Mit_Umbruch(r) && Zugabe(r) >= kMin_Zugabe && Zugabe(r) <= kMax_Zugabe)
                ++anzahl[Zugabe(r)];
        qsizetype beste = kStandard;
        int meiste = 0;
        for (const auto& [zugabe, n] : anzahl) {
            if (n > meiste || (n == meiste && std::abs(zugabe - kStandard) < std::abs(beste - kStandard))) {
                beste = zugabe;
                meiste = n;
            }
        }
        return beste;
    }

    // Where the lines read with that addition do not fit: the first line that is none (named by the line
    // before it), or whose length does not fit, or that holds a CR or LF.
    std::optional<Zeilenfehler> Erster_Fehler(const QList<Stueck>& stuecke, qsizetype zugabe) const {
        std::optional<QString> vorige;
        for (qsizetype k = 0; k < stuecke.size(); ++k) {
            const Stueck& s = stuecke[k];
            if (s.Groesse() == 0)
                continue;
            if (!Ist_Zeile(s)) {
                if (vorige)
                    return Zeilenfehler{Zeilenfehler::Art::Umbruch, *vorige};
                return Zeilenfehler{Zeilenfehler::Art::Kein_Satz, QString()};
            }
            const QString feld = Feld(s);
            if (Mit_Umbruch(s))
                return Zeilenfehler{Zeilenfehler::Art::Umbruch, feld};
            if (!Passt(s, zugabe)) {
                // A line end inside the value: a piece without length and field follows, or the length
                // reaches to the end of a later line.
                const qsizetype bis = s.Anfang + Laenge(s.Anfang, s.Ende) - zugabe;
                const auto danach = stuecke.cbegin() + k + 1;
                const auto naechste =
                    std::find_if(danach, stuecke.cend(), [](const Stueck& t) { return t.Groesse() > 0; });
                const bool umbruch = (naechste != stuecke.cend() && !Ist_Zeile(*naechste)) ||
                                     std::any_of(danach, stuecke.cend(), [&](const Stueck& t) {
                                         return t.Ende == bis || t.Ende == bis + 1;
                                     });
                return Zeilenfehler{umbruch ? Zeilenfehler::Art::Umbruch : Zeilenfehler::Art::Laenge, feld};
            }
            vorige = feld;
        }
        return std::nullopt;
    }

    QByteArray Text(const Stueck& s) const { return b_.mid(s.Anfang, s.Groesse()); }

    // The addition of the standard (CR LF) and the range tolerated: a writer counting without the line
    // end, or up to two bytes too many.
    static constexpr qsizetype kStandard = 2, kMin_Zugabe = 0, kMax_Zugabe = 4;

private:
    const QByteArray& b_;
    QList<Stueck> roh_;
};

struct Zerlegt {
    QList<QByteArray> Zeilen;
    std::optional<Zeilenfehler> Fehler;
};

Zerlegt Zerlegen(const QByteArray& bytes) {
    const Zeilen zeilen(bytes);
    Zerlegt z;
    // The standard's addition first, then the writers' errors by how common they are. Where two fit,
    // they read the same lines but for a lone CR or LF right before a line end of the file (behind any
    // other, the rest of the line would have to be a whole line, longer than the additions differ): it is
    // taken for the end of its line (as in CR CR LF) rather than left at the end of the value.
    static constexpr qsizetype kVersuche[] = {2, 1, 3, 0, 4};
    std::optional<qsizetype> zugabe;
    QList<Stueck> stuecke;
    for (const qsizetype versuch : kVersuche) {
        QList<Stueck> gelesen = zeilen.Teilen(versuch);
        const bool passt = std::all_of(gelesen.cbegin(), gelesen.cend(), [&](const Stueck& s) {
            return s.Groesse() == 0 || zeilen.Passt(s, versuch);
        });
        if (!passt)
            continue;
        const bool ohne_umbruch = std::none_of(gelesen.cbegin(), gelesen.cend(),
                                               [&](const Stueck& s) { return zeilen.Mit_Umbruch(s); });
        if (!zugabe || ohne_umbruch) {
            zugabe = versuch;
            stuecke = std::move(gelesen);
        }
        if (ohne_umbruch)
            break;
    }
    if (!zugabe) {
        // named by the lines read with the addition most of them share
        zugabe = zeilen.Haeufigste_Zugabe();
        stuecke = zeilen.Teilen(*zugabe);
    }
    z.Fehler = zeilen.Erster_Fehler(stuecke, *zugabe);
    z.Zeilen.reserve(stuecke.size());
    for (const Stueck& s : stuecke)
        z.Zeilen.append(zeilen.Text(s));
    return z;
}

} // namespace

Satz Satz_Lesen(const QByteArray& bytes, bool einstellung_oem) {
    Zerlegt roh = Zerlegen(bytes);

    // Field identifiers and the value of 9206 are digits, the same in every set.
    QString wert_9206;
    for (const QByteArray& z : roh.Zeilen) {
        if (z.size() >= 7 && z.mid(3, 4) == "9206") {
            wert_9206 = QString::fromLatin1(z.mid(7));
            break;
        }
    }
    Satz s;
    s.Satz_Zeichensatz = Zeichensatz_Fuer(wert_9206, einstellung_oem);
    s.Fehler = std::move(roh.Fehler);
    s.Zeilen.reserve(roh.Zeilen.size());
    for (const QByteArray& z : roh.Zeilen)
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
