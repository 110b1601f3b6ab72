// PDF of all nine reports of a 24-hour recording against drawing the same pages once with QPainter into
// an image (300 dpi, the resolution of the PDF's pictures): a combined recording, and an SpO2-only one
// with its full single-values table (86,400 samples). Counters: pages and PDF bytes.
#include "Berichtsfall.h"

#include "platform/report/PDF.h"
#include "platform/report/Zeichnen.h"
#include "reports/core/Ausgabe.h"
#include "reports/core/Datei.h"
#include "shell/core/Definition.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

void QPainter_Bild(benchmark::State& state, KwTest::Fallart art) {
    KwTest::Berichtsfall& f = Fall(art);
    const auto projekt = Berichte::Layout_Laden(kLayouts, f.ergebnis.Aufnahme_Art);
    const QStringList berichte = Berichte::PDF_Berichte(Alle(), f.anzeige);
    const double skala = 300.0 / 72.0;
    QImage bild(QSize(int(595.3 * skala), int(841.9 * skala)), QImage::Format_RGB32);
    int seiten = 0;
    for (auto _ : state) {
        const Bericht::TDokument d = Berichte::Dokument_Aufbauen(projekt, berichte, f.anzeige);
        for (int i = 0; i < d.Seitenzahl(); ++i) {
            bild.fill(Qt::white);
            QPainter p(&bild);
            Bericht::Seite_Zeichnen(d, i, p, skala);
        }
        seiten = d.Seitenzahl();
    }
    state.counters["pages"] = seiten;
}

BENCHMARK_CAPTURE(PDF, Kombiniert_24h, KwTest::Fallart::Kombiniert)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(QPainter_Bild, Kombiniert_24h, KwTest::Fallart::Kombiniert)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(PDF, NurSpO2_24h, KwTest::Fallart::SpO2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(QPainter_Bild, NurSpO2_24h, KwTest::Fallart::SpO2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Definition::Programm_Pfad = QStringLiteral(KW_BENCH_SOURCE_DIR "/shell/lang");
    Definition::Sprachdatei_Name = QStringLiteral("DEUTSCH.TXT");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
