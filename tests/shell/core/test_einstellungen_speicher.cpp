#include "shell/core/Definition.h"
#include "shell/core/Einstellungen_Speicher.h"
#include "tests/support/Support.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using namespace Einstellungen_Speicher;

namespace {
class EinstellungenTest : public ::testing::Test {
protected:
    QSettings Speicher() { return QSettings(dir.Datei("KardilonWin.conf"), QSettings::IniFormat); }
    KwTest::TempDir dir;
    const QString basis = QStringLiteral("/data/kw");
};
} // namespace

TEST_F(EinstellungenTest, FirstRunWritesTheDefaults) {
    QSettings s = Speicher();
    Ergebnis e = Registry_Initialisieren(s, basis, QStringLiteral("ttyUSB0"));
    EXPECT_TRUE(e.erststart);
    EXPECT_EQ(e.sprachdatei, "ENGLISH.TXT");
    EXPECT_EQ(e.werte, Standardwerte(basis, QStringLiteral("ttyUSB0")));

    QSettings neu = Speicher();
    struct Fall {
        const char* name;
        QString wert;
    };
    const Fall faelle[] = {
        {"Programm_Version", "KardilonWin 8.1 english"},
        {"Sprach_Datei", "ENGLISH.TXT"},
        {"Sprache", "1"},
        {"Verzeichnis_Datenbank", "/data/kw/DATEN"},
        {"PDF_Verzeichnis", "/data/kw/EXPORT"},
        {"GDT_Daten_Verzeichnis", "/data/kw/GDT"},
        {"Rekorder_Anschluss", "ttyUSB0"},
        {"Scan_Automatisch", "1"},
        {"Tastensperre", "1"},
        {"Messung_nicht_Anzeigen", "1"},
        {"Grenzwert_TagPhase_Bis", "140"},
        {"Ausdruck_Vorschau", "1"},
        {"KopfZeile2", QString::fromUtf8("FA für Allgemeinmedizin")},
        {"GDT_Dateiname_Empfangen", "EDV1KARD.GDT"},
        {"GDT_Dateiname_Senden", "KARDEDV1.GDT"},
        {"MI2", "1"},
        {"MI2_Von", "22"},
        {"MI1_Messabstand", "15"},
        {"MI4_MaxPumpdruck", "200"},
        {"PapierFormat", "A4"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(neu.value(f.name).toString(), f.wert) << f.name;
    // values without a first-run value are not written
    for (const char* fehlt : {"TagPhase_Von_Neu", "Oxi_Basislinie", "SpO_Von", "Ausdruck_Histogramme"})
        EXPECT_FALSE(neu.contains(fehlt)) << fehlt;
}

TEST_F(EinstellungenTest, VersionChangeAddsMissingValuesAndKeepsPresentOnes) {
    {
        QSettings s = Speicher();
        s.setValue("Programm_Version", "KardilonWin 7.0");
        s.setValue("Sprach_Datei", "DEUTSCH.TXT");
        s.setValue("GDT_ID", "999");
        s.setValue("Grenzwert_TagPhase_Von", 85);
    }
    QSettings s = Speicher();
    Ergebnis e = Registry_Initialisieren(s, basis);
    EXPECT_FALSE(e.erststart);
    EXPECT_TRUE(e.sprache_hinzugefuegt);
    EXPECT_EQ(e.sprachdatei, "DEUTSCH.TXT");
    QSettings neu = Speicher();
    EXPECT_EQ(neu.value("Programm_Version").toString(), kProgramm_Version);
    EXPECT_EQ(neu.value("GDT_ID").toString(), "999");
    EXPECT_EQ(neu.value("GDT_Version").toString(), "2.00");
    // added as off after a version change, unlike the first run
    for (const char* aus :
         {"Scan_Automatisch", "Tastensperre", "Messung_nicht_Anzeigen", "Ausdruck_Histogramme"})
        EXPECT_EQ(neu.value(aus).toString(), "0") << aus;
    // not in the added column: absent, and loaded from the defaults
    EXPECT_FALSE(neu.contains("Datumsformat"));
    EXPECT_EQ(e.werte.Grenzwert_TagPhase_Von, 85u);
    EXPECT_EQ(e.werte.Grenzwert_TagPhase_Bis, 140u);
}

TEST_F(EinstellungenTest, EmptyLanguageFileIsRepairedButThisRunFallsBack) {
    {
        QSettings s = Speicher();
        s.setValue("Programm_Version", kProgramm_Version);
        s.setValue("Sprach_Datei", "");
    }
    QSettings s = Speicher();
    Ergebnis e = Registry_Initialisieren(s, basis);
    EXPECT_EQ(e.sprachdatei, "");
    EXPECT_EQ(Speicher().value("Sprach_Datei").toString(), "ENGLISH.TXT");
}

TEST_F(EinstellungenTest, DayPhaseIsLoadedAsOneValidatedPair) {
    struct Fall {
        std::optional<int> neu_von, neu_bis, alt_von, alt_bis;
        uint32_t von, bis;
    };
    const Fall faelle[] = {
        {1350, 1419, {}, {}, 1350, 1419}, // 22:30-23:39 survives
        {420, 1259, 6, 21, 420, 1259},    // the current pair wins over the older one
        {{}, {}, 7, 20, 420, 1259},       // older hours: 07:00-20:59
        {{}, {}, 7, 23, 420, 1439},       // 23 is an hour: the day ends at 23:59, not 00:23
        {{}, {}, 30, 1200, 30, 1200},     // 24 and above are minutes
        {{}, {}, {}, {}, 360, 1319},      // nothing stored: 06:00-21:59
        {900, 600, {}, {}, 360, 1319},    // start after end: refused
        {0, 600, {}, {}, 360, 1319},      // the day cannot start at 00:00
        {360, {}, {}, {}, 360, 1319},     // half a pair is no pair
    };
    for (const auto& f : faelle) {
        KwTest::TempDir eigen;
        QSettings s(eigen.Datei("k.conf"), QSettings::IniFormat);
        if (f.neu_von)
            s.setValue("TagPhase_Von_Neu", *f.neu_von);
        if (f.neu_bis)
            s.setValue("TagPhase_Bis_Neu", *f.neu_bis);
        if (f.alt_von)
            s.setValue("TagPhase_Von", *f.alt_von);
        if (f.alt_bis)
            s.setValue("TagPhase_Bis", *f.alt_bis);
        Werte w = Einstellungen_Lesen(s, basis);
        EXPECT_EQ(w.TagPhase_Von, f.von) << f.von << "-" << f.bis;
        EXPECT_EQ(w.TagPhase_Bis, f.bis) << f.von << "-" << f.bis;
    }
}

TEST_F(EinstellungenTest, UnreadableValueTakesItsDefaultAndTheRestLoads) {
    QSettings s = Speicher();
    Registry_Initialisieren(s, basis);
    s.remove("Grenzwert_TagPhase_Von");
    s.setValue("Datumsformat", "kaputt");
    s.setValue("Oxi_Basislinie", "-3");
    s.setValue("Grenzwert_NachtPhase_Bis", 125);
    s.setValue("Oxi_Schwankung", 6);
    s.setValue("Ausdruck_Statistik", 7); // any number but 0 is yes
    Werte w = Einstellungen_Lesen(s, basis);
    EXPECT_EQ(w.Grenzwert_TagPhase_Von, 90u);
    EXPECT_EQ(w.Datumsformat, 0u);
    EXPECT_EQ(w.Oxi_Basislinie, 96u);
    EXPECT_EQ(w.Grenzwert_NachtPhase_Bis, 125u);
    EXPECT_EQ(w.Oxi_Schwankung, 6u);
    EXPECT_TRUE(w.Ausdruck_Teile.Statistik);
    // the next save writes the missing value back
    Einstellungen_Speichern(s, w);
    EXPECT_EQ(Speicher().value("Grenzwert_TagPhase_Von").toString(), "90");
}

TEST_F(EinstellungenTest, WindowSaveAndEndSaveWriteTheirOwnValues) {
    QSettings s = Speicher();
    Werte w = Registry_Initialisieren(s, basis).werte;
    w.TagPhase_Von = 420;
    w.TagPhase_Bis = 1259;
    w.Intervall[2].MI = 1;
    w.Intervall[1].MI = 0;
    w.DruckerName = "Praxis";
    w.Oxi_waehrend_BD_Messung = true;
    Einstellungen_Speichern(s, w);
    EXPECT_EQ(Speicher().value("TagPhase_Von_Neu").toString(), "420");
    EXPECT_EQ(Speicher().value("Oxi_waehrend_BD_Messung").toString(), "1");
    EXPECT_EQ(Speicher().value("MI3").toString(), "0"); // the window does not save the configuration
    Rekorder_Einstellungen_Speichern(s, w);
    EXPECT_EQ(Speicher().value("MI3").toString(), "1");
    EXPECT_EQ(Speicher().value("MI2").toString(), "0");
    EXPECT_EQ(Speicher().value("DruckerName").toString(), "Praxis");
    EXPECT_EQ(Einstellungen_Lesen(Speicher(), basis), w);
}

TEST_F(EinstellungenTest, EndSaveWritesNothingWithoutKeyAndFailedWriteIsReported) {
    QSettings leer = Speicher();
    Rekorder_Einstellungen_Speichern(leer, Standardwerte(basis));
    EXPECT_FALSE(QFile::exists(dir.Datei("KardilonWin.conf")));

    // a store whose directory cannot be created (a file stands in its place)
    QFile sperre(dir.Datei("datei"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    QSettings s(dir.Datei("datei/k.conf"), QSettings::IniFormat);
    EXPECT_THROW(Einstellungen_Speichern(s, Standardwerte(basis)), Definition::Exception);
}

// Every report part under its stored name, with what the first run writes and a version change adds
// ("" = not written). Written by hand from the settings' tables.
TEST_F(EinstellungenTest, ReportPartsKeepTheirStoredNamesAndValues) {
    using B = Berichtsteile;
    struct Fall {
        const char* name;
        B Werte::*art;
        bool B::*teil;
        const char *erst, *zusatz;
    };
    const Fall faelle[] = {
        {"Ausdruck_Farbe", &Werte::Ausdruck_Teile, &B::Farbe, "0", "0"},
        {"Ausdruck_Vorschau", &Werte::Ausdruck_Teile, &B::Vorschau, "1", ""},
        {"Ausdruck_Zusammenfassung", &Werte::Ausdruck_Teile, &B::Zusammenfassung, "1", ""},
        {"Ausdruck_Einzelwerte_Grafik", &Werte::Ausdruck_Teile, &B::Einzelwerte_Grafik, "0", ""},
        {"Ausdruck_Einzelwerte_Tabelle", &Werte::Ausdruck_Teile, &B::Einzelwerte_Tabelle, "0", ""},
        {"Ausdruck_Mit_Fehlermeldungen", &Werte::Ausdruck_Teile, &B::Mit_Fehlmessungen, "0", ""},
        {"Ausdruck_Stundenmittelwerte_Grafik", &Werte::Ausdruck_Teile, &B::Stundenmittelwerte_Grafik, "0",
         ""},
        {"Ausdruck_Stundenmittelwerte_Tabelle", &Werte::Ausdruck_Teile, &B::Stundenmittelwerte_Tabelle, "0",
         ""},
        {"Ausdruck_Statistik", &Werte::Ausdruck_Teile, &B::Statistik, "0", "0"},
        {"Ausdruck_Histogramme", &Werte::Ausdruck_Teile, &B::Histogramme, "", "0"},
        {"Ausdruck_Histogramm_Gesamt", &Werte::Ausdruck_Teile, &B::Histogramm_Gesamt, "", "0"},
        {"Ausdruck_Histogramm_Tagphase", &Werte::Ausdruck_Teile, &B::Histogramm_Tagphase, "", "0"},
        {"Ausdruck_Histogramme_Nachtphase", &Werte::Ausdruck_Teile, &B::Histogramm_Nachtphase, "", "0"},
        {"PDF_Export_Zusammenfassung", &Werte::PDF_Export_Teile, &B::Zusammenfassung, "1", "1"},
        {"PDF_Export_Einzelwerte_Grafik", &Werte::PDF_Export_Teile, &B::Einzelwerte_Grafik, "0", "0"},
        {"PDF_Export_Einzelwerte_Tabelle", &Werte::PDF_Export_Teile, &B::Einzelwerte_Tabelle, "0", "0"},
        {"PDF_Export_Mit_Fehlermeldungen", &Werte::PDF_Export_Teile, &B::Mit_Fehlmessungen, "0", "0"},
        {"PDF_Export_Stundenmittelwerte_Grafik", &Werte::PDF_Export_Teile, &B::Stundenmittelwerte_Grafik, "0",
         "0"},
        {"PDF_Export_Stundenmittelwerte_Tabelle", &Werte::PDF_Export_Teile, &B::Stundenmittelwerte_Tabelle,
         "0", "0"},
        {"PDF_Export_Statistik", &Werte::PDF_Export_Teile, &B::Statistik, "0", "0"},
        {"PDF_Export_Histogramme", &Werte::PDF_Export_Teile, &B::Histogramme, "", "0"},
        {"PDF_Export_Histogramm_Gesamt", &Werte::PDF_Export_Teile, &B::Histogramm_Gesamt, "", "0"},
        {"PDF_Export_Histogramm_Tagphase", &Werte::PDF_Export_Teile, &B::Histogramm_Tagphase, "", "0"},
        {"PDF_Export_Histogramme_Nachtphase", &Werte::PDF_Export_Teile, &B::Histogramm_Nachtphase, "", "0"},
    };
    QSettings erst = Speicher();
    Registry_Initialisieren(erst, basis);
    {
        KwTest::TempDir alt_dir;
        QSettings alt(alt_dir.Datei("Alt.conf"), QSettings::IniFormat);
        alt.setValue("Programm_Version", "KardilonWin 7.0");
        Registry_Initialisieren(alt, basis);
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(Speicher().value(f.name).toString(), f.erst);
            EXPECT_EQ(alt.value(f.name).toString(), f.zusatz);
        }
    }
    // the window's save writes each part under its own name, and the load reads it back there
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QSettings s = Speicher();
        Werte w = Standardwerte(basis);
        w.Ausdruck_Teile = w.PDF_Export_Teile = B{};
        (w.*f.art).*f.teil = true;
        Einstellungen_Speichern(s, w);
        for (const Fall& g : faelle)
            EXPECT_EQ(Speicher().value(g.name).toString(), &g == &f ? "1" : "0") << g.name;
        EXPECT_EQ(Einstellungen_Lesen(Speicher(), basis), w);
    }
}
