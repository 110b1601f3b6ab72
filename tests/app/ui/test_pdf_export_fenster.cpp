// The PDF dialog's choice of parts, and "PDF-Export" and "CSV-Export" of a real recording shown in the
// evaluation window, written into the export directory.
#include "ablauf/Ausgaben.h"
#include "reports/core/Ausgabe.h"
#include "reports/ui/Export.h"
#include "reports/ui/PDF_Export.h"
#include "basis/core/Einstellungen_Modell.h"
#include "store/core/Formate.h"
#include "tests/evaluation/ui/Auswertungsfenster.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTabWidget>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Werte = Einstellungen_Speicher::Werte;

class PDF_Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        Einstellungen_Modell::Zuruecksetzen();
        KwTest::Sprachdateien_Aus_Quelle();
    }
    void TearDown() override { Einstellungen_Modell::Zuruecksetzen(); }
    TForm_PDF_Export d;
};

} // namespace

TEST_F(PDF_Dialog, TheButtonFollowsTheChosenParts) {
    struct Fall {
        const char* name;
        std::vector<QCheckBox * TTeileboxen::*> an;
        bool freigegeben;
    };
    using F = TTeileboxen;
    const Fall faelle[] = {
        {"nothing", {}, false},
        {"statistics", {&F::Statistik}, true},
        {"with failed measurements alone", {&F::Mit_Fehlmessungen}, false},
        {"a histogram part without the histograms", {&F::Histogramm_Tagphase}, false},
        {"histograms without a part", {&F::Histogramme}, false},
        {"a histogram part under the histograms", {&F::Histogramme, &F::Histogramm_Nachtphase}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (QCheckBox* b : d.findChildren<QCheckBox*>())
            b->setChecked(false);
        for (auto box : f.an)
            (d.PDF_Export_Boxen->*box)->setChecked(true);
        d.Taste_Drucken_Freigeben();
        EXPECT_EQ(d.Taste_Drucken->isEnabled(), f.freigegeben);
    }
}

TEST_F(PDF_Dialog, OpensWithItsOwnAndTheSettingsTicksAndOkCopiesThemBack) {
    Werte& w = Einstellungen_Modell::Bearbeiten();
    w.PDF_Export_Teile.Zusammenfassung = false;
    w.PDF_Export_Teile.Statistik = true;
    w.PDF_Export_Teile.Einzelwerte_Tabelle = true;
    w.PDF_Export_Teile.Mit_Fehlmessungen = true;
    d.PDF_Export_Boxen->Zusammenfassung->setChecked(true); // ticked at design
    d.FormShow();
    EXPECT_TRUE(d.PDF_Export_Boxen->Zusammenfassung->isChecked());
    EXPECT_TRUE(d.PDF_Export_Boxen->Statistik->isChecked());
    EXPECT_TRUE(d.PDF_Export_Boxen->Mit_Fehlmessungen->isEnabled());
    EXPECT_FALSE(d.PDF_Export_Boxen->Histogramm_Gesamt->isEnabled());
    EXPECT_TRUE(d.Taste_Drucken->isEnabled());

    // cancel leaves the settings as they were
    const Werte vorher = Einstellungen_Modell::Werte();
    QTimer::singleShot(0, &d, [this] { d.Taste_Abbruch->click(); });
    EXPECT_EQ(d.Anzeigen(), 2);
    EXPECT_EQ(Einstellungen_Modell::Werte().PDF_Export_Teile.Zusammenfassung,
              vorher.PDF_Export_Teile.Zusammenfassung);

    d.PDF_Export_Boxen->Histogramme->click();
    EXPECT_TRUE(d.PDF_Export_Boxen->Histogramm_Gesamt->isEnabled());
    d.PDF_Export_Boxen->Histogramm_Gesamt->click();
    QTimer::singleShot(0, &d, [this] { d.Taste_Drucken->click(); });
    EXPECT_EQ(d.Anzeigen(), 1);
    const Werte& nachher = Einstellungen_Modell::Werte();
    EXPECT_TRUE(nachher.PDF_Export_Teile.Zusammenfassung);
    EXPECT_TRUE(nachher.PDF_Export_Teile.Histogramme);
    EXPECT_TRUE(nachher.PDF_Export_Teile.Histogramm_Gesamt);
    EXPECT_FALSE(nachher.PDF_Export_Teile.Histogramm_Tagphase);
    EXPECT_TRUE(nachher.PDF_Export_Teile.Mit_Fehlmessungen);
}

namespace {

class Exporte : public KwTest::Auswertungsfenster {
protected:
    void SetUp() override {
        KwTest::Auswertungsfenster::SetUp();
        // the program directory with the language and the layout files, and an export directory
        ASSERT_TRUE(QDir().mkpath(programm.path()));
        KwTest::Programmdateien_Kopieren(programm.path());
        Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis = programm.path();
        Einstellungen_Modell::In_Kraft_Bearbeiten().PDF_Verzeichnis = export_dir.path();
    }
    QTemporaryDir programm, export_dir;
};

} // namespace

TEST_F(Exporte, PdfAndTextExportOfARealRecordingShownInTheWindow) {
    QFile datei(QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos/Patient_70417_1.VEX"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const Datenbank::Aufnahme_Inhalt inhalt = Datenbank::Aufnahme_Dekodieren(datei.readAll(), 0);
    KwTest::Aufnahme_Bauer a;
    a.bd = inhalt.Aufnahme;
    Zeigen(a, inhalt.Konfiguration, inhalt.Patient);
    fenster->Befund->setPlainText(QStringLiteral("Normotone Werte, keine Therapie."));
    Einstellungen_Modell::Bearbeiten().PDF_Export_Teile.Statistik = true;

    TForm_PDF_Export dialog;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.Taste_Drucken->click(); });
    ASSERT_EQ(dialog.Anzeigen(), Oberflaeche::Ergebnis::OK);
    Ablauf::PDF_Export(Berichte_Fenster::Anzeige(*fenster));
    Ablauf::Text_Export(Berichte_Fenster::Anzeige(*fenster));

    const QStringList pdf = QDir(export_dir.path()).entryList({"*.PDF"}, QDir::Files);
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_TRUE(pdf[0].startsWith("P^REPORT_")) << pdf[0].toStdString();
    EXPECT_TRUE(pdf[0].contains(QStringLiteral("^1_%1^").arg(inhalt.Patient.ID.Getrimmt())));
    QProcess p;
    p.start("pdftotext", {"-layout", export_dir.filePath(pdf[0]), "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Normotone Werte, keine Therapie."));
    EXPECT_TRUE(text.contains(fenster->Beschriftung("TxtMITTELSys").trimmed()));
    EXPECT_TRUE(text.contains(inhalt.Patient.Name.Getrimmt()));

    const QStringList txt = QDir(export_dir.path()).entryList({"*.TXT"}, QDir::Files);
    ASSERT_EQ(txt.size(), 1);
    QFile t(export_dir.filePath(txt[0]));
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll().count("\r\n"), fenster->Einzelwerte().RowCount());
}

