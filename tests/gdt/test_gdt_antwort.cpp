// The answer record 6310: its bytes against records worked out by hand, the deviation and its
// fallback, the wrapped findings, and the writing of the file with its PDF.
#include "platform/core/DatumZeit.h"
#include "gdt/Antwort.h"
#include "gdt/GDT_Fehler.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace GDT;

namespace {

Antwort_Texte Texte() {
    Antwort_Texte t;
    t.LZBDM = "ABPM";
    t.Tag = "Day";
    t.Nacht = "Night";
    t.BDM = "BP";
    t.Tagphase = "Day phase";
    t.Nachtphase = "Night phase";
    t.Differenz = " Difference ";
    t.TagNacht = "night/day";
    t.Mittelwerte = "Mean values";
    t.Ps = "Sys";
    t.Pd = "Dia";
    t.HF = "HR";
    t.Grenzwerte = "Limits";
    t.SysGrGW = "Sys > limit";
    t.DiaGrGW = "Dia > limit";
    return t;
}

Antwort_Daten Daten() {
    Antwort_Daten d;
    d.Patient.ID.Setzen_Aufgefuellt("4711");
    d.Patient.Name.Setzen_Aufgefuellt(QStringLiteral("Müller"));
    d.Patient.Vorname.Setzen_Aufgefuellt(QStringLiteral("Jürgen"));
    d.Patient.Geburtsdatum.Setzen("24.12.1960");
    d.Beginn = DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30);
    d.Tag = {130.4, 80.6, 72.2};
    d.Nacht = {115.5, 70.2, 60.0};
    d.TagPhase_Von = "06:00";
    d.TagPhase_Bis = "21:59";
    d.NachtPhase_Von = "22:00";
    d.NachtPhase_Bis = "05:59";
    d.GW_Tag = "140 / 90 ";
    d.GW_Nacht = "130 / 80 ";
    d.SysGrGW_Tag = " 12 ( 30.0%)";
    d.SysGrGW_Nacht = "  3 ( 15.0%)";
    d.DiaGrGW_Tag = "  5 ( 12.5%)";
    d.DiaGrGW_Nacht = "  0 ( 0.0%)";
    d.Befund = QStringLiteral("Nächtliche Blutdruckabsenkung vermindert (Non-Dipper), Tagesmittelwerte im "
                              "Normbereich.\nKontrolle in 6 Monaten.\n");
    return d;
}

Antwort_Einstellungen Einstellungen(bool alles, bool oem) {
    Antwort_Einstellungen e;
    e.Dateiname = "KARDEDV1.GDT";
    e.GDT_ID = "KARDILON";
    e.GDT_Version = "2.00";
    e.PDF = e.Zusammenfassung = e.Tabelle = e.Befund = alles;
    e.OEM = oem;
    return e;
}

// The eleven lines every answer has, here in code page 437 (ü = 0x81), 163 bytes.
const QByteArray kNur_Kopf_437("01380006310\r\n"
                               "014810000163\r\n"
                               "0178316KARDILON\r\n"
                               "01392182.00\r\n"
                               "01330004711\r\n"
                               "0153101M\x81"
                               "ller\r\n"
                               "0153102J\x81"
                               "rgen\r\n"
                               "017310324121960\r\n"
                               "0148402BDM01\r\n"
                               "017620005032024\r\n"
                               "0156201102030\r\n");

