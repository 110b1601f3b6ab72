// The layout file reader: our three layout files load, and damaged or foreign files are refused with
// ELayout_Fehler, never a crash or a half-read layout.
#include "Testbericht.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace Bericht;

TEST(Layout, TheInstalledLayoutFilesHoldTheNineReports) {
    const QStringList namen = {
        "ReportZusammenfassung",   "ReportTabelleEinzelwerte",       "ReportStundenmittelwerte",
        "ReportGrafikEinzelwerte", "ReportGrafikStundenmittelwerte", "ReportGesamtstatistik",
        "ReportHistogrammGesamt",  "ReportHistogrammTagphase",       "ReportHistogrammNachtphase"};
    for (const char* datei : {"Ausdruck.rav", "AusdruckMitOxi.rav", "AusdruckNurOxi.rav"}) {
        SCOPED_TRACE(datei);
        const TProjekt p = Layout_Laden(QStringLiteral(KW_LAYOUT_DIR "/") + datei);
        EXPECT_EQ(p.Berichte.size(), 9u);
        for (const QString& n : namen)
            EXPECT_NE(p.Bericht(n), nullptr) << n.toStdString();
        EXPECT_NEAR(p.Seite.Breite, 595.28, 0.01); // A4 in points
    }
}

TEST(Layout, ReadsBandsCellsAndLengthsInPoints) {
    const TProjekt p = Layout_Lesen(KwTest::Layout_Mit(
        R"([{"art":"tabelle","kopf":[{"text":"T","breite":25.4}],"zellen":[{"feld":"A","breite":25.4,"ausrichtung":"rechts","groesse":8}]},
            {"art":"memo","feld":"M","groesse":11},{"art":"bild","feld":"B","hoehe":25.4},{"art":"abstand","hoehe":0}])"));
    ASSERT_EQ(p.Berichte.size(), 1u);
    const auto& b = p.Berichte[0].Baender;
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].Art, TBandart::Tabelle);
    EXPECT_DOUBLE_EQ(b[0].Zellen[0].Breite, 72.0);
    EXPECT_EQ(b[0].Zellen[0].Ausrichtung, TAusrichtung::Rechts);
    EXPECT_EQ(b[0].Zellen[0].Groesse, 8);
    EXPECT_EQ(b[0].Kopf[0].Text, "T");
    EXPECT_EQ(b[1].Art, TBandart::Memo);
    EXPECT_EQ(b[2].Art, TBandart::Bild);
    EXPECT_DOUBLE_EQ(b[2].Hoehe, 72.0);
    EXPECT_EQ(p.Fuss[0].Zellen[1].Seitenzahl, true);
}

TEST(Layout, RefusesDamagedInput) {
    const QByteArray gut = KwTest::Layout_Mit(R"([{"art":"linie"}])");
    ASSERT_NO_THROW(Layout_Lesen(gut));
    struct Fall {
        const char* name;
        QByteArray inhalt;
    };
    const Fall faelle[] = {
        {"empty", ""},
        {"not JSON", "{\"format\":"},
        {"a list", "[]"},
        {"cut in half", gut.left(gut.size() / 2)},
        {"other format", QByteArray(gut).replace("kardilon-layout", "other")},
        {"other version", QByteArray(gut).replace("\"version\":1", "\"version\":2")},
        {"unknown key", QByteArray(gut).replace("\"version\":1", "\"version\":1,\"farbe\":1")},
        {"unknown band", KwTest::Layout_Mit(R"([{"art":"kreis"}])")},
        {"band not an object", KwTest::Layout_Mit(R"([7])")},
        {"bands not a list", KwTest::Layout_Mit(R"({"art":"linie"})")},
        {"cell with field and text",
         KwTest::Layout_Mit(R"([{"art":"zeile","zellen":[{"feld":"A","text":"B"}]}])")},
        {"cell with nothing", KwTest::Layout_Mit(R"([{"art":"zeile","zellen":[{"breite":3}]}])")},
        {"negative width", KwTest::Layout_Mit(R"([{"art":"zeile","zellen":[{"feld":"A","breite":-1}]}])")},
        {"huge height", KwTest::Layout_Mit(R"([{"art":"bild","feld":"B","hoehe":1e300}])")},
        {"tiny font", KwTest::Layout_Mit(R"([{"art":"memo","feld":"M","groesse":0.5}])")},
        {"text as number", KwTest::Layout_Mit(R"([{"art":"memo","feld":7}])")},
        {"table without columns", KwTest::Layout_Mit(R"([{"art":"tabelle","zellen":[]}])")},
        {"title row of other width",
         KwTest::Layout_Mit(
             R"([{"art":"tabelle","kopf":[{"text":"a"},{"text":"b"}],"zellen":[{"feld":"A"}]}])")},
        {"unknown alignment",
         KwTest::Layout_Mit(R"([{"art":"zeile","zellen":[{"feld":"A","ausrichtung":"oben"}]}])")},
        {"margins fill the page", QByteArray(gut).replace("\"links\":15", "\"links\":200")},
        {"table in the header",
         QByteArray(gut).replace(R"("kopf":[)", R"("kopf":[{"art":"tabelle","zellen":[{"feld":"A"}]},)")},
        {"report without name", QByteArray(gut).replace("\"name\":\"R\"", "\"name\":\"\"")},
        {"two reports of one name",
         QByteArray(gut).replace(R"("berichte":[)",
                                 R"("berichte":[{"name":"R","verbindung":"X","baender":[]},)")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_THROW(Layout_Lesen(f.inhalt), ELayout_Fehler);
    }
}

TEST(Layout, AMissingFileIsRefusedWithItsPath) {
    try {
        Layout_Laden(QStringLiteral("/nonexistent/Ausdruck.rav"));
        FAIL() << "no exception";
    } catch (const ELayout_Fehler& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Ausdruck.rav"), std::string::npos);
    }
}
