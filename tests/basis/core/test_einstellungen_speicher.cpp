#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Einstellungen_Speicher.h"
#include "platform/core/DatumZeit.h"
#include "tests/support/Support.h"

#include <QFile>
#include <QFileInfo>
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

// Every report part of print and PDF under its stored name ("Ausdruck_" or "PDF_Export_" and the part),
// with what the first run writes and a version change adds ("" = not written). Written by hand from the
// settings' tables; the PDF export stores no colour and no preview.
TEST_F(EinstellungenTest, ReportPartsKeepTheirStoredNamesAndValues) {
    using B = Berichtsteile;
    struct Fall {
        const char* name;
        bool B::*teil;
        const char *druck_erst = "0", *druck_zusatz = "", *pdf_erst = "0", *pdf_zusatz = "0";
    };
    const Fall faelle[] = {
        {"Farbe", &B::Farbe, "0", "0", "", ""},
        {"Vorschau", &B::Vorschau, "1", "", "", ""},
        {"Zusammenfassung", &B::Zusammenfassung, "1", "", "1", "1"},
        {"Einzelwerte_Grafik", &B::Einzelwerte_Grafik},
        {"Einzelwerte_Tabelle", &B::Einzelwerte_Tabelle},
        {"Mit_Fehlermeldungen", &B::Mit_Fehlmessungen},
        {"Stundenmittelwerte_Grafik", &B::Stundenmittelwerte_Grafik},
        {"Stundenmittelwerte_Tabelle", &B::Stundenmittelwerte_Tabelle},
        {"Statistik", &B::Statistik, "0", "0"},
        {"Histogramme", &B::Histogramme, "", "0", "", "0"},
        {"Histogramm_Gesamt", &B::Histogramm_Gesamt, "", "0", "", "0"},
        {"Histogramm_Tagphase", &B::Histogramm_Tagphase, "", "0", "", "0"},
        {"Histogramme_Nachtphase", &B::Histogramm_Nachtphase, "", "0", "", "0"},
    };
    struct Art {
        QString praefix;
        B Werte::*teile;
        const char* Fall::*erst;
        const char* Fall::*zusatz;
    };
    const Art arten[] = {{"Ausdruck_", &Werte::Ausdruck_Teile, &Fall::druck_erst, &Fall::druck_zusatz},
                         {"PDF_Export_", &Werte::PDF_Export_Teile, &Fall::pdf_erst, &Fall::pdf_zusatz}};

    QSettings erst = Speicher();
    Registry_Initialisieren(erst, basis);
    KwTest::TempDir alt_dir;
    QSettings alt(alt_dir.Datei("Alt.conf"), QSettings::IniFormat);
    alt.setValue("Programm_Version", "KardilonWin 7.0");
    Registry_Initialisieren(alt, basis);
    for (const Art& art : arten)
        for (const Fall& f : faelle) {
            const QString name = art.praefix + f.name;
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(Speicher().value(name).toString(), f.*art.erst);
            EXPECT_EQ(alt.value(name).toString(), f.*art.zusatz);
        }

    // the window's save writes each part under its own name, and the load reads it back there
    const auto gespeichert = [](const Art& a, const Fall& f) { return *(f.*a.erst) || *(f.*a.zusatz); };
    for (const Art& art : arten)
        for (const Fall& f : faelle) {
            if (!gespeichert(art, f))
                continue;
            SCOPED_TRACE((art.praefix + f.name).toStdString());
            QSettings s = Speicher();
            Werte w = Standardwerte(basis);
            w.Ausdruck_Teile = w.PDF_Export_Teile = B{};
            (w.*art.teile).*f.teil = true;
            Einstellungen_Speichern(s, w);
            for (const Art& a : arten)
                for (const Fall& g : faelle) {
                    if (!gespeichert(a, g))
                        continue;
                    const QString name = a.praefix + g.name;
                    EXPECT_EQ(Speicher().value(name).toString(), &a == &art && &g == &f ? "1" : "0")
                        << name.toStdString();
                }
            EXPECT_EQ(Einstellungen_Lesen(Speicher(), basis), w);
        }
}

