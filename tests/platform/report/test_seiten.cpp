// Pagination: table rows of varying height break across pages with their title row repeated, a memo
// flows across pages, header, footer and page number on every page, and the page list stays small.
#include "Testbericht.h"

#include "platform/report/Schrift.h"
#include "platform/report/Zeichnen.h"

#include <gtest/gtest.h>

using namespace Bericht;

namespace {

struct Protokoll : TZiel {
    QStringList texte;
    std::vector<QRectF> bilder;
    void Text(double, double, const QString& t, double, bool) override { texte << t; }
    void Linie(double, double, double, double, double) override {}
    void Bild(const TBild&, const QRectF& r) override { bilder.push_back(r); }
};

std::vector<Protokoll> Alle_Seiten(const TDokument& d) {
    std::vector<Protokoll> s(static_cast<size_t>(d.Seitenzahl()));
    for (int i = 0; i < d.Seitenzahl(); ++i)
        Seite_Ausgeben(d, i, s[static_cast<size_t>(i)]);
    return s;
}

std::shared_ptr<const TProjekt> Projekt(const QByteArray& baender) {
    return std::make_shared<const TProjekt>(Layout_Lesen(KwTest::Layout_Mit(baender)));
}

const QByteArray kTabelle =
    R"([{"art":"zeile","zellen":[{"text":"Titel"}]},
        {"art":"tabelle","kopf":[{"text":"Zeit","breite":40},{"text":"Wert"}],
         "zellen":[{"feld":"Zeit","breite":40},{"feld":"Wert"}]}])";

} // namespace

TEST(Seiten, TableRowsBreakAcrossPagesWithTitleRowHeaderAndFooterOnEveryPage) {
    std::vector<QStringList> zeilen;
    for (int i = 0; i < 300; ++i) // every 7th row holds three lines
        zeilen.push_back(
            {QStringLiteral("r%1").arg(i), i % 7 == 0 ? QStringLiteral("a\r\nb\nc") : QStringLiteral("w")});
    auto quelle = std::make_shared<KwTest::Tabellenquelle>(
        QStringList{"Zeit", "Wert"}, zeilen, QStringList{"Kopf"}, QStringList{"Praxis Dr. Muster"});
    const TDokument d = Seiten_Aufbauen(Projekt(kTabelle), {{"R", quelle}});
    ASSERT_GT(d.Seitenzahl(), 3);

    const TSeitenformat& f = d.Projekt->Seite;
    QStringList alle_zeilen;
    long long naechste = 0;
    const auto seiten = Alle_Seiten(d);
    for (int s = 0; s < d.Seitenzahl(); ++s) {
        SCOPED_TRACE(s);
        const QStringList& t = seiten[static_cast<size_t>(s)].texte;
        EXPECT_EQ(t.count("Praxis Dr. Muster"), 1);
        EXPECT_EQ(t.count("Zeit"), 1); // the title row
        EXPECT_TRUE(t.endsWith(QString::number(s + 1)) || t.contains(QString::number(s + 1)));
        for (const QString& x : t)
            if (x.startsWith('r'))
                alle_zeilen << x;
        for (const TPlatz& p : d.Seiten[static_cast<size_t>(s)].Plaetze) {
            EXPECT_LE(p.Y + p.Hoehe, f.Hoehe - f.Unten + 0.01);
            if (p.Wo == TPlatz::Tabellenzeilen) {
                EXPECT_EQ(p.Marke, naechste); // rows follow on without gap or repeat
                naechste += p.Anzahl;
            }
        }
    }
    ASSERT_EQ(alle_zeilen.size(), 300);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(alle_zeilen[i], QStringLiteral("r%1").arg(i));
    // the three lines of a cell are drawn as three texts of one row
    EXPECT_GT(seiten[0].texte.count("b"), 0);
    EXPECT_EQ(seiten[0].texte.count("b"), seiten[0].texte.count("c"));
}

