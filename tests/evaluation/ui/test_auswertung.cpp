// The evaluation window shows what the computations found: captions, table cells, chart points, axes,
// limit lines and the layout of each kind of recording.
#include "basis/core/Oberflaeche.h"
#include "store/core/Formate.h"
#include "tests/evaluation/ui/Auswertungsfenster.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTableView>

using namespace Auswertung;
using KwTest::Aufnahme_Bauer;
using KwTest::Z;

// the chart series by their names in the window
using R = Diagramme::TReihe;

namespace {

class Auswertungsfenster : public KwTest::Auswertungsfenster {};

// A combined recording: measurements every 30 minutes, one failed, samples every 2 s in between.
Aufnahme_Bauer Kombiniert(bool mit_bd = true, bool mit_spo2 = true) {
    Aufnahme_Bauer a;
    if (mit_bd) {
        for (int i = 0; i < 12; ++i)
            a.Messung(Z(9 + i / 2, (i % 2) * 30), 120 + i, 80 + i % 5, 60 + i, i >= 10 ? 1 : 0);
        a.Fehlmessung(Z(15, 5), 3);
    }
    if (mit_spo2)
        for (int s = 0; s < 3 * 3600; s += 2)
            a.Probe(Z(9, 0, 0) + s / 86400.0, s % 600 < 20 ? 88 : 96, 60 + (s / 60) % 20);
    a.bd.Konfig_Zeile.Setzen(QStringLiteral("0621"));
    return a;
}

int Erfolgreiche(const Aufnahme_Bauer& a) {
    int n = 0;
    for (const auto& m : a.bd.Messwerte)
        n += m.Erfolgreich();
    return n;
}

int Gueltige(const Aufnahme_Bauer& a) {
    int n = 0;
    for (const auto& p : a.oxi.Messwerte)
        n += Probe_Gueltig(p, a.oxi.Waehrend_BD_Messung);
    return n;
}

} // namespace

