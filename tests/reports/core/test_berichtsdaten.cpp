// What the reports are fed: the footer line, export names, the choice and order of reports, the nine
// field bindings' fields and rows, and the print look of charts.
#include "Berichtsfall.h"

#include "chart/Chart.h"

#include "reports/core/Auswahl.h"
#include "reports/core/Dateiname.h"
#include "reports/core/Druckbild.h"
#include "reports/core/Fusszeile.h"
#include "reports/core/Feldbindungen.h"
#include "basis/core/Sprache.h"
#include "tests/support/Support.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace Berichte;

namespace {

Definition::BD_Konfig_Eintrag Intervall(int von, int bis, int abstand, int druck) {
    Definition::BD_Konfig_Eintrag e;
    e.Von = uint8_t(von);
    e.Bis = uint8_t(bis);
    e.Messabstand = uint8_t(abstand);
    e.MaxPumpdruck = uint8_t(druck / 2);
    return e;
}

QStringList Feldnamen(const Bericht::TDatenverbindung& v) {
    QStringList n;
    for (const Bericht::TFeld& f : v.Felder())
        n << f.Name;
    return n;
}

QString Feld(const Bericht::TDatenverbindung& v, const QString& name) {
    const int i = int(Feldnamen(v).indexOf(name));
    return i < 0 ? QStringLiteral("<none>") : v.Wert(i).Text;
}

class Berichtsdaten : public ::testing::Test {
protected:
    void SetUp() override { KwTest::Sprachdateien_Aus_Quelle(); }
};

} // namespace

TEST_F(Berichtsdaten, FooterLineFromRecordingAndConfiguration) {
    const QString leer25 = QStringLiteral("KardilonWin 8.1          ");
    struct Fall {
        const char* name;
        QString versions_zeile, konfig_zeile;
        std::array<Definition::BD_Konfig_Eintrag, 4> intervalle;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"nothing known", {}, {}, {}, leer25 + QStringLiteral("      ")},
        {"two intervals, the first from hour 0",
         {},
         {},
         {Intervall(0, 6, 30, 260), Intervall(7, 22, 15, 260), {}, Intervall(1, 2, 3, 200)},
         leer25 + QStringLiteral("      | MI:0 6 30 260 - 7 22 15 260 ")},
        {"device, number, options KL ND, firmware 14 battery B",
         QStringLiteral("3.0 14  ") + QChar(1) + QChar(1),
         QStringLiteral("0622ABP12300042") + QChar('3'),
         {},
         leer25 + QStringLiteral(" | S:ABP123 | P:00042 | FW:14 | B | KL ND ")},
        {"firmware 14 battery A",
         QStringLiteral("3.0 14  ") + QChar(0) + QChar(0),
         {},
         {},
         leer25 + QStringLiteral("   | FW:14 | A  ")},
        {"serial firmware 12 has no battery part",
         QStringLiteral("2.0 12  ") + QChar(1) + QChar(1),
         {},
         {},
         leer25 + QStringLiteral("   | FW:12   ")},
        {"firmware as blanks",
         QStringLiteral("2.0     "),
         QStringLiteral("0622           2"),
         {},
         leer25 + QStringLiteral("     | ND ")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Definition::TAufnahme a;
        a.Versions_Zeile.Setzen(f.versions_zeile);
        a.Konfig_Zeile.Setzen(f.konfig_zeile);
        Definition::BD_Konfiguration k;
        k.Eintrag = f.intervalle;
        EXPECT_EQ(Fusszeile(a, k), f.erwartet);
    }
}

TEST_F(Berichtsdaten, ExportNamesAreCleanedAndStayInTheExportDirectory) {
    const double beginn = DatumZeit::Kodieren(QDate(2024, 1, 2), 9, 30, 15);
    const double jetzt = DatumZeit::Kodieren(QDate(2024, 1, 3), 8, 0, 0);
    struct Fall {
        const char* name;
        QString id, nachname, vorname, computer;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"plain", "12345", "Muster", "Max", "PC1",
         "P^REPORT_PC1^1_12345^Muster^Max_20240102093015_20240103080000.PDF"},
        {"blanks around the ID", "  12345   ", "Muster ", "Max", "PC1",
         "P^REPORT_PC1^1_12345^Muster^Max_20240102093015_20240103080000.PDF"},
        {"umlauts stay", "4711", "Müller-Lüdenscheidt", "Jürgen", "PC1",
         "P^REPORT_PC1^1_4711^Müller-Lüdenscheidt^Jürgen_20240102093015_20240103080000.PDF"},
        {"slashes and dots cannot climb out", "../../etc", "a/b\\c", "x:y", "host/../..",
         "P^REPORT_host....^1_....etc^abc^xy_20240102093015_20240103080000.PDF"},
        {"empty fields", "", "", "", "PC1", "P^REPORT_PC1^1_^^_20240102093015_20240103080000.PDF"},
        {"control characters and wildcards", QStringLiteral("1\t2*3?"), QStringLiteral("<A>|\"B\""), "C;D",
         "PC1", "P^REPORT_PC1^1_123^AB^CD_20240102093015_20240103080000.PDF"},
    };
    KwTest::TempDir dir;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString n =
            Exportname(f.id, f.nachname, f.vorname, beginn, jetzt, f.computer, ".PDF").Dateiname();
        EXPECT_EQ(n, f.erwartet);
        EXPECT_EQ(QFileInfo(dir.Pfad() + "/" + n).absolutePath(), QFileInfo(dir.Pfad()).absoluteFilePath());
    }
}

