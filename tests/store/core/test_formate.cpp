#include "platform/core/DatumZeit.h"
#include "store/core/Fehler.h"
#include "store/core/Formate.h"
#include "tests/store/core/Golden.h"

#include <gtest/gtest.h>

using namespace Golden;
using namespace Datenbank;

namespace {

double Zeit(int j, int m, int t, int h = 0, int mi = 0) {
    return DatumZeit::Kodieren(QDate(j, m, t), h, mi);
}

QByteArray Vex_Format3(const QByteArray& befund = Befund()) {
    return Vex_Kopf("3.0 14") + Patient(0, "Patient_4711_1", "Meier", "Anna", "4711", "24.12.1960", "2") +
           Konfig() + U32(2) + F64(Zeit(2024, 3, 5, 8, 0)) +
           Messwert(Zeit(2024, 3, 5, 8, 0), 128, 84, 99, 71, 0, "nach Treppe") +
           Messwert(Zeit(2024, 3, 5, 23, 30), 110, 3, 0, 0, 1) + befund;
}

QByteArray Spo_Neu(uint8_t basis = 92, uint8_t schwankung = 3, uint8_t dauer = 20) {
    return Kurz(20, "20000000000000000000") + Voll(20, "OXI-MODUL 2.1") + Voll(20, "SN 00417") + char(basis) +
           char(schwankung) + char(dauer) + U16(2) + U16(1) + U16(0xBEEF) + char(22) + char(6) + U16(2) +
           U32(2) + Kurz(20, "r1") + Kurz(20, "") + Kurz(20, "r3") + U32(7) + U32(8) + U32(9) +
           // two samples: time, SpO2, unused, pulse with phase bits, status, series, during BP, reserved
           F64(Zeit(2024, 3, 5, 22, 0)) + char(97) + char(0) + U16(0x4000 | 64) + U16(0) + U16(2) + U32(0) +
           U32(0) + U32(0) + U32(0) + F64(Zeit(2024, 3, 5, 22, 0) + 2.0 / 86400) + char(char(150)) + char(0) +
           U16(0xFFFF) + U16(0xFFFF) + U16(2) + U32(1) + U32(0) + U32(0) + U32(0);
}

} // namespace

TEST(Datenbankformat, GoldenDatabaseWithActiveAndDeletedPatientReadsAndWritesByteForByte) {
    const QByteArray datei =
        DB_Kopf() + Muster() +
        Patient(1, "Patient_4711", "Meier", "Anna", "4711", "24.12.1960", "2", "165,5", "61");
    ASSERT_EQ(datei.size(), 253 + 2 * 338);
    Datenbank_Inhalt inhalt = Datenbank_Dekodieren(datei);
    ASSERT_EQ(inhalt.Patienten.size(), 2u);
    EXPECT_EQ(inhalt.Kopf, Datenbank_Kopf_Neu());
    EXPECT_EQ(inhalt.Patienten[0], Musterpatient());
    const Definition::Patient_Satz& p = inhalt.Patienten[1];
    EXPECT_EQ(p.Geloescht, 1);
    EXPECT_EQ(p.ID.Text(), "4711      ");
    EXPECT_EQ(p.Name.Getrimmt(), "Meier");
    EXPECT_EQ(p.Geburtsdatum.Text(), "24.12.1960");
    EXPECT_EQ(p.Geschlecht.Text(), "2");
    EXPECT_EQ(p.Gewicht.Getrimmt(), "61");
    EXPECT_EQ(Datenbank_Kodieren(inhalt), datei);
}

TEST(Datenbankformat, EveryTruncationAndEveryTrailingPieceIsDamage) {
    const QByteArray datei = DB_Kopf() + Muster() + Muster();
    for (qsizetype n = 0; n < datei.size(); ++n) {
        if (n == 253 + 338)
            continue; // one whole record: valid
        EXPECT_THROW(Datenbank_Dekodieren(datei.left(n)), EFormat) << n;
    }
    EXPECT_THROW(Datenbank_Dekodieren(datei + "x"), EFormat);
}

