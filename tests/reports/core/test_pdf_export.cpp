// The PDF of all nine reports for each kind of recording (a real blood-pressure recording, a combined and
// an SpO2-only one), checked with the PDF tools; the runs that must write nothing; the charts' pictures
// the same whatever the threads that draw them; the wait window's bar through long exports.
#include "Berichtsfall.h"
#include "tests/platform/report/PDF_Werkzeuge.h"

#include "platform/report/Layout.h"
#include "platform/report/Schrift.h"
#include "platform/report/PDF.h"
#include "reports/core/Ausgabe.h"
#include "reports/core/Textexport.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "store/core/Fehler.h"
#include "store/core/Formate.h"
#include "basis/core/Sprache.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <algorithm>
#include <cmath>
#include <map>
#include <gtest/gtest.h>
#include <ranges>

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
        int bilder; // pictures at least: summary, single values, hourly, 3 x 3 histograms (only with
                    // blood pressure)
    };
    for (const Fall& f : {Fall{"real blood pressure", &real, 2 + 2 + 2 + 9},
                          Fall{"combined", &beide, 3 + 3 + 3 + 9}, Fall{"SpO2 only", &spo2, 2 + 2 + 2}}) {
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
        // the three histogram pages only where there are blood-pressure histograms
        EXPECT_EQ(text.count(f.fall->anzeige.Seite_Histogramme + " / "), f.fall == &spo2 ? 0 : 3);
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

// An SpO2-only table printed without failed measurements: every reading is a row, those with a module
// code included; only the error rows (no SpO2, a status) are left out.
TEST_F(PDF_Export, SpO2OnlyTableKeepsReadingsWithModuleCodes) {
    KwTest::Berichtsfall fall(KwTest::Fallart::SpO2, 1);
    int lesungen = 0, mit_code = 0, fehlerzeilen = 0;
    for (const auto& p : fall.oxi.Messwerte) {
        lesungen += p.SpO2 > 45;
        mit_code += p.SpO2 > 45 && p.Status != 0;
        fehlerzeilen += p.SpO2 == 0 && p.Status != 0;
    }
    ASSERT_GT(mit_code, 0);
    ASSERT_GT(fehlerzeilen, 0);
    ASSERT_EQ(fall.einzelwerte.RowCount() - 1, lesungen + fehlerzeilen);
    Einstellungen_Modell::Berichtsteile nur_tabelle;
    nur_tabelle.Einzelwerte_Tabelle = true;
    const QString pfad = dir.Datei("spo2.pdf");
    PDF_Erzeugen(pfad, fall.anzeige, nur_tabelle, kLayouts);
    const QString text = Pruefen(pfad, 0);
    const QRegularExpression zeile(QStringLiteral("^\\s*10\\.03\\.2024\\s+\\d\\d:\\d\\d:\\d\\d\\s"),
                                   QRegularExpression::MultilineOption);
    EXPECT_EQ(text.count(zeile), lesungen);
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\sC02\\s"))), mit_code);
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\sC01\\s"))), 0);
}

namespace {

struct Wort {
    double x0, y0, x1;
    QString text;
};

// The words of one page with their boxes, in lines from the top: words of one font size on one line share
// their top exactly. The page's footer is left out.
std::vector<std::vector<Wort>> Wortzeilen(const QString& pfad, int seite) {
    const QString html = Ausfuehren(
        "pdftotext", {"-bbox", "-f", QString::number(seite), "-l", QString::number(seite), pfad, "-"});
    static const QRegularExpression wort(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
    std::map<long long, std::vector<Wort>> zeilen;
    double fuss = 1e9;
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const Wort w{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4)};
        if (w.text == Sprache::Text_Lesen("Form_Ausdruck", "Seite"))
            fuss = std::min(fuss, w.y0 - 2);
        zeilen[std::llround(w.y0 * 100)].push_back(w);
    }
    std::vector<std::vector<Wort>> ergebnis;
    for (auto& [y, z] : zeilen) {
        if (z.front().y0 >= fuss)
            continue;
        std::sort(z.begin(), z.end(), [](const Wort& a, const Wort& b) { return a.x0 < b.x0; });
        ergebnis.push_back(std::move(z));
    }
    return ergebnis;
}

} // namespace

