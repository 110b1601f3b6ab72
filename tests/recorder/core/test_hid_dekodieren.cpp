// The USB recorder's reports: every command's output report, the acceptance rule and every answer's
// decoder, from bytes written out by hand.
#include "HID_Berichte.h"
#include "recorder/core/HID_Dekodieren.h"

#include <gtest/gtest.h>

using namespace HID;
using KwTest::Bericht;
using KwTest::Mal;

namespace {

// The bytes 1..n of a report.
std::vector<uint8_t> Daten(const TBericht& b, size_t n) {
    return std::vector<uint8_t>(b.begin() + 1, b.begin() + 1 + qsizetype(n));
}
bool Rest_Null(const TBericht& b, size_t ab) {
    return std::all_of(b.begin() + qsizetype(ab), b.end(), [](uint8_t v) { return v == 0; });
}

} // namespace

TEST(HID_Berichte, AcceptanceRule) {
    struct Fall {
        uint8_t eingabe, befehl;
        bool angenommen;
    } faelle[] = {{0x0A, 0x0A, true}, {0x0B, 0x0A, false}, {0x00, 0x0A, false},
                  {0x28, 0x28, true}, {0x29, 0x29, false}, {0xFF, 0xFF, false}};
    for (const Fall& f : faelle)
        EXPECT_EQ(Angenommen(Bericht(f.eingabe), f.befehl), f.angenommen)
            << int(f.eingabe) << " " << int(f.befehl);
}

TEST(HID_Berichte, ConfigurationAndSpO2SettingsInWireOrder) {
    Definition::BD_Konfiguration k;
    for (uint8_t e = 0; e < 4; ++e)
        k.Eintrag[e] = {uint8_t(10 * e + 1), uint8_t(10 * e + 2), uint8_t(10 * e + 3), uint8_t(10 * e + 4),
                        uint8_t(10 * e + 5), uint8_t(10 * e + 6), uint8_t(10 * e + 7), uint8_t(10 * e + 8)};
    const TBericht b = Konfiguration_Bericht(k);
    EXPECT_EQ(b[0], 0x01);
    // per entry: Von Bis Messabstand Optionen Festwert Rekorder_Byte MaxPumpdruck Endbyte
    const std::vector<uint8_t> erwartet = {1,  2,  3,  5,  6,  4,  7,  8,  11, 12, 13, 15, 16, 14, 17, 18,
                                           21, 22, 23, 25, 26, 24, 27, 28, 31, 32, 33, 35, 36, 34, 37, 38};
    EXPECT_EQ(Daten(b, 32), erwartet);
    EXPECT_TRUE(Rest_Null(b, 33));

    const TBericht s = SpO2_Einstellungen_Bericht({22, 6, 300, 1});
    EXPECT_EQ(s[0], 0x03);
    EXPECT_EQ(Daten(s, 5), (std::vector<uint8_t>{22, 6, 0x01, 0x2C, 1})); // interval high byte first
    EXPECT_TRUE(Rest_Null(s, 6));
}

TEST(HID_Berichte, ClockAsDigitValuesUnitsFirst) {
    const TBericht b = Uhrzeit_Bericht(QDateTime(QDate(2031, 12, 7), QTime(14, 59, 8)));
    EXPECT_EQ(b[0], 0x08);
    EXPECT_EQ(Daten(b, 14), (std::vector<uint8_t>{8, 0, 9, 5, 4, 1, 7, 0, 1, 2, 1, 1, 1, 3}));
    EXPECT_TRUE(Rest_Null(b, 15));
}

TEST(HID_Berichte, PatientFieldsBlankPaddedToTheirWidth) {
    Definition::Patient_Satz p;
    p.ID.Setzen("A-17");
    p.Name.Setzen(QString::fromUtf8("Müller"));
    p.Geschlecht.Setzen("2");
    p.Gewicht.Setzen("");
    struct Fall {
        uint8_t code;
        std::vector<uint8_t> erwartet;
    } faelle[] = {
        {0x13, {'A', '-', '1', '7', ' ', ' ', ' ', ' ', ' ', ' '}},
        {0x14,
         [] {
             std::vector<uint8_t> v = {'M', 0xFC, 'l', 'l', 'e', 'r'}; // code page 1252
             v.resize(28, ' ');
             return v;
         }()},
        {0x17, {'2'}},
        {0x19, Mal(10, ' ')},
    };
    for (const Fall& f : faelle) {
        const TBericht b = Stammdaten_Feld_Bericht(f.code, p);
        EXPECT_EQ(b[0], f.code);
        EXPECT_EQ(Daten(b, f.erwartet.size()), f.erwartet) << int(f.code);
        EXPECT_TRUE(Rest_Null(b, f.erwartet.size() + 1)) << int(f.code);
    }
}

