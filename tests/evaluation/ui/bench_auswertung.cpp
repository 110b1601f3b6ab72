// The evaluation window, inside the program's main window, over a 24-hour combined recording (100
// measurements, 86,400 samples at one per second): opening it from its files to the last chart filled,
// opening it five times in a row (the fifth as fast and as small as the first), the computations alone on
// the same recording for comparison, and repainting the single-values page.
#include "chart/ChartWidget.h"
#include "evaluation/core/Auswertung.h"
#include "evaluation/ui/Auswertung.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "platform/ui/UpDown.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "store/core/Formate.h"
#include "tests/support/Aufnahme_Bauer.h"
#include "tests/support/Programm.h"
#include "tests/support/Benchmark_Main.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <unistd.h>

namespace KwTest {
void Sprachdateien_Aus_Quelle();
}

// the chart series by their names in the window
using R = Diagramme::TReihe;

namespace {

struct Umgebung {
    QTemporaryDir dir;
    QString vex, spo;
    KwTest::Programm programm;
    TForm_Auswertung* fenster = nullptr;

    Umgebung() {
        Definition::Globale_Zuruecksetzen();
        KwTest::Sprachdateien_Aus_Quelle();
        KwTest::Aufnahme_Bauer b;
        b.oxi.Abtastrate = 1;
        const int64_t beginn = DatumZeit::Millisekunden(KwTest::Z(9, 0));
        for (int i = 0; i < 100; ++i)
            b.Messung(DatumZeit::Aus_Millisekunden(beginn + int64_t(i) * 864'000), 110 + (i * 37) % 45,
                      65 + (i * 23) % 30, 55 + (i * 11) % 35, i % 3 == 0 ? 1 : 0);
        b.oxi.Messwerte.reserve(86'400);
        for (int k = 0; k < 86'400; ++k)
            b.Probe(DatumZeit::Aus_Millisekunden(beginn + int64_t(k) * 1000), 86 + (k / 7 * 13) % 13,
                    50 + (k / 5 * 7) % 40);
        b.bd.Konfig_Zeile.Setzen(QStringLiteral("0621"));
        vex = dir.filePath(QStringLiteral("Patient_1_1.VEX"));
        spo = dir.filePath(QStringLiteral("Patient_1_1.SPO"));
        Schreiben(vex, Datenbank::Aufnahme_Kodieren(b.bd, {}, {}, b.bd.Messwerte.front().Zeit, {}));
        Schreiben(spo, Datenbank::SpO2_Kodieren(b.oxi));

        // the program's windows, the evaluation's panel in the main window as the program has it
        programm = KwTest::Programm_Erzeugen();
        fenster = Form_Auswertung;
        Form_Main->resize(1280, 800);
        Form_Main->show();
        fenster->AktFormular->show();
        QApplication::processEvents();
    }
    static void Schreiben(const QString& pfad, const QByteArray& daten) {
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(daten);
    }
    static QByteArray Lesen(const QString& pfad) {
        QFile f(pfad);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The recording from its files, as the store reads it for an opening.
    Datenbank::Offene_Aufnahme Laden() const {
        auto inhalt = Datenbank::Aufnahme_Dekodieren(Lesen(vex), 0);
        Datenbank::Offene_Aufnahme a;
        a.Aufnahme = std::move(inhalt.Aufnahme);
        a.Konfiguration = inhalt.Konfiguration;
        a.Proben = Datenbank::SpO2_Dekodieren(Lesen(spo));
        a.Vex = vex;
        return a;
    }
    // The recording into the window, then its opening build.
    void Zeigen() const {
        fenster->Aufnahme_Setzen(Laden());
        fenster->FormShow();
    }
};

Umgebung& U() {
    static Umgebung u;
    return u;
}

void Fenster_Oeffnen_24h(benchmark::State& state) {
    Umgebung& u = U();
    for (auto _ : state) {
        u.Zeigen();
        benchmark::DoNotOptimize(u.fenster->Reihe(R::LineSeries5)->Count());
    }
}
BENCHMARK(Fenster_Oeffnen_24h)->Unit(benchmark::kMillisecond);

// The same recording opened five times in a row: the fifth opening takes no longer than the first and
// the program holds no more memory after it (goals: within 1.2x and within 5 %).
void Fuenfmal_Oeffnen_24h(benchmark::State& state) {
    Umgebung& u = U();
    double erste = 0, fuenfte = 0, nach_einer = 0, nach_fuenf = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            u.Zeigen();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (i == 0) {
                erste += ms;
                nach_einer = KwTest::Resident_MB();
            }
            if (i == 4) {
                fuenfte += ms;
                nach_fuenf = KwTest::Resident_MB();
            }
        }
        benchmark::DoNotOptimize(u.fenster->Reihe(R::LineSeries5)->Count());
    }
    const double n = double(state.iterations());
    state.counters["erste_ms"] = erste / n;
    state.counters["fuenfte_ms"] = fuenfte / n;
    state.counters["zeit_verhaeltnis"] = fuenfte / erste;
    state.counters["rss_nach_einer_MB"] = nach_einer;
    state.counters["rss_nach_fuenf_MB"] = nach_fuenf;
    state.counters["rss_verhaeltnis"] = nach_fuenf / nach_einer;
    if (u.fenster->Reihe(R::LineSeries5)->Count() > 86'400)
        state.SkipWithError("the SpO2 series holds more points than the recording has samples");
}
BENCHMARK(Fuenfmal_Oeffnen_24h)->Unit(benchmark::kMillisecond)->Iterations(3);

void Nur_Berechnung_24h(benchmark::State& state) {
    Umgebung& u = U();
    const Datenbank::Offene_Aufnahme a = u.Laden();
    Auswertung::Parameter par;
    par.SpO2 = Auswertung::SpO2_Parameter::Aus_Aufnahme(a.Proben);
    for (auto _ : state) {
        Auswertung::Ergebnis e = Auswertung::Auswerten(a.Aufnahme, a.Proben, par, {});
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(Nur_Berechnung_24h)->Unit(benchmark::kMillisecond);

// A day-start click (06:00 <-> 06:10 in turn), from the editor's change to every page updated: the
// re-split, the statistics and analysis captions, the histograms and the limit lines. Goal: one frame.
void Tagphase_Bearbeiten_24h(benchmark::State& state) {
    Umgebung& u = U();
    u.Zeigen();
    bool hoch = true;
    for (auto _ : state) {
        hoch ? u.fenster->UpDown_TagPhase_Von->Hoch() : u.fenster->UpDown_TagPhase_Von->Runter();
        hoch = !hoch;
        benchmark::DoNotOptimize(u.fenster->Ergebnis().Statistik_Tag.Gueltig);
    }
    if (!u.fenster->Tagphase_Geaendert)
        state.SkipWithError("the day phase did not change");
}
BENCHMARK(Tagphase_Bearbeiten_24h)->Unit(benchmark::kMillisecond);

// An SpO2 baseline click (96 <-> 97): the whole evaluation built anew. Goal: below opening the recording.
void SpO2_Parameter_24h(benchmark::State& state) {
    Umgebung& u = U();
    u.Zeigen();
    bool hoch = true;
    for (auto _ : state) {
        hoch ? u.fenster->UpDown_Oxi_Basislinie->Hoch() : u.fenster->UpDown_Oxi_Basislinie->Runter();
        hoch = !hoch;
        benchmark::DoNotOptimize(u.fenster->Reihe(R::LineSeries5)->Count());
    }
    if (!u.fenster->SpO2_Parameter_Geaendert)
        state.SkipWithError("the parameter did not change");
}
BENCHMARK(SpO2_Parameter_24h)->Unit(benchmark::kMillisecond);

// One repaint of a sub-page of the single values.
void Neuzeichnen(benchmark::State& state, bool tabelle) {
    Umgebung& u = U();
    u.Zeigen();
    u.fenster->PageControl1->setCurrentWidget(u.fenster->Seite_Einzelwerte);
    QWidget* seite = tabelle ? u.fenster->Seite_Tabelle_Einzelwerte : u.fenster->Seite_Grafik_Einzelwerte;
    u.fenster->PageControl2->setCurrentWidget(seite);
    QApplication::processEvents();
    if (!seite->isVisible() || seite->width() < 100) {
        state.SkipWithError("the page is not shown");
        return;
    }
    // drawn into an image of the page's size: every child paints, nothing waits for the screen
    QImage bild(seite->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        seite->render(&bild);
        benchmark::DoNotOptimize(bild.bits());
    }
}
void Einzelwerte_Grafik_Neuzeichnen(benchmark::State& state) {
    Neuzeichnen(state, false);
}
void Einzelwerte_Tabelle_Neuzeichnen(benchmark::State& state) {
    Neuzeichnen(state, true);
}
BENCHMARK(Einzelwerte_Grafik_Neuzeichnen)->Unit(benchmark::kMillisecond);
BENCHMARK(Einzelwerte_Tabelle_Neuzeichnen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return KwTest::Benchmarks_Ausfuehren<QApplication>(argc, argv, {}, [] { U().programm.reset(); });
}