TEST_F(Berichtsdaten, ReportsAreChosenInTheFixedOrder) {
    Einstellungen_Modell::Berichtsteile alle;
    alle.Zusammenfassung = alle.Einzelwerte_Grafik = alle.Einzelwerte_Tabelle =
        alle.Stundenmittelwerte_Grafik = alle.Stundenmittelwerte_Tabelle = alle.Statistik = alle.Histogramme =
            alle.Histogramm_Gesamt = alle.Histogramm_Tagphase = alle.Histogramm_Nachtphase = true;
    EXPECT_EQ(Berichte_Auswaehlen(alle, 10, 5), Alle_Berichte());
    // without blood-pressure measurements there are no histograms to print
    EXPECT_EQ(Berichte_Auswaehlen(alle, 10, 5, false), Alle_Berichte().mid(0, 6));
    // tables with only their title row are left out
    EXPECT_FALSE(Berichte_Auswaehlen(alle, 1, 1).contains("ReportTabelleEinzelwerte"));
    EXPECT_FALSE(Berichte_Auswaehlen(alle, 1, 1).contains("ReportStundenmittelwerte"));
    // histogram parts only under the histogram box
    Einstellungen_Modell::Berichtsteile nur_teile;
    nur_teile.Histogramm_Tagphase = true;
    EXPECT_TRUE(Berichte_Auswaehlen(nur_teile, 10, 5).isEmpty());
    nur_teile.Histogramme = true;
    EXPECT_EQ(Berichte_Auswaehlen(nur_teile, 10, 5), QStringList{"ReportHistogrammTagphase"});
    Einstellungen_Modell::Berichtsteile zwei;
    zwei.Statistik = zwei.Zusammenfassung = true;
    EXPECT_EQ(Berichte_Auswaehlen(zwei, 10, 5),
              (QStringList{"ReportZusammenfassung", "ReportGesamtstatistik"}));
    EXPECT_EQ(Layoutdatei_Name(Auswertung::Art::Nur_BD), "Ausdruck.rav");
    EXPECT_EQ(Layoutdatei_Name(Auswertung::Art::BD_Mit_SpO2), "AusdruckMitOxi.rav");
    EXPECT_EQ(Layoutdatei_Name(Auswertung::Art::Nur_SpO2), "AusdruckNurOxi.rav");
}

