// The charts stacked on one report page line up as on the window's pages: measured in the rendered pages
// (the preview's drawing and the PDF's pictures), every chart of a page starts its plotting area at one
// left edge, ends it at one right edge and puts its time steps at the same places, in both languages and
// in each of the three layouts.
#include "Berichtsfall.h"

#include "platform/report/PDF.h"
#include "platform/report/Zeichnen.h"
#include "reports/core/Ausgabe.h"
#include "reports/core/Druckbild.h"
#include "store/core/Formate.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "tests/platform/report/PDF_Werkzeuge.h"
#include "tests/support/Support.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>
#include <vector>

using namespace Berichte;
using KwTest::Ausfuehren;

namespace {

const QString kLayouts = QStringLiteral(KW_BINARY_DIR "/bin");
constexpr double kDpi = 150;

bool Dunkel(QRgb p) {
    return qGray(p) < 150;
}

// Where a chart's plotting area lies in a rendered page, read from its bottom axis: the axis line is the
// lowest long dark line of the frame (below it only the labels), and runs under the whole plotting area;
// the tick marks hang below it.
struct Plotflaeche {
    int links = -1, rechts = -1;
    std::vector<int> striche; // middles of the tick marks
};

Plotflaeche Messen(const QImage& seite, const QRect& rahmen) {
    const QRect r = rahmen.intersected(seite.rect());
    struct Lauf {
        int von = -1, bis = -2;
        int Laenge() const { return bis - von + 1; }
    };
    std::vector<Lauf> laengste(static_cast<size_t>(r.height()));
    int max = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        Lauf& l = laengste[static_cast<size_t>(y - r.top())];
        for (int x = r.left(), anfang = -1; x <= r.right() + 1; ++x) {
            const bool d = x <= r.right() && Dunkel(seite.pixel(x, y));
            if (d && anfang < 0)
                anfang = x;
            if (!d && anfang >= 0) {
                if (x - anfang > l.Laenge())
                    l = {anfang, x - 1};
                anfang = -1;
            }
        }
        max = std::max(max, l.Laenge());
    }
    Plotflaeche p;
    int achse = -1;
    for (int y = r.bottom(); y >= r.top() && achse < 0; --y)
        if (const Lauf& l = laengste[static_cast<size_t>(y - r.top())]; l.Laenge() >= max * 8 / 10) {
            achse = y;
            p.links = l.von;
            p.rechts = l.bis;
        }
    if (achse < 0 || achse + 2 > r.bottom())
        return p;
    for (int x = p.links, anfang = -1; x <= p.rechts + 1; ++x) {
        const bool d = x <= p.rechts && Dunkel(seite.pixel(x, achse + 2));
        if (d && anfang < 0)
            anfang = x;
        if (!d && anfang >= 0) {
            p.striche.push_back((anfang + x - 1) / 2);
            anfang = -1;
        }
    }
    return p;
}

// The frames of the pictures on the page, in pixels of a rendering at kDpi.
std::vector<QRect> Rahmen(const Bericht::TDokument& d, int seite) {
    std::vector<QRect> r;
    for (const Bericht::TBildplatz& b : Bericht::Bilder_Finden(d))
        if (b.Seite == seite) {
            const double s = kDpi / 72.0;
            r.push_back(
                QRectF(b.Rahmen.x() * s, b.Rahmen.y() * s, b.Rahmen.width() * s, b.Rahmen.height() * s)
                    .toAlignedRect()
                    .adjusted(1, 1, -1, -1));
        }
    return r;
}

// All charts of the page measured alike (within a pixel at kDpi, a sixth of a millimetre).
void Gleich_Ausgerichtet(const QImage& seite, const std::vector<QRect>& rahmen, size_t erwartet) {
    ASSERT_EQ(rahmen.size(), erwartet);
    std::vector<Plotflaeche> p;
    for (const QRect& r : rahmen) {
        p.push_back(Messen(seite, r));
        ASSERT_GE(p.back().links, 0) << "no plotting area found in the frame at y " << r.y();
        EXPECT_GE(p.back().striche.size(), 5u) << "tick marks of the chart at y " << r.y();
    }
    for (size_t i = 1; i < p.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p[i].links, p[0].links, 1);
        EXPECT_NEAR(p[i].rechts, p[0].rechts, 1);
        ASSERT_EQ(p[i].striche.size(), p[0].striche.size());
        for (size_t k = 0; k < p[0].striche.size(); ++k)
            EXPECT_NEAR(p[i].striche[k], p[0].striche[k], 1) << "tick " << k;
    }
}

