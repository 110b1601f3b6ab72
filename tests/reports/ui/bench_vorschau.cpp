// The preview of the SpO2-only 24-hour report (86,400 samples, its single-values table on about 1,800
// pages): opening the window on the page list with its first page drawn, and turning to the last page
// and drawing it. Both draw one page only, so they must not grow with the page count. For scale: laying
// the pages out, which the print run does before the preview opens.
#include "reports/core/Ausgabe.h"
#include "reports/ui/MyPreview.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "tests/reports/core/Berichtsfall.h"
#include "tests/support/Benchmark_Main.h"

#include <QApplication>
#include <QScrollArea>
#include <benchmark/benchmark.h>

namespace {

Einstellungen_Modell::Berichtsteile Alle() {
    Einstellungen_Modell::Berichtsteile t;
    t.Zusammenfassung = t.Einzelwerte_Grafik = t.Einzelwerte_Tabelle = t.Mit_Fehlmessungen =
        t.Stundenmittelwerte_Grafik = t.Stundenmittelwerte_Tabelle = t.Statistik = true;
    return t;
}

struct Vorlage {
    KwTest::Berichtsfall fall{KwTest::Fallart::SpO2, 24};
    std::shared_ptr<const Bericht::TProjekt> projekt;
    QStringList berichte;
    std::shared_ptr<const Bericht::TDokument> dokument;
    Vorlage() {
        fall.anzeige.Mit_Fehlmessungen = true;
        projekt =
            Berichte::Layout_Laden(QStringLiteral(KW_BENCH_BINARY_DIR "/bin"), fall.ergebnis.Aufnahme_Art);
        berichte = Berichte::PDF_Berichte(Alle(), fall.anzeige);
        dokument = std::make_shared<const Bericht::TDokument>(
            Berichte::Dokument_Aufbauen(projekt, berichte, fall.anzeige));
    }
};

Vorlage& V() {
    static Vorlage v;
    return v;
}

// Draws what the window shows now (the page in its scroll box).
void Zeichnen(TForm_MyPreview& f) {
    benchmark::DoNotOptimize(f.ScrollBox1->widget()->grab());
}

void Oeffnen(benchmark::State& state) {
    Vorlage& v = V();
    for (auto _ : state) {
        TForm_MyPreview f;
        f.resize(1280, 960);
        f.Vorschau_Starten(v.dokument, 100);
        f.show();
        Zeichnen(f);
    }
    state.counters["pages"] = v.dokument->Seitenzahl();
}

void Letzte_Seite(benchmark::State& state) {
    Vorlage& v = V();
    TForm_MyPreview f;
    f.resize(1280, 960);
    f.Vorschau_Starten(v.dokument, 100);
    f.show();
    for (auto _ : state) {
        f.btnFirstClick();
        state.PauseTiming();
        Zeichnen(f);
        state.ResumeTiming();
        f.btnLastClick();
        Zeichnen(f);
    }
    state.counters["pages"] = v.dokument->Seitenzahl();
}

void Seiten_Aufbauen(benchmark::State& state) {
    Vorlage& v = V();
    int seiten = 0;
    for (auto _ : state)
        seiten = Berichte::Dokument_Aufbauen(v.projekt, v.berichte, v.fall.anzeige).Seitenzahl();
    state.counters["pages"] = seiten;
}

BENCHMARK(Oeffnen)->Unit(benchmark::kMillisecond);
BENCHMARK(Letzte_Seite)->Unit(benchmark::kMillisecond);
BENCHMARK(Seiten_Aufbauen)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    return KwTest::Benchmarks_Ausfuehren<QApplication>(argc, argv, [] {
        Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis =
            QStringLiteral(KW_BENCH_SOURCE_DIR "/app/lang");
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QStringLiteral("DEUTSCH.TXT");
    });
}