TEST(Seiten, ALongMemoFlowsAcrossPagesLineByLine) {
    QStringList absaetze;
    for (int i = 0; i < 150; ++i)
        absaetze << QStringLiteral("Zeile%1 ").arg(i) + QString(40, QChar('x')) +
                        QStringLiteral(" ende%1").arg(i);
    auto quelle = std::make_shared<KwTest::Zeilenquelle>(QStringList{"Kopf", "M"},
                                                         QStringList{"K", absaetze.join('\n')});
    const TDokument d =
        Seiten_Aufbauen(Projekt(R"([{"art":"memo","feld":"M","groesse":10}])"), {{"R", quelle}});
    ASSERT_GE(d.Seitenzahl(), 2);
    QStringList gedruckt;
    for (const Protokoll& p : Alle_Seiten(d))
        for (const QString& t : p.texte)
            if (t.startsWith("Zeile"))
                gedruckt << t;
    ASSERT_EQ(gedruckt.size(), 150);
    EXPECT_TRUE(gedruckt.last().endsWith("ende149"));
}

TEST(Seiten, LinesBreakBetweenWordsAndInsideWordsTooLongForTheLine) {
    const double breite = Schrift::Breite(QStringLiteral("abc def"), 10, false);
    EXPECT_EQ(Schrift::Umbrechen("abc def ghi", breite, 10, false), (QStringList{"abc def", "ghi"}));
    EXPECT_EQ(Schrift::Umbrechen("a\r\nb\rc\nd", 1000, 10, false), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(Schrift::Umbrechen("", 100, 10, false), QStringList{""});
    const QStringList lang = Schrift::Umbrechen(QString(50, 'W'), breite, 10, true);
    EXPECT_GT(lang.size(), 1);
    EXPECT_EQ(lang.join(QString()), QString(50, 'W'));
    // Helvetica's own widths: "H" is 722/1000 of the size, "i" 222/1000
    EXPECT_DOUBLE_EQ(Schrift::Breite(QStringLiteral("Hi"), 10, false), 9.44);
    EXPECT_DOUBLE_EQ(Schrift::Breite(QStringLiteral("ä"), 10, false), 5.56); // WinAnsi 0xE4
}

// A tab becomes blanks up to the next half-inch stop of its paragraph, in the lines every target draws
// (the preview's painter as the PDF): no tab reaches a font, and text after tabs that reach the same stop
// starts there, whatever stood before it.
TEST(Seiten, ATabBecomesBlanksUpToTheNextStopInEveryLineDrawn) {
    auto quelle = std::make_shared<KwTest::Zeilenquelle>(
        QStringList{"Kopf", "M"}, QStringList{"K", "RR:\t120/80\nHerzfrequenz:\t\t64\nWWWWWWWWWWWWW\tB"});
    const TDokument d =
        Seiten_Aufbauen(Projekt(R"([{"art":"memo","feld":"M","groesse":10}])"), {{"R", quelle}});
    ASSERT_EQ(d.Seitenzahl(), 1);
    Protokoll p;
    Seite_Ausgeben(d, 0, p);
    ASSERT_EQ(p.texte.size(), 6); // the header, the footer's two cells, the three lines
    const QStringList zeilen = p.texte.mid(3);
    for (const QString& z : zeilen)
        EXPECT_FALSE(z.contains(QChar('\t'))) << z.toStdString();
    // where the text after the last tab of a line starts, in points from the line's start
    const auto stopp = [](const QString& zeile, const QString& danach) {
        return Schrift::Breite(zeile.left(zeile.lastIndexOf(danach)), 10, false);
    };
    const double leer = Schrift::Breite(QStringLiteral(" "), 10, false);
    EXPECT_TRUE(zeilen[0].startsWith("RR: ")) << zeilen[0].toStdString();
    EXPECT_NEAR(stopp(zeilen[0], "120/80"), 36, leer);
    EXPECT_NEAR(stopp(zeilen[1], "64"), 108, leer); // "Herzfrequenz:" passes the first stop
    EXPECT_NEAR(stopp(zeilen[2], "B"), 144, leer);  // 13 "W" reach 122.7 points
}

TEST(Seiten, PicturesKeepTheirPlaceAndATooTallOneIsMadeSmaller) {
    auto bild = std::make_shared<KwTest::Testbild>();
    auto quelle = std::make_shared<KwTest::Zeilenquelle>(QStringList{"Kopf", "Bild"}, QStringList{"K"}, bild);
    const TDokument d = Seiten_Aufbauen(
        Projekt(R"([{"art":"bild","feld":"Bild","hoehe":100},{"art":"bild","feld":"Bild","hoehe":170},
                    {"art":"bild","feld":"Bild","hoehe":1000},{"art":"bild","feld":"Fehlt","hoehe":50}])"),
        {{"R", quelle}});
    const auto seiten = Alle_Seiten(d);
    ASSERT_EQ(d.Seitenzahl(), 3); // 100 mm, then 170 mm on a new page, then the shrunk one alone
    ASSERT_EQ(seiten[0].bilder.size(), 1u);
    EXPECT_NEAR(seiten[0].bilder[0].height() * 25.4 / 72, 100, 0.01);
    ASSERT_EQ(seiten[2].bilder.size(), 1u);
    EXPECT_LT(seiten[2].bilder[0].bottom(), d.Projekt->Seite.Hoehe);
}

