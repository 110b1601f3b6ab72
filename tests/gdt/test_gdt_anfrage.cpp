// Requests of the practice software: byte fixtures of each record type in each character set, the
// refused requests and the check that a request file is complete.
#include "platform/core/DatumZeit.h"
#include "gdt/Anfrage.h"
#include "gdt/Anfrage_Datei.h"
#include "basis/core/Definition.h"
#include "tests/gdt/Anfragen.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

using namespace GDT;
using namespace GdtFixtur;

namespace {

const QString kDatum = QStringLiteral("DD.MM.YYYY");

} // namespace

TEST(GdtAnfrage, JedeSatzartInJedemZeichensatz) {
    struct Fall {
        const char* was;
        QByteArray bytes;
        bool oem;
        Satzart art;
        Zeichensatz satz;
        QString id, name, vorname, geboren, geschlecht, groesse, gewicht;
    } faelle[] = {
        {"6302 437 by setting", kNeu_437, true, Satzart::Neue_Untersuchung, Zeichensatz::CP437, "4711",
         "Müller", "Jürgen", "24.12.1960", "1", "180", "82"},
        {"6302 DIN 66003", kNeu_Din, false, Satzart::Neue_Untersuchung, Zeichensatz::DIN_66003, "4712",
         "Müller", "Jörg", "01.02.1970", "2", "", ""},
        {"6311 437 by 9206", kZeigen_437, false, Satzart::Daten_Zeigen, Zeichensatz::CP437, "4713", "Öztürk",
         "AyÜa", "", "", "", ""},
        {"6301 1252 by 9206 despite OEM", kStamm_1252, true, Satzart::Stammdaten, Zeichensatz::CP1252, "4714",
         "Weiß", "Änne", "", "", "", ""},
        {"6302 with LF line ends", kNeu_Nur_LF, false, Satzart::Neue_Untersuchung, Zeichensatz::CP1252,
         "4715", "Meier", "Anna", "15.08.1975", "2", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Anfrage a = Anfrage_Lesen(f.bytes, f.oem, kDatum);
        EXPECT_EQ(a.Art, f.art);
        EXPECT_EQ(a.Satz_Zeichensatz, f.satz);
        EXPECT_EQ(a.Satzlaenge_8100, f.bytes.size());
        const Definition::Patient_Satz& p = a.Patient;
        EXPECT_EQ(p.ID.Text(), f.id.leftJustified(10));
        EXPECT_EQ(p.Name.Text(), f.name.leftJustified(28));
        EXPECT_EQ(p.Vorname.Text(), f.vorname.leftJustified(28));
        EXPECT_EQ(p.Geburtsdatum.Text(), f.geboren);
        EXPECT_EQ(p.Geschlecht.Text(), f.geschlecht);
        EXPECT_EQ(p.Groesse.Text(), f.groesse.leftJustified(10));
        EXPECT_EQ(p.Gewicht.Text(), f.gewicht.leftJustified(10));
        EXPECT_EQ(p.Dateiname.Text(), (QStringLiteral("Patient_") + f.id).leftJustified(30));
        EXPECT_EQ(p.Geloescht, 0);
        EXPECT_EQ(p.Fueller.Text(), QString(199, QChar(' ')) + QChar('x'));
    }
    // The same 6302 without the OEM setting is read as code page 1252: 0x81 is no character there, and
    // the patient record cannot hold it.
    EXPECT_EQ(Anfrage_Lesen(kNeu_437, false, kDatum).Patient.Name.Getrimmt(), QStringLiteral("M?ller"));
    EXPECT_EQ(Anfrage_Lesen(kNeu_437, true, "MM.DD.YYYY").Patient.Geburtsdatum.Text(), "12.24.1960");
    const Anfrage z = Anfrage_Lesen(kZeigen_437, false, kDatum);
    EXPECT_EQ(z.Aufnahme_Zeitpunkt, DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30));
    EXPECT_FALSE(z.Zeitpunkt_Ungueltig);
    EXPECT_EQ(z.Text_8432, "x");
    EXPECT_EQ(z.Text_8439, "y");
}

