#pragma once
// Download streams and replies built by hand from the byte layouts, for the recorder tests.
#include <QByteArray>
#include <QDate>
#include <QTime>
#include <cstdint>
#include <initializer_list>

namespace KwTest {

// A series header: the 13 digit values of the start (units before tens; the digit after the day 0)
// and three unused bytes.
inline QByteArray Serienkopf(const QDate& d, const QTime& t) {
    auto z = [](QByteArray& b, int v) {
        b.append(char(v % 10));
        b.append(char(v / 10));
    };
    QByteArray b;
    z(b, t.second());
    z(b, t.minute());
    z(b, t.hour());
    z(b, d.day());
    b.append(char(0));
    z(b, d.month());
    z(b, d.year() % 100);
    b.append(3, '\0');
    return b;
}

inline QByteArray Messwert(uint16_t ticks, uint8_t sys, uint8_t dia, uint8_t md, uint8_t hf, uint8_t phase) {
    QByteArray b;
    b.append(char(ticks & 0xFF));
    b.append(char(ticks >> 8));
    for (uint8_t v : {sys, dia, md, hf, phase})
        b.append(char(v));
    return b;
}

inline QByteArray Endmarke() {
    return QByteArray(7, '\xff');
}

// STX, n, second header byte, the series, ETX CR: the serial download packet.
inline QByteArray Download(uint8_t n, const QByteArray& serien, uint8_t kopfbyte = 1) {
    QByteArray b;
    b.append('\x02');
    b.append(char(n));
    b.append(char(kopfbyte));
    b.append(serien);
    b.append("\x03\x0d", 2);
    return b;
}

// A reply packet: STX, data, ETX CR.
inline QByteArray Antwort(const QByteArray& daten) {
    return QByteArray("\x02", 1) + daten + QByteArray("\x03\x0d", 2);
}

} // namespace KwTest