// Each kind of recording: the captions, cells and points are the result's, the layout is the kind's.
TEST_F(Auswertungsfenster, EachKindShowsTheResultInItsLayout) {
    struct Fall {
        const char* was;
        bool bd, spo2;
        int spalten;
        bool spo2_chart, histogramme;
        int sysdia_teiler, hf_teiler; // chart heights as parts of the page
    } faelle[] = {
        {"blood pressure only", true, false, 7, false, true, 2, 2},
        {"blood pressure with SpO2", true, true, 9, true, true, 2, 4},
        {"SpO2 only", false, true, 6, true, false, 0, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Aufnahme_Bauer a = Kombiniert(f.bd, f.spo2);
        Zeigen(a);
        const Ergebnis& e = fenster->Ergebnis();
        TForm_Auswertung& w = *fenster;

        EXPECT_EQ(L("Aufnahme_Beginn"), e.Uebersicht.Aufnahme_Beginn);
        EXPECT_EQ(L("Erfolgreiche_Messungen"), e.Uebersicht.Erfolgreiche_Messungen);
        EXPECT_EQ(L("TxtMITTELHF"), e.Texte_Gesamt.HF.Mittelwert);
        EXPECT_EQ(L("TxtTagMaxHF"), e.Texte_Tag.HF.Maximum);
        EXPECT_EQ(L("TxtHFNachtPhase"), e.Analyse.Nacht.HF);
        EXPECT_EQ(L("Vergleich_Tabelle_HF_Gesamtzeit"), e.Analyse.Gesamt.HF);
        EXPECT_FALSE(L("TxtMITTELHF").isEmpty());
        if (f.bd) {
            EXPECT_EQ(L("TxtMITTELSys"), e.Texte_Gesamt.Sys.Mittelwert);
            EXPECT_EQ(L("TxtNachtGrSysDatum"), e.Texte_Nacht.Gr_Sys_Datum);
            EXPECT_EQ(L("TxtSysDiaTagPhase"), e.Analyse.Tag.SysDia);
            EXPECT_EQ(L("TxtSysGrGWGesamt"), e.Analyse.Gesamt.Sys_Gr_GW);
        }
        if (f.spo2) {
            EXPECT_EQ(L("TxtMittelSpO2"), e.Texte_Gesamt.SpO2.Mittelwert);
            EXPECT_EQ(L("Anzahl_der_Entsaettigung"), e.Entsaettigung.Anzahl_Text);
        }
        EXPECT_EQ(!w.Label(QStringLiteral("TxtMINSys"))->isHidden(), f.bd);
        EXPECT_EQ(!w.Label(QStringLiteral("TxtMinSpO2"))->isHidden(), f.spo2);

        // the table view shows the table's cells; its comments column is the last
        const auto& t = w.Einzelwerte();
        auto* modell = w.Tabelle_EinzelWerte->model();
        ASSERT_EQ(modell->columnCount(), f.spalten);
        ASSERT_EQ(modell->rowCount(), t.RowCount() - 1);
        EXPECT_EQ(t.RowCount() - 1, f.bd ? a.bd.Anzahl() : Gueltige(a));
        for (int c = 0; c < f.spalten; ++c) {
            EXPECT_EQ(modell->headerData(c, Qt::Horizontal).toString(),
                      t.Cells(c, 0).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            EXPECT_EQ(modell->index(0, c).data().toString(),
                      t.Cells(c, 1).replace(QStringLiteral("\r\n"), "\n"));
        }
        EXPECT_EQ(t.Spalten().Bemerkungen, f.spalten - 1);
        const auto& st = w.Stundenmittelwerte();
        auto* stunden = w.Tabelle_Stundenmittelwerte->model();
        ASSERT_EQ(stunden->rowCount(), int(e.Stunden_Zeilen.size()));
        ASSERT_EQ(stunden->columnCount(), st.ColCount());
        for (int c = 0; c < st.ColCount(); ++c)
            EXPECT_EQ(stunden->index(1, c).data().toString(), st.Cells(c, 2));
        EXPECT_EQ(st.Cells(st.Spalten().HF, 1), e.Stunden_Zeilen[0].HF_Text);

        // chart points
        EXPECT_EQ(Punkte(w.Reihe(R::Series1)), f.bd ? Erfolgreiche(a) : 0);
        EXPECT_EQ(Punkte(w.Reihe(R::Series11)), f.bd ? Erfolgreiche(a) : 0);
        EXPECT_EQ(Punkte(w.Reihe(R::LineSeries5)), f.spo2 ? Gueltige(a) : 0);
        // heart rate: the pulse curve, and the measurements' own rates where no sample gave values
        int ohne_proben = 0;
        for (size_t i = 0; i < a.bd.Messwerte.size(); ++i)
            ohne_proben += a.bd.Messwerte[i].Erfolgreich() && (!f.spo2 || !e.SpO2_Intervalle[i].Werte);
        EXPECT_EQ(Punkte(w.Reihe(R::Series3)), int(e.Pulsmittel.size()) + ohne_proben);
        EXPECT_EQ(ohne_proben, f.bd ? (f.spo2 ? 6 : 12) : 0);
        EXPECT_EQ(Punkte(w.Reihe(R::LineSeries8)), Punkte(w.Reihe(R::Series3)))
            << "the comparison column mirrors the heart rate";
        EXPECT_EQ(Punkte(w.Reihe(R::LineSeries1)), f.bd ? Erfolgreiche(a) : 0);
        EXPECT_EQ(Punkte(w.Reihe(R::Series4)), f.bd ? int(e.Stunden_Zeilen.size()) : 0);
        EXPECT_EQ(Punkte(w.Reihe(R::Series6)),
                  f.spo2 ? int(e.SpO2_Stunden.size()) : int(e.Stunden_Zeilen.size()));
        EXPECT_EQ(Punkte(w.Reihe(R::BarSeries3)), f.bd ? 29 : 0);

        // layout
        EXPECT_EQ(w.Chart_SpO->chart().Visible(), f.spo2_chart);
        EXPECT_EQ(w.Chart_SysDia->chart().Visible(), f.bd);
        EXPECT_EQ(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.Seite_Histogramme)), f.histogramme);
        const int H = w.Chart_SysDia->parentWidget()->height();
        ASSERT_GT(H, 100);
        if (f.sysdia_teiler) {
            EXPECT_EQ(w.Chart_SysDia->height(), H / f.sysdia_teiler);
        }
        EXPECT_NEAR(w.Chart_HF->height(), H / f.hf_teiler, 2);
        if (f.spo2_chart) {
            EXPECT_EQ(w.Chart_SpO->height(), f.bd ? H / 4 : H / 2);
        }
        // the hourly page the same way, once it is shown
        w.PageControl1->setCurrentWidget(w.Seite_Stundenmittelwerte);
        QApplication::processEvents();
        const int Hs = w.Chart_HF_StdMW->parentWidget()->height();
        EXPECT_NEAR(w.Chart_HF_StdMW->height(), Hs / f.hf_teiler, 2);
        EXPECT_EQ(w.Chart_SysDia_StdMW->isVisible(), f.bd);
        EXPECT_EQ(w.Chart_SpO_StdMW->isVisible(), f.spo2);
        w.PageControl1->setCurrentWidget(w.Seite_Einzelwerte);
        EXPECT_EQ(w.Berichtslayout(),
                  f.bd ? (f.spo2 ? "\\AusdruckMitOxi.rav" : "\\Ausdruck.rav") : "\\AusdruckNurOxi.rav");
    }
}