TEST(GdtAnfrage, AbgelehnteAnfragen) {
    const QByteArray name = "0143101Meier\r\n";
    EXPECT_THROW(Anfrage_Lesen("01380006310\r\n01030001\r\n" + name, false, kDatum), EUnknown);
    EXPECT_THROW(Anfrage_Lesen("01030001\r\n" + name, false, kDatum), EUnknown);
    EXPECT_THROW(Anfrage_Lesen("", false, kDatum), EUnknown);
    EXPECT_THROW(Anfrage_Lesen("01380006302\r\n" + name, false, kDatum), EMissingKennung);
    EXPECT_THROW(Anfrage_Lesen("01380006302\r\n0113000  \r\n" + name, false, kDatum), EMissingKennung);
    // Eleven characters: cutting them to the record's ten could select another patient.
    EXPECT_THROW(Anfrage_Lesen("01380006302\r\n020300012345678901\r\n" + name, false, kDatum),
                 EKennung_Zu_Lang);
    EXPECT_THROW(Anfrage_Lesen("01380006302\r\n01030001\r\n", false, kDatum), EMissingName);
    EXPECT_THROW(Anfrage_Lesen("01380006302\r\n01030001\r\n0113101  \r\n", false, kDatum), EMissingName);
    // Code page 437 has its no-break space at 0xFF: 30 of them fill the surname's 28 characters.
    EXPECT_THROW(Anfrage_Lesen("01380006302\r\n01030001\r\n0443101" + QByteArray(30, '\xff') + "Meier\r\n",
                               true, kDatum),
                 EMissingName);
    // Ten characters with blanks around them are taken.
    EXPECT_EQ(Anfrage_Lesen("01380006302\r\n0213000 1234567890 \r\n" + name, false, kDatum).Patient.ID.Text(),
              "1234567890");
}

