// The serial replies and command data, from bytes written by hand.
#include "Stroeme.h"
#include "recorder/core/Antworten.h"

#include <gtest/gtest.h>

using namespace KwTest;

namespace {
// 03:00-13:59 every 13 minutes: the configuration bytes hold 03 0D.
QByteArray Konfig_Bytes() {
    return QByteArray("\x03\x0d\x0d\x00\x05\x00\x4b\x00"
                      "\x0e\x16\x0f\x00\x00\x00\x4b\x00"
                      "\x16\x03\x1e\x00\x00\x00\x4b\x00"
                      "\x00\x00\x00\x00\x00\x00\x00\x00",
                      32);
}
} // namespace

TEST(Antworten, RepliesOfKnownLengthDecodeOnlyWhenWholeAndFramed) {
    QByteArray konfig = Antwort(Konfig_Bytes());
    auto k = Antworten::Konfiguration(konfig);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->Eintrag[0].Von, 3);
    EXPECT_EQ(k->Eintrag[0].Bis, 13);
    EXPECT_EQ(k->Eintrag[0].Messabstand, 13);
    EXPECT_EQ(k->Eintrag[0].Optionen, 5);
    EXPECT_EQ(k->Eintrag[2].Bis, 3);

    struct {
        const char* name;
        QByteArray paket;
    } schlecht[] = {
        {"cut at the 03 0D inside the data", konfig.left(3)},
        {"one byte short", konfig.left(34)},
        {"one byte long", konfig + 'x'},
        {"no STX", QByteArray("x") + konfig.mid(1)},
        {"no ETX CR", konfig.left(33) + "xx"},
        {"empty", {}},
    };
    for (const auto& f : schlecht)
        EXPECT_FALSE(Antworten::Konfiguration(f.paket).has_value()) << f.name;

    EXPECT_EQ(Antworten::Zwei_Zeichen(Antwort("12")), QByteArray("12"));
    EXPECT_FALSE(Antworten::Zwei_Zeichen(Antwort("1")).has_value());
    EXPECT_EQ(Antworten::Zwei_Zeichen(Antwort(QByteArray("\x03\x0d", 2))), QByteArray("\x03\x0d", 2));
    EXPECT_EQ(Antworten::Auslesestatus(Antwort("\xff")), uint8_t(255));
    EXPECT_EQ(Antworten::Geraetetyp(Antwort("KD-200")), QByteArray("KD-200"));
    EXPECT_EQ(Antworten::Geraetenummer(Antwort("04711")), QByteArray("04711"));
    EXPECT_FALSE(Antworten::Geraetenummer(Antwort("0471")).has_value());
    EXPECT_TRUE(Antworten::Quittung(Antwort({})));
    EXPECT_FALSE(Antworten::Quittung(QByteArray("\x02\x03", 2)));
}

TEST(Antworten, TheClockReplyPutsTheExtraDigitBeforeTheDay) {
    // c1..c13: seconds 45, minutes 07, hours 13, day 24, extra 9, month 12, year 26
    QByteArray ziffern("\x05\x04\x07\x00\x03\x01\x04\x02\x09\x02\x01\x06\x02", 13);
    auto b = Antworten::Uhrzeit(Antwort(Konfig_Bytes() + ziffern));
    ASSERT_TRUE(b.has_value());
    std::array<uint8_t, 13> erwartet = {5, 4, 7, 0, 3, 1, 9, 4, 2, 2, 1, 6, 2};
    for (size_t i = 0; i < 13; ++i)
        EXPECT_EQ((*b)[32 + i], erwartet[i]) << i;
    EXPECT_EQ((*b)[1], 0x0d);
    EXPECT_TRUE(Antworten::Uhrzeit_Stimmt(*b, QDateTime(QDate(2026, 12, 24), QTime(13, 7, 12))));
    EXPECT_FALSE(Antworten::Uhrzeit_Stimmt(*b, QDateTime(QDate(2026, 12, 24), QTime(13, 8, 45))));
    EXPECT_FALSE(Antworten::Uhrzeit(Antwort(Konfig_Bytes() + ziffern.left(12))).has_value());
}

TEST(Antworten, ThePatientBlockKeepsEveryByteAndKnowsAnErasedRecorder) {
    QByteArray block = QByteArray("4711      ") + QByteArray("M\xfcller").leftJustified(28, ' ') +
                       QByteArray("Eva").leftJustified(28, ' ') + "01.02.1950" + "2" + "168       " +
                       "72        ";
    ASSERT_EQ(block.size(), 97);
    auto s = Antworten::Stammdaten(Antwort(block));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->ID.Getrimmt(), "4711");
    EXPECT_EQ(s->Name.Getrimmt(), QString::fromUtf8("Müller"));
    EXPECT_EQ(s->Geschlecht.Text(), "2");
    EXPECT_EQ(s->Gewicht.Getrimmt(), "72");
    EXPECT_FALSE(Rekorder::Kein_Patient(*s));

    struct {
        const char* name;
        QByteArray id;
        bool kein;
    } ids[] = {{"ten 0xFF", QByteArray(10, '\xff'), true},
               {"blank", QByteArray(10, ' '), true},
               {"zero bytes", QByteArray(10, '\0'), true},
               {"0xFF and blanks", QByteArray("\xff") + QByteArray(9, ' '), true},
               {"an ID after blanks", QByteArray("      0815"), false},
               {"an ID", QByteArray("0815      "), false}};
    for (const auto& f : ids) {
        auto p = Antworten::Stammdaten(Antwort(f.id + block.mid(10)));
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(Rekorder::Kein_Patient(*p), f.kein) << f.name;
    }
}