// With the US date and the am/pm time the time cells of both tables and the extreme times of the
// statistics stay on one line, every statistics value sits right under its column title, and the
// desaturation and error titles do not run together.
TEST_F(PDF_Export, LongestTimesStayOnOneLineAndStatisticsSitUnderTheirTitles) {
    for (const auto art : {KwTest::Fallart::Blutdruck, KwTest::Fallart::Kombiniert, KwTest::Fallart::SpO2}) {
        SCOPED_TRACE(int(art));
        KwTest::Berichtsfall fall(art, 14, 15, "MM.DD.YYYY", "hh:mm am/pm"); // into the night
        Einstellungen_Modell::Berichtsteile teile;
        teile.Einzelwerte_Tabelle = teile.Stundenmittelwerte_Tabelle = teile.Statistik = true;
        const QString pfad = dir.Datei(QStringLiteral("zeiten%1.pdf").arg(int(art)));
        const int seiten = PDF_Erzeugen(pfad, fall.anzeige, teile, kLayouts);
        QStringList zeilen;
        for (const QString& z : Pruefen(pfad, 0).split('\n'))
            zeilen << z.simplified();
        const auto auf_einer_zeile = [&](const QString& zelle) {
            const QString z = zelle.simplified();
            return std::any_of(zeilen.begin(), zeilen.end(), [&](const QString& l) { return l.contains(z); });
        };
        const auto& t = fall.einzelwerte;
        EXPECT_TRUE(t.Cells(0, 1).contains(" am")) << t.Cells(0, 1).toStdString();
        for (int r : {1, 2})
            EXPECT_TRUE(auf_einer_zeile(t.Cells(0, r))) << t.Cells(0, r).toStdString();
        for (int r = 1; r < fall.stundenmittel.RowCount(); ++r)
            EXPECT_TRUE(auf_einer_zeile(fall.stundenmittel.Cells(0, r)))
                << fall.stundenmittel.Cells(0, r).toStdString();
        if (art != KwTest::Fallart::SpO2) {
            for (const auto* s : {&fall.ergebnis.Texte_Tag, &fall.ergebnis.Texte_Nacht})
                for (const QString& zeit :
                     {s->Kl_Sys_Datum, s->Gr_Sys_Datum, s->Kl_Dia_Datum, s->Gr_Dia_Datum})
                    EXPECT_TRUE(auf_einer_zeile(zeit)) << zeit.toStdString();
        }

        // the titles of the desaturation and error columns stay apart
        if (art != KwTest::Fallart::Blutdruck) {
            const QString ent = Sprache::Text_Lesen("Entsaettigung_SpO2", "Entsaettigung"),
                          fehler = Sprache::Text_Lesen("Form_Ausdruck", "Titel_Fehler");
            int gesehen = 0;
            for (const auto& zeile : Wortzeilen(pfad, 1))
                for (size_t i = 0; i + 1 < zeile.size(); ++i)
                    if (zeile[i].text == ent && zeile[i + 1].text == fehler) {
                        ++gesehen;
                        EXPECT_GT(zeile[i + 1].x0 - zeile[i].x1, 8.0);
                    }
            EXPECT_EQ(gesehen, 1);
        }

        // the statistics page: each number right-aligned with the title of its column (the value texts end
        // in a blank)
        const double blank = Bericht::Schrift::Breite(QStringLiteral(" "), 9, false);
        static const QRegularExpression zahl("^\\d+(\\.\\d+)?$");
        std::vector<double> titel_enden;
        int titelzeilen = 0, geprueft = 0;
        for (const auto& zeile : Wortzeilen(pfad, seiten)) {
            if (std::any_of(zeile.begin(), zeile.end(), [](const Wort& w) { return w.text == "Minimum"; })) {
                ++titelzeilen;
                titel_enden.clear();
                for (size_t i = 0; i < zeile.size(); ++i)
                    if (i + 1 == zeile.size() || zeile[i + 1].x0 - zeile[i].x1 > 4)
                        titel_enden.push_back(zeile[i].x1);
                EXPECT_EQ(titel_enden.size(), 4u);
                continue;
            }
            if (titel_enden.empty() || std::any_of(zeile.begin(), zeile.end(),
                                                   [](const Wort& w) { return w.text.startsWith("N="); }))
                continue;
            for (const Wort& w : zeile) {
                if (!zahl.match(w.text).hasMatch())
                    continue;
                ++geprueft;
                const double abstand = std::ranges::min(titel_enden | std::views::transform([&](double e) {
                                                            return std::abs(e - w.x1 - blank);
                                                        }));
                EXPECT_LT(abstand, 1.0) << w.text.toStdString() << " at " << w.x1;
            }
        }
        EXPECT_EQ(titelzeilen, 3);
        // three sections of four values in each row: two rows of SpO2 only, four with blood pressure, five
        // with both
        EXPECT_EQ(geprueft, 3 * 4 *
                                (art == KwTest::Fallart::SpO2        ? 2
                                 : art == KwTest::Fallart::Blutdruck ? 4
                                                                     : 5));
    }
}