TEST(Aufnahmeformat, Format3GoldenWithFindingsReadsAndWritesByteForByte) {
    const QByteArray datei = Vex_Format3();
    Aufnahme_Inhalt a = Aufnahme_Dekodieren(datei, Zeit(2024, 3, 6));
    ASSERT_EQ(a.Aufnahme.Anzahl(), 2);
    EXPECT_EQ(a.Aufnahme.Titel.Getrimmt(), "KARDILON-Aufnahme");
    EXPECT_EQ(a.Aufnahme.Beginn, Zeit(2024, 3, 5, 8, 0));
    EXPECT_EQ(a.Patient.Dateiname.Getrimmt(), "Patient_4711_1");
    EXPECT_EQ(a.Konfiguration.Eintrag[1].Messabstand, 30);
    const Definition::Messwert_Satz& m = a.Aufnahme.Messwerte[0];
    EXPECT_EQ(m.Systole, 128);
    EXPECT_EQ(m.Diastole, 84);
    EXPECT_EQ(m.MD, 99);
    EXPECT_EQ(m.HF, 71);
    EXPECT_EQ(m.Bemerkung.Text(), "nach Treppe");
    EXPECT_FALSE(a.Aufnahme.Messwerte[1].Erfolgreich());
    EXPECT_EQ(a.Befund.Text, "Normotonie\nKontrolle in 1 Jahr");
    EXPECT_FALSE(a.Befund_Unlesbar);

    EXPECT_EQ(Aufnahme_Kodieren(a.Aufnahme, a.Patient, a.Konfiguration, a.Aufnahme.Beginn, a.Befund.Roh),
              datei);
    EXPECT_EQ(Aufnahme_Kodieren(a.Aufnahme, a.Patient, a.Konfiguration, a.Aufnahme.Beginn,
                                Befund_Schreiben(a.Befund.Text, a.Befund.Roh)),
              datei);
}

TEST(Aufnahmeformat, PlainAndOldLayouts) {
    const QByteArray patient = Patient(0, "Patient_4711_2", "Meier", "Anna", "4711", "24.12.1960", "2");
    const QByteArray plain = Vex_Kopf("2.0 12  A3") + patient + Konfig() + U32(1) +
                             Messwert(Zeit(2015, 6, 1, 9, 15), 140, 90, 107, 80, 10) +
                             Befund("nur eine", "Zeile");
    Aufnahme_Inhalt a = Aufnahme_Dekodieren(plain, Zeit(2015, 6, 2));
    ASSERT_EQ(a.Aufnahme.Anzahl(), 1);
    EXPECT_EQ(a.Aufnahme.Messwerte[0].Phase_Code, 10);
    EXPECT_EQ(a.Aufnahme.Messwerte[0].Zeit, Zeit(2015, 6, 1, 9, 15));
    EXPECT_EQ(a.Befund.Text, "nur eine\nZeile");
    EXPECT_EQ(Aufnahme_Kodieren(a.Aufnahme, a.Patient, a.Konfiguration, 0, a.Befund.Roh), plain);

    // format 1: 16-byte measurements, converted and written back in the plain layout as "2.0"
    const QByteArray alt = Vex_Kopf("1.0") + patient + Konfig() + U32(2) +
                           Messwert_Alt(Zeit(2015, 6, 1, 9, 15), 140, 90, 107, 80, 10) +
                           Messwert_Alt(Zeit(2015, 6, 1, 9, 45), 135, 88, 104, 77, 0) + Befund();
    Aufnahme_Inhalt b = Aufnahme_Dekodieren(alt, Zeit(2015, 6, 2));
    EXPECT_EQ(b.Aufnahme.Versions_Zeile.Text(), QStringLiteral("2.0").leftJustified(20));
    ASSERT_EQ(b.Aufnahme.Anzahl(), 2);
    EXPECT_EQ(b.Aufnahme.Messwerte[1].Systole, 135);
    EXPECT_EQ(b.Aufnahme.Messwerte[1].Bemerkung.Text(), "");
    const QByteArray erwartet = Vex_Kopf("2.0") + patient + Konfig() + U32(2) +
                                Messwert(Zeit(2015, 6, 1, 9, 15), 140, 90, 107, 80, 10) +
                                Messwert(Zeit(2015, 6, 1, 9, 45), 135, 88, 104, 77, 0) + Befund();
    EXPECT_EQ(Aufnahme_Kodieren(b.Aufnahme, b.Patient, b.Konfiguration, 0, b.Befund.Roh), erwartet);
}

