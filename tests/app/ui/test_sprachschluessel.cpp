// Every language text the code asks for with a literal section and key exists in ENGLISH.TXT, and
// every English text has its German twin.
#include "basis/core/Sprache.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const QString kQuelle = QStringLiteral(KW_SOURCE_DIR);

struct Schluessel {
    std::string abschnitt, schluessel, datei;
    bool operator<(const Schluessel& o) const {
        return std::tie(abschnitt, schluessel) < std::tie(o.abschnitt, o.schluessel);
    }
};

// The call shapes that name a text: the pattern, the files it applies to (empty: all), and either the
// section it implies or none (then capture 1 is the section and capture 2 the key).
struct Aufrufform {
    const char* muster;
    const char* datei;
    const char* abschnitt;
};

#define KW_LIT R"re((?:QStringLiteral\(|QLatin1String\(|QString\()?\s*u?"(\w+)"\s*\)?)re"
const Aufrufform kFormen[] = {
    {R"re(Text_Lesen\(\s*)re" KW_LIT R"re(\s*,\s*)re" KW_LIT, "", nullptr},
    {R"re(\bT\(\s*"(\w+)"\s*,\s*"(\w+)"\s*\))re", "", nullptr},
    {R"re(Status_Meldung_Setzen\([^,()]*,\s*"(\w+)"\s*\))re", "", "MELDUNG"},
    // the exception texts of the declarations: F("key") and F(cond ? "key1" : "key2"), Zwei("key1", "key2")
    {R"re(\bF\(\s*(?:[^()"]*\?\s*)?"(\w+)"(?:\s*:\s*"(\w+)")?\s*\))re", "basis/core/Definition.cpp",
     "FEHLER"},
    {R"re(\bZwei\(\s*"(\w+)"\s*,\s*"(\w+)"\s*\))re", "basis/core/Definition.cpp", "FEHLER"},
};
#undef KW_LIT

std::vector<Schluessel> Gefragte_Schluessel() {
    std::set<Schluessel> gefunden;
    for (const char* ordner : {"basis", "store", "recorder", "evaluation", "reports", "gdt", "ablauf", "einstellungen", "app", "platform"}) {
        QDirIterator it(kQuelle + QLatin1Char('/') + QLatin1String(ordner), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString pfad = it.next();
            const QString relativ = pfad.mid(kQuelle.size() + 1);
            QFile f(pfad);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (const Aufrufform& form : kFormen) {
                if (*form.datei && relativ != QLatin1String(form.datei))
                    continue;
                QRegularExpression re(QString::fromLatin1(form.muster));
                for (auto m = re.globalMatch(text); m.hasNext();) {
                    auto treffer = m.next();
                    if (form.abschnitt) {
                        for (int i = 1; i <= treffer.lastCapturedIndex(); ++i)
                            if (!treffer.captured(i).isEmpty())
                                gefunden.insert({form.abschnitt, treffer.captured(i).toStdString(),
                                                 relativ.toStdString()});
                    } else {
                        gefunden.insert({treffer.captured(1).toStdString(), treffer.captured(2).toStdString(),
                                         relativ.toStdString()});
                    }
                }
            }
        }
    }
    return {gefunden.begin(), gefunden.end()};
}

void PrintTo(const Schluessel& s, std::ostream* os) {
    *os << "[" << s.abschnitt << "] " << s.schluessel;
}

class Sprachschluessel : public ::testing::TestWithParam<Schluessel> {};

QString Wert(const char* datei, const std::string& abschnitt, const std::string& schluessel) {
    return Sprache::Ini_Wert(kQuelle + QStringLiteral("/app/lang/") + QLatin1String(datei),
                             QString::fromStdString(abschnitt), QString::fromStdString(schluessel));
}

} // namespace

TEST_P(Sprachschluessel, PresentInEnglish) {
    const Schluessel& s = GetParam();
    EXPECT_FALSE(Wert("ENGLISH.TXT", s.abschnitt, s.schluessel).isEmpty())
        << "[" << s.abschnitt << "] " << s.schluessel << " (asked for in " << s.datei
        << ") is missing in ENGLISH.TXT";
}

INSTANTIATE_TEST_SUITE_P(Code, Sprachschluessel, ::testing::ValuesIn(Gefragte_Schluessel()),
                         [](const ::testing::TestParamInfo<Schluessel>& info) {
                             return info.param.abschnitt + "_" + info.param.schluessel;
                         });

TEST(SprachschluesselScan, FindsTheKnownCallShapes) {
    const auto alle = Gefragte_Schluessel();
    auto hat = [&](const char* a, const char* k) {
        return std::any_of(alle.begin(), alle.end(),
                           [&](const Schluessel& s) { return s.abschnitt == a && s.schluessel == k; });
    };
    EXPECT_TRUE(hat("Form_Main", "Taste_Beenden"));          // T("…", "…")
    EXPECT_TRUE(hat("MELDUNG", "Einstellungen"));            // Status_Meldung_Setzen(…, "…")
    EXPECT_TRUE(hat("MELDUNG", "Vorgang_wird_abgebrochen")); // Text_Lesen(QStringLiteral(…), …)
    EXPECT_TRUE(hat("FEHLER", "ETimeOut2"));                 // Zwei(…)
    EXPECT_TRUE(hat("FEHLER", "EGeburtsdatumError2"));       // F(cond ? … : …)
    EXPECT_TRUE(hat("FEHLER", "EPortError"));                // F(…)
}

