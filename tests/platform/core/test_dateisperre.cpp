#include "platform/core/DateiSperre.h"
#include "tests/support/Support.h"

#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace DateiSperre;

TEST(DateiSperre, ShareModesBetweenTwoOpens) {
    constexpr auto R = Zugriff::Lesen, RW = Zugriff::Lesen_Schreiben;
    constexpr auto Alles = Freigabe::Alles, NurLesen = Freigabe::Nur_Lesen, Keine = Freigabe::Keine;
    struct Fall {
        Zugriff z1;
        Freigabe f1;
        Zugriff z2;
        Freigabe f2;
        bool zweiter_offen;
    } faelle[] = {
        {R, Alles, R, Alles, true},       {R, Alles, RW, Alles, true},
        {RW, Alles, RW, Alles, true},     {RW, NurLesen, R, Alles, true},
        {RW, NurLesen, RW, Alles, false}, {RW, NurLesen, R, NurLesen, false},
        {R, NurLesen, R, NurLesen, true}, {R, NurLesen, RW, NurLesen, false},
        {R, Alles, RW, NurLesen, true},   {RW, Alles, R, NurLesen, false},
        {R, Keine, R, Alles, false},      {R, Alles, R, Keine, false},
        {RW, Keine, R, Alles, false},
    };
    KwTest::TempDir dir;
    const QString pfad = dir.Datei("f");
    QFile(pfad).open(QIODevice::WriteOnly);
    int i = 0;
    for (const Fall& f : faelle) {
        Datei erster = Datei::Oeffnen(pfad, f.z1, f.f1);
        ASSERT_TRUE(erster.Offen()) << i;
        Datei zweiter = Datei::Oeffnen(pfad, f.z2, f.f2);
        EXPECT_EQ(zweiter.Offen(), f.zweiter_offen) << "case " << i;
        if (!f.zweiter_offen) {
            EXPECT_TRUE(zweiter.Gesperrt()) << i;
        }
        // closing the first frees the file for the second
        zweiter.Schliessen();
        erster.Schliessen();
        EXPECT_TRUE(Datei::Oeffnen(pfad, f.z2, f.f2).Offen()) << i;
        ++i;
    }
}

TEST(DateiSperre, CreationReadWriteAndIdentity) {
    KwTest::TempDir dir;
    const QString pfad = dir.Datei("g");
    EXPECT_EQ(Datei::Oeffnen(pfad, Zugriff::Lesen, Freigabe::Alles).Fehler(), ENOENT);
    Datei d = Datei::Oeffnen(pfad, Zugriff::Lesen_Schreiben, Freigabe::Keine, Anlegen::Neu);
    ASSERT_TRUE(d.Offen());
    EXPECT_EQ(Datei::Oeffnen(pfad, Zugriff::Lesen, Freigabe::Alles, Anlegen::Neu).Fehler(), EEXIST);
    ASSERT_TRUE(d.Schreiben_Bei(0, "abcdef") && d.Schreiben_Bei(2, "XY") && d.Sync());
    EXPECT_EQ(d.Alles_Lesen().value(), "abXYef");
    ASSERT_TRUE(d.Kuerzen(3));
    EXPECT_EQ(d.Groesse(), 3);
    // the lock bytes lie far beyond the content: the file's size is untouched by them
    EXPECT_EQ(QFile(pfad).size(), 3);
    EXPECT_TRUE(d.Ist_Noch_Am_Pfad());
    ::unlink(pfad.toLocal8Bit().constData());
    EXPECT_FALSE(d.Ist_Noch_Am_Pfad());
    Datei neu = Datei::Oeffnen(pfad, Zugriff::Lesen, Freigabe::Keine, Anlegen::Falls_Fehlend);
    ASSERT_TRUE(neu.Offen()); // the deleted file's locks do not hold the new one
    EXPECT_FALSE(d.Ist_Noch_Am_Pfad());
    EXPECT_TRUE(neu.Ist_Noch_Am_Pfad());
}
