// All computations of a 24-hour combined recording: 100 measurements, 86,400 samples at one per second.
#include "tests/support/Aufnahme_Bauer.h"

#include <benchmark/benchmark.h>

namespace {

const KwTest::Aufnahme_Bauer& Tagesaufnahme() {
    static const KwTest::Aufnahme_Bauer a = [] {
        KwTest::Aufnahme_Bauer b;
        b.oxi.Abtastrate = 1;
        const int64_t beginn = DatumZeit::Millisekunden(KwTest::Z(9, 0));
        for (int i = 0; i < 100; ++i)
            b.Messung(DatumZeit::Aus_Millisekunden(beginn + int64_t(i) * 864'000), 110 + (i * 37) % 45,
                      65 + (i * 23) % 30, 55 + (i * 11) % 35);
        b.oxi.Messwerte.reserve(86'400);
        for (int k = 0; k < 86'400; ++k)
            b.Probe(DatumZeit::Aus_Millisekunden(beginn + int64_t(k) * 1000), 86 + (k / 7 * 13) % 13,
                    50 + (k / 5 * 7) % 40);
        return b;
    }();
    return a;
}

void Auswerten_24h(benchmark::State& state) {
    const auto& a = Tagesaufnahme();
    const Auswertung::Parameter par = a.Parameter();
    for (auto _ : state) {
        Auswertung::Ergebnis e = Auswertung::Auswerten(a.bd, a.oxi, par, {});
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(Auswerten_24h)->Unit(benchmark::kMillisecond);

void Tagphase_Aendern_24h(benchmark::State& state) {
    const auto& a = Tagesaufnahme();
    const Auswertung::Parameter par = a.Parameter();
    Auswertung::Ergebnis e = Auswertung::Auswerten(a.bd, a.oxi, par, {});
    int i = 0;
    for (auto _ : state) {
        Auswertung::Tagphase_Anwenden(e, a.bd, a.oxi, par, {6 * 60 + 10 * (i++ % 6), 21 * 60 + 59});
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(Tagphase_Aendern_24h)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
