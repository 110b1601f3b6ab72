#include "basis/core/Definition.h"

#include <gtest/gtest.h>

using namespace Definition;

namespace {
template <typename T> QByteArray Bytes_Von(const T& satz) {
    QByteArray b;
    Bytes::Schreiber s(b);
    satz.Schreiben(s);
    return b;
}
} // namespace

TEST(Records, SizesOfRawRecords) {
    EXPECT_EQ(Bytes_Von(Patient_Satz{}).size(), 338);
    EXPECT_EQ(Bytes_Von(Messwert_Satz{}).size(), 104);
    EXPECT_EQ(Bytes_Von(Messwert_Satz_Alt{}).size(), 16);
    EXPECT_EQ(Bytes_Von(Oxi_Messwert_Satz{}).size(), 32);
    EXPECT_EQ(Bytes_Von(Oxi_Messwert_Satz_Alt{}).size(), 16);
    EXPECT_EQ(Bytes_Von(BD_Konfiguration{}).size(), 32);
}

TEST(Records, PatientFieldOffsetsAndWidths) {
    Patient_Satz p;
    p.Geloescht = 1;
    p.Dateiname.Setzen_Aufgefuellt("Patient_4711");
    p.Name.Setzen_Aufgefuellt("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"); // 30 characters, stored as 28
    p.Vorname.Setzen_Aufgefuellt("Eva");
    p.ID.Setzen_Aufgefuellt("123456789012");
    p.Geburtsdatum.Setzen_Aufgefuellt("01.02.1950");
    p.Geschlecht.Setzen_Aufgefuellt("2");
    p.Groesse.Setzen_Aufgefuellt("170,0");
    p.Gewicht.Setzen_Aufgefuellt("65,5");
    p.Fueller_Setzen();
    QByteArray b = p.Bytes();
    ASSERT_EQ(b.size(), 338);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 30);
    EXPECT_EQ(b.mid(3, 12), "Patient_4711");
    EXPECT_EQ(b[33], 28);
    EXPECT_EQ(b.mid(34, 28), "ABCDEFGHIJKLMNOPQRSTUVWXYZ12");
    EXPECT_EQ(b.mid(63, 3), "Eva");
    EXPECT_EQ(b[91], 10);
    EXPECT_EQ(b.mid(92, 10), "1234567890");
    EXPECT_EQ(b.mid(103, 10), "01.02.1950");
    EXPECT_EQ(b.mid(113, 2), QByteArray("\x01"
                                        "2"));
    EXPECT_EQ(b.mid(116, 5), "170,0");
    EXPECT_EQ(b.mid(127, 4), "65,5");
    EXPECT_EQ(uint8_t(b[137]), 200);
    EXPECT_EQ(b.mid(138, 199), QByteArray(199, ' '));
    EXPECT_EQ(b[337], 'x');
    EXPECT_EQ(Patient_Satz::Aus_Bytes(b), p);
}

TEST(Records, MeasurementLayout) {
    Messwert_Satz m;
    m.Zeit = 45000.25;
    m.Systole = 0x0102;
    m.Diastole = 3; // a failed measurement with error number 3
    m.MD = 4;
    m.HF = 5;
    m.Phase_Code = 11;
    m.Messintervall = 2;
    m.Bemerkung.Setzen_Aufgefuellt("ok");
    QByteArray b = Bytes_Von(m);
    EXPECT_EQ(b.mid(8, 8).toHex(), "0201030405"
                                   "0b0200");
    EXPECT_EQ(uint8_t(b[16]), 80);
    EXPECT_EQ(b.mid(17, 2), "ok");
    EXPECT_FALSE(m.Erfolgreich());
    Bytes::Leser l(b);
    Messwert_Satz zurueck;
    zurueck.Lesen(l);
    EXPECT_EQ(zurueck, m);
}

TEST(Records, OldLayoutsConvert) {
    Messwert_Satz_Alt alt;
    alt.Zeit = 1.5;
    alt.Systole = 130;
    alt.Rest = {85, 100, 70, 1, 3, 0};
    Messwert_Satz neu = alt.Umwandeln();
    EXPECT_EQ(neu.Diastole, 85);
    EXPECT_EQ(neu.Phase_Code, 1);
    EXPECT_EQ(neu.Messintervall, 3);
    EXPECT_EQ(neu.Bemerkung.Text(), "");

    Oxi_Messwert_Satz_Alt oalt;
    oalt.Zeit = 2.0;
    oalt.SpO2 = 97;
    oalt.Puls = 0xC000 | 72;
    oalt.Status = 0xFFFF;
    oalt.Messintervall = 4;
    Oxi_Messwert_Satz o = oalt.Umwandeln();
    EXPECT_EQ(o.Waehrend_BD, 0u);
    EXPECT_EQ(o.Reserve1, -1);
    EXPECT_EQ(o.Reserve2, -1);
    QByteArray b = Bytes_Von(o);
    EXPECT_EQ(b.mid(8, 24).toHex(), "6100"
                                    "48c0"
                                    "ffff"
                                    "0400"
                                    "00000000"
                                    "ffffffff"
                                    "ffffffff"
                                    "00000000");
}

TEST(Records, ConfigurationEntriesInOrder) {
    BD_Konfiguration k;
    k.Eintrag[0] = {7, 21, 15, 0xAA, 3, 3, 140, 0};
    k.Eintrag[3].Rekorder_Byte = 9;
    QByteArray b = Bytes_Von(k);
    EXPECT_EQ(b.left(8).toHex(), "0715"
                                 "0f"
                                 "aa"
                                 "0303"
                                 "8c00");
    EXPECT_EQ(b[27], 9);
}

namespace {
// Reads a record from kGroesse patterned bytes: it takes them all, writes them back unchanged, and a
// byte less is refused.
template <typename T> void Rundweg_Pruefen(const char* name) {
    SCOPED_TRACE(name);
    QByteArray b;
    for (size_t i = 0; i < T::kGroesse; ++i)
        b.append(char(i * 37 + 11));
    T satz;
    Bytes::Leser l(b);
    satz.Lesen(l);
    EXPECT_EQ(l.rest(), 0u);
    EXPECT_EQ(Bytes_Von(satz), b);
    Bytes::Leser kurz(b.constData(), T::kGroesse - 1);
    EXPECT_THROW(T().Lesen(kurz), Bytes::EKurz);
}
} // namespace

TEST(Records, EveryRawRecordReadsBackItsOwnBytes) {
    Rundweg_Pruefen<Patient_Satz>("Patient_Satz");
    Rundweg_Pruefen<Messwert_Satz>("Messwert_Satz");
    Rundweg_Pruefen<Messwert_Satz_Alt>("Messwert_Satz_Alt");
    Rundweg_Pruefen<Oxi_Messwert_Satz>("Oxi_Messwert_Satz");
    Rundweg_Pruefen<Oxi_Messwert_Satz_Alt>("Oxi_Messwert_Satz_Alt");
    Rundweg_Pruefen<BD_Konfiguration>("BD_Konfiguration");
}

TEST(Globals, ResetRestoresStartValues) {
    Programmzustand = Zustand::Auswerten_Suche;
    Globale_Zuruecksetzen();
    EXPECT_EQ(Programmzustand, Zustand::Anlauf);
}
