#include "platform/core/Cp1252.h"

#include <array>

namespace Cp1252 {
namespace {

// 0x80..0x9F differ from Latin-1; 0 marks the five undefined positions.
constexpr std::array<char16_t, 32> kObereSteuerzone = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Zeichen(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F) {
        char16_t c = kObereSteuerzone[b - 0x80];
        return c ? c : char16_t(0xFFFD);
    }
    return char16_t(b);
}

int Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kObereSteuerzone[i] == c && c != 0)
            return 0x80 + i;
    return -1;
}

} // namespace

QString Nach_Unicode(const char* daten, qsizetype laenge) {
    QString s(laenge, Qt::Uninitialized);
    QChar* ziel = s.data();
    for (qsizetype i = 0; i < laenge; ++i)
        ziel[i] = QChar(Zeichen(static_cast<unsigned char>(daten[i])));
    return s;
}

QByteArray Von_Unicode(const QString& text) {
    QByteArray b;
    b.reserve(text.size());
    for (QChar c : text) {
        int v = Byte(c.unicode());
        b.append(v < 0 ? '?' : static_cast<char>(v));
    }
    return b;
}

bool Darstellbar(const QString& text) {
    for (QChar c : text)
        if (Byte(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace Cp1252