TEST_F(Berichtsdaten, EveryBindingDeclaresAndAnswersItsFields) {
    KwTest::Berichtsfall bd(KwTest::Fallart::Blutdruck, 6);
    KwTest::Berichtsfall beide(KwTest::Fallart::Kombiniert, 2);
    struct Fall {
        const char* bindung;
        const KwTest::Berichtsfall* fall;
        int felder;
    };
    const Fall faelle[] = {
        {"RvZusammenfassung", &bd, 59},
        {"RvZusammenfassung", &beide, 69},
        {"RvGesamtStatistik", &bd, 123},
        {"RvGesamtStatistik", &beide, 123},
        {"RvGrafikEinzelwerte", &bd, 24},
        {"RvGrafikEinzelwerte", &beide, 25},
        {"RvGrafikStundenmittelwerte", &beide, 25},
        {"RvHistogrammNachtphase", &bd, 25},
        {"RvTabelleEinzelwerte", &bd, 18 + 8 + 7 + 2 + 3},
        {"RvTabelleEinzelwerte", &beide, 18 + 10 + 9 + 2 + 3},
        {"RvTabelleStundenmittelwerte", &bd, 18 + 7 + 6 + 2},
        {"RvTabelleStundenmittelwerte", &beide, 18 + 9 + 8 + 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bindung) + " " + std::to_string(f.felder));
        auto v = Bindung_Erstellen(f.bindung, f.fall->anzeige);
        ASSERT_TRUE(v);
        QStringList namen = Feldnamen(*v);
        EXPECT_EQ(namen.size(), f.felder);
        EXPECT_EQ(namen.removeDuplicates(), 0);
        EXPECT_EQ(namen.first(), "Kopfzeile1");
        EXPECT_TRUE(namen.contains("Titel_Fusszeile"));
        v->First();
        for (int i = 0; i < namen.size(); ++i) { // one value per field, pictures for the graphic fields
            const Bericht::TWert w = v->Wert(i);
            EXPECT_EQ(v->Felder()[size_t(i)].Art == Bericht::TFeldart::Grafik, w.Bild != nullptr) << i;
        }
        EXPECT_EQ(Feld(*v, "Kopfzeile1"), "Praxis Dr. Muster");
        EXPECT_EQ(Feld(*v, "Patient_Name"), "Müller, Jürgen");
        EXPECT_EQ(Feld(*v, "Patient_ID"), "      4711");
        EXPECT_EQ(Feld(*v, "Patient_Groesse"), "       180 cm");
        EXPECT_EQ(Feld(*v, "Patient_Gewicht"), "        82 kg");
    }
    auto z = Bindung_Erstellen("RvZusammenfassung", beide.anzeige);
    EXPECT_EQ(Feld(*z, "Befund"), beide.anzeige.Befund);
    EXPECT_EQ(Feld(*z, "Gesamtzeit_Blutdruck"), beide.ergebnis.Analyse.Gesamt.SysDia);
    EXPECT_EQ(Feld(*z, "Anzahl_Entsaettigung"), beide.ergebnis.Entsaettigung.Anzahl_Text);
    const Auswertung::Uebersicht_Texte& u = beide.ergebnis.Uebersicht;
    EXPECT_EQ(Feld(*z, "Titel2_Zusammenfassung"),
              "Recording from " + u.Aufnahme_Beginn + " to " + u.Aufnahme_Ende + " | " +
                  Sprache::Text_Lesen("Form_Auswertung", "Label_Aufnahme_Dauer") + " " + u.Aufnahme_Dauer);
    EXPECT_EQ(Feld(*z, "Tag_von_bis"), "06:00 - 21:59");
    EXPECT_EQ(Feld(*z, "Nacht_von_bis"), "22:00 - 05:59");
    auto s = Bindung_Erstellen("RvGesamtStatistik", bd.anzeige);
    EXPECT_EQ(Feld(*s, "TxtMWSys"), bd.ergebnis.Texte_Gesamt.Sys.Mittelwert);
    EXPECT_EQ(Feld(*s, "TxtNachtMWDia"), bd.ergebnis.Texte_Nacht.Dia.Mittelwert);
    EXPECT_EQ(Feld(*s, "TxtTagGrSysDatum"), bd.ergebnis.Texte_Tag.Gr_Sys_Datum);
    EXPECT_EQ(Feld(*s, "Label_Tag_HF"), Sprache::Text_Lesen("Form_Auswertung", "Label_HF") + " [min-1]");
    EXPECT_EQ(Bindung_Erstellen("RvUnbekannt", bd.anzeige), nullptr);
}

TEST_F(Berichtsdaten, SingleValuesWithoutFailedMeasurementsDropOnlyFailedMeasurements) {
    struct Fall {
        KwTest::Fallart art;
        bool mit_fehlmessungen;
    };
    for (const Fall f : {Fall{KwTest::Fallart::Blutdruck, false}, Fall{KwTest::Fallart::Blutdruck, true},
                         Fall{KwTest::Fallart::Kombiniert, false}, Fall{KwTest::Fallart::Kombiniert, true},
                         Fall{KwTest::Fallart::SpO2, false}, Fall{KwTest::Fallart::SpO2, true}}) {
        SCOPED_TRACE(int(f.art) * 2 + f.mit_fehlmessungen);
        KwTest::Berichtsfall fall(f.art, 3);
        fall.anzeige.Mit_Fehlmessungen = f.mit_fehlmessungen;
        const auto& t = fall.einzelwerte;
        auto v = Bindung_Erstellen("RvTabelleEinzelwerte", fall.anzeige);
        std::vector<long long> zeilen;
        for (v->First(); !v->Eof(); v->Next())
            zeilen.push_back(v->Marke());
        std::vector<long long> erwartet;
        int gueltig_mit_fehlertext = 0, fehlerzeilen = 0;
        for (int r = 1; r < t.RowCount(); ++r) {
            const bool fehlertext = !t.Cells(t.Spalten().Fehler, r).isEmpty();
            const bool weg = f.art == KwTest::Fallart::SpO2
                                 ? fall.oxi.Messwerte[size_t(t.Index(r))].SpO2 == 0
                                 : fall.bd.Messwerte[size_t(t.Index(r))].Diastole < 30;
            gueltig_mit_fehlertext += !weg && fehlertext;
            fehlerzeilen += weg;
            if (f.mit_fehlmessungen || !weg)
                erwartet.push_back(r);
        }
        EXPECT_EQ(zeilen, erwartet);
        // both kinds of row are there: valid readings with module codes or sensor texts are printed,
        // failed measurements and error rows are not
        if (f.art != KwTest::Fallart::Blutdruck) {
            EXPECT_GT(gueltig_mit_fehlertext, 0);
        }
        EXPECT_GT(fehlerzeilen, 0);
        // the row's cells, column by column
        v->First();
        EXPECT_EQ(Feld(*v, "Zeit"), t.Cells(0, int(zeilen.front())));
        EXPECT_EQ(Feld(*v, "Bemerkungen"), t.Cells(t.ColCount() - 1, int(zeilen.front())));
    }
}

