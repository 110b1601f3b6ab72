#include "evaluation/core/Tabellen.h"
#include "tests/support/Aufnahme_Bauer.h"

#include <gtest/gtest.h>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

namespace {

Tabellen_Texte Test_Texte() {
    Tabellen_Texte t;
    t.Zeit = QStringLiteral("Time");
    t.HF = QStringLiteral("HR [min-1]");
    t.Fehler = QStringLiteral("Error");
    for (int i = 0; i < 30; ++i)
        t.Messfehler[size_t(i)] = QString::asprintf("error %d", i);
    for (int b = 0; b < 15; ++b)
        t.SpO2_Fehler[size_t(b)] = QString::asprintf("bit %d", b);
    return t;
}

struct Tabelle {
    Aufnahme_Bauer& a;
    Definition::BD_Konfiguration konfig{};
    Ergebnis e;
    Einzelwerte_Tabelle t;
    explicit Tabelle(Aufnahme_Bauer& aufnahme) : a(aufnahme) {
        e = a.Auswerten();
        t = Einzelwerte_Tabelle(a.bd, a.oxi, konfig, e, a.Parameter(), Test_Texte());
    }
    QString operator()(int spalte, int zeile) const { return t.Cells(spalte, zeile); }
};

} // namespace

TEST(Tabellen, LayoutsByKindOfRecording) {
    struct Fall {
        Art art;
        Spaltenplan ein, std;
    } faelle[] = {
        {Art::Nur_BD, {0, 1, 2, 3, 4, -1, -1, 5, 6, -1, 7}, {0, 1, 2, 3, 4, -1, -1, -1, -1, 5, 6}},
        {Art::BD_Mit_SpO2, {0, 1, 2, 3, 4, 5, 6, 7, 8, -1, 9}, {0, 1, 2, 3, 4, 5, 6, -1, -1, 7, 8}},
        {Art::Nur_SpO2, {0, -1, -1, -1, 1, 2, 3, 4, 5, -1, 6}, {0, -1, -1, -1, 1, 2, 3, -1, -1, 4, 5}},
    };
    auto gleich = [](const Spaltenplan& a, const Spaltenplan& b) {
        return std::tie(a.Zeit, a.Systole, a.Diastole, a.MD, a.HF, a.SpO2, a.Entsaettigung, a.Fehler,
                        a.Bemerkungen, a.Anzahl, a.Anzahl_Spalten) ==
               std::tie(b.Zeit, b.Systole, b.Diastole, b.MD, b.HF, b.SpO2, b.Entsaettigung, b.Fehler,
                        b.Bemerkungen, b.Anzahl, b.Anzahl_Spalten);
    };
    for (const Fall& f : faelle) {
        EXPECT_TRUE(gleich(Spalten_Einzelwerte(f.art), f.ein)) << int(f.art);
        EXPECT_TRUE(gleich(Spalten_Stundenmittel(f.art), f.std)) << int(f.art);
    }
}

TEST(Tabellen, MarksByPhaseCodeAndProgrammedIntervals) {
    Definition::BD_Konfiguration zwei{}, drei{};
    zwei.Eintrag[0] = {7, 21, 15, 0, 0, 0, 90, 0};
    zwei.Eintrag[1] = {22, 6, 30, 0, 0, 0, 90, 0};
    drei = zwei;
    drei.Eintrag[2] = {12, 13, 15, 0, 0, 0, 90, 0};
    Definition::BD_Konfiguration nachts_zuerst = zwei;
    nachts_zuerst.Eintrag[0] = {22, 6, 15, 0, 0, 0, 90, 0};
    struct Fall {
        const Definition::BD_Konfiguration* konfig;
        uint8_t code;
        double zeit;
        const char* marke;
    } faelle[] = {
        {&zwei, 1, Z(3, 0), "*  "},
        {&zwei, 1, Z(12, 0), "#* "},
        {&drei, 1, Z(12, 0), "*  "},
        {&zwei, 0, Z(12, 0), "   "},
        {&zwei, 0, Z(22, 0), "#  "},
        {&zwei, 0, Z(21, 59, 59), "   "},
        {&nachts_zuerst, 0, Z(23, 30), "   "},
        {&nachts_zuerst, 0, Z(12, 0), "#  "},
        {&zwei, 10, Z(12, 0), "+  "},
        {&zwei, 10, Z(23, 0), "#+ "},
        {&zwei, 11, Z(1, 0), "*+ "},
        {&zwei, 11, Z(12, 0), "#*+"},
        {&zwei, 2, Z(12, 0), "   "},
    };
    for (const Fall& f : faelle) {
        Definition::Messwert_Satz m;
        m.Zeit = f.zeit;
        m.Phase_Code = f.code;
        EXPECT_EQ(Messung_Marke(m, *f.konfig), QString::fromLatin1(f.marke))
            << int(f.code) << " " << DatumZeit::Zeit_Text(f.zeit).toStdString();
    }
}

