#include "platform/core/Austausch.h"
#include "platform/core/Neue_Datei.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

using namespace DateiSperre;

namespace {

void Ablegen(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

struct Seam_Zuruecksetzen {
    ~Seam_Zuruecksetzen() { Vor_Dem_Benennen = nullptr; }
};

} // namespace

// A set of three files replaces two old ones and adds one; the set either lands whole or, when its
// third file fails, the directory is as before, with the replaced files back under their names.
TEST(Austausch, ASetLandsWholeOrTheDirectoryIsAsBefore) {
    for (const bool dritte_scheitert : {false, true}) {
        SCOPED_TRACE(dritte_scheitert ? "the third fails" : "all land");
        KwTest::TempDir dir;
        const QString ziel = dir.Datei("db"), neu = dir.Datei("neu"), ablage = dir.Datei("ablage");
        ASSERT_TRUE(QDir().mkpath(ziel) && QDir().mkpath(neu) && QDir().mkpath(ablage));
        Ablegen(ziel + "/A.VEX", "A alt");
        Ablegen(ziel + "/KARDILON.DB", "DB alt");
        for (const char* n : {"A.VEX", "B.VEX", "KARDILON.DB"})
            Ablegen(neu + "/" + n, QByteArray(n) + " neu");
        Seam_Zuruecksetzen zurueck;
        Vor_Dem_Benennen = [&](const QString& pfad) {
            if (dritte_scheitert && pfad.endsWith("KARDILON.DB"))
                throw std::runtime_error("Platte voll");
        };
        Austausch a(ziel, ablage);
        EXPECT_EQ(a.Ersetzen(neu + "/A.VEX", "A.VEX"), 0);
        EXPECT_EQ(a.Ersetzen(neu + "/B.VEX", "B.VEX"), 0);
        const int fehler = a.Ersetzen(neu + "/KARDILON.DB", "KARDILON.DB");
        if (dritte_scheitert) {
            EXPECT_EQ(fehler, EIO);
            EXPECT_TRUE(a.Zuruecklegen());
            EXPECT_EQ(Inhalt(ziel + "/A.VEX"), "A alt");
            EXPECT_EQ(Inhalt(ziel + "/B.VEX"), "<none>");
            EXPECT_EQ(Inhalt(ziel + "/KARDILON.DB"), "DB alt");
        } else {
            EXPECT_EQ(fehler, 0);
            a.Abschliessen();
            EXPECT_EQ(Inhalt(ziel + "/A.VEX"), "A.VEX neu");
            EXPECT_EQ(Inhalt(ziel + "/B.VEX"), "B.VEX neu");
            EXPECT_EQ(Inhalt(ziel + "/KARDILON.DB"), "KARDILON.DB neu");
            EXPECT_EQ(Inhalt(ablage + "/A.VEX"), "A alt") << "the replaced file is kept aside";
        }
    }
}
