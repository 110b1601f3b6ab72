// PDF of all nine reports of a 24-hour recording against drawing the same pages once with QPainter into
// an image (300 dpi, the resolution of the PDF's pictures): a combined recording, and an SpO2-only one
// with its full single-values table (86,400 samples). Counters: pages and PDF bytes; for the combined
// recording also the ratio of the two timed side by side (the PDF's pictures are drawn in parallel).
#include "Berichtsfall.h"

#include "platform/report/PDF.h"
#include "platform/report/Zeichnen.h"
#include "reports/core/Ausgabe.h"
#include "reports/core/Datei.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "tests/support/Benchmark_Main.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

Einstellungen_Modell::Berichtsteile Alle() {
    Einstellungen_Modell::Berichtsteile t;
    t.Zusammenfassung = t.Einzelwerte_Grafik = t.Einzelwerte_Tabelle = t.Mit_Fehlmessungen =
        t.Stundenmittelwerte_Grafik = t.Stundenmittelwerte_Tabelle = t.Statistik = t.Histogramme =
            t.Histogramm_Gesamt = t.Histogramm_Tagphase = t.Histogramm_Nachtphase = true;
    return t;
}

KwTest::Berichtsfall& Fall(KwTest::Fallart art) {
    static KwTest::Berichtsfall beide(KwTest::Fallart::Kombiniert, 24);
    static KwTest::Berichtsfall spo2(KwTest::Fallart::SpO2, 24);
    KwTest::Berichtsfall& f = art == KwTest::Fallart::SpO2 ? spo2 : beide;
    f.anzeige.Mit_Fehlmessungen = true;
    return f;
}

const QString kLayouts = QStringLiteral(KW_BENCH_BINARY_DIR "/bin");

void PDF(benchmark::State& state, KwTest::Fallart art) {
    KwTest::Berichtsfall& f = Fall(art);
    QTemporaryDir dir;
    const QString pfad = dir.filePath("bericht.pdf");
    int seiten = 0;
    for (auto _ : state)
        seiten = Berichte::PDF_Erzeugen(pfad, f.anzeige, Alle(), kLayouts);
    state.counters["pages"] = seiten;
    state.counters["bytes"] = double(QFileInfo(pfad).size());
    if (const QByteArray kopie = qgetenv("KW_BENCH_PDF_KOPIE"); !kopie.isEmpty())
        QFile::copy(pfad, QString::fromLocal8Bit(kopie) +
                              (art == KwTest::Fallart::SpO2 ? "_spo2.pdf" : "_beide.pdf"));
}

// The pages laid out and drawn once with QPainter on this thread into one 300-dpi page image.
class QPainter_Seiten {
public:
    explicit QPainter_Seiten(KwTest::Berichtsfall& f)
        : f_(f), projekt_(Berichte::Layout_Laden(kLayouts, f.ergebnis.Aufnahme_Art)),
          berichte_(Berichte::PDF_Berichte(Alle(), f.anzeige)),
          bild_(QSize(int(595.3 * kSkala), int(841.9 * kSkala)), QImage::Format_RGB32) {}
    int Zeichnen() {
        const Bericht::TDokument d = Berichte::Dokument_Aufbauen(projekt_, berichte_, f_.anzeige);
        for (int i = 0; i < d.Seitenzahl(); ++i) {
            bild_.fill(Qt::white);
            QPainter p(&bild_);
            Bericht::Seite_Zeichnen(d, i, p, kSkala);
        }
        return d.Seitenzahl();
    }

private:
    static constexpr double kSkala = 300.0 / 72.0;
    KwTest::Berichtsfall& f_;
    std::shared_ptr<const Bericht::TProjekt> projekt_;
    QStringList berichte_;
    QImage bild_;
};

void QPainter_Bild(benchmark::State& state, KwTest::Fallart art) {
    QPainter_Seiten seiten(Fall(art));
    int n = 0;
    for (auto _ : state)
        n = seiten.Zeichnen();
    state.counters["pages"] = n;
}

// The PDF against drawing the same pages once with QPainter on one thread, both timed in every iteration
// so that the machine's load meets them alike. Counters: ratio (PDF time over QPainter time) and the
// mean of each in milliseconds.
void PDF_gegen_QPainter(benchmark::State& state, KwTest::Fallart art) {
    KwTest::Berichtsfall& f = Fall(art);
    QPainter_Seiten seiten(f);
    QTemporaryDir dir;
    const QString pfad = dir.filePath("bericht.pdf");
    using Uhr = std::chrono::steady_clock;
    Uhr::duration pdf{}, qpainter{};
    for (auto _ : state) {
        const Uhr::time_point t0 = Uhr::now();
        seiten.Zeichnen();
        const Uhr::time_point t1 = Uhr::now();
        Berichte::PDF_Erzeugen(pfad, f.anzeige, Alle(), kLayouts);
        pdf += Uhr::now() - t1;
        qpainter += t1 - t0;
    }
    const double n = double(state.iterations());
    state.counters["ratio"] = std::chrono::duration<double>(pdf) / std::chrono::duration<double>(qpainter);
    state.counters["pdf_ms"] = std::chrono::duration<double, std::milli>(pdf).count() / n;
    state.counters["qpainter_ms"] = std::chrono::duration<double, std::milli>(qpainter).count() / n;
}

BENCHMARK_CAPTURE(PDF, Kombiniert_24h, KwTest::Fallart::Kombiniert)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(QPainter_Bild, Kombiniert_24h, KwTest::Fallart::Kombiniert)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PDF_gegen_QPainter, Kombiniert_24h, KwTest::Fallart::Kombiniert)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(PDF, NurSpO2_24h, KwTest::Fallart::SpO2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(QPainter_Bild, NurSpO2_24h, KwTest::Fallart::SpO2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return KwTest::Benchmarks_Ausfuehren<QGuiApplication>(argc, argv, [] {
        Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis =
            QStringLiteral(KW_BENCH_SOURCE_DIR "/app/lang");
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = QStringLiteral("DEUTSCH.TXT");
    });
}
