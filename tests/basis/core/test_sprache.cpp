#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Sprache.h"
#include "tests/support/Support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
void Schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

class SpracheTest : public ::testing::Test {
protected:
    void SetUp() override {
        Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis = dir.Pfad();
        Schreiben(dir.Datei("ENGLISH.TXT"),
                  "[Form_Main]\nTaste_Messung_starten=&Start\nTaste_Beenden = E&xit \n"
                  "Nur_Englisch=only english\n[MELDUNG]\nLeer=from english\n");
        // code page 1252, not valid UTF-8
        Schreiben(dir.Datei("DEUTSCH.TXT"),
                  "[form_main]\ntaste_beenden=&Beenden \xfc\nLeer=\n[MELDUNG]\nLeer=\n");
        Schreiben(dir.Datei("Language.txt"),
                  "[LANGUAGE]\nEnglish=\nDeutsch=\n[COUNTRY]\n0=ENGLISH.TXT\n1=DEUTSCH.TXT\n");
    }
    KwTest::TempDir dir;
};
} // namespace

TEST_F(SpracheTest, LookupAndFallback) {
    Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = "DEUTSCH.TXT";
    struct Fall {
        const char *abschnitt, *schluessel, *erwartet;
    };
    const Fall faelle[] = {
        {"Form_Main", "Taste_Beenden", "&Beenden \xc3\xbc"}, // case-insensitive, cp1252 decoded
        {"FORM_MAIN", "TASTE_MESSUNG_STARTEN", "&Start"},    // missing in German: English
        {"Form_Main", "Taste_Messung_Starten", "&Start"},    // letter case of the key
        {"MELDUNG", "Leer", "from english"},                 // empty value falls back
        {"Form_Main", "Fehlt_Ueberall", ""},                 // absent from both
        {"Kein_Abschnitt", "Taste_Beenden", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Sprache::Text_Lesen(f.abschnitt, f.schluessel), QString::fromUtf8(f.erwartet))
            << f.abschnitt << "/" << f.schluessel;
}

TEST_F(SpracheTest, EmptyLanguageNameUsesEnglishAndEditsTakeEffect) {
    EXPECT_EQ(Sprache::Text_Lesen("Form_Main", "Taste_Beenden"), "E&xit");
    Schreiben(dir.Datei("ENGLISH.TXT"), "[Form_Main]\nTaste_Beenden=Quit\n");
    EXPECT_EQ(Sprache::Text_Lesen("Form_Main", "Taste_Beenden"), "Quit");
}

TEST_F(SpracheTest, LanguageListAndChoice) {
    EXPECT_EQ(Sprache::Sprachen_Auflisten(), QStringList({"English", "Deutsch"}));
    Sprache::Sprachdatei_Bestimmen(1);
    EXPECT_EQ(Einstellungen_Modell::In_Kraft().Sprachdatei, "DEUTSCH.TXT");
    Sprache::Sprachdatei_Bestimmen(5); // no entry: the list file itself, every text from English
    EXPECT_EQ(Einstellungen_Modell::In_Kraft().Sprachdatei, "Language.txt");
    EXPECT_EQ(Sprache::Text_Lesen("Form_Main", "Taste_Beenden"), "E&xit");
}