TEST(Aufnahmeformat, TruncationAtEveryByteIsAnErrorOrAnUnreadableFindingsTail) {
    const QByteArray datei = Vex_Format3();
    const qsizetype ende_messwerte = datei.size() - Befund().size();
    for (qsizetype n = 0; n < datei.size(); ++n) {
        if (n < ende_messwerte) {
            EXPECT_THROW(Aufnahme_Dekodieren(datei.left(n), 0), EFormat) << n;
        } else if (n > ende_messwerte) {
            Aufnahme_Inhalt a = Aufnahme_Dekodieren(datei.left(n), 0);
            EXPECT_TRUE(a.Befund_Unlesbar) << n;
            EXPECT_EQ(a.Befund.Text, "");
            EXPECT_EQ(a.Aufnahme.Anzahl(), 2);
        }
    }
}

TEST(Aufnahmeformat, ImpossibleCountsAreDamageNotAllocations) {
    const QByteArray vorne = Vex_Kopf("2.0") + Muster() + Konfig();
    for (uint32_t anzahl : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 2u})
        EXPECT_THROW(Aufnahme_Dekodieren(vorne + U32(anzahl) + Messwert(1, 1, 1, 1, 1, 1), 0), EFormat)
            << anzahl;
    const QByteArray spo = Spo_Neu();
    QByteArray gross = spo;
    gross.replace(76, 4, U32(0x7FFFFFFF));
    EXPECT_THROW(SpO2_Dekodieren(gross), EFormat);
}

TEST(Aufnahmeformat, FindingsStreamKeepsItsOtherPropertiesAndIgnoresStaleBytesAfterIt) {
    // Left = 8 (int8), Lines, Font.Name = 'Arial' (string), ScrollBars = ssVertical (ident)
    const QByteArray strom = QByteArray("TPF0") + Kurz(9, "TRichEdit") + Kurz(6, "Befund") + Kurz(4, "Left") +
                             char(2) + char(8) + Kurz(13, "Lines.Strings") + char(1) + char(6) +
                             Kurz(3, "alt") + char(0) + Kurz(9, "Font.Name") + char(6) + Kurz(5, "Arial") +
                             Kurz(10, "ScrollBars") + char(7) + Kurz(10, "ssVertical") + char(0) + char(0);
    Befund_Strom b = Befund_Lesen(strom + "stale bytes of an older, longer stream");
    EXPECT_EQ(b.Roh, strom);
    EXPECT_EQ(b.Text, "alt");

    const QString neu = QString::fromUtf8("Zeile mit Ümlaut\n\nΩ nicht in 1252\n") + QString(300, QChar('y'));
    const QByteArray geschrieben = Befund_Schreiben(neu, strom);
    EXPECT_EQ(Befund_Lesen(geschrieben).Text, neu);
    EXPECT_TRUE(geschrieben.contains(Kurz(5, "Arial")));
    EXPECT_TRUE(geschrieben.contains(Kurz(10, "ssVertical")));
    EXPECT_TRUE(geschrieben.startsWith(QByteArray("TPF0") + Kurz(9, "TRichEdit") + Kurz(6, "Befund") +
                                       Kurz(4, "Left")));
    // an empty text drops the lines, and a fresh stream is a plain one of the findings editor
    EXPECT_EQ(Befund_Lesen(Befund_Schreiben(QString(), strom)).Text, "");
    EXPECT_EQ(Befund_Schreiben(QStringLiteral("Normotonie\nKontrolle in 1 Jahr")), Befund());
    EXPECT_EQ(Befund_Schreiben(QString()),
              QByteArray("TPF0") + Kurz(9, "TRichEdit") + Kurz(6, "Befund") + char(0) + char(0));
}

