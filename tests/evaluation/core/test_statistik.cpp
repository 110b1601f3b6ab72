#include "tests/support/Aufnahme_Bauer.h"
#include "basis/core/Definition.h"

#include <gtest/gtest.h>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

TEST(Statistik, EineMessungHatKeineStreuung) {
    Aufnahme_Bauer a;
    a.Messung(Z(10, 0), 128, 84, 71);
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Statistik_Gesamt.Gueltig, 1);
    EXPECT_EQ(e.Statistik_Gesamt.Sys_Werte.StdAbw, 0.0);
    EXPECT_EQ(e.Texte_Gesamt.Sys.StdAbw, QStringLiteral("0.0 "));
    EXPECT_EQ(e.Texte_Gesamt.Sys.Mittelwert, QStringLiteral("128 "));
    EXPECT_EQ(e.Texte_Gesamt.N, QStringLiteral("N=  1"));
    EXPECT_FALSE(e.Uebersicht.Gruppe_TagNachtphase_Sichtbar);

    Auswertung::Parameter komma = a.Parameter();
    komma.Dezimal = ',';
    EXPECT_EQ(Auswertung::Auswerten(a.bd, a.oxi, komma, {}).Texte_Tag.Sys.StdAbw, QStringLiteral("0,0 "));
}

TEST(Statistik, MittelwertUndStichprobenStreuung) {
    Aufnahme_Bauer a;
    // systolic 120, 130, 141, 150: mean 135.25, deviation sqrt(((15.25)^2+(5.25)^2+(5.75)^2+(14.75)^2)/3)
    a.Messung(Z(9, 0), 120, 80)
        .Messung(Z(10, 0), 130, 82)
        .Fehlmessung(Z(10, 30), 3)
        .Messung(Z(11, 0), 141, 85)
        .Messung(Z(12, 0), 150, 90);
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Statistik_Gesamt.Anzahl, 5);
    EXPECT_EQ(e.Statistik_Gesamt.Gueltig, 4);
    EXPECT_DOUBLE_EQ(e.Statistik_Gesamt.Sys_Werte.Mittelwert, 135.25);
    EXPECT_NEAR(e.Statistik_Gesamt.Sys_Werte.StdAbw, 13.0479884, 1e-6);
    EXPECT_EQ(e.Statistik_Gesamt.Sys_Werte.Minimum, 120);
    EXPECT_EQ(e.Statistik_Gesamt.Sys_Werte.Maximum, 150);
    EXPECT_EQ(e.Texte_Gesamt.Sys.Mittelwert, QStringLiteral("135 "));
    EXPECT_EQ(e.Texte_Gesamt.Sys.StdAbw, QStringLiteral("13.0 "));
    EXPECT_EQ(e.Uebersicht.Anzahl_der_Messungen, QStringLiteral("  5"));
    EXPECT_EQ(e.Uebersicht.Erfolgreiche_Messungen, QStringLiteral("  4"));
    EXPECT_TRUE(e.Uebersicht.Gruppe_TagNachtphase_Sichtbar);
}

TEST(Statistik, GleicheExtremeBehaltenDenFruehestenZeitpunkt) {
    Aufnahme_Bauer a;
    a.Messung(Z(10, 0), 150, 70)
        .Messung(Z(12, 0), 130, 95)
        .Messung(Z(14, 0), 150, 70)
        .Messung(Z(16, 0), 130, 95);
    Ergebnis e = a.Auswerten();
    const Statistik_Satz& t = e.Statistik_Tag;
    EXPECT_EQ(t.Sys_Max, 150);
    EXPECT_EQ(t.Sys_Max_Zeit, Z(10, 0));
    EXPECT_EQ(t.Sys_Min_Zeit, Z(12, 0));
    EXPECT_EQ(t.Dia_Min_Zeit, Z(10, 0));
    EXPECT_EQ(t.Dia_Max_Zeit, Z(12, 0));
    EXPECT_EQ(e.Texte_Tag.Gr_Sys, QStringLiteral("150 mmHg "));
    EXPECT_EQ(e.Texte_Tag.Gr_Sys_Datum, QStringLiteral("10:00 - 10.03.2024"));
}

