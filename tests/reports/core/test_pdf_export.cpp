// The PDF of all nine reports for each kind of recording (a real blood-pressure recording, a combined and
// an SpO2-only one), checked with the PDF tools; the runs that must write nothing; the charts' pictures
// the same whatever the threads that draw them; the wait window's bar through long exports.
#include "Berichtsfall.h"
#include "tests/platform/report/PDF_Werkzeuge.h"

#include "platform/report/PDF.h"
#include "reports/core/Ausgabe.h"
#include "reports/core/Textexport.h"
#include "shell/core/Oberflaeche.h"
#include "store/core/Fehler.h"
#include "store/core/Formate.h"
#include "shell/core/Sprache.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Berichte;
using KwTest::Ausfuehren;

namespace {

const QString kLayouts = QStringLiteral(KW_BINARY_DIR "/bin");

Einstellungen_Modell::Berichtsteile Alle() {
    Einstellungen_Modell::Berichtsteile t;
    t.Zusammenfassung = t.Einzelwerte_Grafik = t.Einzelwerte_Tabelle = t.Stundenmittelwerte_Grafik =
        t.Stundenmittelwerte_Tabelle = t.Statistik = t.Histogramme = t.Histogramm_Gesamt =
            t.Histogramm_Tagphase = t.Histogramm_Nachtphase = true;
    return t;
}

// Checks the file with qpdf, pdffonts, pdfimages and pdftotext; returns its text.
QString Pruefen(const QString& pfad, int bilder_mindestens) {
    int status = -1;
    const QString check = Ausfuehren("qpdf", {"--check", pfad}, &status);
    EXPECT_EQ(status, 0) << check.toStdString();
    const QStringList fonts = Ausfuehren("pdffonts", {pfad}).split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& f : fonts)
        EXPECT_TRUE(f.contains(QRegularExpression("^Helvetica(-Bold)?\\s+Type 1\\s+WinAnsi\\s+no\\s+no\\s")))
            << f.toStdString();
    const QStringList bilder =
        Ausfuehren("pdfimages", {"-list", pfad}).split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_GE(bilder.size(), bilder_mindestens);
    for (const QString& b : bilder) {
        const QStringList s = b.simplified().split(' ');
        if (s.size() < 14) {
            ADD_FAILURE() << b.toStdString();
            continue;
        }
        EXPECT_EQ(s[8], "jpeg") << b.toStdString();
        EXPECT_EQ(s[12], "300") << b.toStdString();
        EXPECT_EQ(s[13], "300") << b.toStdString();
    }
    return Ausfuehren("pdftotext", {"-layout", pfad, "-"});
}

class PDF_Export : public ::testing::Test {
protected:
    void SetUp() override { KwTest::Sprachdateien_Aus_Quelle(); }
    KwTest::TempDir dir;
};

} // namespace

TEST_F(PDF_Export, AllNineReportsOfEachKindOfRecording) {
    QFile datei(QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos/Patient_70417_1.VEX"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly))
        << "real recording expected at " << datei.fileName().toStdString();
    const Datenbank::Aufnahme_Inhalt echt = Datenbank::Aufnahme_Dekodieren(datei.readAll(), 0);
    KwTest::Berichtsfall real(echt.Aufnahme, echt.Patient, echt.Konfiguration);
    KwTest::Berichtsfall beide(KwTest::Fallart::Kombiniert, 4);
    KwTest::Berichtsfall spo2(KwTest::Fallart::SpO2, 4);
    struct Fall {
        const char* name;
        KwTest::Berichtsfall* fall;
        int bilder; // pictures at least: summary, single values, hourly, 3 x 3 histograms
    };
    for (const Fall& f : {Fall{"real blood pressure", &real, 2 + 2 + 2 + 9},
                          Fall{"combined", &beide, 3 + 3 + 3 + 9}, Fall{"SpO2 only", &spo2, 2 + 2 + 2 + 9}}) {
        SCOPED_TRACE(f.name);
        const QString pfad = dir.Datei(QStringLiteral("%1.pdf").arg(f.name));
        const int seiten = PDF_Erzeugen(pfad, f.fall->anzeige, Alle(), kLayouts);
        EXPECT_GE(seiten, 9);
        const QString text = Pruefen(pfad, f.bilder);
        EXPECT_TRUE(Ausfuehren("pdfinfo", {pfad})
                        .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(seiten))));
        const Definition::Patient_Satz& p = f.fall->patient;
        EXPECT_TRUE(text.contains(p.Name.Getrimmt() + ", " + p.Vorname.Getrimmt()))
            << text.left(2000).toStdString();
        EXPECT_TRUE(text.contains("Kein Handlungsbedarf"));
        const Auswertung::Ergebnis& e = f.fall->ergebnis;
        for (const QString& zahl : {e.Texte_Gesamt.HF.Mittelwert, e.Texte_Gesamt.HF.StdAbw,
                                    e.Analyse.Gesamt.Anzahl, e.Texte_Tag.HF.Maximum})
            EXPECT_TRUE(text.contains(zahl.trimmed())) << zahl.toStdString();
        if (f.fall != &spo2) {
            EXPECT_TRUE(text.contains(e.Texte_Gesamt.Sys.Mittelwert.trimmed()));
            EXPECT_TRUE(text.contains(e.Analyse.Gesamt.SysDia.trimmed()));
        }
        if (f.fall != &real) {
            EXPECT_TRUE(text.contains(e.Texte_Gesamt.SpO2.Mittelwert.trimmed()));
        }
        // every row of the single-values table is printed (failed measurements left out)
        const auto& t = f.fall->einzelwerte;
        const QString letzte = t.Cells(0, t.RowCount() - 1).section(' ', -1);
        EXPECT_TRUE(text.contains(letzte)) << letzte.toStdString();
    }
    EXPECT_EQ(QDir(dir.Pfad()).entryList(QDir::Files | QDir::Hidden).size(), 3); // no temporary file left
}

