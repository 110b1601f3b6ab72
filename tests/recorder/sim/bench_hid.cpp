// A 24-hour SpO2 download over USB (86,400 samples at one a second, 7,200 sample reports) from the
// simulated recorder with no pacing: the decoding alone, and the whole path through the reader thread,
// the hand-over to the main thread and the decoding into the recording.
#include "platform/hid/HidSim.h"
#include "recorder/core/HID.h"
#include "recorder/core/HID_Befehle.h"
#include "recorder/core/HID_Download.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/sim/Sim_HID.h"
#include "basis/core/Definition.h"
#include "tests/support/Benchmark_Main.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kProben = 86'400;

struct TAufbau {
    Simulator::TRekorder_Modell modell;
    std::shared_ptr<Hid::TSim_Bus> bus = std::make_shared<Hid::TSim_Bus>();
    std::shared_ptr<Simulator::TSim_HID_Rekorder> rekorder;
    std::vector<Hid::TBericht> berichte;

    TAufbau() {
        modell.Abtastrate = 1;
        rekorder = std::make_shared<Simulator::TSim_HID_Rekorder>(modell, *bus);
        rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(9, 0, 0)), kProben);
        berichte = rekorder->SpO2_Berichte();
        bus->Anschliessen(rekorder);
    }
};

TAufbau& Aufbau() {
    static TAufbau a;
    return a;
}

void SpO2_Dekodieren_24h(benchmark::State& state) {
    const std::vector<Hid::TBericht>& berichte = Aufbau().berichte;
    for (auto _ : state) {
        HID::TSpO2_Sammler s(1);
        for (const Hid::TBericht& b : berichte)
            s.Bericht(b);
        if (s.Messwerte().size() != size_t(kProben))
            state.SkipWithError("samples lost");
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(berichte.size()));
}
BENCHMARK(SpO2_Dekodieren_24h)->Unit(benchmark::kMillisecond);

void SpO2_Download_24h(benchmark::State& state) {
    TAufbau& a = Aufbau();
    Hid::Backend_Setzen(a.bus);
    HID::HID_Initialisierung();
    HID::HID_Oeffnen();
    Rekorder::TSpO2_Konfiguration spo2;
    spo2.Abtastrate = 1;
    for (auto _ : state) {
        const std::optional<Definition::TOxi_Aufnahme> o = HID::HID_SpO2_Daten_Lesen(spo2);
        if (!o || o->Anzahl() != kProben)
            state.SkipWithError("download incomplete");
    }
    HID::HID_Finalisierung();
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(a.berichte.size()));
}
BENCHMARK(SpO2_Download_24h)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return KwTest::Benchmarks_Ausfuehren<QCoreApplication>(argc, argv);
}