TEST(Seiten, EveryReportStartsOnItsOwnPageAndAnUnknownReportIsRefused) {
    auto p = std::make_shared<const TProjekt>(Layout_Lesen(KwTest::Layout_Mit(R"([{"art":"linie"}])")));
    auto q = std::make_shared<KwTest::Zeilenquelle>(QStringList{"Kopf"}, QStringList{"K"});
    EXPECT_EQ(Seiten_Aufbauen(p, {{"R", q}, {"R", q}}).Seitenzahl(), 2);
    EXPECT_EQ(Seiten_Aufbauen(p, {}).Seitenzahl(), 0);
    EXPECT_THROW(Seiten_Aufbauen(p, {{"Unbekannt", q}}), ELayout_Fehler);
}

TEST(Seiten, ATableOf86400RowsMakesASmallPageList) {
    std::vector<QStringList> zeilen(86'400, QStringList{"10.03.2024  12:00:00", "97"});
    auto quelle = std::make_shared<KwTest::Tabellenquelle>(QStringList{"Zeit", "Wert"}, std::move(zeilen),
                                                           QStringList{"Kopf"}, QStringList{"K"});
    const TDokument d = Seiten_Aufbauen(Projekt(kTabelle), {{"R", quelle}});
    EXPECT_GT(d.Seitenzahl(), 1000);
    size_t bytes = d.Seiten.capacity() * sizeof(TSeite);
    for (const TSeite& s : d.Seiten)
        bytes += s.Plaetze.capacity() * sizeof(TPlatz);
    EXPECT_LT(bytes, 64u * 1024 * d.Seitenzahl() / 100); // well under a kilobyte a page
    // a page is drawn from the connection's rows, found again by their mark
    quelle->gelesen = 0;
    Protokoll letzte;
    Seite_Ausgeben(d, d.Seitenzahl() - 1, letzte);
    EXPECT_GT(quelle->gelesen, 0);
    EXPECT_TRUE(letzte.texte.contains("97"));
}

TEST(Seiten, APageDrawnWithQPainterShowsTheText) {
    auto quelle = std::make_shared<KwTest::Zeilenquelle>(QStringList{"Kopf"}, QStringList{"Kopfzeile"});
    const TDokument d = Seiten_Aufbauen(Projekt(R"([{"art":"linie"}])"), {{"R", quelle}});
    const QImage bild = Seite_Als_Bild(d, 0, 72);
    EXPECT_EQ(bild.size(), QSize(596, 842));
    int dunkel = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < bild.width(); ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dunkel, 20); // the header's text and line
}