// A control character in any field that reaches the patient record refuses the request, naming the
// field: a NUL would be stored as part of the ID (and cut it where other programs read it), an escape or
// a tab would reach the database, the printouts and the answer. A lone CR or LF inside a line is such a
// character too: taken as a line end, "MIDNIGHT<CR>99" would select the patient MIDNIGHT.
TEST(GdtAnfrage, SteuerzeichenInJedemUebernommenenFeld) {
    struct Fall {
        const char* fall;
        QByteArray felder;
        const char* feld;    // the field named in the message; empty: taken
        bool nur_lf = false; // every line ends in LF alone
    };
    const Fall faelle[] = {
        {"NUL inside the ID", QByteArray("014300047") + '\0' + "11" + "\r\n0143101Meier\r\n", "3000"},
        {"ID padded with NULs",
         QByteArray("0203000") + QByteArray("4711\0\0\0\0\0\0\0", 11) + "\r\n0143101Meier\r\n", "3000"},
        {"escape in the surname", "01330004711\r\n0143101Mei\x1br\r\n", "3101"},
        {"tab in the first name", "01330004711\r\n0143101Meier\r\n0133102A\tna\r\n", "3102"},
        {"DEL in the first name", "01330004711\r\n0143101Meier\r\n0123102An\x7f\r\n", "3102"},
        {"tab in the birth date", "01330004711\r\n0143101Meier\r\n0173103\t4121960\r\n", "3103"},
        {"escape after the first character of the sex", "01330004711\r\n0143101Meier\r\n01131101\x1b\r\n",
         "3110"},
        {"tab in the height", "01330004711\r\n0143101Meier\r\n0133622180\t\r\n", "3622"},
        {"NUL in the weight", QByteArray("01330004711\r\n0143101Meier\r\n0123623") + '\0' + "82\r\n", "3623"},
        {"printable characters only", "01330004711\r\n0143101Meier\r\n0123102Ana\r\n0123622180\r\n", ""},
        {"tab in a field not taken over", "01330004711\r\n0143101Meier\r\n0128402B\tD\r\n", ""},
        {"CR inside the ID", "0203000MIDNIGHT\r99\r\n0143101Meier\r\n", "3000"},
        {"LF inside the ID", "0203000MIDNIGHT\n99\r\n0143101Meier\r\n", "3000"},
        {"CR inside the surname", "01330004711\r\n0153101Mei\rer\r\n", "3101"},
        {"LF inside the surname", "01330004711\r\n0153101Mei\ner\r\n", "3101"},
        {"CR inside the first name", "01330004711\r\n0143101Meier\r\n0143102An\rna\r\n", "3102"},
        {"LF inside the first name", "01330004711\r\n0143101Meier\r\n0143102An\nna\r\n", "3102"},
        {"CR before the birth date", "01330004711\r\n0143101Meier\r\n0183103\r24121960\r\n", "3103"},
        {"LF before the birth date", "01330004711\r\n0143101Meier\r\n0183103\n24121960\r\n", "3103"},
        {"CR after the sex", "01330004711\r\n0143101Meier\r\n01131101\r\r\n", "3110"},
        {"LF after the sex", "01330004711\r\n0143101Meier\r\n01131101\n\r\n", "3110"},
        {"CR inside the height", "01330004711\r\n0143101Meier\r\n0143622180\r5\r\n", "3622"},
        {"LF inside the height", "01330004711\r\n0143101Meier\r\n0143622180\n5\r\n", "3622"},
        {"CR inside the weight", "01330004711\r\n0143101Meier\r\n013362382\r1\r\n", "3623"},
        {"LF inside the weight", "01330004711\r\n0143101Meier\r\n013362382\n1\r\n", "3623"},
        {"CR LF inside the surname, counted by its length", "01330004711\r\n0163101Doe\r\nXY\r\n", "3101"},
        {"LF line ends", "01330004711\n0143101Meier\n0133102Anna\n", "", true},
        {"LF inside the ID of a file with LF line ends, counted by its length",
         "0203000MIDNIGHT\n99\n0143101Meier\n", "3000", true},
    };
    KwTest::Sprachdateien_Aus_Quelle();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QByteArray satz = QByteArray(f.nur_lf ? "01380006302\n" : "01380006302\r\n") + f.felder;
        if (*f.feld == 0) {
            EXPECT_EQ(Anfrage_Lesen(satz, false, kDatum).Patient.ID.Getrimmt(), "4711");
            continue;
        }
        try {
            Anfrage_Lesen(satz, false, kDatum);
            ADD_FAILURE() << "taken";
        } catch (const ESteuerzeichen& e) {
            EXPECT_EQ(e.Message(), ESteuerzeichen::Neu(QString::fromLatin1(f.feld)).Message());
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(f.feld)));
        }
    }
}

// A CR or LF left inside a line of a field nobody takes over refuses the request as well, with a message
// of its own: the file's line ends and its line lengths disagree on where a line ends, and the line hidden
// behind it could be the time of the recording asked for. An LF alone whose line length ends the line
// there ends it, also in a file of CR LF lines.
TEST(GdtAnfrage, ZeilenumbruchInEinemNichtUebernommenenFeld) {
    KwTest::Sprachdateien_Aus_Quelle();
    const QByteArray kopf = "01380006311\r\n01330004711\r\n0143101Meier\r\n017620005032024\r\n";
    // the length of the 8402 line ends it at the LF: the time behind it is read
    EXPECT_EQ(Anfrage_Lesen(kopf + "0108402x\n0156201102030\r\n", false, kDatum).Aufnahme_Zeitpunkt,
              DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30));
    // it does not: the time would be lost, and any recording of the day taken for the one asked for
    try {
        Anfrage_Lesen(kopf + "0208402x\n0156201102030\r\n", false, kDatum);
        ADD_FAILURE() << "taken";
    } catch (const ESteuerzeichen& e) {
        EXPECT_EQ(e.Message(), ESteuerzeichen::Zeilenumbruch(QStringLiteral("8402")).Message());
        EXPECT_TRUE(e.Message().contains(QStringLiteral("8402")));
    }
}

