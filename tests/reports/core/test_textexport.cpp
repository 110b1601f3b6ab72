// The text export against files written out by hand, and the file written whole through a rename.
#include "Berichtsfall.h"

#include "reports/core/Textexport.h"
#include "store/core/Fehler.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Berichte;

namespace {

// The lines of a file with their CR LF, readable in a failure message.
std::vector<std::string> Zeilen(const QByteArray& datei) {
    std::vector<std::string> z;
    for (const QByteArray& zeile : datei.split('\n'))
        z.push_back(zeile.toStdString());
    return z;
}

QByteArray Golden(const char* name) {
    QFile f(QStringLiteral(KW_SOURCE_DIR "/tests/reports/core/golden/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing golden file>");
}

using Raster = std::vector<QStringList>;

QByteArray Export(const Auswertung::Spaltenplan& plan, const Raster& r, TTextlayout layout) {
    return Text_Export(
        plan, int(r.size()), [&](int s, int z) { return r[size_t(z)].value(s); }, layout, "Datum");
}

Auswertung::Spaltenplan Plan(std::initializer_list<int Auswertung::Spaltenplan::*> spalten) {
    Auswertung::Spaltenplan p;
    p.Zeit = 0;
    int i = 1;
    for (auto s : spalten)
        p.*s = i++;
    p.Anzahl_Spalten = i;
    return p;
}

} // namespace

TEST(Textexport, BloodPressureRowsAsWorkedOutByHand) {
    using P = Auswertung::Spaltenplan;
    const Raster r = {
        {"Uhrzeit", "Sys", "Dia", "MD", "HF", "Fehler", "Bemerkungen"},
        {"01.02.2024  12:30:00*", "120", "80", "93", "70", "", "nach\r\nTreppe"},
        {"01.02.2024  13:00:00+", "---", "---", "---", "---", "E03",
         "Patientin berichtet Schwindel nach dem Aufstehen, Messung am rechten Arm wiederholt."},
        {"02.02.2024  00:15:00#", "118", "76", "90", "64", "", "Müller"},
    };
    EXPECT_EQ(Zeilen(Export(Plan({&P::Systole, &P::Diastole, &P::MD, &P::HF, &P::Fehler, &P::Bemerkungen}), r,
                            TTextlayout::Blutdruck)),
              Zeilen(Golden("text_export_blutdruck.txt")));
}

TEST(Textexport, SpO2RowsWhenTheFirstTimeCellHasNoBlank) {
    using P = Auswertung::Spaltenplan;
    const Raster r = {
        {"Zeit", "HF", "SpO2", "Entsättigung", "Fehler", ""},
        {"09:00:00", "61", "97", "", "", ""},
        {"09:00:01", "62", "88", "+", "C02\r\nC04", ""},
    };
    EXPECT_EQ(Zeilen(Export(Plan({&P::HF, &P::SpO2, &P::Entsaettigung, &P::Fehler, &P::Bemerkungen}), r,
                            TTextlayout::SpO2)),
              Zeilen(Golden("text_export_spo2.txt")));
}

// Every column of a combined table: heart-rate and SpO2 ranges 20 wide, a failed measurement with its
// codes and texts on one line, a heart rate taken from the measurement where the interval gave none.
TEST(Textexport, CombinedRowsAsWorkedOutByHand) {
    using P = Auswertung::Spaltenplan;
    const Raster r = {
        {"Time", "Systolic [mmHg]", "Diastolic [mmHg]", "Mean pressure [mmHg]",
         "Heart rate [min-1]\r\nMin..Max", "SpO2 [%]\r\nMin..Max", "Desaturations", "Error", "Comments"},
        {"10.03.2024   09:00   ", "       125", "        80", "        95", "62..71", "94..98", "", "",
         "nach dem Frühstück"},
        {"10.03.2024   09:15*  ", "------", "------", "------", "", "91..97", "1", "E 03\r\nC 01",
         "Manschette locker\r\nSensor ab"},
        {"10.03.2024   09:30+  ", "       131", "        85", "       100", "        70", "", "", "C 02",
         "Kein Sensor"},
    };
    const QByteArray datei = Text_Export(
        Plan({&P::Systole, &P::Diastole, &P::MD, &P::HF, &P::SpO2, &P::Entsaettigung, &P::Fehler,
              &P::Bemerkungen}),
        int(r.size()), [&](int s, int z) { return r[size_t(z)].value(s); }, TTextlayout::Beide, "Date");
    EXPECT_EQ(Zeilen(datei), Zeilen(Golden("text_export_beide.txt")));
}

TEST(Textexport, CombinedTitlesLoseTheirFirstLineBreakAndATitleRowAloneIsOneLine) {
    using P = Auswertung::Spaltenplan;
    const auto plan = Plan({&P::Systole, &P::Diastole, &P::MD, &P::HF, &P::SpO2, &P::Entsaettigung,
                            &P::Fehler, &P::Bemerkungen});
    const Raster r = {{"Zeit", "S", "D", "M", "HF\r\n[1/min]\r\nPuls", "SpO2\r\n[%]", "E", "F", "B"}};
    const QByteArray datei = Export(plan, r, TTextlayout::Beide);
    EXPECT_EQ(datei.count("\r\n"), 1) << datei.toStdString();
    EXPECT_TRUE(datei.contains(";      HF[1/min] Puls;")); // 20 wide
    EXPECT_TRUE(datei.contains(";             SpO2[%];"));
    EXPECT_EQ(Textlayout(true, 0, 5), TTextlayout::SpO2);
    EXPECT_EQ(Textlayout(true, 3, 5), TTextlayout::Beide);
    EXPECT_EQ(Textlayout(false, 3, 5), TTextlayout::Blutdruck);
    EXPECT_EQ(Textlayout(true, 3, 0), TTextlayout::Blutdruck);
}

TEST(Textexport, TheFileIsReplacedWholeAndAFailureIsReported) {
    KwTest::Sprachdateien_Aus_Quelle();
    KwTest::Berichtsfall fall(KwTest::Fallart::Kombiniert, 1);
    KwTest::TempDir dir;
    const QString pfad = dir.Datei("P^x.TXT");
    {
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("old content that is longer than nothing");
    }
    Einzelwerte_Exportieren(pfad, fall.einzelwerte, TTextlayout::Beide);
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_EQ(inhalt.count("\r\n"), fall.einzelwerte.RowCount()); // every row on its own line
    EXPECT_FALSE(inhalt.contains("old content"));
    EXPECT_EQ(QDir(dir.Pfad()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left
    EXPECT_THROW(Einzelwerte_Exportieren(dir.Datei("fehlt/P^x.TXT"), fall.einzelwerte, TTextlayout::Beide),
                 Datenbank::EDatei_Fehler);
}