// What the PDF writer hands to its picture workers beforehand: every picture the pages draw, on its page
// and at the frame it is drawn in, a page's header and footer included.
TEST(Seiten, PicturesFoundWithoutDrawingAreThoseThePagesDraw) {
    const QByteArray layout = R"({"format":"kardilon-layout","version":1,
      "seite":{"breite":210,"hoehe":297,"links":15,"rechts":15,"oben":12,"unten":12},
      "kopf":[{"art":"bild","feld":"Logo","hoehe":15}],
      "fuss":[{"art":"bild","feld":"Logo","hoehe":8}],
      "berichte":[{"name":"R","verbindung":"Rv","baender":[
        {"art":"bild","feld":"Bild","hoehe":100},{"art":"zeile","zellen":[{"text":"zwischen"}]},
        {"art":"bild","feld":"Bild","hoehe":170},{"art":"bild","feld":"Fehlt","hoehe":50}]}]})";
    struct Quelle : TDatenverbindung {
        std::shared_ptr<const TBild> logo = std::make_shared<KwTest::Testbild>();
        std::shared_ptr<const TBild> bild = std::make_shared<KwTest::Testbild>();
        std::vector<TFeld> Felder() const override {
            return {{"Logo", TFeldart::Grafik, 1}, {"Bild", TFeldart::Grafik, 1}};
        }
        TWert Wert(int feld) const override { return {QString(), feld == 0 ? logo : bild}; }
    };
    auto quelle = std::make_shared<Quelle>();
    const TDokument d =
        Seiten_Aufbauen(std::make_shared<const TProjekt>(Layout_Lesen(layout)), {{"R", quelle}});
    ASSERT_EQ(d.Seitenzahl(), 2);

    struct Bildprotokoll : TZiel {
        std::vector<std::pair<const TBild*, QRectF>> bilder;
        void Text(double, double, const QString&, double, bool) override {}
        void Linie(double, double, double, double, double) override {}
        void Bild(const TBild& b, const QRectF& r) override { bilder.emplace_back(&b, r); }
    };
    std::vector<TBildplatz> gezeichnet;
    for (int i = 0; i < d.Seitenzahl(); ++i) {
        Bildprotokoll p;
        Seite_Ausgeben(d, i, p);
        for (const auto& [b, r] : p.bilder)
            gezeichnet.push_back({i, b, r});
    }
    const std::vector<TBildplatz> gefunden = Bilder_Finden(d);
    ASSERT_EQ(gefunden.size(), 6u); // per page the header's and the footer's logo, and one picture
    ASSERT_EQ(gefunden.size(), gezeichnet.size());
    for (size_t k = 0; k < gefunden.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(gefunden[k].Seite, gezeichnet[k].Seite);
        EXPECT_EQ(gefunden[k].Bild, gezeichnet[k].Bild);
        EXPECT_EQ(gefunden[k].Rahmen, gezeichnet[k].Rahmen);
    }
    EXPECT_EQ(gefunden[0].Bild, quelle->logo.get());
    EXPECT_EQ(gefunden[2].Bild, quelle->bild.get());
}

// A long table tells that work goes on once per thousand rows laid out; a short one not at all.
TEST(Seiten, ALongTableTellsOfItsProgressWhileItIsLaidOut) {
    const std::pair<int, int> faelle[] = {{999, 0}, {1000, 1}, {2500, 2}};
    for (const auto& [zeilen, schritte] : faelle) {
        SCOPED_TRACE(zeilen);
        auto quelle = std::make_shared<KwTest::Tabellenquelle>(
            QStringList{"Zeit", "Wert"},
            std::vector<QStringList>(static_cast<size_t>(zeilen), QStringList{"12:00", "97"}),
            QStringList{"Kopf"}, QStringList{"K"});
        int gezaehlt = 0;
        Seiten_Aufbauen(Projekt(kTabelle), {{"R", quelle}}, [&] { ++gezaehlt; });
        EXPECT_EQ(gezaehlt, schritte);
    }
}
