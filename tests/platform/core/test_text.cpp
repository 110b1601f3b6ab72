#include "platform/core/Bytes.h"
#include "platform/core/Cp1252.h"
#include "platform/core/ShortString.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripOfGermanAndSpecialCharacters) {
    QString text = QString::fromUtf8("Müller ÄÖÜß é €„“");
    QByteArray b = Cp1252::Von_Unicode(text);
    EXPECT_EQ(b.size(), text.size());
    EXPECT_EQ(uint8_t(b[1]), 0xFC);  // ü
    EXPECT_EQ(uint8_t(b[14]), 0x80); // €
    EXPECT_EQ(Cp1252::Nach_Unicode(b), text);
    EXPECT_EQ(Cp1252::Von_Unicode(QString::fromUtf8("Ω")), QByteArray("?"));
    EXPECT_FALSE(Cp1252::Darstellbar(QString::fromUtf8("Ω")));
    EXPECT_EQ(Cp1252::Nach_Unicode(QByteArray("\x81", 1)), QString(QChar(0xFFFD)));
}

TEST(ShortString, PaddingCuttingAndTrimming) {
    ShortString<10> s;
    s.Setzen_Aufgefuellt(QStringLiteral("123456789012"));
    EXPECT_EQ(s.Roh()[0], 10);
    EXPECT_EQ(s.Text(), "1234567890");
    s.Setzen_Aufgefuellt(QStringLiteral("7"));
    EXPECT_EQ(s.Text(), "7         ");
    EXPECT_EQ(s.Getrimmt(), "7");
    // a damaged length byte above N never reads past the field
    std::array<uint8_t, 11> roh{};
    roh[0] = 200;
    roh[1] = 'A';
    Bytes::Leser l(reinterpret_cast<const char*>(roh.data()), roh.size());
    s.Lesen(l);
    EXPECT_EQ(s.Text().size(), 10);
}

TEST(Bytes, LittleEndianAndShortRead) {
    QByteArray b;
    Bytes::Schreiber s(b);
    s.u16(0x1234);
    s.i32(-2);
    s.f64(1.5);
    EXPECT_EQ(b.toHex(), QByteArray("3412feffffff000000000000f83f"));
    Bytes::Leser l(b);
    EXPECT_EQ(l.u16(), 0x1234);
    EXPECT_EQ(l.i32(), -2);
    EXPECT_EQ(l.f64(), 1.5);
    EXPECT_THROW(l.u8(), Bytes::EKurz);
}
