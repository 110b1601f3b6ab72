// The real recordings shipped beside the project, evaluated from their files and checked against the
// readings of the data set they were made from (bp_hypnos.csv), an independent source.
#include "evaluation/core/Auswertung.h"
#include "evaluation/core/Regeln.h"
#include "store/core/Formate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <numeric>

namespace {

const QString kDaten = QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos");

struct Lesung {
    int sys, dia, hf;
};

// readings per "ID_visit"
std::map<QString, std::vector<Lesung>> Csv_Lesen() {
    std::map<QString, std::vector<Lesung>> m;
    QFile f(kDaten + "/bp_hypnos.csv");
    if (!f.open(QIODevice::ReadOnly))
        return m;
    QStringList kopf = QString::fromUtf8(f.readLine()).trimmed().split(',');
    int s = kopf.indexOf("SYST"), d = kopf.indexOf("DIAST"), h = kopf.indexOf("HR"), id = kopf.indexOf("ID"),
        v = kopf.indexOf("VISIT");
    while (!f.atEnd()) {
        QStringList z = QString::fromUtf8(f.readLine()).trimmed().split(',');
        if (z.size() < kopf.size())
            continue;
        m[z[id] + "_" + z[v]].push_back({z[s].toInt(), z[d].toInt(), z[h].toInt()});
    }
    return m;
}

double Mittel(const std::vector<Lesung>& l, int Lesung::*feld) {
    double summe = 0;
    for (const auto& x : l)
        summe += x.*feld;
    return summe / double(l.size());
}

} // namespace

TEST(EchteAufnahmen, EveryRecordingEvaluatesToTheMeansOfItsReadings) {
    auto csv = Csv_Lesen();
    QStringList dateien = QDir(kDaten).entryList({"Patient_*.VEX"}, QDir::Files, QDir::Name);
    ASSERT_EQ(dateien.size(), 10) << "real recordings expected at " << kDaten.toStdString();
    for (const QString& name : dateien) {
        SCOPED_TRACE(name.toStdString());
        QFile f(kDaten + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        auto inhalt = Datenbank::Aufnahme_Dekodieren(f.readAll(), 0);
        const auto& bd = inhalt.Aufnahme;
        QString schluessel = name.mid(8, name.size() - 12); // "Patient_" ID "_" visit ".VEX"
        const auto& lesungen = csv[schluessel];
        ASSERT_FALSE(lesungen.empty());
        ASSERT_EQ(bd.Anzahl(), int(lesungen.size()));

        Auswertung::Parameter par;
        par.Dezimal = '.';
        Definition::TOxi_Aufnahme keine;
        auto phase = Auswertung::Tagphase_Voreinstellen(bd.Konfig_Zeile.Text());
        auto e = Auswertung::Auswerten(bd, keine, par, phase);

        EXPECT_EQ(e.Aufnahme_Art, Auswertung::Art::Nur_BD);
        EXPECT_EQ(e.Statistik_Gesamt.Gueltig, int(lesungen.size()));
        EXPECT_NEAR(e.Statistik_Gesamt.Sys_Werte.Mittelwert, Mittel(lesungen, &Lesung::sys), 1e-9);
        EXPECT_NEAR(e.Statistik_Gesamt.Dia_Werte.Mittelwert, Mittel(lesungen, &Lesung::dia), 1e-9);
        EXPECT_NEAR(e.Statistik_Gesamt.HF_Werte.Mittelwert, Mittel(lesungen, &Lesung::hf), 1e-9);
        auto [mn, mx] = std::minmax_element(lesungen.begin(), lesungen.end(),
                                            [](const Lesung& a, const Lesung& b) { return a.sys < b.sys; });
        EXPECT_EQ(e.Statistik_Gesamt.Sys_Werte.Minimum, mn->sys);
        EXPECT_EQ(e.Statistik_Gesamt.Sys_Werte.Maximum, mx->sys);
        // every successful measurement lands in exactly one phase
        EXPECT_EQ(e.Statistik_Tag.Gueltig + e.Statistik_Nacht.Gueltig, e.Statistik_Gesamt.Gueltig);
        EXPECT_GT(e.Statistik_Tag.Gueltig, 0);
        EXPECT_GT(e.Statistik_Nacht.Gueltig, 0);
        EXPECT_GT(e.Statistik_Gesamt.Dauer, 0.5);
        EXPECT_LT(e.Statistik_Gesamt.Dauer, 1.5);
        EXPECT_EQ(e.Histogramm_Gesamt.Systole.N, int(lesungen.size()));
    }
}