TEST_F(Berichtsdaten, LanguageTextsAreNeverUsedAsFormats) {
    EXPECT_EQ(Texte_Einsetzen("Von %s bis %s (%d %n %%)", {"a", "b"}), "Von a bis b (%d %n %%)");
    EXPECT_EQ(Texte_Einsetzen("%s %s %s", {"x"}), "x %s %s");
    EXPECT_EQ(Texte_Einsetzen("ohne", {"x", "y"}), "ohne");
}

namespace {

// The box of the non-white pixels of an image.
QRect Zeichnung(const QImage& bild) {
    QRect r;
    const QImage b = bild.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != qRgb(255, 255, 255))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST_F(Berichtsdaten, PrintLookOnAChartBuiltForThePrint) {
    KwTest::Berichtsfall fall(KwTest::Fallart::Blutdruck, 2);
    const std::unique_ptr<Chart::TChart> c =
        Diagramme::Erstellen(Diagramme::TDiagramm::SysDia, fall.anzeige.Diagrammquelle);
    TDrucklook sw;
    sw.Farbig = false;
    sw.Schrifthoehe = 20;
    Drucklook_Anwenden(*c, Diagramme::TDiagramm::SysDia, sw);
    EXPECT_EQ(c->Series(5)->Name(), "Series1");
    EXPECT_EQ(c->Series(5)->SeriesColor(), Chart::clBlack); // systolic line
    EXPECT_EQ(c->Series(0)->SeriesColor(), Chart::clAqua);  // the bars in black and white
    EXPECT_EQ(c->BevelOuter(), Chart::TBevel::None);
    EXPECT_EQ(c->Color(), Chart::clWhite);
    EXPECT_EQ(c->LeftAxis().LabelsFont().pixelSize(), 20);
    EXPECT_EQ(c->LeftAxis().TitleFont().pixelSize(), 20);
    Drucklook_Anwenden(*c, Diagramme::TDiagramm::SysDia, {});
    EXPECT_EQ(c->Series(0)->SeriesColor(), Chart::clBlack); // colour scheme
    EXPECT_EQ(Serienfarbe(Diagramme::TReihe::Series12, TSchema::Stundenmittel, false), Chart::clAqua);
    EXPECT_EQ(Serienfarbe(Diagramme::TReihe::LineSeries6, TSchema::Stundenmittel, true), Chart::clRed);
    EXPECT_FALSE(Serienfarbe(Diagramme::TReihe::LineSeries7, TSchema::Einzelwerte, true).isValid());
}

// Every picture is laid out for its frame: the drawing reaches the frame's edges whatever the frame's
// shape, and a frame twice as high gives the same text size, not a picture squeezed into its middle.
TEST_F(Berichtsdaten, ChartPicturesFillTheirFrames) {
    KwTest::Berichtsfall fall(KwTest::Fallart::Kombiniert, 3);
    using D = Diagramme::TDiagramm;
    struct Fall {
        D d;
        QSizeF mm;
    };
    const Fall faelle[] = {{D::Histogramm_Gesamt_Systole, {180, 66}},
                           {D::HF_StdMW, {180, 55}},
                           {D::SysDia, {180, 120}},
                           {D::SpO, {180, 32}},
                           {D::Histogramm_Nachtphase_HF, {90, 90}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(Diagramme::Name(f.d).toStdString());
        const auto bild = Druckbild(f.d, fall.anzeige.Diagrammquelle, {});
        const QImage r = bild->Raster(f.mm, 100);
        const QRect z = Zeichnung(r);
        EXPECT_GE(z.width(), r.width() * 95 / 100);
        EXPECT_GE(z.height(), r.height() * 85 / 100);
    }
}