TEST_F(PDF_Export, RunsThatMustWriteNothing) {
    KwTest::Berichtsfall fall(KwTest::Fallart::Blutdruck, 2);
    const QString pfad = dir.Datei("x.pdf");
    // no report chosen: the user is told, no PDF without a page
    EXPECT_THROW(PDF_Erzeugen(pfad, fall.anzeige, {}, kLayouts), EBericht_Fehler);
    // a histogram part without the histogram box is no choice either
    Einstellungen_Modell::Berichtsteile teil;
    teil.Histogramm_Gesamt = true;
    EXPECT_THROW(PDF_Erzeugen(pfad, fall.anzeige, teil, kLayouts), EBericht_Fehler);
    // the layout file missing or damaged
    try {
        PDF_Erzeugen(pfad, fall.anzeige, Alle(), dir.Pfad());
        ADD_FAILURE() << "no exception";
    } catch (const EBericht_Fehler& e) {
        EXPECT_TRUE(e.Message().contains("Ausdruck.rav"));
        EXPECT_TRUE(e.Message().startsWith(Sprache::Text_Lesen("FEHLER", "Berichtsvorlage_Fehlt")));
    }
    QFile kaputt(dir.Datei("Ausdruck.rav"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("{\"format\":\"kardilon-layout\",\"version\":1,");
    kaputt.close();
    EXPECT_THROW(PDF_Erzeugen(pfad, fall.anzeige, Alle(), dir.Pfad()), EBericht_Fehler);
    // the export directory missing
    EXPECT_THROW(PDF_Erzeugen(dir.Datei("fehlt/x.pdf"), fall.anzeige, Alle(), kLayouts),
                 Datenbank::EDatei_Fehler);
    EXPECT_FALSE(QFile::exists(pfad));
    EXPECT_EQ(QDir(dir.Pfad()).entryList(QDir::Files | QDir::Hidden), QStringList{"Ausdruck.rav"});
}

// The charts of a combined recording drawn into the PDF's pictures by one thread or by many: the same
// file, byte for byte.
TEST_F(PDF_Export, ChartPicturesGiveTheSameFileWhateverTheThreadsThatDrawThem) {
    KwTest::Berichtsfall fall(KwTest::Fallart::Kombiniert, 4);
    const Bericht::TDokument d = Dokument_Aufbauen(Layout_Laden(kLayouts, fall.ergebnis.Aufnahme_Art),
                                                   PDF_Berichte(Alle(), fall.anzeige), fall.anzeige);
    Bericht::TPDF_Angaben angaben;
    angaben.Bild_Threads = 1;
    const QByteArray einer = Bericht::PDF_Erzeugen(d, angaben);
    for (int threads : {8, 3, 8}) {
        angaben.Bild_Threads = threads;
        EXPECT_TRUE(Bericht::PDF_Erzeugen(d, angaben) == einer) << threads << " threads";
    }
}

// A long export steps the wait window's bar (the PDF through its layout and its writing, the text export
// in proportion to its rows) and lets waiting events in before it is done.
TEST_F(PDF_Export, LongExportsStepTheWaitWindowAndLetEventsIn) {
    KwTest::Berichtsfall fall(KwTest::Fallart::SpO2, 3); // 10,800 samples
    int schritte = 0;
    const Oberflaeche::Warten_Funktionen vorher =
        Oberflaeche::Warten_Setzen({nullptr, nullptr, [&schritte] { ++schritte; }});
    struct Fall {
        const char* name;
        std::function<void()> exportieren;
        int schritte_mindestens, schritte_hoechstens;
    };
    // the PDF: a step per thousand table rows laid out (about ten), then a hundred through the writing
    const Fall faelle[] = {
        {"PDF", [&] { PDF_Erzeugen(dir.Datei("x.pdf"), fall.anzeige, Alle(), kLayouts); }, 100 + 8, 100 + 13},
        {"text", [&] { Einzelwerte_Exportieren(dir.Datei("x.TXT"), fall.einzelwerte, TTextlayout::SpO2); },
         100, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schritte = 0;
        bool ereignis = false;
        QTimer::singleShot(0, [&ereignis] { ereignis = true; });
        f.exportieren();
        EXPECT_TRUE(ereignis) << "no event was handled during the export";
        EXPECT_GE(schritte, f.schritte_mindestens);
        EXPECT_LE(schritte, f.schritte_hoechstens);
    }
    Oberflaeche::Warten_Setzen(vorher);
}