TEST(Statistik, GrenzwertUeberschreitungenJePhase) {
    struct Fall {
        double zeit;
        int sys, dia;
        int tag_sys, tag_dia, nacht_sys, nacht_dia;
    } faelle[] = {
        {Z(10, 0), 140, 90, 0, 0, 0, 0}, // equal to the day limits: not above
        {Z(10, 0), 141, 91, 1, 1, 0, 0}, {Z(23, 0), 130, 80, 0, 0, 0, 0}, // equal to the night limits
        {Z(23, 0), 131, 81, 0, 0, 1, 1}, {Z(23, 0), 135, 79, 0, 0, 1, 0},
    };
    for (const Fall& f : faelle) {
        Aufnahme_Bauer a;
        a.Messung(f.zeit, f.sys, f.dia);
        Ergebnis e = a.Auswerten();
        EXPECT_EQ(e.Statistik_Tag.Sys_Ueber_Grenzwert, f.tag_sys) << f.sys;
        EXPECT_EQ(e.Statistik_Tag.Dia_Ueber_Grenzwert, f.tag_dia) << f.dia;
        EXPECT_EQ(e.Statistik_Nacht.Sys_Ueber_Grenzwert, f.nacht_sys) << f.sys;
        EXPECT_EQ(e.Statistik_Nacht.Dia_Ueber_Grenzwert, f.nacht_dia) << f.dia;
    }
}

TEST(Statistik, DauerDerAufnahme) {
    struct Fall {
        double beginn, ende;
        const char* text;
        double dauer;
    } faelle[] = {
        {Z(8, 0), Z(7, 30, 0, 1), "23:30 hours", 23.5 / 24},
        {Z(8, 0), Z(10, 15, 0, 1), "26:15 hours", 26.25 / 24},
        {Z(8, 0), Z(8, 0, 0, 1), "24:00 hours", 1.0},
        {Z(8, 0), Z(9, 5, 59), "01:05 hours", (65 * 60 + 59) / 86400.0},
        {Z(8, 0), Z(8, 0, 0, 3), "72:00 hours", 3.0},
        {Z(9, 0), Z(8, 0), "00:00 hours", 0.0}, // end before start
    };
    for (const Fall& f : faelle) {
        Aufnahme_Bauer a;
        a.Messung(f.beginn, 120, 80).Messung(f.ende, 120, 80);
        Ergebnis e = a.Auswerten();
        EXPECT_EQ(e.Uebersicht.Aufnahme_Dauer, QString::fromLatin1(f.text));
        EXPECT_NEAR(e.Statistik_Gesamt.Dauer, f.dauer, 1e-9) << f.text;
    }
}

TEST(Statistik, FehlmessungAmAnfangBestimmtDenBeginn) {
    Aufnahme_Bauer a;
    a.Fehlmessung(Z(7, 45), 5).Messung(Z(8, 0), 120, 80).Fehlmessung(Z(9, 30), 7);
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Statistik_Gesamt.Beginn, Z(7, 45));
    EXPECT_EQ(e.Statistik_Gesamt.Ende, Z(9, 30));
    EXPECT_EQ(e.Uebersicht.Aufnahme_Beginn, QStringLiteral("10.03.2024  (07:45)"));
    EXPECT_EQ(e.Uebersicht.Aufnahme_Dauer, QStringLiteral("01:45 hours"));
    EXPECT_EQ(e.Statistik_Gesamt.Gueltig, 1);
}

TEST(Statistik, HerzfrequenzAusPulsUndMessungenZusammen) {
    Aufnahme_Bauer a;
    a.Messung(Z(9, 0), 120, 80, 70).Messung(Z(11, 0), 124, 82, 80);
    a.Probe(Z(10, 0, 0), 97, 60).Probe(Z(10, 0, 2), 97, 62).Probe(Z(10, 0, 4), 97, 64);
    Ergebnis e = a.Auswerten();
    EXPECT_DOUBLE_EQ(e.Statistik_Tag.HF_Werte.Mittelwert, 67.2);
    EXPECT_EQ(e.Statistik_Tag.HF_Werte.Minimum, 60);
    EXPECT_EQ(e.Statistik_Tag.HF_Werte.Maximum, 80);
    EXPECT_EQ(e.Statistik_Tag.Gueltig, 2); // the measurements; the samples do not count here
    EXPECT_EQ(e.Texte_Tag.HF.Mittelwert, QStringLiteral(" 67 "));
    EXPECT_DOUBLE_EQ(e.Statistik_Gesamt.HF_Werte.Mittelwert, 67.2);
    EXPECT_EQ(e.Statistik_Gesamt.SpO2_Werte.Mittelwert, 97);
}