// A blood-pressure recording: time axis of a day from the start's full hour, limit lines per minute
// switching with the recording's day phase.
TEST_F(Auswertungsfenster, TimeAxisAndLimitLines) {
    Aufnahme_Bauer a;
    a.Messung(Z(8, 14, 27), 130, 85).Messung(Z(12, 0), 125, 80).Messung(Z(23, 0), 110, 70);
    a.bd.Konfig_Zeile.Setzen(QStringLiteral("0621"));
    Zeigen(a);
    const Chart::TChartAxis& x = fenster->Chart_SysDia->chart().BottomAxis();
    EXPECT_EQ(DatumZeit::Millisekunden(x.Minimum()), DatumZeit::Millisekunden(Z(8, 0)));
    EXPECT_EQ(DatumZeit::Millisekunden(x.Maximum()), DatumZeit::Millisekunden(Z(8, 14, 27, 1)));
    EXPECT_DOUBLE_EQ(x.Increment(), 1.0 / 12);
    for (auto* c : {fenster->Chart_HF, fenster->Chart_SysDia_StdMW, fenster->Chart_Vergleich_1})
        EXPECT_EQ(c->chart().BottomAxis().Maximum(), x.Maximum());
    ASSERT_EQ(fenster->Reihe(R::Series7)->Count(), 1455);
    ASSERT_EQ(fenster->Reihe(R::Series8)->Count(), 1455);
    auto wert = [&](const Chart::TChartSeries* s, double zeit) {
        for (int i = 0; i < s->Count(); ++i)
            if (DatumZeit::Millisekunden(s->XValue(i)) == DatumZeit::Millisekunden(zeit))
                return s->YValue(i);
        return -1.0;
    };
    EXPECT_EQ(wert(fenster->Reihe(R::Series7), Z(21, 59)), 140);
    EXPECT_EQ(wert(fenster->Reihe(R::Series7), Z(22, 0)), 130);
    EXPECT_EQ(wert(fenster->Reihe(R::Series8), Z(5, 59, 0, 1)), 80);
    EXPECT_EQ(wert(fenster->Reihe(R::Series8), Z(6, 0, 0, 1)), 90);
    EXPECT_EQ(fenster->Reihe(R::FastLineSeries1)->Count(), 1455);
    EXPECT_EQ(L("TagPhase_Von"), QStringLiteral("06:00"));
    EXPECT_EQ(L("NachtPhase_Von"), QStringLiteral("22:00"));

    // value axes: heart rate 20 beyond the extremes
    const Chart::TChartAxis& hf = fenster->Chart_HF->chart().LeftAxis();
    EXPECT_EQ(hf.Minimum(), 50);
    EXPECT_EQ(hf.Maximum(), 90);
}