// Everything chosen, code page 1252 (ü = 0xFC, ä = 0xE4), 864 bytes.
const QByteArray kAlles_1252("01380006310\r\n"
                             "014810000864\r\n"
                             "0178316KARDILON\r\n"
                             "01392182.00\r\n"
                             "01330004711\r\n"
                             "0153101M\xfc"
                             "ller\r\n"
                             "0153102J\xfc"
                             "rgen\r\n"
                             "017310324121960\r\n"
                             "0148402BDM01\r\n"
                             "017620005032024\r\n"
                             "0156201102030\r\n"
                             "0156302000001\r\n"
                             "0126303PDF\r\n"
                             "0216304Datenanalyse\r\n"
                             "0326305/gdt/Patient_4711_1.PDF\r\n"
                             "0636228ABPM Day 130/ 81/ 72 - Night 116/ 70/ 60= -11/-14/-17%\r\n"
                             "0566228BP       Day phase    Night phase    Difference\r\n"
                             "0556228         06:00-21:59  22:00-05:59    night/day\r\n"
                             "0206228Mean values\r\n"
                             "0526228Sys          130        116          -10.8%\r\n"
                             "0526228Dia           81         70          -13.6%\r\n"
                             "0526228HR            72         60          -16.7%\r\n"
                             "0426228Limits      140 / 90     130 / 80\r\n"
                             "0476228Sys > limit  12 ( 30.0%)    3 ( 15.0%)\r\n"
                             "0466228Dia > limit   5 ( 12.5%)    0 ( 0.0%)\r\n"
                             "0636228N\xe4"
                             "chtliche Blutdruckabsenkung vermindert (Non-Dipper),\r\n"
                             "0416228Tagesmittelwerte im Normbereich.\r\n"
                             "0326228Kontrolle in 6 Monaten.\r\n");

} // namespace

TEST(GdtAntwort, GoldeneSaetze) {
    EXPECT_EQ(Antwort_Bytes(Daten(), Einstellungen(false, true), Texte(), '.'), kNur_Kopf_437);
    Antwort_Daten d = Daten();
    d.PDF_Pfad = "/gdt/Patient_4711_1.PDF";
    const QByteArray alles = Antwort_Bytes(d, Einstellungen(true, false), Texte(), '.');
    EXPECT_EQ(alles, kAlles_1252);
    EXPECT_EQ(alles.size(), 864);
}

TEST(GdtAntwort, AbweichungNachtGegenTag) {
    struct Fall {
        double nacht, tag;
        std::optional<double> abweichung;
    } faelle[] = {
        {116, 130, (116.0 / 130.0 - 1) * 100},
        {115.5, 130.4, (116.0 / 130.0 - 1) * 100},
        {62.5, 63.5, (62.0 / 64.0 - 1) * 100},
        {70, 70, 0.0},
        {60, 0.4, std::nullopt},  // no day measurements
        {0.49, 60, std::nullopt}, // no night measurements: not -100 %
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Nacht_Tag_Abweichung(f.nacht, f.tag), f.abweichung) << f.nacht << " " << f.tag;
}

TEST(GdtAntwort, OhneTagOderNachtDieErsatzzeilen) {
    for (bool ohne_tag : {true, false}) {
        Antwort_Daten d = Daten();
        (ohne_tag ? d.Tag : d.Nacht) = {0, 0, 0};
        const QString z = GDT_Zusammenfassung_Zeile(d, Texte(), '.');
        const QStringList t = GDT_Tabelle_Zeilen(d, Texte(), '.');
        ASSERT_EQ(t.size(), 9);
        if (ohne_tag) {
            EXPECT_EQ(z, "ABPM     Day   0/  0/  0 - Night 116/ 70/ 60=   0/  0/  0%");
            EXPECT_EQ(t[3], "Sys            0        116            0.0%");
            EXPECT_EQ(t[5], "HR             0         60              0%");
        } else {
            EXPECT_EQ(z, "ABPM     Day 130/ 81/ 72 - Night   0/  0/  0=   0/  0/  0%");
            EXPECT_EQ(t[4], "Dia           81          0            0.0%");
            EXPECT_EQ(t[5], "HR            72          0              0%");
        }
    }
    // The summary cuts its three words to six characters.
    Antwort_Texte lang = Texte();
    lang.LZBDM = "ABPM-24h";
    lang.Tag = QStringLiteral("Tagsüber");
    lang.Nacht = "Nachts";
    EXPECT_EQ(GDT_Zusammenfassung_Zeile(Daten(), lang, '.'),
              QStringLiteral("ABPM-2 Tagsüb 130/ 81/ 72 - Nachts 116/ 70/ 60= -11/-14/-17%"));
    // Only the heart rate of the day rounds to 0: the whole line falls back.
    Antwort_Daten d = Daten();
    d.Tag.HF = 0.3;
    EXPECT_EQ(GDT_Zusammenfassung_Zeile(d, Texte(), ','),
              "ABPM     Day 130/ 81/  0 - Night 116/ 70/ 60=   0/  0/  0%");
    EXPECT_EQ(GDT_Tabelle_Zeilen(d, Texte(), ',')[3], "Sys          130        116            0,0%");
}

