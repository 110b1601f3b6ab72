// GDT lines, fields, record sizes and the three character sets, against bytes written out by hand.
#include "gdt/GDT_Satz.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace GDT;

namespace {

QByteArray B(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int x : bytes)
        b += static_cast<char>(x);
    return b;
}

} // namespace

TEST(GdtZeile, LaengeDreistelligMitZeilenende) {
    EXPECT_EQ(GDT_Zeile(QStringLiteral("80006310")), QStringLiteral("01380006310"));
    EXPECT_EQ(GDT_Zeile("3101", QStringLiteral("Meier")), QStringLiteral("0143101Meier"));
    EXPECT_EQ(GDT_Zeile(QStringLiteral("6228")), QStringLiteral("0096228"));
    EXPECT_EQ(GDT_Zeile(QString(95, QChar('x'))).left(3), QStringLiteral("100"));
    EXPECT_EQ(GDT_Zeile(QString(kMax_Inhalt, QChar('x'))).left(3), QStringLiteral("999"));
    // A length that needs four digits would shift every field of the line.
    EXPECT_THROW(GDT_Zeile(QString(kMax_Inhalt + 1, QChar('x'))), std::length_error);
}

TEST(GdtFeld, ErsteZeileGewinntWertUnveraendert) {
    const QStringList satz = {"01380006302", "0143101Meier", "0143101Huber", "0123102 A ",
                              "0083000",     "12",           "9206"};
    EXPECT_EQ(GDT_Feld_Lesen(satz, "8000"), "6302");
    EXPECT_EQ(GDT_Feld_Lesen(satz, "3101"), "Meier");
    EXPECT_EQ(GDT_Feld_Lesen(satz, "3102"), " A ");
    EXPECT_EQ(GDT_Feld_Lesen(satz, "3103"), "");
    EXPECT_EQ(GDT_Feld_Suchen(satz, "3000"), QString(""));
    EXPECT_EQ(GDT_Feld_Suchen(satz, "3103"), std::nullopt);
    // Lines too short to hold a field identifier are no fields.
    EXPECT_EQ(GDT_Feld_Suchen(satz, "9206"), std::nullopt);
    EXPECT_EQ(GDT_Satzlaenge(satz), 11 + 12 + 12 + 10 + 7 + 2 + 4 + 7 * 2);
    EXPECT_EQ(GDT_Satzlaenge({}), 0);
}