// The configuration window and the print dialog write their own halves as soon as a choice is made; each
// leaves the other half and the settings window's values alone.
TEST_F(EinstellungenTest, ConfigurationAndPrintChoicesAreWrittenApart) {
    QSettings s = Speicher();
    const Werte gespeichert = Registry_Initialisieren(s, basis).werte;
    Werte w = gespeichert;
    w.Akku = false;
    w.Batterie = true;
    w.Intervall[0].MaxPumpdruck = 180;
    w.Mit_SpO = true;
    w.DruckerName = "Praxis";
    w.PapierZufuhr = "Upper";
    w.PapierZufuhr_Name = "Upper Tray";
    w.Grenzwert_TagPhase_Von = 77; // a value of the settings window
    const QString grenzwert = QString::number(gespeichert.Grenzwert_TagPhase_Von);
    struct Fall {
        const char* name;
        void (*speichern)(QSettings&, const Werte&);
        std::vector<std::pair<const char*, QString>> geschrieben, unveraendert;
    } faelle[] = {
        {"configuration",
         &Messkonfiguration_Speichern,
         {{"Akku", "0"}, {"Batterie", "1"}, {"MI1_MaxPumpdruck", "180"}, {"Mit_SpO", "1"}},
         {{"DruckerName", ""},
          {"PapierZufuhr", ""},
          {"PapierZufuhr_Name", ""},
          {"Grenzwert_TagPhase_Von", grenzwert}}},
        {"print",
         &Druckwahl_Speichern,
         {{"DruckerName", "Praxis"}, {"PapierZufuhr", "Upper"}, {"PapierZufuhr_Name", "Upper Tray"}},
         {{"Grenzwert_TagPhase_Von", grenzwert}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.speichern(s, w);
        QSettings gelesen = Speicher();
        for (const auto& [name, wert] : f.geschrieben)
            EXPECT_EQ(gelesen.value(name).toString(), wert) << name;
        for (const auto& [name, wert] : f.unveraendert)
            EXPECT_EQ(gelesen.value(name).toString(), wert) << name;
    }
    // without a store nothing is made
    QSettings leer(dir.Datei("leer/KardilonWin.conf"), QSettings::IniFormat);
    Messkonfiguration_Speichern(leer, w);
    Druckwahl_Speichern(leer, w);
    EXPECT_FALSE(QFile::exists(dir.Datei("leer/KardilonWin.conf")));
}

// The store lies in a folder of the program's own name; the file of earlier versions
// (<config>/Software/KardilonWin.conf) is taken over once when the new one holds nothing, and left as it is.
TEST(EinstellungenOrt, StoreInTheProgramsFolderTakesOverTheOldFileOnce) {
    KwTest::Eigene_Benutzerdaten benutzer;
    const KwTest::TempDir& konfig = benutzer.konfig;
    const QString alt_datei = konfig.Datei("Software/KardilonWin.conf");
    const QString neu_datei = konfig.Datei("KardilonWin/KardilonWin.conf");

    // no store at all: nothing is made by opening it, and the first write goes to the new place
    EXPECT_FALSE(Vorhanden(*Oeffnen()));
    {
        auto s = Oeffnen();
        EXPECT_EQ(QFileInfo(s->fileName()).absoluteFilePath(), QFileInfo(neu_datei).absoluteFilePath());
    }
    EXPECT_FALSE(QFile::exists(alt_datei));

    {
        QSettings alt(alt_datei, QSettings::IniFormat);
        alt.setValue("Programm_Version", kProgramm_Version);
        alt.setValue("Grenzwert_TagPhase_Von", 85u);
        alt.setValue("KopfZeile1", QString::fromUtf8("Praxis Müller"));
        alt.setValue("Akku", 0u);
    }
    QFile f(alt_datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray alt_inhalt = f.readAll();
    f.close();

    Werte w = Einstellungen_Lesen(*Oeffnen(), QStringLiteral("/data/kw"));
    EXPECT_EQ(w.Grenzwert_TagPhase_Von, 85u);
    EXPECT_EQ(w.KopfZeile[0], QString::fromUtf8("Praxis Müller"));
    EXPECT_FALSE(w.Akku);
    EXPECT_TRUE(QFile::exists(neu_datei));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alt_inhalt);
    f.close();

    // once: a later change of the old file is not read again
    {
        QSettings alt(alt_datei, QSettings::IniFormat);
        alt.setValue("Grenzwert_TagPhase_Von", 70u);
    }
    auto s = Oeffnen();
    EXPECT_EQ(Einstellungen_Lesen(*s, QStringLiteral("/data/kw")).Grenzwert_TagPhase_Von, 85u);
    s->setValue("Grenzwert_TagPhase_Von", 90u);
    s->sync();
    EXPECT_EQ(Einstellungen_Lesen(*Oeffnen(), QStringLiteral("/data/kw")).Grenzwert_TagPhase_Von, 90u);
}

// The formats and directories the program works with are those applied, never the ones being edited;
// before any is applied the date and time come in the file forms, the one fallback every reader shares.
TEST(EinstellungenModell, TheFormatsInForceAreTheAppliedOnesAndTheFileFormsBefore) {
    namespace EM = Einstellungen_Modell;
    Werte bearbeitet = EM::Werte();
    bearbeitet.Datumsformat = 2;
    bearbeitet.Zeitformat = 1;
    bearbeitet.Verzeichnis_Datenbank = QStringLiteral("/bearbeitet");
    EM::Setzen(bearbeitet);
    EXPECT_EQ(EM::Datumsformat_Text(), DatumZeit::kDateiDatum);
    EXPECT_EQ(EM::Zeitformat_Text(), "hh:mm");
    EXPECT_EQ(EM::Datenbank_Verzeichnis(), "");

    EM::In_Kraft_Bearbeiten().Datumsformat = EM::Datumsformate()[2];
    EM::In_Kraft_Bearbeiten().Zeitformat = EM::Zeitformate()[1];
    EM::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = QStringLiteral("/daten");
    EXPECT_EQ(EM::Datumsformat_Text(), "YYYY.MM.DD");
    EXPECT_EQ(EM::Zeitformat_Text(), "hh:mm am/pm");
    EXPECT_EQ(EM::Datenbank_Datei(), "/daten/KARDILON.DB");

    EM::Zuruecksetzen();
    EXPECT_EQ(EM::In_Kraft().Datumsformat, "");
    EXPECT_EQ(EM::Datumsformat_Text(), DatumZeit::kDateiDatum);
}