// A recorder may send a block shorter than its 97 bytes: each field takes what the packet holds at its
// place (a field cut inside, and every field after it empty), never a byte of the frame or past it.
TEST(Antworten, APatientBlockOfAnyLengthGivesTheFieldsItHolds) {
    const QByteArray block = QByteArray("4711      ") + QByteArray("Muster").leftJustified(28, ' ') +
                             QByteArray("Eva").leftJustified(28, ' ') + "01.02.1950" + "2" + "168       " +
                             "72        ";
    struct {
        const char* name;
        QByteArray paket;
        std::array<const char*, 7> felder; // as sent, not trimmed
    } faelle[] = {
        {"whole",
         Antwort(block),
         {"4711      ", "Muster                      ", "Eva                         ", "01.02.1950", "2",
          "168       ", "72        "}},
        {"one byte short: the weight cut",
         Antwort(block.left(96)),
         {"4711      ", "Muster                      ", "Eva                         ", "01.02.1950", "2",
          "168       ", "72       "}},
        {"cut inside the name", Antwort(block.left(13)), {"4711      ", "Mus", "", "", "", "", ""}},
        {"cut inside the ID", Antwort(block.left(4)), {"4711", "", "", "", "", "", ""}},
        {"cut after the sex",
         Antwort(block.left(77)),
         {"4711      ", "Muster                      ", "Eva                         ", "01.02.1950", "2", "",
          ""}},
        {"empty", Antwort({}), {"", "", "", "", "", "", ""}},
        {"longer: the bytes past the block are not looked at",
         Antwort(block + "XYZ"),
         {"4711      ", "Muster                      ", "Eva                         ", "01.02.1950", "2",
          "168       ", "72        "}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // a copy of exactly its bytes, so the sanitizer sees any read past it
        const QByteArray paket(f.paket.constData(), f.paket.size());
        const auto s = Antworten::Stammdaten(paket);
        ASSERT_TRUE(s.has_value());
        for (int feld = 0; feld < 7; ++feld) {
            QString text;
            Rekorder::Patientenfeld(*s, feld, [&](const auto& w) { text = w.Text(); });
            EXPECT_EQ(text, QString::fromLatin1(f.felder[size_t(feld)])) << "field " << feld;
        }
    }
    // an empty or cut ID holds no patient the database could take
    EXPECT_TRUE(Rekorder::Kein_Patient(*Antworten::Stammdaten(Antwort({}))));
    EXPECT_FALSE(Rekorder::Kein_Patient(*Antworten::Stammdaten(Antwort(block.left(4)))));

    // without its frame a packet is no block
    for (const QByteArray& schlecht : {QByteArray("x") + Antwort(block).mid(1), Antwort(block).chopped(1),
                                       QByteArray("\x02\x03", 2), QByteArray()})
        EXPECT_FALSE(Antworten::Stammdaten(schlecht).has_value()) << schlecht.toHex().toStdString();
}

TEST(Antworten, SevenFieldsWrittenOneByOneReadBackAsOneBlock) {
    Definition::Patient_Satz p;
    p.ID.Setzen("0815");
    p.Name.Setzen("Schmidt-Rottluff");
    p.Vorname.Setzen("Anna Lena");
    p.Geburtsdatum.Setzen("29.02.1952");
    p.Geschlecht.Setzen("2");
    p.Groesse.Setzen("171,5");
    p.Gewicht.Setzen("68,0");
    QByteArray block;
    for (int feld = 0; feld < 7; ++feld)
        block += Antworten::Stammdaten_Feld(p, feld);
    const auto s = Antworten::Stammdaten(Antwort(block));
    ASSERT_TRUE(s.has_value());
    const char* erwartet[] = {"0815", "Schmidt-Rottluff", "Anna Lena", "29.02.1952", "2", "171,5", "68,0"};
    for (int feld = 0; feld < 7; ++feld) {
        EXPECT_EQ(Antworten::Stammdaten_Feld_Text(*s, feld), erwartet[feld]) << feld;
        EXPECT_EQ(Antworten::Patient_Feld_Text(p, feld), erwartet[feld]) << feld;
    }
}

TEST(Antworten, CommandDataIsLaidOutAsTheRecorderExpects) {
    EXPECT_EQ(Antworten::Befehl(0x20), QByteArray("\x02\x20\x03", 3));

    Definition::BD_Konfiguration k;
    k.Eintrag[0] = {6, 22, 15, 1, 5, 0, 75, 9};
    k.Eintrag[1] = {22, 6, 30, 2, 7, 0, 70, 9};
    EXPECT_EQ(Antworten::Konfiguration_Daten(k), QByteArray("\x06\x16\x0f\x01\x05\x00\x4b\x00"
                                                            "\x16\x06\x1e\x02\x00\x00\x46\x00",
                                                            16) +
                                                     QByteArray(16, '\0'));

    EXPECT_EQ(Antworten::Uhrzeit_Daten(QDateTime(QDate(2031, 7, 9), QTime(8, 45, 59))),
              QByteArray("\x05\x04\x08\x00\x09\x00\x01\x07\x00\x00\x01\x03", 12));

    Definition::Patient_Satz p;
    p.ID.Setzen(" 42 ");
    p.Name.Setzen(QString::fromUtf8("Groß"));
    p.Geschlecht.Setzen("1");
    EXPECT_EQ(Antworten::Stammdaten_Feld(p, 0), QByteArray("42        "));
    EXPECT_EQ(Antworten::Stammdaten_Feld(p, 1), QByteArray("Gro\xdf").leftJustified(28, ' '));
    EXPECT_EQ(Antworten::Stammdaten_Feld(p, 4), QByteArray("1"));
    EXPECT_EQ(Antworten::Stammdaten_Feld(p, 6), QByteArray(10, ' '));
}
