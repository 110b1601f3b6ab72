// The chart builder without any window: the axes of each kind of recording, and the real recordings'
// measurements as the single-value, hourly and histogram charts draw them.
#include "chart/Chart.h"
#include "evaluation/core/Regeln.h"
#include "evaluation/diagramme/Diagramme.h"
#include "store/core/Formate.h"
#include "tests/support/Aufnahme_Bauer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>
#include <span>

using Diagramme::TDiagramm;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

namespace {

struct Gebaut {
    Auswertung::Ergebnis ergebnis;
    Diagramme::TQuelle quelle;
    explicit Gebaut(const Aufnahme_Bauer& a) : bd(a.bd), oxi(a.oxi) {
        Auswertung::Parameter par;
        par.SpO2 = Auswertung::SpO2_Parameter::Aus_Aufnahme(oxi);
        ergebnis = Auswertung::Auswerten(bd, oxi, par, {});
        quelle.Ergebnis = &ergebnis;
        quelle.Aufnahme = &bd;
        quelle.Oxi = &oxi;
    }
    std::unique_ptr<Chart::TChart> operator()(TDiagramm d) const { return Diagramme::Erstellen(d, quelle); }
    Definition::TAufnahme bd;
    Definition::TOxi_Aufnahme oxi;
};

struct Bereich {
    double min, max;
};
Bereich Links(const Chart::TChart& c) {
    return {c.LeftAxis().Minimum(), c.LeftAxis().Maximum()};
}

} // namespace

