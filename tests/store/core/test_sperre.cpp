#include "platform/core/DateiSperre.h"
#include "store/core/Sperrdatei.h"
#include "tests/store/core/Umgebung.h"

#include <QFileInfo>

using namespace Datenbank;
using SperreTest = StoreTest;

TEST_F(SperreTest, LockFileNameIsCleaned) {
    EXPECT_EQ(Sperrdatei_Name(QStringLiteral("AB/12")), Datei("PQ_AB12.tmp"));
    EXPECT_EQ(Sperrdatei_Name(QStringLiteral(" 4711 ")), Datei("PQ_4711.tmp"));
}

TEST_F(SperreTest, SecondProcessIsRefusedAndNeverDeletesTheForeignLock) {
    const QString name = Sperrdatei_Name(QStringLiteral("4711"));
    // another workstation holds the patient
    DateiSperre::Datei fremd = DateiSperre::Datei::Oeffnen(
        name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
    ASSERT_TRUE(fremd.Offen());
    Halter anderer(fremd);
    {
        Sperre_Waehrend sperre(QStringLiteral("4711"));
        EXPECT_EQ(sperre.Ergebnis(), kSperre_Fremd);
        EXPECT_FALSE(Sperre_Gehalten());
    }
    EXPECT_TRUE(QFileInfo::exists(name)); // the other workstation's lock file stays
    EXPECT_EQ(Sperrdatei_Anlegen(QStringLiteral("0815")), kSperre_Gehalten); // other patients are free
    Sperrdatei_Loeschen(QStringLiteral("0815"));

    // the other workstation crashed: its lock file is left behind and taken over
    anderer.Beenden();
    {
        Sperre_Waehrend sperre(QStringLiteral("4711"));
        EXPECT_TRUE(sperre.Gehalten());
        EXPECT_TRUE(Sperre_Gehalten());
        // while we hold it, nobody else gets it
        DateiSperre::Datei zweiter =
            DateiSperre::Datei::Oeffnen(name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine);
        EXPECT_TRUE(zweiter.Gesperrt());
    }
    EXPECT_FALSE(QFileInfo::exists(name));
}

TEST_F(SperreTest, ReleaseDeletesOnlyTheFileThatIsStillOurs) {
    const QString name = Sperrdatei_Name(QStringLiteral("4711"));
    ASSERT_EQ(Sperrdatei_Anlegen(QStringLiteral("4711")), kSperre_Gehalten);
    // someone removed our file and another workstation made a new one under the name
    ASSERT_EQ(::unlink(name.toLocal8Bit().constData()), 0);
    DateiSperre::Datei neu = DateiSperre::Datei::Oeffnen(
        name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
    ASSERT_TRUE(neu.Offen());
    Sperrdatei_Loeschen(QStringLiteral("4711"));
    EXPECT_TRUE(QFileInfo::exists(name));
    EXPECT_TRUE(neu.Ist_Noch_Am_Pfad());
}