// An SpO2-only recording has no extreme times: on its statistics page the minimum, mean, maximum and
// deviation of the day and of the night stand right under those of the whole recording, in both languages.
TEST_F(PDF_Export, SpO2OnlyStatisticsOfThePhasesStandUnderThoseOfTheWholeRecording) {
    static const QRegularExpression zahl("^\\d+(\\.\\d+)?$");
    for (const char* sprache : {"ENGLISH.TXT", "DEUTSCH.TXT"}) {
        SCOPED_TRACE(sprache);
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QLatin1String(sprache);
        KwTest::Berichtsfall fall(KwTest::Fallart::SpO2, 14); // from 09:00 into the night
        Einstellungen_Modell::Berichtsteile teile;
        teile.Statistik = true;
        const QString pfad = dir.Datei(QStringLiteral("statistik_%1.pdf").arg(sprache));
        ASSERT_EQ(PDF_Erzeugen(pfad, fall.anzeige, teile, kLayouts), 1);
        Pruefen(pfad, 0);
        // per quantity its rows in the three sections (whole recording, day, night): the right edges of
        // the row's numbers
        const QString hf = Sprache::Text_Lesen("Form_Auswertung", "Label_HF").section(' ', 0, 0);
        std::map<QString, std::vector<std::vector<double>>> zeilen;
        for (const auto& zeile : Wortzeilen(pfad, 1)) {
            const QString erstes = zeile.front().text;
            if (erstes != hf && erstes != QLatin1String("SpO2"))
                continue;
            std::vector<double> enden;
            for (const Wort& w : zeile)
                if (zahl.match(w.text).hasMatch())
                    enden.push_back(w.x1);
            zeilen[erstes].push_back(enden);
        }
        ASSERT_EQ(zeilen.size(), 2u);
        for (const auto& [groesse, z] : zeilen) {
            SCOPED_TRACE(groesse.toStdString());
            ASSERT_EQ(z.size(), 3u);
            ASSERT_EQ(z[0].size(), 4u);
            for (size_t phase : {1u, 2u}) {
                ASSERT_EQ(z[phase].size(), 4u) << phase;
                for (size_t k = 0; k < 4; ++k)
                    EXPECT_NEAR(z[phase][k], z[0][k], 0.5) << "phase " << phase << ", column " << k;
            }
        }
    }
}

// Each layout's time columns hold the longest date and time of every format the settings offer. The
// layout of SpO2-only recordings has no extreme times of blood pressure to show.
TEST_F(PDF_Export, EveryLayoutHoldsTheLongestTimesOnOneLine) {
    constexpr double kRand = 2 * 1.5; // the room the pages leave on both sides of a cell's text
    struct Feld {
        const char* name;
        QString laengste;
        bool blutdruck = false; // an extreme time of blood pressure
    };
    for (const char* datei : {"Ausdruck.rav", "AusdruckMitOxi.rav", "AusdruckNurOxi.rav"}) {
        SCOPED_TRACE(datei);
        const bool nur_spo2 = QLatin1String(datei) == QLatin1String("AusdruckNurOxi.rav");
        const Feld felder[] = {
            {"Zeit", nur_spo2 ? "12.31.2024   12:59:59 pm" : "12.31.2024   12:59 pm#*+"},
            {"MW_Zeit", "12.31.2024   12:59 pm - 12:59 pm"},
            {"TxtTagKlSysDatum", "12:59 pm - 12.31.2024", true},
            {"TxtNachtGrDiaDatum", "12:59 pm - 12.31.2024", true},
        };
        const Bericht::TProjekt p = Bericht::Layout_Laden(kLayouts + "/" + datei);
        for (const Feld& f : felder) {
            int gefunden = 0;
            for (const auto& b : p.Berichte)
                for (const auto& band : b.Baender)
                    for (const auto& z : band.Zellen)
                        if (z.Feld == QLatin1String(f.name)) {
                            ++gefunden;
                            EXPECT_LE(Bericht::Schrift::Breite(f.laengste, z.Groesse, z.Fett) + kRand,
                                      z.Breite)
                                << f.name;
                        }
            EXPECT_EQ(gefunden, nur_spo2 && f.blutdruck ? 0 : 1) << f.name;
        }
    }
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