TEST(HID_Antworten, ConfigurationAnswer) {
    const TBericht b = Bericht(0x0A, {{7, {'2', '7'}},
                                      {10, {1, 2, 3, 5, 6, 4, 7, 8}}, // entry 1 in wire order
                                      {34, {31, 32, 33, 35, 36, 34, 37, 38}},
                                      {56, {9}},
                                      {58, {1}},
                                      {60, {22, 6, 0x2C, 0x01, 1}}});
    const TKonfiguration_Antwort a = Konfiguration_Auswerten(b);
    EXPECT_EQ(a.Firmware_Version, "27");
    EXPECT_EQ(a.Datenstatus, QByteArray("\1\1", 2));
    EXPECT_EQ(a.Auslesestatus, 255);
    EXPECT_EQ(a.SpO2, (Rekorder::TSpO2_Konfiguration{22, 6, 300, 1})); // interval low byte first here
    EXPECT_EQ(a.Konfiguration.Eintrag[0], (Definition::BD_Konfig_Eintrag{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(a.Konfiguration.Eintrag[1], Definition::BD_Konfig_Eintrag{});
    EXPECT_EQ(a.Konfiguration.Eintrag[3], (Definition::BD_Konfig_Eintrag{31, 32, 33, 34, 35, 36, 37, 38}));

    const TKonfiguration_Antwort leer = Konfiguration_Auswerten(Bericht(0x0A));
    EXPECT_EQ(leer.Datenstatus, QByteArray("\0\0", 2));
    EXPECT_EQ(leer.Auslesestatus, 0);
    EXPECT_EQ(leer.Firmware_Version, QByteArray("\0\0", 2));

    // byte 58: 0 not yet read out, any other byte read out (the simulator sends 0 and 1)
    const struct {
        uint8_t byte;
        uint8_t status;
    } auslesen[] = {{0, 0}, {1, 255}, {2, 255}, {0x80, 255}, {0xFF, 255}};
    for (const auto& f : auslesen)
        EXPECT_EQ(Konfiguration_Auswerten(Bericht(0x0A, {{58, {f.byte}}})).Auslesestatus, f.status)
            << int(f.byte);
}

TEST(HID_Antworten, IdentityTextsStopAtZeroOrTheirLimit) {
    struct Fall {
        std::vector<uint8_t> a, b;
        const char* text_a;
        const char* text_b;
    } faelle[] = {
        {{'O', 'x', 'i', 0, 'Z'}, {'V', '2', 0}, "Oxi", "V2"},
        {Mal(18, 'a'), Mal(11, 'b'), "aaaaaaaaaaaaaaaaa", "bbbbbbbbbb"}, // no 0 byte: 17 and 10
        {{0}, {0}, "", ""},
    };
    for (const Fall& f : faelle) {
        const Rekorder::TGeraeteinfo g =
            Geraeteinfo_Auswerten(Bericht(0x0B, {{1, {0x12, 0x34}}, {11, f.a}, {29, f.b}}));
        EXPECT_EQ(g.Info_Byte_1, 0x12);
        EXPECT_EQ(g.Info_Byte_2, 0x34);
        EXPECT_EQ(g.Info_Wort_1, 0xFFFF);
        EXPECT_EQ(g.Text_A.Text(), f.text_a);
        EXPECT_EQ(g.Text_B.Text(), f.text_b);
    }
    EXPECT_EQ(Rekorder::TGeraeteinfo::Vorbelegung().Text_A.Text(), QString(20, '0'));
}

TEST(HID_Antworten, PatientBlockPartsCutToTheirFieldWidth) {
    struct Fall {
        int teil;
        std::vector<uint8_t> daten;
        QByteArray feld;
    } faelle[] = {
        {1, {'1', '2', '3', 0, '9'}, "123"},
        {1, Mal(12, '7'), "7777777777"},
        {2, Mal(30, 'N'), QByteArray(28, 'N')},
        {5, {'2', '2'}, "2"},
        {7, {0, 'x'}, ""},
        {1, Mal(10, 0xFF), QByteArray(10, char(0xFF))}, // the recorder holds no patient
        {8, {'x'}, ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Stammdaten_Teil_Auswerten(Bericht(0x20, {{1, f.daten}}), f.teil), f.feld) << f.teil;
}

TEST(HID_Antworten, DeviceTextsAreExactlyTenBytes) {
    const TGeraetetyp_Antwort a = Geraetetyp_Auswerten(
        Bericht(0x28, {{1, {'D', 'U', 'O', 0, 0, 0, 0, 0, 0, '1', 'X'}}, {12, {'0', '4', '2'}}}));
    EXPECT_EQ(a.Geraetetyp_Text, QByteArray("DUO\0\0\0\0\0\0"
                                            "1",
                                            10));
    EXPECT_EQ(a.Geraetenummer_Text, QByteArray("042\0\0\0\0\0\0\0", 10));
}