TEST(GdtZeichensatz, DekodierenJeSatz) {
    // Ü ü ß Ä Ö ä ö in each set, and what the ASCII punctuation of DIN 66003 stands for.
    struct Fall {
        Zeichensatz satz;
        QByteArray bytes;
        QString text;
    } faelle[] = {
        {Zeichensatz::CP437, B({0x9A, 0x81, 0xE1, 0x8E, 0x99, 0x84, 0x94}), QStringLiteral("ÜüßÄÖäö")},
        {Zeichensatz::CP1252, B({0xDC, 0xFC, 0xDF, 0xC4, 0xD6, 0xE4, 0xF6}), QStringLiteral("ÜüßÄÖäö")},
        {Zeichensatz::DIN_66003, "[\\]{|}~", QStringLiteral("ÄÖÜäöüß")},
        {Zeichensatz::DIN_66003, B({0x81, 0xE1, 0x40}), QStringLiteral("üß@")},
        {Zeichensatz::CP437, "[\\]{|}~", QStringLiteral("[\\]{|}~")},
        {Zeichensatz::CP437, B({0xC9, 0xCD, 0xBB}), QStringLiteral("╔═╗")},
        {Zeichensatz::CP1252, B({0x80, 0x81}), QStringLiteral("€\uFFFD")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Dekodieren(f.bytes, f.satz), f.text) << f.text.toStdString();
}

TEST(GdtZeichensatz, KodierenJeSatzFremdeZeichenAlsFragezeichen) {
    struct Fall {
        Zeichensatz satz;
        QString text;
        QByteArray bytes;
    } faelle[] = {
        {Zeichensatz::CP437, QStringLiteral("Müller-Weiß"),
         B({'M', 0x81, 'l', 'l', 'e', 'r', '-', 'W', 'e', 'i', 0xE1})},
        {Zeichensatz::CP1252, QStringLiteral("Müller-Weiß"),
         B({'M', 0xFC, 'l', 'l', 'e', 'r', '-', 'W', 'e', 'i', 0xDF})},
        {Zeichensatz::DIN_66003, QStringLiteral("Müller-Weiß"), "M}ller-Wei~"},
        {Zeichensatz::DIN_66003, QStringLiteral("a[b]é"), B({'a', '?', 'b', '?', 0x82})},
        {Zeichensatz::CP437, QStringLiteral("€ł"), "??"},
        {Zeichensatz::CP1252, QStringLiteral("€ł"), B({0x80, '?'})},
        {Zeichensatz::CP437, QStringLiteral("x\U0001F600y"), "x??y"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Kodieren(f.text, f.satz), f.bytes) << f.text.toStdString();
        EXPECT_EQ(Kodieren(f.text, f.satz).size(), f.text.size());
    }
}

TEST(GdtZeichensatz, Cp437HinUndZurueckFuerJedesByte) {
    QByteArray alle;
    for (int i = 0; i < 256; ++i)
        alle += static_cast<char>(i);
    const QString text = Dekodieren(alle, Zeichensatz::CP437);
    ASSERT_EQ(text.size(), 256);
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
    EXPECT_EQ(Kodieren(text, Zeichensatz::CP437), alle);
}

TEST(GdtZeichensatz, Feld9206UndEinstellung) {
    struct Fall {
        const char* wert;
        bool oem;
        Zeichensatz satz;
    } faelle[] = {
        {"1", false, Zeichensatz::DIN_66003}, {"2", false, Zeichensatz::CP437},
        {"3", true, Zeichensatz::CP1252},     {" 2 ", false, Zeichensatz::CP437},
        {"0", true, Zeichensatz::CP1252},     {"", true, Zeichensatz::CP437},
        {"", false, Zeichensatz::CP1252},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Zeichensatz_Fuer(QString::fromLatin1(f.wert), f.oem), f.satz) << f.wert << f.oem;
}

TEST(GdtSatz, LesenNachFeld9206) {
    // The Ü of "Über" is 0x9A in code page 437, 0xDC in 1252 and ']' in DIN 66003.
    struct Fall {
        QByteArray feld_9206;
        bool oem;
        QByteArray ue;
        Zeichensatz satz;
    } faelle[] = {
        {"", true, B({0x9A}), Zeichensatz::CP437},
        {"", false, B({0xDC}), Zeichensatz::CP1252},
        {"01092061\r\n", false, "]", Zeichensatz::DIN_66003},
        {"01092062\r\n", false, B({0x9A}), Zeichensatz::CP437},
        {"01092063\r\n", true, B({0xDC}), Zeichensatz::CP1252},
    };
    for (const Fall& f : faelle) {
        const QByteArray bytes = "01380006302\r\n" + f.feld_9206 + "0133101" + f.ue + "ber\r\n";
        const Satz s = Satz_Lesen(bytes, f.oem);
        EXPECT_EQ(s.Satz_Zeichensatz, f.satz) << f.feld_9206.constData();
        EXPECT_EQ(GDT_Feld_Lesen(s.Zeilen, "3101"), QStringLiteral("Über")) << f.feld_9206.constData();
        EXPECT_EQ(GDT_Satzlaenge(s.Zeilen), bytes.size());
    }
    // A u-umlaut stored as the OEM byte 0x81 is converted only with the OEM setting.
    EXPECT_EQ(GDT_Feld_Lesen(
                  Satz_Lesen(B({'0', '1', '1', '3', '1', '0', '1', 0x81, '\r', '\n'}), true).Zeilen, "3101"),
              QStringLiteral("ü"));
}

TEST(GdtSatz, ZeilenendenToleriertUndSchreiben) {
    const Satz s = Satz_Lesen("01380006302\n0143101Meier\r\n0123102Max", false);
    EXPECT_EQ(s.Zeilen, QStringList({"01380006302", "0143101Meier", "0123102Max"}));
    EXPECT_TRUE(Satz_Lesen("", false).Zeilen.isEmpty());
    EXPECT_EQ(Satz_Bytes({"01380006310", "0133101Öz"}, Zeichensatz::CP437),
              QByteArray("01380006310\r\n0133101") + char(0x99) + "z\r\n");
}

// Where a line ends: at the file's own line end (CR LF wherever the file holds one, else LF, else CR),
// whatever the lengths say; at a lone CR or LF only where the line's length, counted as the file's other
// lines count theirs, ends the line there. Any other CR or LF stays in its line, and the first line that
// holds one, is no line, or whose length does not fit the others' is named.
TEST(GdtSatz, ZeilenendenNachDateiUndZeilenlaenge) {
    using A = Zeilenfehler::Art;
    struct Fall {
        const char* fall;
        QByteArray bytes;
        QStringList zeilen;
        std::optional<Zeilenfehler> fehler;
    } faelle[] = {
        {"CR LF lines: a lone CR stays in its field",
         "01380006302\r\n0153101Mei\rer\r\n",
         {"01380006302", "0153101Mei\rer"},
         Zeilenfehler{A::Umbruch, "3101"}},
        {"CR LF lines: a lone LF stays where no length ends the line",
         "0003101Mei\ner\r\n",
         {"0003101Mei\ner"},
         Zeilenfehler{A::Umbruch, "3101"}},
        {"CR LF inside a field ends its line, the rest is a piece without length and field",
         "0163101Doe\r\nXY\r\n",
         {"0163101Doe", "XY"},
         Zeilenfehler{A::Umbruch, "3101"}},
        {"LF lines, lengths as the standard counts",
         "01380006302\n0143101Meier\n",
         {"01380006302", "0143101Meier"},
         std::nullopt},
        {"LF lines, lengths counting the LF as one byte",
         "01280006302\n0133101Meier\n",
         {"01280006302", "0133101Meier"},
         std::nullopt},
        {"LF lines, lengths wrong each by another amount",
         "0998000630\n0003101Meier\n",
         {"0998000630", "0003101Meier"},
         Zeilenfehler{A::Laenge, "8000"}},
        {"LF lines: an LF ends its line, whatever the length counts",
         "0203000MIDNIGHT\n99\n0143101Meier\n",
         {"0203000MIDNIGHT", "99", "0143101Meier"},
         Zeilenfehler{A::Umbruch, "3000"}},
        {"LF lines: a CR stays in its field",
         "0153101Mei\rer\n",
         {"0153101Mei\rer"},
         Zeilenfehler{A::Umbruch, "3101"}},
        {"mixed: an LF alone where the length ends the line",
         "01380006302\n0143101Meier\r\n",
         {"01380006302", "0143101Meier"},
         std::nullopt},
        {"mixed, lengths all one too many: an LF alone where the length ends the line",
         "01480006302\n0153101Meier\r\n",
         {"01480006302", "0153101Meier"},
         std::nullopt},
        {"mixed: an LF alone where the length does not end the line",
         "0208402x\n0156201102030\r\n",
         {"0208402x\n0156201102030"},
         Zeilenfehler{A::Umbruch, "8402"}},
        {"lengths all 2 too small: a lone CR where such a length ends the line stays in it",
         "01180006302\r\n0173000MIDNIGHT\r9\r\n0123101Meier\r\n",
         {"01180006302", "0173000MIDNIGHT\r9", "0123101Meier"},
         Zeilenfehler{A::Umbruch, "3000"}},
        {"lengths all 2 too many, an empty last line",
         "01580006302\r\n0163101Meier\r\n\r\n",
         {"01580006302", "0163101Meier", ""},
         std::nullopt},
        {"CR CR LF, the extra CR not counted",
         "01380006302\r\r\n0143101Meier\r\r\n",
         {"01380006302", "", "0143101Meier", ""},
         std::nullopt},
        {"CR CR LF, the extra CR counted by the lengths",
         "01480006302\r\r\n0153101Meier\r\r\n",
         {"01480006302", "", "0153101Meier", ""},
         std::nullopt},
        {"CR lines", "01380006302\r0143101Meier\r", {"01380006302", "0143101Meier"}, std::nullopt},
        {"a byte-order mark before, a Ctrl-Z after the record",
         "\xef\xbb\xbf"
         "01380006302\r\n\x1a",
         {"01380006302"},
         std::nullopt},
        {"no line at the start",
         "Hallo\r\n01380006302\r\n",
         {"Hallo", "01380006302"},
         Zeilenfehler{A::Kein_Satz, ""}},
    };
    for (const Fall& f : faelle) {
        const Satz s = Satz_Lesen(f.bytes, false);
        EXPECT_EQ(s.Zeilen, f.zeilen) << f.fall;
        EXPECT_EQ(s.Fehler, f.fehler) << f.fall;
    }
}

TEST(GdtSatz, Satzart) {
    EXPECT_EQ(Satzart_Aus_Text("6302"), Satzart::Neue_Untersuchung);
    EXPECT_EQ(Satzart_Aus_Text("6311"), Satzart::Daten_Zeigen);
    EXPECT_EQ(Satzart_Aus_Text("6301"), Satzart::Stammdaten);
    for (const char* t : {"6310", "", "6302 ", "630"})
        EXPECT_EQ(Satzart_Aus_Text(QString::fromLatin1(t)), Satzart::Unbekannt) << t;
}

TEST(GdtSatz, GleicheDateinamenAbgelehnt) {
    EXPECT_TRUE(Dateinamen_Gleich("KARDEDV1.GDT", "kardedv1.gdt"));
    EXPECT_TRUE(Dateinamen_Gleich("KARDEDV1.GDT ", "KARDEDV1.GDT"));
    EXPECT_FALSE(Dateinamen_Gleich("EDV1KARD.GDT", "KARDEDV1.GDT"));
}