TEST(Sprachdateien, EveryEnglishTextHasAGermanOne) {
    const QString lang = kQuelle + QStringLiteral("/app/lang/");
    QFile f(lang + QStringLiteral("ENGLISH.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList abschnitte;
    for (const QString& zeile : Sprache::Textdatei_Dekodieren(f.readAll()).split(QLatin1Char('\n'))) {
        const QString z = zeile.trimmed();
        if (z.startsWith(QLatin1Char('[')))
            abschnitte << z.mid(1, z.indexOf(QLatin1Char(']')) - 1);
    }
    ASSERT_GT(abschnitte.size(), 10);
    for (const QString& a : abschnitte)
        for (const QString& k : Sprache::Ini_Schluessel(lang + QStringLiteral("ENGLISH.TXT"), a))
            EXPECT_FALSE(Sprache::Ini_Wert(lang + QStringLiteral("DEUTSCH.TXT"), a, k).isEmpty())
                << "[" << a.toStdString() << "] " << k.toStdString() << " is missing in DEUTSCH.TXT";
}

namespace {

// The captions one window shows at the same time, by section and key ("*": every key of the section).
struct Fenster {
    const char* name;
    std::vector<std::pair<const char*, const char*>> texte;
};

const Fenster kFenster[] = {
    {"main window", {{"Form_Main", "*"}, {"Form_Einstellungen", "Ausdruck_PDF_Export"}}},
    // print and the exports stay enabled in the main window while an evaluation runs
    {"evaluation",
     {{"Form_Auswertung", "*"},
      {"Form_Main", "Taste_Drucken"},
      {"Form_Main", "Taste_GDT_Export"},
      {"Form_Einstellungen", "Ausdruck_PDF_Export"}}},
    {"settings", {{"Form_Einstellungen", "*"}}},
    {"message dialog", {{"DIALOG", "*"}}},
    {"patient search", {{"Form_PatientSuchen", "*"}}},
    {"patient panels", {{"Form_PatientNeu", "*"}}},
    {"recordings list", {{"Form_AuswertungenBearbeiten", "*"}}}, // with the patient panels' labels
    {"recorder configuration", {{"Form_BD_Konfig", "*"}}},
    {"print dialog", {{"Form_PrintDlg", "*"}}},
    {"PDF export dialog",
     {{"Form_Einstellungen", "Ausdruck_PDF_Export"}, {"Form_PrintDlg", "Taste_Abbrechen"}}},
    {"directory chooser", {{"Form_Verzeichnis_Auswahl", "*"}}},
};

// The access key of a caption ("&&" is a plain "&"), in lower case; none gives a null character.
QChar Zugriffstaste(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return QChar();
}

} // namespace

TEST(Sprachdateien, AccessKeysAreUniqueInEveryWindow) {
    const QString lang = kQuelle + QStringLiteral("/app/lang/");
    for (const char* datei : {"ENGLISH.TXT", "DEUTSCH.TXT"}) {
        const QString pfad = lang + QLatin1String(datei);
        std::set<QString> erfasst; // the sections the windows cover
        for (const Fenster& f : kFenster) {
            std::map<QChar, QString> belegt;
            for (const auto& [abschnitt, schluessel] : f.texte) {
                const QString a = QLatin1String(abschnitt);
                QStringList schluessel_liste{QLatin1String(schluessel)};
                if (QLatin1String(schluessel) == QLatin1String("*")) {
                    schluessel_liste = Sprache::Ini_Schluessel(pfad, a);
                    erfasst.insert(a);
                }
                for (const QString& k : schluessel_liste) {
                    const QString text = Sprache::Ini_Wert(pfad, a, k);
                    const QChar taste = Zugriffstaste(text);
                    if (taste.isNull())
                        continue;
                    const auto [platz, neu] = belegt.emplace(taste, text);
                    EXPECT_TRUE(neu) << datei << ", " << f.name << ": \"" << text.toStdString() << "\" and \""
                                     << platz->second.toStdString() << "\" share the access key";
                }
            }
        }
        // a section with access keys that no window above lists would go unchecked
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString abschnitt;
        for (const QString& zeile : Sprache::Textdatei_Dekodieren(f.readAll()).split(QLatin1Char('\n'))) {
            const QString z = zeile.trimmed();
            if (z.startsWith(QLatin1Char('['))) {
                abschnitt = z.mid(1, z.indexOf(QLatin1Char(']')) - 1);
            } else if (!Zugriffstaste(z.section(QLatin1Char('='), 1)).isNull()) {
                EXPECT_TRUE(erfasst.count(abschnitt))
                    << datei << ": [" << abschnitt.toStdString() << "] has access keys but no window above";
            }
        }
    }
}
