// The serial read-out against the simulated recorder paced like a 9600-baud line (the program's own
// time on top of the line's), and the parse of a 64 KiB download.
#include "recorder/core/Messdaten.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/core/Seriell.h"
#include "recorder/sim/Seriell_Simulator.h"
#include "basis/core/Definition.h"
#include "tests/support/Benchmark_Main.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <future>

namespace {

// The simulated recorder in a thread of its own, as a real recorder is a device of its own.
class Rekorder_Thread : public QThread {
public:
    Rekorder_Thread(int messwerte, int baud, int serien = 1)
        : messwerte_(messwerte), baud_(baud), serien_(serien) {}
    QString Pfad() { return pfad_.get_future().get(); }
    // The bytes the recorder has put on the line since the last call (asked in its own thread).
    int64_t Gesendet_Abholen() {
        int64_t bytes = 0;
        QMetaObject::invokeMethod(
            sim_,
            [this, &bytes] {
                bytes = sim_->Gesendet().size();
                sim_->Protokoll_Leeren();
            },
            Qt::BlockingQueuedConnection);
        return bytes;
    }

protected:
    void run() override {
        Simulator::TRekorder_Modell modell;
        modell.Stammdaten_Feld_Setzen(0, "4711");
        for (int r = 0; r < serien_; ++r)
            modell.Messreihe_Erzeugen(QDateTime(QDate(2026, 3, 1 + r), QTime(8, 0)), messwerte_, 1);
        Simulator::TSeriell_Simulator sim(modell);
        sim.Baud = baud_;
        sim_ = &sim;
        pfad_.set_value(sim.Pfad());
        exec();
    }

private:
    int messwerte_, baud_, serien_;
    Simulator::TSeriell_Simulator* sim_ = nullptr; // set before the path is given
    std::promise<QString> pfad_;
};

constexpr double kMs_pro_Byte = 10.0 * 1000.0 / 9600.0; // 10 bits a byte at 9600 baud

// firmware query, has-data, read-out status, patient block and the download of 100 measurements
void BM_Auslesen_100_Messwerte_9600_Baud(benchmark::State& state) {
    Rekorder_Thread rekorder(100, 9600);
    rekorder.start();
    QString pfad = rekorder.Pfad();
    double leitung_ms = 0, gesamt_ms = 0;
    for (auto _ : state) {
        Rekorder::TRekorder_Seriell link;
        link.Anschluss_Setzen(pfad);
        auto beginn = std::chrono::steady_clock::now();
        link.Oeffnen();
        if (!link.Firmware_Lesen().Beantwortet || !link.Rekorder_Enthaelt_Daten())
            state.SkipWithError("no recorder");
        link.Rekorder_Ausgelesen();
        link.Stammdaten_Lesen();
        const Rekorder::TDownload d = link.Messwerte_Einlesen();
        if (!d.Messwerte || d.Messwerte->size() != 100)
            state.SkipWithError("read-out incomplete");
        link.Schliessen();
        gesamt_ms +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count();
        // every reply byte the recorder sent was taken: the download ends with its last bytes
        leitung_ms += double(rekorder.Gesendet_Abholen()) * kMs_pro_Byte;
    }
    rekorder.quit();
    rekorder.wait();
    state.counters["Leitung_ms"] = leitung_ms / double(state.iterations());
    state.counters["Eigenanteil_%"] = 100.0 * (gesamt_ms - leitung_ms) / leitung_ms;
}
BENCHMARK(BM_Auslesen_100_Messwerte_9600_Baud)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A 64 KiB download: nine series of 1,040 measurements.
QByteArray Download_64KiB() {
    Simulator::TRekorder_Modell modell;
    for (int r = 0; r < 9; ++r)
        modell.Messreihe_Erzeugen(QDateTime(QDate(2026, 3, 1 + r), QTime(8, 0)), 1040, 1);
    QByteArray strom = QByteArray(1, '\x02') + modell.Download_Inhalt() + QByteArray("\x03\x0d", 2);
    return strom;
}

void BM_Download_64KiB_Zerlegen(benchmark::State& state) {
    const QByteArray strom = Download_64KiB();
    size_t n = 0;
    for (auto _ : state) {
        Messdaten::Ergebnis e = Messdaten::Zerlegen(strom);
        n = e.Messwerte.size();
        benchmark::DoNotOptimize(e);
    }
    if (n != 9 * 1040)
        state.SkipWithError("parse incomplete");
    state.SetBytesProcessed(int64_t(state.iterations()) * strom.size());
    state.counters["KiB"] = double(strom.size()) / 1024.0;
}
BENCHMARK(BM_Download_64KiB_Zerlegen)->Unit(benchmark::kMicrosecond);

// The same 64 KiB download over the pseudo-terminal without pacing: port, packet builder and parser.
void BM_Download_64KiB_Seriell_Ungetaktet(benchmark::State& state) {
    Rekorder_Thread rekorder(1040, 0, 9);
    rekorder.start();
    QString pfad = rekorder.Pfad();
    Rekorder::TRekorder_Seriell link;
    link.Anschluss_Setzen(pfad);
    link.Oeffnen();
    for (auto _ : state) {
        const Rekorder::TDownload d = link.Messwerte_Einlesen();
        if (!d.Messwerte || d.Messwerte->size() != 9 * 1040)
            state.SkipWithError("download incomplete");
    }
    link.Schliessen();
    rekorder.quit();
    rekorder.wait();
}
BENCHMARK(BM_Download_64KiB_Seriell_Ungetaktet)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return KwTest::Benchmarks_Ausfuehren<QCoreApplication>(argc, argv);
}
