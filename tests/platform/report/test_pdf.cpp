// The PDF writer: a document that qpdf accepts, base-14 fonts not embedded, WinAnsi text, pictures as
// 4:4:4 JPEG at 300 dpi whatever the picture's pixel format, no producer naming a library, and never a
// PDF without a page.
#include "PDF_Werkzeuge.h"
#include "Testbericht.h"

#include "platform/report/Jpeg.h"
#include "platform/report/PDF.h"

#include <QFile>
#include <QRegularExpression>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Bericht;
using KwTest::Ausfuehren;

TEST(PDF, AReportBecomesAValidPdfWithUnembeddedBase14FontsAndJpegPicturesAt300Dpi) {
    auto projekt = std::make_shared<const TProjekt>(Layout_Lesen(KwTest::Layout_Mit(
        R"([{"art":"zeile","zellen":[{"feld":"Text"}]},{"art":"bild","feld":"Bild","hoehe":50}])")));
    auto quelle = std::make_shared<KwTest::Zeilenquelle>(
        QStringList{"Kopf", "Text", "Bild"}, QStringList{"Größe (cm) \\ 100%", "Blutdruck äöü ß €"},
        std::make_shared<KwTest::Testbild>());
    const TDokument d = Seiten_Aufbauen(projekt, {{"R", quelle}});
    const QByteArray pdf = PDF_Erzeugen(d);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    QTemporaryDir dir;
    const QString pfad = dir.filePath("t.pdf");
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();

    int status = -1;
    Ausfuehren("qpdf", {"--check", pfad}, &status);
    EXPECT_EQ(status, 0);
    const QString fonts = Ausfuehren("pdffonts", {pfad});
    EXPECT_TRUE(fonts.contains(QRegularExpression("Helvetica\\s+Type 1\\s+WinAnsi\\s+no\\s+no")))
        << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QRegularExpression("Helvetica-Bold\\s+Type 1\\s+WinAnsi\\s+no\\s+no")));
    const QString bilder = Ausfuehren("pdfimages", {"-list", pfad});
    EXPECT_TRUE(bilder.contains(QRegularExpression(
        "image\\s+2126\\s+591\\s+rgb\\s+3\\s+8\\s+jpeg\\s+no\\s+\\S+\\s+\\S+\\s+300\\s+300")))
        << bilder.toStdString();
    const QString text = Ausfuehren("pdftotext", {"-layout", pfad, "-"});
    EXPECT_TRUE(text.contains("Größe (cm) \\ 100%"));
    EXPECT_TRUE(text.contains("Blutdruck äöü ß €"));
    const QString info = Ausfuehren("pdfinfo", {pfad});
    EXPECT_FALSE(info.contains("Haru", Qt::CaseInsensitive));
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+Report")));
}

TEST(PDF, ADocumentWithoutPagesIsRefused) {
    TDokument leer;
    leer.Projekt = std::make_shared<const TProjekt>();
    EXPECT_THROW(PDF_Erzeugen(leer), EAusgabe_Fehler);
}

TEST(PDF, JpegPicturesKeepFullColourResolution) {
    QImage b(40, 20, QImage::Format_RGB32);
    b.fill(Qt::white);
    b.setDotsPerMeterX(11811); // 300 dpi
    b.setDotsPerMeterY(11811);
    const QByteArray j = Jpeg_Kodieren(b);
    ASSERT_TRUE(j.startsWith("\xFF\xD8"));
    const qsizetype sof = j.indexOf("\xFF\xC0");
    ASSERT_GE(sof, 0);
    // SOF0: length(2) precision(1) height(2) width(2) components(1), then id/sampling/table per component
    ASSERT_EQ(uint8_t(j[sof + 9]), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(uint8_t(j[sof + 11 + 3 * k]), 0x11) << "component " << k;
    // JFIF density: 300 dots per inch
    const qsizetype jfif = j.indexOf("JFIF");
    ASSERT_GE(jfif, 0);
    EXPECT_EQ(uint8_t(j[jfif + 7]), 1);
    EXPECT_EQ((uint8_t(j[jfif + 8]) << 8) | uint8_t(j[jfif + 9]), 300);
    EXPECT_THROW(Jpeg_Kodieren(QImage()), EAusgabe_Fehler);
}

// A picture of red, green and blue areas codes to the same JPEG whatever pixel format it comes in, and
// decodes with its colours in place.
TEST(PDF, AJpegIsTheSameWhateverThePixelFormatOfThePicture) {
    QImage b(90, 30, QImage::Format_RGB32);
    b.fill(Qt::white);
    QPainter p(&b);
    p.fillRect(0, 0, 30, 30, QColor(220, 20, 20));
    p.fillRect(30, 0, 30, 30, QColor(20, 200, 20));
    p.fillRect(60, 0, 30, 30, QColor(20, 20, 220));
    p.end();
    const QByteArray rgb32 = Jpeg_Kodieren(b);
    for (QImage::Format f :
         {QImage::Format_RGB888, QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32})
        EXPECT_TRUE(Jpeg_Kodieren(b.convertToFormat(f)) == rgb32) << "format " << int(f);
    const QImage zurueck = QImage::fromData(rgb32, "JPEG");
    ASSERT_EQ(zurueck.size(), b.size());
    for (int x : {15, 45, 75}) {
        SCOPED_TRACE(x);
        const QColor soll = b.pixelColor(x, 15), ist = zurueck.pixelColor(x, 15);
        EXPECT_NEAR(ist.red(), soll.red(), 8);
        EXPECT_NEAR(ist.green(), soll.green(), 8);
        EXPECT_NEAR(ist.blue(), soll.blue(), 8);
    }
}