TEST(Tabellen, BloodPressureRows) {
    Aufnahme_Bauer a;
    a.Messung(Z(10, 0), 130, 85, 72).Fehlmessung(Z(10, 15), 3);
    a.bd.Messwerte[0].Bemerkung.Setzen(QStringLiteral("  walking  "));
    Tabelle t(a);
    ASSERT_EQ(t.t.RowCount(), 3);
    ASSERT_EQ(t.t.ColCount(), 7);
    EXPECT_EQ(t(0, 0), QStringLiteral("Time"));
    EXPECT_EQ(t(0, 1), QStringLiteral("10.03.2024   10:00   "));
    EXPECT_EQ(t(1, 1), QStringLiteral("       130"));
    EXPECT_EQ(t(4, 1), QStringLiteral("        72"));
    EXPECT_EQ(t(5, 1), QString());
    EXPECT_EQ(t(6, 1), QStringLiteral("walking"));
    for (int c : {1, 2, 3, 4})
        EXPECT_EQ(t(c, 2), QStringLiteral("------")) << c;
    EXPECT_EQ(t(5, 2), QStringLiteral("E 03"));
    EXPECT_EQ(t(6, 2), QStringLiteral("error 3"));
    EXPECT_EQ(t(7, 1), QString()) << "outside the table";
    EXPECT_EQ(t(0, 3), QString());
    // the records shrink under the table (a measurement deleted): no read beyond them
    a.bd.Messwerte.pop_back();
    EXPECT_EQ(t(5, 2), QString());
    EXPECT_EQ(t(1, 1), QStringLiteral("       130"));
}

TEST(Tabellen, CombinedRowsShowTheirIntervals) {
    Aufnahme_Bauer a;
    a.Messung(Z(10, 0), 130, 85, 72).Fehlmessung(Z(10, 10), 3).Messung(Z(10, 20), 120, 80, 66);
    a.Probe(Z(10, 1), 95, 60).Probe(Z(10, 2), 93, 64, 0x0084).Probe(Z(10, 3), 94, 62, 0x0004);
    a.Probe(Z(10, 11), 40, 50, 0x0001);  // no values, a shown code
    a.Probe(Z(10, 21), 150, 70, 0x0008); // a marker gives nothing, not even its status
    Tabelle t(a);
    ASSERT_EQ(t.t.ColCount(), 9);
    EXPECT_EQ(t(4, 0), QStringLiteral("HR [min-1]\r\nMin..Max"));
    EXPECT_EQ(t(5, 0), QStringLiteral("SpO2 [%]\r\nMin..Max"));
    EXPECT_EQ(t(4, 1), QStringLiteral("60..64"));
    EXPECT_EQ(t(5, 1), QStringLiteral("93..95"));
    EXPECT_EQ(t(7, 1), QStringLiteral("C 132")) << "0x0004 alone is never shown";
    EXPECT_EQ(t(8, 1), QStringLiteral("bit 2 / bit 7"));
    // a failed row whose interval gave no values: empty heart rate, its own and the interval's codes
    EXPECT_EQ(t(4, 2), QString());
    EXPECT_EQ(t(7, 2), QStringLiteral("E 03\r\nC 01"));
    EXPECT_EQ(t(8, 2), QStringLiteral("error 3\r\nbit 0"));
    // a successful row whose interval gave no values shows its own heart rate
    EXPECT_EQ(t(4, 3), QStringLiteral("        66"));
    EXPECT_EQ(t(5, 3), QString());
    EXPECT_EQ(t(7, 3), QString());
}