TEST_F(Auswertungsfenster, SpO2OnlyAxisStepsByLength) {
    struct Fall {
        int minuten;
        double schritt;
    } faelle[] = {{119, 1.0 / 96}, {120, 1.0 / 48}, {300, 1.0 / 24}};
    for (const Fall& f : faelle) {
        Aufnahme_Bauer a;
        a.Probe(Z(10, 20), 85).Probe(Z(10, 20) + f.minuten / 1440.0, 95);
        Zeigen(a);
        const Chart::TChartAxis& x = fenster->Chart_SpO->chart().BottomAxis();
        EXPECT_DOUBLE_EQ(x.Increment(), f.schritt) << f.minuten;
        EXPECT_EQ(DatumZeit::Millisekunden(x.Minimum()), DatumZeit::Millisekunden(Z(10, 0)));
        EXPECT_EQ(DatumZeit::Millisekunden(x.Maximum()),
                  DatumZeit::Millisekunden(Z(10, 20) + f.minuten / 1440.0));
        // SpO2 axis from 10 below the lowest value
        EXPECT_EQ(fenster->Chart_SpO->chart().LeftAxis().Minimum(), 75);
    }
}

// A recording of more than a day: every measurement lies on the axis and the duration is whole.
TEST_F(Auswertungsfenster, RecordingLongerThanADay) {
    Aufnahme_Bauer a;
    a.Messung(Z(8, 0), 130, 85).Messung(Z(20, 0), 125, 80).Messung(Z(10, 15, 0, 1), 110, 70);
    Zeigen(a);
    for (auto* c : {fenster->Chart_SysDia, fenster->Chart_HF, fenster->Chart_SysDia_StdMW})
        EXPECT_EQ(DatumZeit::Millisekunden(c->chart().BottomAxis().Maximum()),
                  DatumZeit::Millisekunden(Z(10, 15, 0, 1)));
    EXPECT_EQ(fenster->Reihe(R::Series7)->Count(), (24 + 2) * 60 + 15 + 1 - 1);
    EXPECT_EQ(L("Aufnahme_Dauer"), QStringLiteral("26:15 hours"));
}

// The build moves the wait window's bar as it goes and closes the wait window its caller left open.
TEST_F(Auswertungsfenster, WaitWindowStepsAndCloses) {
    int schritte = 0;
    bool offen = true;
    const auto vorher = Oberflaeche::Warten_Setzen(
        {[&](const QString&) { offen = true; }, [&] { offen = false; }, [&] { ++schritte; }});
    Zeigen(Kombiniert());
    Oberflaeche::Warten_Setzen(vorher);
    EXPECT_GE(schritte, 3);
    EXPECT_FALSE(offen);
}

// Every build clears what the previous recording left; an empty one shows counts of 0 and nothing else.
TEST_F(Auswertungsfenster, EmptyRecordingAfterAFullOne) {
    Zeigen(Kombiniert());
    ASSERT_GT(fenster->Reihe(R::LineSeries5)->Count(), 0);
    Zeigen(Aufnahme_Bauer{});
    EXPECT_EQ(L("Anzahl_der_Messungen"), QStringLiteral("  0"));
    EXPECT_EQ(L("Erfolgreiche_Messungen"), QStringLiteral("  0"));
    for (const char* n : {"Aufnahme_Beginn", "TxtMITTELSys", "TxtTagMinSpO2", "TxtSysDiaGesamtzeit",
                          "TxtHFAbweichung", "Anzahl_der_Entsaettigung", "Vergleich_Tabelle_BD_Gesamtzeit"})
        EXPECT_EQ(L(n), QString()) << n;
    for (auto* w : fenster->findChildren<Chart::TChartWidget*>())
        for (int i = 0; i < w->chart().SeriesCount(); ++i)
            EXPECT_EQ(w->chart().Series(i)->Count(), 0) << w->objectName().toStdString();
    EXPECT_EQ(fenster->Tabelle_EinzelWerte->model()->rowCount(), 0);
    EXPECT_EQ(fenster->Tabelle_Stundenmittelwerte->model()->rowCount(), 0);
    EXPECT_FALSE(fenster->Chart_SpO->chart().Visible());
    EXPECT_TRUE(fenster->Chart_SysDia->chart().Visible());
    EXPECT_TRUE(fenster->Berichtslayout().isEmpty());
    // and a full one after the empty one is whole again
    Zeigen(Kombiniert());
    EXPECT_EQ(fenster->Reihe(R::Series1)->Count(), 12);
}