TEST(Aufnahmeformat, YearRepairAgainstTheFileDate) {
    const QDate maerz2013(2013, 3, 15);
    struct Fall {
        double zeit, erwartet;
    } faelle[] = {
        {Zeit(2001, 2, 10, 8, 30), Zeit(2013, 2, 10, 8, 30)},     // month before the file's: same year
        {Zeit(2001, 3, 1, 12, 0), Zeit(2013, 3, 1, 12, 0)},       // same month
        {Zeit(2001, 11, 30, 23, 59), Zeit(2012, 11, 30, 23, 59)}, // later month: the year before
        {Zeit(2004, 5, 5), Zeit(2004, 5, 5)},                     // less than 10 years apart
        {Zeit(2000, 2, 29, 7, 0), Zeit(2000, 2, 29, 7, 0)},       // no 29 February in 2013: kept
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Jahr_Reparieren(f.zeit, maerz2013), f.erwartet)
            << DatumZeit::Datum_Text(f.zeit).toStdString();
    EXPECT_EQ(Jahr_Reparieren(Zeit(2001, 2, 10), QDate()), Zeit(2001, 2, 10)); // no file date: no repair

    // format 2 repairs only measurements before 2010; format 1 repairs all of them
    const QByteArray vorne = Vex_Kopf("2.0") + Muster() + Konfig();
    Aufnahme_Inhalt a = Aufnahme_Dekodieren(vorne + U32(2) + Messwert(Zeit(2001, 2, 1), 1, 40, 1, 1, 0) +
                                                Messwert(Zeit(2011, 2, 1), 1, 40, 1, 1, 0),
                                            Zeit(2030, 1, 5));
    EXPECT_EQ(a.Aufnahme.Messwerte[0].Zeit, Zeit(2029, 2, 1));
    EXPECT_EQ(a.Aufnahme.Messwerte[1].Zeit, Zeit(2011, 2, 1));
    Aufnahme_Inhalt b = Aufnahme_Dekodieren(Vex_Kopf("1.0") + Muster() + Konfig() + U32(1) +
                                                Messwert_Alt(Zeit(2011, 2, 1), 1, 40, 1, 1, 0),
                                            Zeit(2030, 1, 5));
    EXPECT_EQ(b.Aufnahme.Messwerte[0].Zeit, Zeit(2029, 2, 1));
}

TEST(SpO2format, NewLayoutGoldenReadsAndWritesByteForByte) {
    const QByteArray datei = Spo_Neu();
    ASSERT_EQ(datei.size(), 155 + 2 * 32);
    Definition::TOxi_Aufnahme o = SpO2_Dekodieren(datei);
    EXPECT_EQ(o.Text_A.Getrimmt(), "OXI-MODUL 2.1");
    EXPECT_EQ(o.Basislinie, 92);
    EXPECT_EQ(o.Waehrend_BD_Messung, 1);
    EXPECT_EQ(o.Unbenutzt, 0xBEEF);
    EXPECT_EQ(o.SpO_Von, 22);
    EXPECT_EQ(o.Abtastrate, 2);
    EXPECT_EQ(o.Reserve_Zahl[2], 9u);
    ASSERT_EQ(o.Anzahl(), 2);
    EXPECT_EQ(o.Messwerte[0].Puls, 0x4000 | 64);
    EXPECT_EQ(o.Messwerte[1].SpO2, 150);
    EXPECT_EQ(o.Messwerte[1].Waehrend_BD, 1u);
    EXPECT_EQ(SpO2_Kodieren(o), datei);
    for (qsizetype n = 0; n < datei.size(); ++n)
        EXPECT_THROW(SpO2_Dekodieren(datei.left(n)), EFormat) << n;
}

TEST(SpO2format, OldLayoutIsConvertedAndParametersAreRepaired) {
    const QByteArray alt = Kurz(20, "1.0") + Voll(20, "A") + Voll(20, "B") + char(70) + char(15) + char(5) +
                           U16(1) + U16(0) + U16(0) + char(0) + char(0) + U16(1) + U32(1) +
                           F64(Zeit(2010, 1, 1, 23, 0)) + char(95) + char(0) + U16(60) + U16(4) + U16(1);
    ASSERT_EQ(alt.size(), 80 + 16);
    Definition::TOxi_Aufnahme o = SpO2_Dekodieren(alt);
    ASSERT_EQ(o.Anzahl(), 1);
    EXPECT_EQ(o.Messwerte[0].SpO2, 95);
    EXPECT_EQ(o.Messwerte[0].Status, 4);
    EXPECT_EQ(o.Messwerte[0].Waehrend_BD, 0u);
    EXPECT_EQ(o.Messwerte[0].Reserve1, -1);
    EXPECT_EQ(o.Messwerte[0].Reserve2, -1);
    SpO2_Parameter_Reparieren(o);
    EXPECT_EQ(o.Basislinie, 96);
    EXPECT_EQ(o.Schwankung, 4);
    EXPECT_EQ(o.Dauer_Entsaettigung, 10);
    for (qsizetype n = 0; n < alt.size(); ++n)
        EXPECT_THROW(SpO2_Dekodieren(alt.left(n)), EFormat) << n;
    // written back, the old layout becomes the new one
    EXPECT_EQ(SpO2_Kodieren(o).left(21), Kurz(20, "20000000000000000000"));
    EXPECT_EQ(SpO2_Kodieren(o).size(), 155 + 32);
}
