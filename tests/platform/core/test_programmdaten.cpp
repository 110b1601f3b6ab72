// The program's read-only files are found beside the program (build tree) or in the installed data
// directory (<prefix>/share/kardilon beside <prefix>/bin).
#include "platform/core/Programmdaten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Sprachliste_Anlegen(const QString& verzeichnis) {
    ASSERT_TRUE(QDir().mkpath(verzeichnis));
    QFile f(verzeichnis + QStringLiteral("/Language.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST(Programmdaten, DataDirectoryBesideTheProgramOrInstalled) {
    struct Fall {
        const char* name;
        bool beim_programm, installiert;
        const char* erwartet; // relative to the prefix
    } const faelle[] = {
        {"build tree", true, false, "bin"},
        {"installed", false, true, "share/kardilon"},
        {"both: the program's own files win", true, true, "bin"},
        {"neither: the program directory", false, false, "bin"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        const QString bin = prefix.path() + QStringLiteral("/bin");
        ASSERT_TRUE(QDir().mkpath(bin));
        if (fall.beim_programm)
            Sprachliste_Anlegen(bin);
        if (fall.installiert)
            Sprachliste_Anlegen(prefix.path() + QStringLiteral("/share/kardilon"));
        EXPECT_EQ(Programmdaten::Verzeichnis(bin + QStringLiteral("/")).toStdString(),
                  QDir::cleanPath(prefix.path() + QLatin1Char('/') + QLatin1String(fall.erwartet)).toStdString());
    }
}