TEST(GdtAntwort, BefundUmbrochen) {
    // 150 characters of ten-letter words: three lines of at most 60.
    QString lang;
    for (int i = 0; i < 15; ++i)
        lang += QStringLiteral("abcdefghi ");
    const QStringList z = GDT_Befund_Zeilen(lang.trimmed());
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0], QString("abcdefghi ").repeated(6).trimmed());
    for (const QString& s : z)
        EXPECT_LE(s.size(), 60);

    struct Fall {
        const char* fall;
        QString befund;
        QStringList zeilen;
    };
    const QString x55(55, 'x'), x70(70, 'x'), y130(130, 'y'), b70(70, 'b');
    const Fall faelle[] = {
        {"empty text", "", {}},
        {"line ends and blank lines", "a\r\n\r\n b \r\n", {"a", "", "b"}},
        {"after a hyphen and a comma; a long word up to the full stop after it",
         x55 + "-abcdefghij," + y130 + ".z",
         {x55 + "-", "abcdefghij,", y130 + ".", "z"}},
        {"a long word between blanks stays whole", "abc " + x70 + " def", {"abc", x70, "def"}},
        {"a word without any break character after it is cut at 60",
         QString(130, 'x'),
         {QString(60, 'x'), QString(60, 'x'), QString(10, 'x')}},
        {"a hyphen opening a piece stays with its word",
         QString(59, 'a') + " -" + b70 + " c",
         {QString(59, 'a'), "-" + b70, "c"}},
        {"a run of break characters opening a piece",
         QString(59, 'a') + " - --" + b70,
         {QString(59, 'a'), "- --" + b70.left(56), b70.mid(56)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        EXPECT_EQ(GDT_Befund_Zeilen(f.befund), f.zeilen);
    }

    // A word too long for one GDT line, even with a full stop after it, is cut at 60: every line can be
    // written, and nothing of the text is lost.
    const QString riesig = QString(1000, 'w') + ".";
    const QStringList stuecke = GDT_Befund_Zeilen(riesig);
    EXPECT_EQ(stuecke.join(QString()), riesig);
    for (const QString& s : stuecke)
        EXPECT_LE(s.size(), 60);
}

class GdtExport : public ::testing::Test {
protected:
    void SetUp() override {
        KwTest::Sprachdateien_Aus_Quelle();
        e = Einstellungen(true, false);
        e.Verzeichnis = dir.Pfad();
    }
    QByteArray Lesen(const QString& name) const {
        QFile f(dir.Datei(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Schreiben(const QString& name, const QByteArray& b) const {
        QFile f(dir.Datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QStringList Dateien() const { return QDir(dir.Pfad()).entryList(QDir::Files, QDir::Name); }
    // A PDF writer that records where it was asked to write.
    PDF_Funktion Pdf() {
        return [this](const QString& pfad) {
            pdf_pfade << pfad;
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::NewOnly));
            f.write("%PDF neu");
        };
    }

    KwTest::TempDir dir;
    Antwort_Einstellungen e;
    QStringList pdf_pfade;
    KwTest::ScriptedDialog dialog;
};

TEST_F(GdtExport, SchreibtAntwortUndFrischesPdf) {
    Schreiben("Patient_4711_1.PDF", "%PDF alt");
    const QString ziel = GDT_Export(Daten(), e, Texte(), '.', "Patient_4711_1.PDF", Pdf());
    EXPECT_EQ(ziel, dir.Datei("KARDEDV1.GDT"));
    EXPECT_EQ(Dateien(), QStringList({"KARDEDV1.GDT", "Patient_4711_1.PDF"}));
    EXPECT_EQ(Lesen("Patient_4711_1.PDF"), "%PDF neu") << "an older file of the name is not reused";
    ASSERT_EQ(pdf_pfade.size(), 1);
    EXPECT_NE(pdf_pfade[0], dir.Datei("Patient_4711_1.PDF"));

    const QByteArray b = Lesen("KARDEDV1.GDT");
    const Satz s = Satz_Lesen(b, false);
    EXPECT_EQ(GDT_Feld_Lesen(s.Zeilen, "8100").toLongLong(), b.size());
    EXPECT_EQ(GDT_Feld_Lesen(s.Zeilen, "6305"), dir.Datei("Patient_4711_1.PDF"));
    Antwort_Daten d = Daten();
    d.PDF_Pfad = dir.Datei("Patient_4711_1.PDF");
    EXPECT_EQ(b, Antwort_Bytes(d, e, Texte(), '.'));
}

TEST_F(GdtExport, UngeleseneAntwortBleibtUnveraendert) {
    e.PDF = false;
    GDT_Export(Daten(), e, Texte(), '.', "Patient_4711_1.PDF", Pdf());
    const QByteArray erste = Lesen("KARDEDV1.GDT");
    e.PDF = true;
    Antwort_Daten anders = Daten();
    anders.Befund = "anders";
    EXPECT_THROW(GDT_Export(anders, e, Texte(), '.', "Patient_4711_1.PDF", Pdf()), EFileExist);
    EXPECT_EQ(Lesen("KARDEDV1.GDT"), erste);
    EXPECT_TRUE(pdf_pfade.isEmpty()) << "no PDF is made for an answer that is not written";
    EXPECT_EQ(Dateien(), QStringList({"KARDEDV1.GDT"}));
}

TEST_F(GdtExport, AntwortInAndererSchreibweiseGiltAlsUngelesen) {
    Schreiben("kardedv1.gdt", "alt");
    EXPECT_THROW(GDT_Export(Daten(), e, Texte(), '.', "P.PDF", Pdf()), EFileExist);
    EXPECT_EQ(Dateien(), QStringList({"kardedv1.gdt"}));
}

TEST_F(GdtExport, FehlgeschlagenesPdfLaesstAllesWieEsWar) {
    Schreiben("Patient_4711_1.PDF", "%PDF alt");
    auto kaputt = [](const QString& pfad) {
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF halb");
        throw std::runtime_error("renderer failed");
    };
    EXPECT_THROW(GDT_Export(Daten(), e, Texte(), '.', "Patient_4711_1.PDF", kaputt), std::runtime_error);
    EXPECT_EQ(Dateien(), QStringList({"Patient_4711_1.PDF"}));
    EXPECT_EQ(Lesen("Patient_4711_1.PDF"), "%PDF alt");
}

// The settings' answer: written and named, then refused while the first is unread; nothing is shown here,
// the command tells the user.
TEST_F(GdtExport, BefehlGibtAntwortOderUngeleseneAntwortZurueck) {
    Einstellungen_Modell::Bearbeiten().GDT_Daten_Verzeichnis = dir.Pfad();
    Einstellungen_Modell::Bearbeiten().GDT_Dateiname_Senden = "KARDEDV1.GDT";
    Einstellungen_Modell::Bearbeiten().GDT_Daten_PDF_Export = false;
    EXPECT_EQ(GDT_Export_Ausfuehren(Daten(), "P.PDF", Pdf()), dir.Datei("KARDEDV1.GDT"));
    try {
        GDT_Export_Ausfuehren(Daten(), "P.PDF", Pdf());
        ADD_FAILURE() << "the unread answer was not refused";
    } catch (const EFileExist& f) {
        EXPECT_TRUE(f.Message().contains("\r\n"));
    }
    EXPECT_TRUE(dialog.Meldungen().empty());
}

// A GDT directory whose PDF path does not fit a 6305 line: the command says so, and nothing is rendered or
// written; a path of exactly the longest length still gives a whole answer.
TEST_F(GdtExport, ZuLangerPfadSchreibtNichts) {
    // "6305" and the path together may have 994 characters
    const QString pdf = QStringLiteral("P.PDF");
    auto verzeichnis = [&](qsizetype pfad_laenge) {
        QString v = dir.Pfad();
        const qsizetype rest = pfad_laenge - v.size() - 1 - pdf.size();
        for (qsizetype i = 0, n = rest; n > 0; ++i) {
            // "/" and a name of at most 200 characters; the last name never empty
            const qsizetype teil = n - 1 <= 200 ? n - 1 : n - 1 - 200 >= 2 ? 200 : 150;
            v += QChar('/') + QString(teil, QChar('a' + char(i)));
            n -= teil + 1;
        }
        EXPECT_TRUE(QDir().mkpath(v));
        EXPECT_EQ(v.size() + 1 + pdf.size(), pfad_laenge);
        return v;
    };
    auto& w = Einstellungen_Modell::Bearbeiten();
    w.GDT_Dateiname_Senden = "KARDEDV1.GDT";
    w.GDT_Daten_PDF_Export = true;

    w.GDT_Daten_Verzeichnis = verzeichnis(991);
    try {
        GDT_Export_Ausfuehren(Daten(), pdf, Pdf());
        ADD_FAILURE() << "the long path was not refused";
    } catch (const EPfad_Zu_Lang& f) {
        EXPECT_EQ(f.Message(), EPfad_Zu_Lang::Neu().Message());
    }
    EXPECT_TRUE(pdf_pfade.isEmpty());
    EXPECT_TRUE(QDir(w.GDT_Daten_Verzeichnis).entryList(QDir::Files).isEmpty());

    w.GDT_Daten_Verzeichnis = verzeichnis(990);
    EXPECT_EQ(GDT_Export_Ausfuehren(Daten(), pdf, Pdf()), w.GDT_Daten_Verzeichnis + "/KARDEDV1.GDT");
    EXPECT_TRUE(dialog.Meldungen().empty());
    QFile f(w.GDT_Daten_Verzeichnis + "/KARDEDV1.GDT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_EQ(GDT_Feld_Lesen(Satz_Lesen(b, false).Zeilen, "6305").size(), 990);
    EXPECT_TRUE(b.contains("\r\n9996305/")) << "a line of 999 bytes";
}

TEST(GdtAntwort, AusDerAuswertung) {
    Auswertung::Ergebnis e;
    e.Statistik_Gesamt.Beginn = DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30);
    e.Statistik_Tag.Sys_Werte.Mittelwert = 131;
    e.Statistik_Tag.Dia_Werte.Mittelwert = 82;
    e.Statistik_Tag.HF_Werte.Mittelwert = 73;
    e.Statistik_Nacht.Sys_Werte.Mittelwert = 111;
    e.Statistik_Nacht.Dia_Werte.Mittelwert = 66;
    e.Statistik_Nacht.HF_Werte.Mittelwert = 58;
    e.Tagphase_Fenster = {7 * 60, 21 * 60 + 29};
    e.Analyse.Tag = {"", "", "", "135 / 85 ", " 12 ( 30.0%)", "  5 ( 12.5%)", ""};
    e.Analyse.Nacht = {"", "", "", "120 / 70 ", "  3 ( 15.0%)", "  0 ( 0.0%)", ""};
    Definition::Patient_Satz p;
    p.Name.Setzen_Aufgefuellt("Meier");
    const Antwort_Daten d = Antwort_Daten::Aus_Auswertung(e, p, "Befund");
    EXPECT_EQ(d.Beginn, e.Statistik_Gesamt.Beginn);
    EXPECT_EQ(d.Tag.Sys, 131);
    EXPECT_EQ(d.Tag.Dia, 82);
    EXPECT_EQ(d.Tag.HF, 73);
    EXPECT_EQ(d.Nacht.Sys, 111);
    EXPECT_EQ(d.Nacht.Dia, 66);
    EXPECT_EQ(d.Nacht.HF, 58);
    EXPECT_EQ(QStringList({d.TagPhase_Von, d.TagPhase_Bis, d.NachtPhase_Von, d.NachtPhase_Bis}),
              QStringList({"07:00", "21:29", "21:30", "06:59"}));
    EXPECT_EQ(
        QStringList({d.GW_Tag, d.GW_Nacht, d.SysGrGW_Tag, d.SysGrGW_Nacht, d.DiaGrGW_Tag, d.DiaGrGW_Nacht}),
        QStringList(
            {"135 / 85 ", "120 / 70 ", " 12 ( 30.0%)", "  3 ( 15.0%)", "  5 ( 12.5%)", "  0 ( 0.0%)"}));
    EXPECT_EQ(d.Patient.Name.Getrimmt(), "Meier");
    EXPECT_EQ(d.Befund, "Befund");
}