// Writers whose line lengths are all off by the same amount (counted without the line end, or one too
// many) are common: then the length no longer marks where a line ends. A CR or LF hidden in a value must
// neither end its line nor let the rest of the value pass for a line of its own: with lengths 2 too small
// "MIDNIGHT<CR>9" was read as the ID MIDNIGHT and "201500<CR>7" as 20:15:00, and with lengths too large
// a CR LF in an 8316 value put a 3000 line before the real ID. Each is refused, naming the field.
TEST(GdtAnfrage, VerborgenerUmbruchBeiVersetztenZeilenlaengen) {
    KwTest::Sprachdateien_Aus_Quelle();
    struct Ort {
        const char* was;
        QList<QByteArray> vor, nach; // the lines before and after the one holding the break
        QByteArray feld, wert_vor, wert_nach;
        bool uebernommen; // the field reaches the patient record
    };
    const Ort orte[] = {
        {"the ID", {"80006302"}, {"3101Meier"}, "3000", "MIDNIGHT", "9", true},
        {"the time", {"80006311", "30004711", "3101Meier", "620005032024"}, {}, "6201", "201500", "7", false},
        {"an 8316 value",
         {"80006302"},
         {"30004711", "3101Meier"},
         "8316",
         "PRAXEDV1",
         "0173000MIDNIGHT",
         false},
    };
    for (int versatz : {-2, -1, 0, 1, 2}) {
        for (const QByteArray& bruch : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")}) {
            for (const Ort& o : orte) {
                SCOPED_TRACE(testing::Message() << o.was << ", lengths off by " << versatz << ", break "
                                                << (bruch == "\r"   ? "CR"
                                                    : bruch == "\n" ? "LF"
                                                                    : "CR LF"));
                const QByteArray bytes = Geschrieben(
                    o.vor + QList<QByteArray>{o.feld + o.wert_vor + bruch + o.wert_nach} + o.nach, versatz);
                const QString feld = QString::fromLatin1(o.feld);
                try {
                    Anfrage_Lesen(bytes, false, kDatum);
                    ADD_FAILURE() << "taken";
                } catch (const Definition::Exception& e) {
                    EXPECT_EQ(e.Message(), (o.uebernommen ? ESteuerzeichen::Neu(feld)
                                                          : ESteuerzeichen::Zeilenumbruch(feld))
                                               .Message());
                }
            }
        }
    }
}