// Value axes by kind: heart rate 20 beyond the recording's extremes, SpO2 from 10 below its lowest value
// to 102, the design ranges where a kind has no such values; an empty recording leaves every chart empty.
TEST(Diagramme, ValueAxesOfEachKindOfRecording) {
    Aufnahme_Bauer bd; // heart rates 50..120
    bd.Messung(Z(9, 0), 130, 85, 50).Messung(Z(10, 0), 140, 90, 120).Messung(Z(11, 0), 120, 80, 80);
    Aufnahme_Bauer spo2; // lowest SpO2 85
    spo2.oxi.Abtastrate = 1;
    for (int s = 0; s < 3600; ++s)
        spo2.Probe(Z(22, 0) + s / 86400.0, s == 100 ? 85 : 95, 60);
    struct Fall {
        const char* was;
        const Aufnahme_Bauer& a;
        TDiagramm d;
        Bereich erwartet;
        int punkte; // -1: as many as the hours (not counted here)
    };
    const Aufnahme_Bauer leer;
    const Fall faelle[] = {
        {"blood pressure: heart rate", bd, TDiagramm::HF, {30, 140}, 3},
        {"blood pressure: hourly heart rate", bd, TDiagramm::HF_StdMW, {30, 140}, -1},
        {"blood pressure: the comparison's heart rate", bd, TDiagramm::Vergleich_1_HF, {30, 140}, 3},
        {"blood pressure: no SpO2", bd, TDiagramm::SpO, {50, 102}, 0},
        {"SpO2 only: SpO2", spo2, TDiagramm::SpO, {75, 102}, 3600},
        {"SpO2 only: hourly SpO2", spo2, TDiagramm::SpO_StdMW, {75, 102}, 1},
        {"SpO2 only: no pressures", spo2, TDiagramm::SysDia, {40, 260}, 0},
        {"empty: pressures", leer, TDiagramm::SysDia, {40, 260}, 0},
        {"empty: heart rate", leer, TDiagramm::HF, {20, 240}, 0},
        {"empty: histogram", leer, TDiagramm::Histogramm_Gesamt_Systole, {0, 100}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Gebaut g(f.a);
        const auto c = g(f.d);
        EXPECT_DOUBLE_EQ(Links(*c).min, f.erwartet.min);
        EXPECT_DOUBLE_EQ(Links(*c).max, f.erwartet.max);
        // the curve itself (the last series of a pressure chart is the systolic line)
        if (f.punkte >= 0) {
            EXPECT_EQ(c->Series(c->SeriesCount() - 1)->Count(), f.punkte);
        }
    }
}

// Every real recording: its successful measurements are the pressure curves and bars, each hour with
// values one hourly point, and each histogram with values 29 classes of 100 % in all.
TEST(Diagramme, RealRecordingsAsTheChartsDrawThem) {
    const QString ordner = QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos");
    const QStringList dateien = QDir(ordner).entryList({"Patient_*.VEX"}, QDir::Files, QDir::Name);
    ASSERT_EQ(dateien.size(), 10) << "real recordings expected at " << ordner.toStdString();
    for (const QString& name : dateien) {
        SCOPED_TRACE(name.toStdString());
        QFile f(ordner + QChar('/') + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        Aufnahme_Bauer a;
        a.bd = Datenbank::Aufnahme_Dekodieren(f.readAll(), 0).Aufnahme;
        const Gebaut g(a);
        std::vector<const Definition::Messwert_Satz*> ok;
        for (const auto& m : a.bd.Messwerte)
            if (Auswertung::Messung_Erfolgreich(m))
                ok.push_back(&m);
        ASSERT_FALSE(ok.empty());

        const auto sysdia = g(TDiagramm::SysDia);
        const Chart::TChartSeries& balken = *sysdia->Series(0);
        const Chart::TChartSeries& sys = *sysdia->Series(5);
        ASSERT_EQ(sys.Name(), "Series1");
        ASSERT_EQ(sys.Count(), int(ok.size()));
        ASSERT_EQ(balken.Count(), int(ok.size()));
        for (size_t i = 0; i < ok.size(); ++i) {
            EXPECT_DOUBLE_EQ(sys.XValue(int(i)), ok[i]->Zeit);
            EXPECT_DOUBLE_EQ(sys.YValue(int(i)), ok[i]->Systole);
            EXPECT_DOUBLE_EQ(balken.YValue(int(i)), ok[i]->Diastole + 1);
            EXPECT_DOUBLE_EQ(static_cast<const Chart::TArrowSeries&>(balken).EndYValue(int(i)),
                             ok[i]->Systole - 1);
        }
        // the time axis from the first measurement's full hour, a day at least
        const Chart::TChartAxis& zeit = sysdia->BottomAxis();
        EXPECT_LE(zeit.Minimum(), ok.front()->Zeit);
        EXPECT_GT(zeit.Minimum(), ok.front()->Zeit - 1.0 / 24);
        EXPECT_GE(zeit.Maximum(), std::max(ok.back()->Zeit, ok.front()->Zeit + 1 - 1.0 / 86400));

        EXPECT_EQ(g(TDiagramm::SysDia_StdMW)->Series(5)->Count(), int(g.ergebnis.Stunden_Zeilen.size()));
        const auto histogramm = g(TDiagramm::Histogramm_Gesamt_Systole);
        const Chart::TChartSeries& bars = *histogramm->Series(0);
        ASSERT_EQ(bars.Count(), Auswertung::Histogramm::kKlassen);
        double summe = 0;
        for (int k = 0; k < bars.Count(); ++k)
            summe += bars.YValue(k);
        EXPECT_NEAR(summe, 100.0, 0.5);
    }
}

// A series' name leads to the series the chart is built with under that name: every chart's series in
// their drawing order, each name once, none left out.
TEST(Diagramme, EachSeriesNameLeadsToTheSeriesBuiltUnderIt) {
    const Gebaut g{Aufnahme_Bauer{}};
    std::vector<bool> gesehen(Diagramme::kReihen, false);
    for (int i = 0; i < Diagramme::kAnzahl; ++i) {
        const TDiagramm d = static_cast<TDiagramm>(i);
        SCOPED_TRACE(Diagramme::Name(d).toStdString());
        const auto c = g(d);
        const std::span<const Diagramme::TReihe> reihen = Diagramme::Reihen(d);
        ASSERT_EQ(c->SeriesCount(), int(reihen.size()));
        for (int k = 0; k < c->SeriesCount(); ++k) {
            const Diagramme::TReihe r = reihen[static_cast<size_t>(k)];
            EXPECT_EQ(Diagramme::Diagramm(r), d);
            EXPECT_EQ(Diagramme::Position(r), k);
            EXPECT_EQ(c->Series(k)->Name(), Diagramme::Name(r));
            EXPECT_FALSE(gesehen[static_cast<size_t>(r)]);
            gesehen[static_cast<size_t>(r)] = true;
        }
    }
    EXPECT_EQ(std::count(gesehen.begin(), gesehen.end(), true), Diagramme::kReihen);
}