// A scope without valid samples keeps the heart rate of its measurements instead of losing it.
TEST(Statistik, PhaseOhneGueltigeProbenBehaeltHerzfrequenzDerMessungen) {
    Aufnahme_Bauer a;
    a.Messung(Z(10, 0), 120, 80, 70).Messung(Z(12, 0), 124, 82, 80).Messung(Z(23, 0), 110, 70, 60);
    a.Probe(Z(23, 10), 94, 50).Probe(Z(23, 11), 95, 52); // valid samples only at night
    Ergebnis e = a.Auswerten();
    EXPECT_DOUBLE_EQ(e.Statistik_Tag.HF_Werte.Mittelwert, 75);
    EXPECT_EQ(e.Texte_Tag.HF.Mittelwert, QStringLiteral(" 75 "));
    EXPECT_TRUE(e.Texte_Tag.SpO2.Mittelwert.isEmpty());
    EXPECT_EQ(e.Statistik_Tag.SpO2_Werte, Kennwerte{});
    EXPECT_DOUBLE_EQ(e.Statistik_Nacht.HF_Werte.Mittelwert, (50 + 52 + 60) / 3.0);
    EXPECT_EQ(e.Analyse.Tag.HF, QStringLiteral(" 75"));

    Aufnahme_Bauer ungueltig;
    ungueltig.Messung(Z(10, 0), 120, 80, 70).Messung(Z(23, 0), 110, 70, 60);
    ungueltig.Probe(Z(10, 5), 40, 70).Probe(Z(23, 5), 150, 70).Probe(Z(23, 6), 96, 0xFFFF);
    Ergebnis u = ungueltig.Auswerten();
    EXPECT_DOUBLE_EQ(u.Statistik_Gesamt.HF_Werte.Mittelwert, 65);
    EXPECT_DOUBLE_EQ(u.Statistik_Tag.HF_Werte.Mittelwert, 70);
    EXPECT_DOUBLE_EQ(u.Statistik_Nacht.HF_Werte.Mittelwert, 60);
    EXPECT_EQ(u.Texte_Nacht.HF.Maximum, QStringLiteral(" 60 "));
    EXPECT_TRUE(u.Texte_Gesamt.SpO2.Minimum.isEmpty());
}

TEST(Statistik, MarkierteWerteZaehlenNie) {
    Aufnahme_Bauer a;
    a.Probe(Z(10, 0), 96, 70)
        .Probe(Z(10, 1), 255, 70)
        .Probe(Z(10, 2), 98, 0xFFFF)
        .Probe(Z(10, 3), 90, 70, 0xFFFF)
        .Probe(Z(10, 4), 94, 74);
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Statistik_Gesamt.Anzahl, 5);
    EXPECT_EQ(e.Statistik_Gesamt.Gueltig, 2);
    EXPECT_EQ(e.Statistik_Gesamt.SpO2_Werte.Maximum, 96);
    EXPECT_EQ(e.Statistik_Gesamt.HF_Werte.Maximum, 74);
    ASSERT_EQ(e.Stunden_Zeilen.size(), 1u);
    EXPECT_EQ(e.Stunden_Zeilen[0].Anzahl, 2);
    EXPECT_DOUBLE_EQ(e.Stunden_Zeilen[0].SpO2, 95);
}

