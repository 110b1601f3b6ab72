#include "recorder/core/Antworten.h"

#include "platform/core/Bytes.h"
#include "platform/core/Cp1252.h"

#include <algorithm>
#include <utility>

namespace Antworten {

namespace {
bool Gerahmt(QByteArrayView p) {
    return p.size() >= 3 && p[0] == STX && p[p.size() - 2] == ETX && p[p.size() - 1] == CR;
}

// A short string set from raw bytes (so every byte, 0xFF included, stays as received).
template <size_t N> ShortString<N> Roh(QByteArrayView b) {
    QByteArray roh(1, char(std::min<qsizetype>(b.size(), N)));
    roh.append(b.first(std::min<qsizetype>(b.size(), N)).toByteArray());
    roh.append(qsizetype(N + 1) - roh.size(), '\0');
    ShortString<N> s;
    Bytes::Leser l(roh);
    s.Lesen(l);
    return s;
}

// The next field of the patient block, N bytes from `pos` on, as far as the block reaches.
template <size_t N> void Blockfeld(ShortString<N>& feld, QByteArrayView block, qsizetype& pos) {
    const qsizetype von = std::min(pos, block.size());
    feld = Roh<N>(block.sliced(von, std::min(qsizetype(N), block.size() - von)));
    pos += qsizetype(N);
}

// The fields' widths are those of both records.
struct Breiten {
    template <size_t... N> auto operator()(const ShortString<N>&...) const {
        return std::integer_sequence<int, int(N)...>{};
    }
};
template <int... N> constexpr bool Breiten_Wie_Gesendet(std::integer_sequence<int, N...>) {
    int i = 0;
    return sizeof...(N) == std::size(kFeld_Breite) && ((N == kFeld_Breite[i++]) && ...);
}
static_assert(Breiten_Wie_Gesendet(decltype(Rekorder::Patientenfelder(
    std::declval<const Rekorder::Rekorder_Stammdaten_Satz&>(), Breiten{})){}));
static_assert(Breiten_Wie_Gesendet(
    decltype(Rekorder::Patientenfelder(std::declval<const Definition::Patient_Satz&>(), Breiten{})){}));
} // namespace

QByteArray Befehl(uint8_t code) {
    const char b[] = {STX, char(code), ETX};
    return QByteArray(b, 3);
}

std::optional<QByteArray> Daten(QByteArrayView paket, int laenge) {
    if (paket.size() != laenge || !Gerahmt(paket))
        return std::nullopt;
    return paket.sliced(1, laenge - 3).toByteArray();
}

bool Quittung(QByteArrayView paket) {
    return Gerahmt(paket);
}

std::optional<Definition::BD_Konfiguration> Konfiguration(QByteArrayView paket) {
    auto d = Daten(paket, Laenge::Konfiguration);
    if (!d)
        return std::nullopt;
    Definition::BD_Konfiguration k;
    Bytes::Leser l(*d);
    k.Lesen(l);
    return k;
}

std::optional<std::array<uint8_t, 45>> Uhrzeit(QByteArrayView paket) {
    auto d = Daten(paket, Laenge::Uhrzeit);
    if (!d)
        return std::nullopt;
    std::array<uint8_t, 45> b{};
    auto c = [&](int i) { return uint8_t(d->at(32 + i - 1)); }; // c1 .. c13
    for (int i = 0; i < 32; ++i)
        b[size_t(i)] = uint8_t(d->at(i));
    for (int i = 1; i <= 6; ++i) // seconds, minutes, hours
        b[size_t(31 + i)] = c(i);
    b[39] = c(7); // day
    b[40] = c(8);
    b[38] = c(9);                  // the digit the recorder sends after the day
    for (int i = 10; i <= 13; ++i) // month, year
        b[size_t(31 + i)] = c(i);
    return b;
}

std::optional<Rekorder::Rekorder_Stammdaten_Satz> Stammdaten(QByteArrayView paket) {
    if (!Gerahmt(paket))
        return std::nullopt;
    // the data between STX and ETX CR: the frame's bytes never become part of a field
    const QByteArrayView v = paket.sliced(1, paket.size() - 3);
    Rekorder::Rekorder_Stammdaten_Satz s;
    qsizetype pos = 0;
    Rekorder::Patientenfelder(s, [&](auto&... feld) { (Blockfeld(feld, v, pos), ...); });
    return s;
}

std::optional<QByteArray> Zwei_Zeichen(QByteArrayView paket) {
    return Daten(paket, Laenge::Zwei_Zeichen);
}

std::optional<uint8_t> Auslesestatus(QByteArrayView paket) {
    auto d = Daten(paket, Laenge::Auslesestatus);
    if (!d)
        return std::nullopt;
    return uint8_t(d->at(0));
}

std::optional<QByteArray> Geraetetyp(QByteArrayView paket) {
    return Daten(paket, Laenge::Geraetetyp);
}

std::optional<QByteArray> Geraetenummer(QByteArrayView paket) {
    return Daten(paket, Laenge::Geraetenummer);
}

Definition::BD_Konfiguration Konfiguration_Wie_Gesendet(const Definition::BD_Konfiguration& k) {
    Definition::BD_Konfiguration r = k;
    for (size_t i = 0; i < r.Eintrag.size(); ++i) {
        if (i > 0)
            r.Eintrag[i].Optionen = 0;
        r.Eintrag[i].Endbyte = 0;
    }
    return r;
}

QByteArray Konfiguration_Daten(const Definition::BD_Konfiguration& k) {
    QByteArray b;
    Bytes::Schreiber s(b);
    Konfiguration_Wie_Gesendet(k).Schreiben(s);
    return b;
}

namespace {
void Ziffern(QByteArray& b, int wert) {
    b.append(char(wert % 10));
    b.append(char(wert / 10 % 10));
}
} // namespace

QByteArray Uhrzeit_Daten(const QDateTime& zeit) {
    QByteArray b;
    Ziffern(b, zeit.time().minute());
    Ziffern(b, zeit.time().hour());
    Ziffern(b, zeit.date().day());
    b.append(char(1));
    Ziffern(b, zeit.date().month());
    b.append(char(0));
    Ziffern(b, zeit.date().year() % 100);
    return b;
}

bool Uhrzeit_Stimmt(const std::array<uint8_t, 45>& block, const QDateTime& zeit) {
    namespace U = Rekorder::Uhrzeit_Stelle;
    auto gleich = [&](int stelle, int wert) {
        return block[size_t(stelle)] == wert % 10 && block[size_t(stelle + 1)] == wert / 10 % 10;
    };
    return gleich(U::Minuten, zeit.time().minute()) && gleich(U::Stunden, zeit.time().hour()) &&
           gleich(U::Tag, zeit.date().day()) && gleich(U::Monat, zeit.date().month()) &&
           gleich(U::Jahr, zeit.date().year() % 100);
}

namespace {
// Field `feld` of either record, trimmed; a number past the list reads the last field.
template <typename S> QString Feld_Text(const S& s, int feld) {
    QString text;
    Rekorder::Patientenfeld(s, feld >= 0 && feld < 6 ? feld : 6, [&](const auto& f) { text = f.Getrimmt(); });
    return text;
}
} // namespace

QString Patient_Feld_Text(const Definition::Patient_Satz& p, int feld) {
    return Feld_Text(p, feld);
}

QString Stammdaten_Feld_Text(const Rekorder::Rekorder_Stammdaten_Satz& s, int feld) {
    return Feld_Text(s, feld);
}

QByteArray Stammdaten_Feld(const Definition::Patient_Satz& p, int feld) {
    int breite = kFeld_Breite[feld];
    QByteArray b = Cp1252::Von_Unicode(Patient_Feld_Text(p, feld)).left(breite);
    b.append(breite - b.size(), ' ');
    return b;
}

} // namespace Antworten