class Diagrammstapel : public ::testing::Test {
protected:
    void SetUp() override { KwTest::Sprachdateien_Aus_Quelle(); }
    void TearDown() override { KwTest::Sprachdateien_Aus_Quelle(); }
    KwTest::TempDir dir;
};

} // namespace

TEST_F(Diagrammstapel, ChartsOfAPageShareTheirPlotEdgesAndTimeSteps) {
    QFile datei(QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos/Patient_70417_1.VEX"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const Datenbank::Aufnahme_Inhalt echt = Datenbank::Aufnahme_Dekodieren(datei.readAll(), 0);

    struct Berichtsseite {
        const char* name;
        bool histogramme; // three histograms, else blood pressure, heart rate and SpO2 as far as recorded
    };
    const Berichtsseite berichte[] = {
        {"ReportZusammenfassung", false},
        {"ReportGrafikEinzelwerte", false},
        {"ReportGrafikStundenmittelwerte", false},
        {"ReportHistogrammGesamt", true},
    };
    for (const char* sprache : {"ENGLISH.TXT", "DEUTSCH.TXT"}) {
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QLatin1String(sprache);
        // a real blood-pressure recording, and the simulated recorder's kind of read-out: measurements
        // every 15 minutes for 15 hours with SpO2 samples, and SpO2 alone
        KwTest::Berichtsfall real(echt.Aufnahme, echt.Patient, echt.Konfiguration);
        KwTest::Berichtsfall beide(KwTest::Fallart::Kombiniert, 15);
        KwTest::Berichtsfall spo2(KwTest::Fallart::SpO2, 15);
        for (KwTest::Berichtsfall* f : {&real, &beide, &spo2}) {
            const bool nur_spo2 = f == &spo2;
            for (const Berichtsseite& b : berichte)
                for (const int schrift : {-14, -16, -20}) { // the print font heights of the screen widths
                    if (nur_spo2 && b.histogramme)
                        continue; // no blood pressure, no histograms
                    if (schrift != -20 && b.name != std::string_view("ReportZusammenfassung"))
                        continue; // the other pages at the largest font only
                    SCOPED_TRACE(std::string(sprache) + " " +
                                 f->ergebnis.Uebersicht.Aufnahme_Beginn.toStdString() + " " + b.name +
                                 " font " + std::to_string(schrift));
                    f->anzeige.Druck_Schrifthoehe = schrift;
                    const Bericht::TDokument d = Dokument_Aufbauen(
                        Layout_Laden(kLayouts, f->ergebnis.Aufnahme_Art), {b.name}, f->anzeige);
                    ASSERT_EQ(d.Seitenzahl(), 1);
                    const size_t n = b.histogramme || f == &beide ? 3 : 2;
                    // the preview's drawing
                    Gleich_Ausgerichtet(Bericht::Seite_Als_Bild(d, 0, kDpi), Rahmen(d, 0), n);
                    // the PDF's pictures
                    const QString pdf = dir.Datei(QStringLiteral("s.pdf"));
                    QFile aus(pdf);
                    ASSERT_TRUE(aus.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    aus.write(Bericht::PDF_Erzeugen(d, {}));
                    aus.close();
                    int status = -1;
                    Ausfuehren("pdftoppm",
                               {"-r", QString::number(kDpi), "-png", "-singlefile", pdf,
                                dir.Datei(QStringLiteral("s"))},
                               &status);
                    ASSERT_EQ(status, 0);
                    const QImage seite(dir.Datei(QStringLiteral("s.png")));
                    ASSERT_FALSE(seite.isNull());
                    Gleich_Ausgerichtet(seite, Rahmen(d, 0), n);
                }
        }
    }
}