// Every series name leads to that series in the window's chart widget of its chart, after a build as
// before it.
TEST_F(Auswertungsfenster, EverySeriesNameLeadsToItsSeriesInTheWindow) {
    Aufnahme_Bauer a;
    a.Messung(Z(9, 0), 130, 85).Messung(Z(10, 0), 140, 90);
    for (const bool gebaut : {false, true}) {
        SCOPED_TRACE(gebaut);
        if (gebaut)
            Zeigen(a);
        for (int i = 0; i < Diagramme::kReihen; ++i) {
            const R r = static_cast<R>(i);
            EXPECT_EQ(fenster->Diagramm(Diagramme::Diagramm(r))->objectName(),
                      Diagramme::Name(Diagramme::Diagramm(r)));
            EXPECT_EQ(fenster->Reihe(r)->Name(), Diagramme::Name(r));
        }
    }
    EXPECT_EQ(Punkte(fenster->Reihe(R::Series1)), 2);
}

// The 60-second pulse curve of a short combined recording keeps the heart rates of the measurements
// whose interval gave no values.
TEST_F(Auswertungsfenster, ShortPulseCurveKeepsBloodPressureHeartRates) {
    Aufnahme_Bauer a;
    a.oxi.Abtastrate = 1;
    a.Messung(Z(10, 0), 120, 80, 70).Messung(Z(10, 7), 125, 82, 77);
    for (int s = 0; s < 400; ++s)
        a.Probe(Z(10, 0, 0) + s / 86400.0, 95, 60);
    Zeigen(a);
    const Chart::TChartSeries* hf = fenster->Reihe(R::Series3);
    ASSERT_EQ(hf->Count(), 7);
    EXPECT_EQ(hf->YValue(6), 77) << "the measurement after the last sample keeps its heart rate";
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(hf->YValue(i), 60);
}

// The recording's day phase is taken as it is, also one the editors would not let the user click to.
TEST_F(Auswertungsfenster, DayPhasePresetWithoutTheEditorsLimits) {
    struct Fall {
        const char* zeile;
        const char *von, *bis, *nacht_von, *nacht_bis;
    } faelle[] = {{"0023", "00:00", "23:59", "00:00", "23:59"},
                  {"0622            3015", "06:30", "22:15", "22:16", "06:29"},
                  {"xx", "06:00", "21:59", "22:00", "05:59"}};
    for (const Fall& f : faelle) {
        Aufnahme_Bauer a;
        a.Messung(Z(3, 0), 120, 80).Messung(Z(12, 0), 130, 85);
        a.bd.Konfig_Zeile.Setzen(QLatin1String(f.zeile));
        Zeigen(a);
        EXPECT_EQ(L("TagPhase_Von"), QLatin1String(f.von)) << f.zeile;
        EXPECT_EQ(L("TagPhase_Bis"), QLatin1String(f.bis)) << f.zeile;
        EXPECT_EQ(L("NachtPhase_Von"), QLatin1String(f.nacht_von)) << f.zeile;
        EXPECT_EQ(L("NachtPhase_Bis"), QLatin1String(f.nacht_bis)) << f.zeile;
    }
}

// The real recordings open without error and show all their measurements.
TEST_F(Auswertungsfenster, RealRecordingsOpen) {
    const QString daten = QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos");
    const QStringList dateien = QDir(daten).entryList({"Patient_*.VEX"}, QDir::Files, QDir::Name);
    ASSERT_EQ(dateien.size(), 10) << "real recordings expected at " << daten.toStdString();
    for (const QString& name : dateien) {
        SCOPED_TRACE(name.toStdString());
        QFile f(daten + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        auto inhalt = Datenbank::Aufnahme_Dekodieren(f.readAll(), 0);
        Aufnahme_Bauer a;
        a.bd = inhalt.Aufnahme;
        Zeigen(a, inhalt.Konfiguration);
        EXPECT_EQ(fenster->Tabelle_EinzelWerte->model()->rowCount(), a.bd.Anzahl());
        EXPECT_EQ(fenster->Reihe(R::Series1)->Count(), Erfolgreiche(a));
        EXPECT_FALSE(L("TxtMITTELSys").trimmed().isEmpty());
        const Chart::TChartAxis& x = fenster->Chart_SysDia->chart().BottomAxis();
        for (const auto& m : a.bd.Messwerte)
            EXPECT_LE(m.Zeit, x.Maximum());
    }
}