// The single-values table of the PDF export holds a failed measurement only while the PDF parts tick
// failed measurements, whatever the print parts say.
TEST_F(Exporte, TheSingleValuesTableHoldsFailedMeasurementsOnlyWhenThePdfPartsSaySo) {
    KwTest::Aufnahme_Bauer a;
    a.Messung(KwTest::Z(8, 0), 120, 80).Fehlmessung(KwTest::Z(13, 47), 5).Messung(KwTest::Z(18, 0), 130, 85);
    Zeigen(a);
    Werte& w = Einstellungen_Modell::Bearbeiten();
    w.PDF_Export_Teile = {};
    w.PDF_Export_Teile.Einzelwerte_Tabelle = true;
    for (const bool mit : {false, true}) {
        SCOPED_TRACE(mit);
        w.PDF_Export_Teile.Mit_Fehlmessungen = mit;
        w.Ausdruck_Teile.Mit_Fehlmessungen = !mit;
        TForm_PDF_Export dialog;
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.Taste_Drucken->click(); });
        ASSERT_EQ(dialog.Anzeigen(), Oberflaeche::Ergebnis::OK);
        const QString pfad = Ablauf::PDF_Export(Berichte_Fenster::Anzeige(*fenster));
        QProcess p;
        p.start("pdftotext", {"-layout", pfad, "-"});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QFile::remove(pfad);
        EXPECT_TRUE(text.contains(QStringLiteral("18:00")));
        EXPECT_EQ(text.contains(QStringLiteral("13:47")), mit);
    }
}

