// Opening a recording for evaluation, without a window: what the opening hands back, what it publishes
// and that the recording is closed again on every path.
#include "ablauf/Oeffnen.h"

#include "platform/core/DateiSperre.h"
#include "basis/core/Definition.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Formate.h"
#include "tests/support/Aufnahme_Bauer.h"
#include "tests/support/Support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

using namespace Definition;
using KwTest::Z;
namespace E = Oberflaeche::Ergebnis;

namespace {

class OeffnenTest : public ::testing::Test {
protected:
    static inline const BD_Konfiguration kKonfiguration = [] {
        BD_Konfiguration k;
        k.Eintrag[0] = {6, 21, 15, 0, 3, 0, 125, 0};
        k.Eintrag[1] = {22, 5, 30, 0, 0, 3, 120, 0};
        return k;
    }();

    KwTest::TempDir dir;
    KwTest::ScriptedDialog dialog;

    QString Datei(const QString& name) const { return dir.Datei(name); }

    // Stores "Patient_7_<n>.VEX" with `messungen` measurements, the findings text, the configuration
    // kKonfiguration and, with samples, its .SPO (parameters 70, 15, 5, which loading repairs).
    QString Speichern(int n, int messungen, int proben, const QString& befund = {}) {
        KwTest::Aufnahme_Bauer b;
        for (int i = 0; i < messungen; ++i)
            b.Messung(Z(8 + i, 0), 120 + i, 80);
        for (int i = 0; i < proben; ++i)
            b.Probe(Z(22, i), 95);
        Datenbank::Aufnahme_Daten d;
        d.Patient.ID.Setzen_Aufgefuellt(QStringLiteral("7"));
        d.Patient.Name.Setzen_Aufgefuellt(QStringLiteral("Sieben %1").arg(n));
        d.Aufnahme = b.bd;
        d.Konfiguration = kKonfiguration;
        d.Befund = befund;
        const QString vex = Datei(QStringLiteral("Patient_7_%1.VEX").arg(n));
        EXPECT_EQ(Datenbank::Aufnahme_Speichern(vex, d).Pfad, vex);
        Datenbank::Aufnahme_Schliessen();
        if (proben > 0)
            Datenbank::SpO2_Speichern(Datenbank::SpO2_Pfad(vex), b.oxi,
                                      {QStringLiteral("A"), QStringLiteral("B"), 70, 15, 5});
        return vex;
    }
};

// What an opening hands back: the open recording with its samples, whether it may be written and its
// files.
TEST_F(OeffnenTest, AnOpeningHandsBackTheRecordingItsSamplesAndFiles) {
    struct Fall {
        const char* was;
        int proben;
        bool fremd_schreibend; // another workstation has the recording open read/write
        bool spo_beschaedigt;
        bool schreibbar;
        const char* pdf;
        int proben_gelesen;
        bool spo_fehler;
    };
    const Fall faelle[] = {
        {"with samples", 3, false, false, true, "Patient_7_1.PDF", 3, false},
        {"without a .SPO", 0, false, false, true, "Patient_7_1.PDF", 0, false},
        {"written elsewhere", 3, true, false, false, "", 3, false},
        {"a damaged .SPO", 3, false, true, true, "Patient_7_1.PDF", 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QFile::remove(Datei("Patient_7_1.VEX"));
        QFile::remove(Datei("Patient_7_1.SPO"));
        const QString vex = Speichern(1, 4, f.proben, QStringLiteral("Befund"));
        const QString spo = Datenbank::SpO2_Pfad(vex);
        if (f.spo_beschaedigt) {
            QFile d(spo);
            ASSERT_TRUE(d.open(QIODevice::ReadWrite));
            d.resize(100);
        }
        DateiSperre::Datei fremd;
        if (f.fremd_schreibend)
            fremd = DateiSperre::Datei::Oeffnen(vex, DateiSperre::Zugriff::Lesen_Schreiben,
                                                DateiSperre::Freigabe::Nur_Lesen);

        const Ablauf::TGeoeffnet g = Ablauf::Aufnahme_Oeffnen(vex);
        const Datenbank::Offene_Aufnahme& a = g.Aufnahme;
        EXPECT_EQ(a.Vex, vex);
        EXPECT_EQ(a.Schreibbar, f.schreibbar);
        EXPECT_EQ(a.Pdf, QString::fromLatin1(f.pdf));
        EXPECT_EQ(a.Proben.Anzahl(), f.proben_gelesen);
        if (f.proben_gelesen > 0) {
            EXPECT_EQ(a.Proben.Basislinie, 96) << "repaired on loading";
        }
        EXPECT_EQ(!g.SpO2_Fehler.isEmpty(), f.spo_fehler);
        EXPECT_TRUE(g.SpO2_Fehler.isEmpty() || g.SpO2_Fehler.contains(QStringLiteral("Patient_7_1.SPO")));
        EXPECT_EQ(a.Aufnahme.Anzahl(), 4);
        EXPECT_EQ(a.Befund, "Befund");
        EXPECT_EQ(a.Patient.Name.Getrimmt(), "Sieben 1");
        EXPECT_EQ(Datenbank::Aufnahme_Pfad(), vex) << "stays open for the evaluation";
        EXPECT_EQ(Datenbank::Aufnahme_Schreibbar(), f.schreibbar);
        Datenbank::Aufnahme_Schliessen();
    }
}

TEST_F(OeffnenTest, ADamagedRecordingThrowsAndLeavesNothingOpen) {
    const QString vex = Speichern(1, 4, 0);
    QFile d(vex);
    ASSERT_TRUE(d.open(QIODevice::ReadWrite));
    d.resize(700);
    d.close();
    EXPECT_THROW(Ablauf::Aufnahme_Oeffnen(vex), Datenbank::EDatei_Beschaedigt);
    EXPECT_FALSE(Datenbank::Aufnahme_Offen());
    EXPECT_THROW(Ablauf::Aufnahme_Oeffnen(Datei("fehlt.VEX")), Datenbank::EDatei_Fehler);
    EXPECT_FALSE(Datenbank::Aufnahme_Offen());
}

// Publishing hands the opening's measuring configuration to the one who holds it for programming a
// recorder; the recording, its patient copy, samples, findings and files stay in the value alone.
TEST_F(OeffnenTest, PublishingTakesTheConfiguration) {
    const QString vex = Speichern(1, 4, 3, QStringLiteral("eins"));
    Ablauf::TGeoeffnet g = Ablauf::Aufnahme_Oeffnen(vex);
    Datenbank::Aufnahme_Schliessen();
    g.Aufnahme.Konfiguration.Eintrag[0].Messabstand = 20;
    BD_Konfiguration gehalten;
    Ablauf::TOeffnen_Fenster fenster;
    fenster.Konfiguration_Halten = [&](const BD_Konfiguration& k) { gehalten = k; };
    Ablauf::Veroeffentlichen(g.Aufnahme, fenster);
    EXPECT_EQ(gehalten, g.Aufnahme.Konfiguration);
}

// The whole opening: the evaluation window takes the recording read, open in the current slot, its
// messages come first, its configuration is held before the window shows, and the recording is closed
// afterwards, whatever the window answers.
TEST_F(OeffnenTest, TheEvaluationRunsOnThePublishedRecordingWhichIsClosedAfterwards) {
    const QString vex = Speichern(1, 4, 3);
    struct Fall {
        const char* was;
        bool fremd_schreibend;
        bool spo_beschaedigt;
        int antwort;
        std::vector<int> meldungen;
    };
    const Fall faelle[] = {
        {"read/write", false, false, E::Abbruch, {}},
        {"read-only", true, false, E::OK, {Oberflaeche::Information}},
        {"a damaged .SPO", false, true, E::Abbruch, {Oberflaeche::Fehler}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.spo_beschaedigt) {
            QFile d(Datenbank::SpO2_Pfad(vex));
            ASSERT_TRUE(d.open(QIODevice::ReadWrite));
            d.resize(100);
            dialog.Erwarten(Oberflaeche::Fehler);
        }
        DateiSperre::Datei fremd;
        if (f.fremd_schreibend)
            fremd = DateiSperre::Datei::Oeffnen(vex, DateiSperre::Zugriff::Lesen_Schreiben,
                                                DateiSperre::Freigabe::Nur_Lesen);
        const size_t vorher = dialog.Meldungen().size();
        std::optional<bool> gezeigt;
        int proben = -1, messungen = -1;
        QString offen, genannt, patient;
        std::optional<BD_Konfiguration> gehalten, gehalten_beim_zeigen;
        Ablauf::TOeffnen_Fenster fenster;
        fenster.Konfiguration_Halten = [&](const BD_Konfiguration& k) { gehalten = k; };
        fenster.Auswertung_Zeigen = [&](Datenbank::Offene_Aufnahme a) {
            gehalten_beim_zeigen = gehalten;
            gezeigt = a.Schreibbar;
            messungen = a.Aufnahme.Anzahl();
            proben = a.Proben.Anzahl();
            genannt = a.Vex;
            offen = Datenbank::Aufnahme_Pfad();
            patient = a.Patient.Name.Getrimmt();
            return f.antwort;
        };
        EXPECT_EQ(Ablauf::Aufnahme_Auswerten(vex, fenster), f.antwort);
        ASSERT_TRUE(gezeigt);
        EXPECT_EQ(*gezeigt, !f.fremd_schreibend);
        EXPECT_EQ(messungen, 4);
        EXPECT_EQ(proben, f.spo_beschaedigt ? 0 : 3);
        EXPECT_EQ(genannt, vex);
        EXPECT_EQ(offen, vex);
        EXPECT_EQ(patient, "Sieben 1") << "the window takes the recording's patient copy";
        EXPECT_EQ(gehalten_beim_zeigen, std::optional<BD_Konfiguration>(kKonfiguration));
        EXPECT_FALSE(Datenbank::Aufnahme_Offen());
        std::vector<int> typen;
        for (size_t i = vorher; i < dialog.Meldungen().size(); ++i)
            typen.push_back(dialog.Meldungen()[i].typ);
        EXPECT_EQ(typen, f.meldungen);
    }
}

} // namespace