TEST(Statistik, NurSpO2TeiltTagUndNachtNachDemTagphasenfenster) {
    Aufnahme_Bauer a;
    // The recorder marks 04:00 and 05:00 as day and 12:00 as night; the day phase decides.
    a.Probe(Z(4, 0), 93, 60).Probe(Z(5, 0), 95, 62).Probe(Z(12, 0), 97, 0x4000 + 80).Probe(Z(12, 1), 40, 80);
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Aufnahme_Art, Art::Nur_SpO2);
    EXPECT_EQ(e.Statistik_Gesamt.Anzahl, 4);
    EXPECT_EQ(e.Statistik_Gesamt.Gueltig, 3);
    EXPECT_EQ(e.Uebersicht.Erfolgreiche_Messungen, QStringLiteral("  3"));
    EXPECT_EQ(e.Texte_Gesamt.N, QStringLiteral("N=  3"));
    EXPECT_EQ(e.Statistik_Tag.Gueltig, 1);
    EXPECT_EQ(e.Statistik_Nacht.Gueltig, 2);
    EXPECT_EQ(e.Texte_Tag.N, QStringLiteral("N=  1"));
    EXPECT_EQ(e.Texte_Nacht.N, QStringLiteral("N=  2"));
    EXPECT_DOUBLE_EQ(e.Statistik_Tag.HF_Werte.Mittelwert, 80);
    EXPECT_DOUBLE_EQ(e.Statistik_Nacht.SpO2_Werte.Mittelwert, 94);
    EXPECT_TRUE(e.Texte_Gesamt.Sys.Mittelwert.isEmpty());
    EXPECT_EQ(e.Analyse.Nacht.Anzahl, QStringLiteral("  2"));
    EXPECT_TRUE(e.Analyse.Nacht.SysDia.isEmpty());
    EXPECT_EQ(e.Analyse.SpO2_Abweichung, QStringLiteral("-3.1%")); // 94 / 97 - 1
    EXPECT_TRUE(e.Analyse.SysDia_Abweichung.isEmpty());

    // A later day phase moves 05:00 into the day.
    Tagphase_Anwenden(e, a.bd, a.oxi, a.Parameter(), Tagphase{5 * 60, 21 * 60 + 59});
    EXPECT_EQ(e.Statistik_Tag.Gueltig, 2);
    EXPECT_EQ(e.Statistik_Nacht.Gueltig, 1);
}

TEST(Statistik, LeereAufnahmeBerechnetNichts) {
    Aufnahme_Bauer a;
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Aufnahme_Art, Art::Leer);
    EXPECT_EQ(e.Statistik_Gesamt, Statistik_Satz{});
    EXPECT_TRUE(e.Uebersicht.Aufnahme_Dauer.isEmpty());
    EXPECT_TRUE(e.Stunden_Zeilen.empty());
    EXPECT_TRUE(e.Analyse.Gesamt.Anzahl.isEmpty());
    // the overview still says how much the recording held
    EXPECT_EQ(e.Uebersicht.Anzahl_der_Messungen, QStringLiteral("  0"));
    EXPECT_EQ(e.Uebersicht.Erfolgreiche_Messungen, QStringLiteral("  0"));
    Tagphase_Anwenden(e, a.bd, a.oxi, a.Parameter(), Tagphase{7 * 60, 20 * 60});
    EXPECT_EQ(e.Statistik_Tag, Statistik_Satz{});
}

// A recording without anything in it has no desaturation.
TEST(Statistik, EineLeereAufnahmeHatKeineEntsaettigung) {
    Aufnahme_Bauer leer;
    EXPECT_TRUE(leer.Auswerten().Entsaettigung.Ereignisse.empty());
}

// A phase the user emptied shows nothing of what it held before.
TEST(Statistik, NeueTagphaseLeertDieVerlassenePhase) {
    Aufnahme_Bauer a;
    a.Messung(Z(10, 0), 130, 85).Messung(Z(23, 0), 150, 95);
    Ergebnis e = a.Auswerten();
    EXPECT_EQ(e.Statistik_Nacht.Gueltig, 1);
    Tagphase_Anwenden(e, a.bd, a.oxi, a.Parameter(), Tagphase{1, 23 * 60 + 29});
    EXPECT_EQ(e.Statistik_Tag.Gueltig, 2);
    EXPECT_EQ(e.Statistik_Nacht, Statistik_Satz{});
    EXPECT_TRUE(e.Texte_Nacht.N.isEmpty());
    EXPECT_TRUE(e.Texte_Nacht.Gr_Sys_Datum.isEmpty());
    EXPECT_TRUE(e.Analyse.Nacht.SysDia.isEmpty());
    EXPECT_TRUE(e.Analyse.SysDia_Abweichung.isEmpty());
    EXPECT_EQ(e.Histogramm_Nacht.Systole.N, 0);
    EXPECT_EQ(e.Histogramm_Tag.Systole.N, 2);
    EXPECT_EQ(e.Statistik_Gesamt.Gueltig, 2); // the whole recording is not split
}
