#include "gdt/Ascii2Ansi.h"

#include "platform/core/Cp1252.h"

#include <QHash>
#include <array>
#include <iconv.h>
#include <stdexcept>

namespace GDT {
namespace {

// Code page 437 above 0x7F, read once from iconv, and its reverse.
struct Tabelle_437 {
    std::array<char16_t, 128> zeichen{};
    QHash<char16_t, uint8_t> bytes;

    Tabelle_437() {
        iconv_t cd = ::iconv_open("UTF-16LE", "CP437");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv offers no code page 437");
        for (int i = 0; i < 128; ++i) {
            char ein = static_cast<char>(0x80 + i);
            char aus[4] = {};
            char* e = &ein;
            char* a = aus;
            size_t ne = 1, na = sizeof aus;
            char16_t z = u'\uFFFD';
            if (::iconv(cd, &e, &ne, &a, &na) != static_cast<size_t>(-1) && na == 2) {
                z = static_cast<char16_t>(static_cast<uint8_t>(aus[0]) | (static_cast<uint8_t>(aus[1]) << 8));
                bytes.insert(z, static_cast<uint8_t>(0x80 + i));
            }
            zeichen[static_cast<size_t>(i)] = z;
        }
        ::iconv_close(cd);
    }
};

const Tabelle_437& Cp437() {
    static const Tabelle_437 t;
    return t;
}

// DIN 66003 in place of the ASCII characters at the same positions.
constexpr char kDin_Ascii[] = "[\\]{|}~";
constexpr char16_t kDin_Zeichen[] = u"ÄÖÜäöüß";

QChar Din_Zeichen(uint8_t b) {
    for (int i = 0; i < 7; ++i)
        if (static_cast<char>(b) == kDin_Ascii[i])
            return QChar(kDin_Zeichen[i]);
    return QChar(b);
}

// One character to a byte of code page 437 (din: with the DIN 66003 positions); '?' when it has none.
char Byte_437(char16_t z, bool din) {
    if (din) {
        for (int i = 0; i < 7; ++i) {
            if (z == kDin_Zeichen[i])
                return kDin_Ascii[i];
            if (z == static_cast<char16_t>(kDin_Ascii[i]))
                return '?';
        }
    }
    if (z < 0x80)
        return static_cast<char>(z);
    const auto& t = Cp437().bytes;
    auto it = t.constFind(z);
    return it == t.constEnd() ? '?' : static_cast<char>(it.value());
}

} // namespace

QString Dekodieren(const QByteArray& bytes, Zeichensatz satz) {
    if (satz == Zeichensatz::CP1252)
        return Cp1252::Nach_Unicode(bytes);
    const auto& tabelle = Cp437().zeichen;
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        if (b >= 0x80)
            text += QChar(tabelle[b - 0x80]);
        else if (satz == Zeichensatz::DIN_66003)
            text += Din_Zeichen(b);
        else
            text += QChar(b);
    }
    return text;
}

QByteArray Kodieren(const QString& text, Zeichensatz satz) {
    if (satz == Zeichensatz::CP1252)
        return Cp1252::Von_Unicode(text);
    QByteArray b;
    b.reserve(text.size());
    for (QChar z : text)
        b += Byte_437(z.unicode(), satz == Zeichensatz::DIN_66003);
    return b;
}

Zeichensatz Zeichensatz_Fuer(const QString& wert_9206, bool einstellung_oem) {
    const QString wert = wert_9206.trimmed();
    if (wert == QLatin1String("1"))
        return Zeichensatz::DIN_66003;
    if (wert == QLatin1String("2"))
        return Zeichensatz::CP437;
    if (!wert.isEmpty())
        return Zeichensatz::CP1252;
    return einstellung_oem ? Zeichensatz::CP437 : Zeichensatz::CP1252;
}

} // namespace GDT