TEST(Tabellen, SpO2OnlyRows) {
    Aufnahme_Bauer a;
    a.Probe(Z(10, 0, 0), 95, 60);
    a.Probe(Z(10, 0, 2), 0, 0, 0x0002);    // error row
    a.Probe(Z(10, 0, 4), 0, 0, 0);         // no row
    a.Probe(Z(10, 0, 6), 150, 60);         // no row
    a.Probe(Z(10, 0, 8), 96, 61, 0x8800);  // no code
    a.Probe(Z(10, 0, 10), 97, 62, 0x0004); // masked
    a.Probe(Z(10, 0, 12), 97, 62, 0x0001);
    a.Probe(Z(10, 0, 14), 97, 0xFFFF); // marker
    Tabelle t(a);
    ASSERT_EQ(t.t.RowCount(), 6);
    ASSERT_EQ(t.t.ColCount(), 6);
    EXPECT_EQ(t(0, 1), QStringLiteral("10.03.2024   10:00:00"));
    EXPECT_EQ(t(1, 1), QStringLiteral("        60"));
    EXPECT_EQ(t(2, 1), QStringLiteral("        95"));
    for (int c : {1, 2, 3})
        EXPECT_EQ(t(c, 2), QStringLiteral("------")) << c;
    EXPECT_EQ(t(4, 2), QStringLiteral("C02"));
    EXPECT_EQ(t(5, 2), QStringLiteral("bit 1"));
    EXPECT_EQ(t.t.Index(3), 4);
    EXPECT_EQ(t(4, 3), QString());
    EXPECT_EQ(t(4, 4), QString());
    EXPECT_EQ(t(4, 5), QStringLiteral("C01"));
    EXPECT_EQ(t(5, 5), QStringLiteral("bit 0"));
}

TEST(Tabellen, SpO2OnlyDesaturationMarksAndHourCounts) {
    Aufnahme_Bauer a; // threshold 92, 5 samples of 2 s make a desaturation
    a.Proben(Z(10, 58, 0), 2, {95, 90, 90, 90, 90, 90, 95, 96, 90, 90, 90, 90, 90, 95, 96});
    a.Proben(Z(11, 10, 0), 2, {95, 90, 90, 90, 90, 90, 95});
    Tabelle t(a);
    const int ents = t.t.Spalten().Entsaettigung;
    QStringList spalte;
    for (int r = 1; r < t.t.RowCount(); ++r)
        spalte.append(t(ents, r));
    QStringList erwartet(22);
    erwartet[6] = QStringLiteral("+");
    erwartet[13] = QStringLiteral("+");
    erwartet[14] = QStringLiteral("2"); // the hour's last sample closes it: its count replaces '+'
    erwartet[21] = QStringLiteral("1");
    EXPECT_EQ(spalte, erwartet);
}

TEST(Tabellen, HourlyRowsFromTheResult) {
    Aufnahme_Bauer a;
    a.Messung(Z(14, 5), 130, 80, 70).Messung(Z(14, 50), 140, 90, 80).Messung(Z(15, 10), 120, 70, 60);
    Ergebnis e = a.Auswerten();
    Stundenmittel_Tabelle t(e, Test_Texte());
    ASSERT_EQ(t.RowCount(), 3);
    ASSERT_EQ(t.ColCount(), 6);
    EXPECT_EQ(t.Cells(0, 1), QStringLiteral("10.03.2024   14:00 - 15:00"));
    EXPECT_EQ(t.Cells(1, 1), QStringLiteral("   135.0"));
    EXPECT_EQ(t.Cells(5, 1), QStringLiteral("       2"));
    EXPECT_EQ(t.Cells(5, 2), QStringLiteral("       1"));
    EXPECT_EQ(t.Cells(0, 3), QString());
}