// The same writers' requests without a hidden break are read whole, also in the forms such files come
// in: an empty last line, line ends changing from line to line, a Ctrl-Z at the end, blanks after a date
// or a time, a UTF-8 byte-order mark, lines ending in LF or CR alone.
TEST(GdtAnfrage, VersetzteZeilenlaengenOhneVerborgenenUmbruchGelesen) {
    const QList<QByteArray> felder = {"80006311",     "30004711",     "3101Meier", "3102Anna",
                                      "310324121960", "620005032024", "6201102030"};
    QList<QByteArray> mit_leerzeichen = felder;
    mit_leerzeichen[4] += "  ";
    mit_leerzeichen[5] += " ";
    mit_leerzeichen[6] += "  ";
    struct Form {
        const char* was;
        QList<QByteArray> felder;
        QList<QByteArray> enden;
        bool wie_geschrieben;
        QByteArray davor, danach;
    };
    const QList<QByteArray> crlf = {"\r\n"}, lf = {"\n"};
    const Form formen[] = {
        {"CR LF", felder, crlf, false, "", ""},
        {"an empty last line", felder, crlf, false, "", "\r\n"},
        {"CR LF and LF by turns", felder, {"\r\n", "\n"}, false, "", ""},
        {"LF and CR LF by turns, each length counting the line end written",
         felder,
         {"\n", "\r\n"},
         true,
         "",
         ""},
        {"LF lines", felder, lf, false, "", ""},
        {"CR lines", felder, {"\r"}, false, "", ""},
        {"LF lines with an empty last line", felder, lf, false, "", "\n"},
        {"a Ctrl-Z at the end", felder, crlf, false, "", "\x1a"},
        {"blanks after the dates and the time", mit_leerzeichen, crlf, false, "", ""},
        {"a byte-order mark", felder, crlf, false, "\xef\xbb\xbf", ""},
    };
    for (int versatz : {-2, -1, 0, 1, 2}) {
        for (const Form& f : formen) {
            SCOPED_TRACE(testing::Message() << f.was << ", lengths off by " << versatz);
            const QByteArray bytes =
                f.davor + Geschrieben(f.felder, versatz, f.enden, f.wie_geschrieben) + f.danach;
            try {
                const Anfrage a = Anfrage_Lesen(bytes, false, kDatum);
                EXPECT_EQ(a.Art, Satzart::Daten_Zeigen);
                EXPECT_EQ(a.Patient.ID.Getrimmt(), "4711");
                EXPECT_EQ(a.Patient.Name.Getrimmt(), "Meier");
                EXPECT_EQ(a.Patient.Vorname.Getrimmt(), "Anna");
                EXPECT_EQ(a.Patient.Geburtsdatum.Text(), "24.12.1960");
                EXPECT_FALSE(a.Zeitpunkt_Ungueltig);
                EXPECT_EQ(a.Aufnahme_Zeitpunkt, DatumZeit::Kodieren(QDate(2024, 3, 5), 10, 20, 30));
            } catch (const Definition::Exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
}

// Lines that do not fit together refuse the request, naming the field: a line whose length is off by
// another amount than the others', a piece without length and field, a second record type, record
// length or patient number (only the first would be read).
TEST(GdtAnfrage, UnklareZeilenAbgelehnt) {
    KwTest::Sprachdateien_Aus_Quelle();
    struct Fall {
        const char* was;
        QByteArray bytes;
        QString meldung;
    };
    const Fall faelle[] = {
        {"one line off by another amount (the others by one)",
         "01480006302\r\n01430004711\r\n0143101Meier\r\n0143102Anna\r\n",
         EZeilen_Unklar::Zeilenlaenge("3101").Message()},
        {"lengths all off by three", Geschrieben({"80006302", "30004711", "3101Meier"}, 3),
         EZeilen_Unklar::Zeilenlaenge("8000").Message()},
        {"a piece without length and field after the first name",
         "01380006302\r\n01330004711\r\n0143101Meier\r\n0133102Anna\r\nMaria\r\n",
         ESteuerzeichen::Neu("3102").Message()},
        {"a piece after a field not taken over",
         "01380006302\r\n0108402x\r\nyz\r\n01330004711\r\n0143101Meier\r\n",
         ESteuerzeichen::Zeilenumbruch("8402").Message()},
        {"a second patient number", "01380006302\r\n01330004711\r\n01330004712\r\n0143101Meier\r\n",
         EZeilen_Unklar::Feld_Doppelt("3000").Message()},
        {"a second record type", "01380006302\r\n01380006311\r\n01330004711\r\n0143101Meier\r\n",
         EZeilen_Unklar::Feld_Doppelt("8000").Message()},
        {"a second record length",
         "01380006302\r\n014810000070\r\n01330004711\r\n0143101Meier\r\n014810000070\r\n",
         EZeilen_Unklar::Feld_Doppelt("8100").Message()},
        {"no GDT line at the start", "Hallo\r\n01380006302\r\n01330004711\r\n0143101Meier\r\n",
         EUnknown::Neu("").Message()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        try {
            Anfrage_Lesen(f.bytes, false, kDatum);
            ADD_FAILURE() << "taken";
        } catch (const Definition::Exception& e) {
            EXPECT_EQ(e.Message(), f.meldung);
        }
    }
}

TEST(GdtAnfrage, GeburtsdatumUndAufnahmezeitpunkt) {
    struct Datum {
        const char* text;
        bool gueltig;
    } daten[] = {{"24121960", true},  {"29022024", true},  {"29022023", false}, {"2412196", false},
                 {"24.12.60", false}, {"32011990", false}, {"", false},         {"2412196x", false}};
    for (const Datum& d : daten)
        EXPECT_EQ(GDT_Datum(QString::fromLatin1(d.text)).has_value(), d.gueltig) << d.text;
    struct Zeit {
        const char* text;
        bool gueltig;
    } zeiten[] = {{"000000", true}, {"235959", true}, {"240000", false}, {"126000", false}, {"1020", false}};
    for (const Zeit& z : zeiten)
        EXPECT_EQ(GDT_Zeit(QString::fromLatin1(z.text)).has_value(), z.gueltig) << z.text;

    const QByteArray kopf = "01380006311\r\n01030001\r\n0143101Meier\r\n";
    struct Fall {
        QByteArray felder;
        double zeitpunkt;
        bool ungueltig;
    } faelle[] = {
        {"", 0, false},
        {"017620005032024\r\n", DatumZeit::Kodieren(QDate(2024, 3, 5)), false},
        {"017620005032024\r\n0156201000001\r\n", DatumZeit::Kodieren(QDate(2024, 3, 5), 0, 0, 1), false},
        {"0156201102030\r\n", 0, false}, // a time without a date names nothing
        {"017620031022024\r\n", 0, true},
        {"017620005032024\r\n0156201256000\r\n", 0, true},
    };
    for (const Fall& f : faelle) {
        const Anfrage a = Anfrage_Lesen(kopf + f.felder, false, kDatum);
        EXPECT_EQ(a.Aufnahme_Zeitpunkt, f.zeitpunkt) << f.felder.constData();
        EXPECT_EQ(a.Zeitpunkt_Ungueltig, f.ungueltig) << f.felder.constData();
    }
    const QByteArray ungueltig = "01380006302\r\n01030001\r\n0143101Meier\r\n017310331021990\r\n";
    EXPECT_EQ(Anfrage_Lesen(ungueltig, false, kDatum).Patient.Geburtsdatum.Text(), "");
}

TEST(GdtAnfrage, WartenBisDieDateiRuht) {
    const int64_t wand = 1'700'000'000'000;
    Dateistand ganz{"r", 76, wand - 10'000, 76};    // complete by 8100, written 10 s ago
    Dateistand frisch{"r", 76, wand - 500, 76};     // complete, written half a second ago
    Dateistand falsch{"r", 80, wand - 60'000, 76};  // 8100 wrong: only our own looks count
    Dateistand zukunft{"r", 76, wand + 60'000, 76}; // a server clock ahead of ours

    Beobachtung b;
    EXPECT_EQ(Noch_Warten_ms(ganz, b, 0, wand), 0);
    b = {};
    EXPECT_EQ(Noch_Warten_ms(frisch, b, 0, wand), 1500);
    EXPECT_EQ(Noch_Warten_ms(frisch, b, 1500, wand + 1500), 0);
    b = {};
    EXPECT_EQ(Noch_Warten_ms(falsch, b, 100, wand), 2000);
    EXPECT_EQ(Noch_Warten_ms(falsch, b, 1600, wand), 500);
    Dateistand gewachsen = falsch;
    gewachsen.Groesse = 90;
    EXPECT_EQ(Noch_Warten_ms(gewachsen, b, 1700, wand), 2000) << "a change starts the wait anew";
    EXPECT_EQ(Noch_Warten_ms(gewachsen, b, 3700, wand), 0) << "read although 8100 disagrees";
    b = {};
    EXPECT_EQ(Noch_Warten_ms(zukunft, b, 0, wand), 2000);
    EXPECT_EQ(Noch_Warten_ms(zukunft, b, 2000, wand), 0);

    // Shorter than its 8100: looked at every two seconds, decided after ten of our own (its old file time
    // does not count).
    Dateistand kurz{"r", 60, wand - 60'000, 76};
    EXPECT_TRUE(Zu_Kurz(kurz));
    EXPECT_FALSE(Zu_Kurz(falsch));
    EXPECT_FALSE(Zu_Kurz(Dateistand{"r", 60, wand, std::nullopt}));
    b = {};
    EXPECT_EQ(Noch_Warten_ms(kurz, b, 0, wand), kRuhe_ms);
    EXPECT_EQ(Noch_Warten_ms(kurz, b, 2000, wand), kRuhe_ms);
    EXPECT_EQ(Noch_Warten_ms(kurz, b, 9000, wand), 1000);
    Dateistand weiter = kurz;
    weiter.Groesse = 70;
    EXPECT_EQ(Noch_Warten_ms(weiter, b, 9500, wand), kRuhe_ms) << "grown: the ten seconds start anew";
    EXPECT_EQ(Noch_Warten_ms(weiter, b, 19'000, wand), 500);
    EXPECT_EQ(Noch_Warten_ms(weiter, b, 19'500, wand), 0);
}
