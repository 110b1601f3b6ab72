// The PDF dialog's choice of parts, and "PDF-Export" and "CSV-Export" of a real recording shown in the
// evaluation window, written into the export directory.
#include "reports/ui/Export.h"
#include "reports/ui/PDF_Export.h"
#include "shell/core/Einstellungen_Modell.h"
#include "store/core/Formate.h"
#include "tests/evaluation/ui/Auswertungsfenster.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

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
    EXPECT_EQ(Definition::Mit_Fehlmessungen, 1);
}

namespace {

class Exporte : public KwTest::Auswertungsfenster {
protected:
    void SetUp() override {
        KwTest::Auswertungsfenster::SetUp();
        // the program directory with the language and the layout files, and an export directory
        ASSERT_TRUE(QDir().mkpath(programm.path()));
        for (const char* n : {"Language.txt", "ENGLISH.TXT", "DEUTSCH.TXT"})
            QFile::copy(QStringLiteral(KW_SOURCE_DIR "/shell/lang/") + n, programm.filePath(n));
        for (const char* n : {"Ausdruck.rav", "AusdruckMitOxi.rav", "AusdruckNurOxi.rav"})
            QFile::copy(QStringLiteral(KW_LAYOUT_DIR "/") + n, programm.filePath(n));
        Definition::Programm_Pfad = programm.path();
        Definition::PDF_Pfad = export_dir.path();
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
    Definition::Aktueller_Patient = inhalt.Patient;
    Zeigen(a, inhalt.Konfiguration);
    fenster->Befund->setPlainText(QStringLiteral("Normotone Werte, keine Therapie."));
    Einstellungen_Modell::Bearbeiten().PDF_Export_Teile.Statistik = true;

    TForm_PDF_Export dialog;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.Taste_Drucken->click(); });
    ASSERT_TRUE(Berichte_Fenster::PDF_Export(*fenster, dialog));
    Berichte_Fenster::Text_Export(*fenster);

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