// A tab typed into the findings reaches the report as blanks up to the next tab stop: the base-14 font has
// no glyph for it, and the words beside it stay apart; text after tabs that reach the same stop lines up.
TEST_F(Exporte, ATabInTheFindingsPrintsAsBlanksUpToTheNextStop) {
    KwTest::Aufnahme_Bauer a;
    a.Messung(KwTest::Z(8, 0), 120, 80).Messung(KwTest::Z(18, 0), 130, 85);
    Zeigen(a);
    fenster->PageControl1->setCurrentWidget(fenster->Seite_Befund);
    fenster->Befund->textCursor().insertText(QStringLiteral("Blutdruck:\tnormoton\nPuls:\t\tregelmaessig"));
    Werte& w = Einstellungen_Modell::Bearbeiten();
    w.PDF_Export_Teile = {};
    w.PDF_Export_Teile.Zusammenfassung = true;
    TForm_PDF_Export dialog;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.Taste_Drucken->click(); });
    ASSERT_EQ(dialog.Anzeigen(), Oberflaeche::Ergebnis::OK);
    const QString pfad = Ablauf::PDF_Export(Berichte_Fenster::Anzeige(*fenster));
    const auto ausgabe = [](const QString& programm, const QStringList& argumente) {
        QProcess p;
        p.start(programm, argumente);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << programm.toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    ausgabe("qpdf", {"--check", pfad});
    const QString text = ausgabe("pdftotext", {"-layout", pfad, "-"});
    EXPECT_FALSE(text.contains(QChar('\t')));
    EXPECT_TRUE(text.contains(QRegularExpression("Blutdruck: +normoton"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Puls: +regelmaessig"))) << text.toStdString();
    // each word where it is drawn: the two after the tabs start at the same stop, within a blank
    const QString woerter = ausgabe("pdftotext", {"-bbox", pfad, "-"});
    const auto links = [&woerter](const char* wort) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>%1<").arg(QLatin1String(wort)))
                .match(woerter);
        EXPECT_TRUE(m.hasMatch()) << wort;
        return m.captured(1).toDouble();
    };
    EXPECT_GT(links("normoton"), links("Blutdruck:") + 10);
    EXPECT_NEAR(links("normoton"), links("regelmaessig"), 3.0);
}

namespace {

// The pictures of a PDF file, decoded, in the order of the file.
std::vector<QImage> Bilder(const QString& pdf, const QString& ordner) {
    QDir().mkpath(ordner);
    QProcess p;
    p.start("pdfimages", {"-j", pdf, ordner + QStringLiteral("/bild")});
    EXPECT_TRUE(p.waitForFinished(120000));
    std::vector<QImage> bilder;
    for (const QString& n : QDir(ordner).entryList(QDir::Files, QDir::Name))
        bilder.push_back(QImage(ordner + QChar('/') + n).convertToFormat(QImage::Format_RGB32));
    return bilder;
}

// The mean difference of two pictures' channels (255 for pictures of different sizes).
double Abstand(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull())
        return 255;
    double summe = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            summe +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return summe / (3.0 * a.width() * a.height());
}

// The box of what is drawn (pixels clearly darker than the white page, JPEG noise aside).
QRect Zeichnung(const QImage& bild) {
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 200)
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

// What prints does not depend on what the window has shown: the PDF of every part right after opening
// equals the PDF after a visit to every page and sub-page, picture for picture, and every chart's drawing
// fills its frame, the hourly means and histograms of pages never opened included.
TEST_F(Exporte, EveryPictureIsTheSameWhetherItsPageWasShownOrNot) {
    KwTest::Aufnahme_Bauer a;
    for (int i = 0; i < 96; ++i)
        a.Messung(KwTest::Z(9, 0) + i / 96.0, 118 + (i * 7) % 40, 70 + (i * 5) % 25, 58 + (i * 3) % 30);
    for (int s = 0; s < 6 * 3600; s += 4)
        a.Probe(KwTest::Z(22, 0) + s / 86400.0, s % 900 < 60 ? 86 : 95, 60 + (s / 120) % 20);
    a.oxi.Abtastrate = 4;
    Definition::Patient_Satz patient;
    patient.Name.Setzen(QStringLiteral("Muster"));
    Zeigen(a, {}, patient);
    Einstellungen_Modell::Berichtsteile alle;
    alle.Zusammenfassung = alle.Einzelwerte_Grafik = alle.Einzelwerte_Tabelle =
        alle.Stundenmittelwerte_Grafik = alle.Stundenmittelwerte_Tabelle = alle.Statistik = alle.Histogramme =
            alle.Histogramm_Gesamt = alle.Histogramm_Tagphase = alle.Histogramm_Nachtphase = true;
    const QString vorher = export_dir.filePath("vorher.pdf"), nachher = export_dir.filePath("nachher.pdf");
    ASSERT_GT(Berichte::PDF_Erzeugen(vorher, Berichte_Fenster::Anzeige(*fenster), alle, programm.path()), 0);

    for (int i = 0; i < fenster->PageControl1->count(); ++i) {
        fenster->PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        for (QTabWidget* t : fenster->PageControl1->widget(i)->findChildren<QTabWidget*>())
            for (int k = 0; k < t->count(); ++k) {
                t->setCurrentIndex(k);
                QApplication::processEvents();
            }
    }
    ASSERT_GT(Berichte::PDF_Erzeugen(nachher, Berichte_Fenster::Anzeige(*fenster), alle, programm.path()), 0);

    const std::vector<QImage> b1 = Bilder(vorher, export_dir.filePath("b1"));
    const std::vector<QImage> b2 = Bilder(nachher, export_dir.filePath("b2"));
    ASSERT_EQ(b1.size(), 3u + 3u + 3u + 9u); // summary, single values, hourly means, three histogram pages
    ASSERT_EQ(b2.size(), b1.size());
    for (size_t i = 0; i < b1.size(); ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        EXPECT_LT(Abstand(b1[i], b2[i]), 1.0);
        const QRect z = Zeichnung(b1[i]);
        EXPECT_GE(z.width(), b1[i].width() * 90 / 100);
        EXPECT_GE(z.height(), b1[i].height() * 80 / 100);
    }
}
