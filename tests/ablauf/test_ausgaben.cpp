// The outputs of an evaluation without a window, over a real recording: the answer to the practice
// software with its fresh report, and the PDF and text exports into the export directory.
#include "tests/platform/report/PDF_Werkzeuge.h"
#include "tests/reports/core/Berichtsfall.h"

#include "ablauf/Ausgaben.h"
#include "platform/core/Format.h"
#include "reports/core/Fusszeile.h"
#include "gdt/Antwort.h"
#include "gdt/GDT_Fehler.h"
#include "gdt/GDT_Satz.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "store/core/Formate.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

namespace {

using KwTest::Ausfuehren;

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Seiten(const QString& pdf) {
    const QString info = Ausfuehren("pdfinfo", {pdf});
    for (const QString& z : info.split('\n'))
        if (z.startsWith("Pages:"))
            return z.mid(6).trimmed().toInt();
    return -1;
}

// A real recording opened, evaluated as the window shows it, with the layout files of the program
// directory and a findings text.
class Ausgaben_Test : public ::testing::Test {
protected:
    void SetUp() override {
        KwTest::Sprachdateien_Aus_Quelle();
        const Datenbank::Aufnahme_Inhalt inhalt = Datenbank::Aufnahme_Dekodieren(
            Lesen(QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos/Patient_70417_1.VEX")), 0);
        ASSERT_GT(inhalt.Aufnahme.Anzahl(), 0);
        fall = std::make_unique<KwTest::Berichtsfall>(inhalt.Aufnahme, inhalt.Patient, inhalt.Konfiguration);
        Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis =
            QStringLiteral(KW_BINARY_DIR "/bin");
        fall->anzeige.Befund = QStringLiteral("Nächtliche Absenkung erhalten, Tagesmittel normoton.");
    }
    QString Fusszeile() const { return Berichte::Fusszeile(fall->offen); }
    // Every part of the open recording's footer is on the page.
    void Fusszeile_Pruefen(const QString& text) const {
        const QString seite = text.simplified();
        for (const QString& teil : Fusszeile().split('|'))
            EXPECT_TRUE(seite.contains(teil.simplified())) << teil.toStdString();
    }

    std::unique_ptr<KwTest::Berichtsfall> fall;
    KwTest::TempDir dir;
    KwTest::ScriptedDialog dialog;
};

// The answer is the record the builder makes of the shown result, patient and findings, naming the PDF
// rendered fresh beside it; the PDF carries the current recording's footer and, with no PDF part this
// recording has, the summary.
TEST_F(Ausgaben_Test, GdtAnswerWritesTheRecordOfWhatIsShownAndItsReport) {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.GDT_Daten_Verzeichnis = dir.Pfad();
    w.GDT_Dateiname_Senden = QStringLiteral("KARDEDV1.GDT");
    w.GDT_Daten_PDF_Export = w.GDT_Daten_Zusammenfassung = w.GDT_Daten_Tabelle = w.GDT_Daten_Befund = true;
    w.PDF_Export_Teile = {};
    const QString pdf_name = QStringLiteral("Patient_70417_1.PDF");
    fall->offen.Pdf = pdf_name;

    Ablauf::GDT_Antwort(fall->anzeige);

    const QByteArray bytes = Lesen(dir.Datei("KARDEDV1.GDT"));
    GDT::Antwort_Daten d =
        GDT::Antwort_Daten::Aus_Auswertung(fall->ergebnis, fall->patient, fall->anzeige.Befund);
    d.PDF_Pfad = dir.Datei(pdf_name);
    EXPECT_EQ(bytes, GDT::Antwort_Bytes(d, GDT::Antwort_Einstellungen::Aus_Modell(),
                                        GDT::Antwort_Texte::Aus_Sprachdatei(), Formatierung::Dezimaltrenner()));
    const QStringList zeilen = GDT::Satz_Lesen(bytes, false).Zeilen;
    EXPECT_EQ(GDT::GDT_Feld_Lesen(zeilen, "3000"), fall->patient.ID.Getrimmt());
    EXPECT_EQ(GDT::GDT_Feld_Lesen(zeilen, "6305"), dir.Datei(pdf_name));
    EXPECT_EQ(GDT::GDT_Feld_Lesen(zeilen, "8100").toLongLong(), bytes.size());
    EXPECT_TRUE(zeilen.contains(GDT::GDT_Zeile("6228", fall->anzeige.Befund)));

    const QString text = Ausfuehren("pdftotext", {"-layout", dir.Datei(pdf_name), "-"});
    EXPECT_EQ(Seiten(dir.Datei(pdf_name)), 1) << "the summary alone";
    Fusszeile_Pruefen(text);
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Information);
}

// What refuses an answer is told as an error, and nothing is written: the previous answer still unread,
// a GDT directory too long for the record's PDF line.
TEST_F(Ausgaben_Test, GdtAnswerRefusedIsToldAndWritesNothing) {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.GDT_Dateiname_Senden = QStringLiteral("KARDEDV1.GDT");
    w.GDT_Daten_PDF_Export = true;
    w.PDF_Export_Teile = {};
    dialog.Erwarten(Oberflaeche::Fehler);
    dialog.Erwarten(Oberflaeche::Fehler);

    w.GDT_Daten_Verzeichnis = dir.Pfad();
    fall->offen.Pdf = QStringLiteral("Patient_70417_1.PDF");
    Ablauf::GDT_Antwort(fall->anzeige);
    const QByteArray erste = Lesen(dir.Datei("KARDEDV1.GDT"));
    fall->offen.Pdf = QStringLiteral("Patient_70417_2.PDF");
    Ablauf::GDT_Antwort(fall->anzeige);
    EXPECT_EQ(Lesen(dir.Datei("KARDEDV1.GDT")), erste);
    EXPECT_FALSE(QFile::exists(dir.Datei("Patient_70417_2.PDF")));

    w.GDT_Daten_Verzeichnis = dir.Pfad() + QChar('/') + QString(1000, QChar('a'));
    fall->offen.Pdf = QStringLiteral("Patient_70417_1.PDF");
    Ablauf::GDT_Antwort(fall->anzeige);

    ASSERT_EQ(dialog.Meldungen().size(), 3u);
    EXPECT_EQ(dialog.Meldungen()[0].typ, Oberflaeche::Information);
    EXPECT_EQ(dialog.Meldungen()[1].typ, Oberflaeche::Fehler);
    EXPECT_EQ(dialog.Meldungen()[1].text, GDT::EFileExist::Neu().Message());
    EXPECT_TRUE(dialog.Meldungen()[1].text.contains("\r\n"));
    EXPECT_EQ(dialog.Meldungen()[2].typ, Oberflaeche::Fehler);
    EXPECT_EQ(dialog.Meldungen()[2].text, GDT::EPfad_Zu_Lang::Neu().Message());
}

// The PDF export writes the PDF settings' parts under the export name of the open recording's patient
// copy and start, with its footer; the text export beside it holds every row of the single-values table.
TEST_F(Ausgaben_Test, PdfAndTextExportWriteIntoTheExportDirectory) {
    Einstellungen_Modell::In_Kraft_Bearbeiten().PDF_Verzeichnis = dir.Pfad();
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.PDF_Export_Teile = {};
    w.PDF_Export_Teile.Zusammenfassung = w.PDF_Export_Teile.Statistik = true;

    const QString pdf = Ablauf::PDF_Export(fall->anzeige);
    const QString txt = Ablauf::Text_Export(fall->anzeige);

    EXPECT_EQ(QDir(dir.Pfad()).entryList(QDir::Files, QDir::Name),
              QStringList({QFileInfo(pdf).fileName(), QFileInfo(txt).fileName()}));
    const QString name = QFileInfo(pdf).fileName();
    EXPECT_TRUE(name.startsWith("P^REPORT_")) << name.toStdString();
    EXPECT_TRUE(name.contains(QStringLiteral("^1_%1^").arg(fall->patient.ID.Getrimmt())));
    EXPECT_TRUE(name.contains(QStringLiteral("^1_70417^HYPNOS^Subject 70417_20161227092300_")))
        << name.toStdString();
    int status = -1;
    Ausfuehren("qpdf", {"--check", pdf}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Seiten(pdf), 2) << "summary and statistics";
    const QString text = Ausfuehren("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains(fall->patient.Name.Getrimmt()));
    Fusszeile_Pruefen(text);

    EXPECT_TRUE(QFileInfo(txt).fileName().endsWith(".TXT"));
    EXPECT_EQ(Lesen(txt).count("\r\n"), fall->einzelwerte.RowCount());
}

} // namespace

