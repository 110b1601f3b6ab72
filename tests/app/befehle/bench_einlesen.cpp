// "Einlesen" of a combined 24-hour recording (100 measurements, 86,400 SpO2 samples at one a second) from
// the simulated USB recorder with no pacing of its own, up to the stored and closed .VEX and .SPO: the
// download through the reader thread, the decoding, the header lines and both files written exclusively
// and synced. The evaluation window that follows is measured by its own benchmark.
#include "platform/hid/HidSim.h"
#include "recorder/core/Auslesungen.h"
#include "recorder/core/HID.h"
#include "recorder/core/HID_Daten.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "recorder/sim/Sim_HID.h"
#include "ablauf/Auslesung_Speichern.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "store/core/Aufnahmen.h"
#include "tests/support/Benchmark_Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kMessungen = 100;
constexpr int kProben = 86'400;

void Einlesen_24h_USB(benchmark::State& state) {
    Simulator::TRekorder_Modell modell;
    modell.Abtastrate = 1;
    modell.Stammdaten_Feld_Setzen(0, "4711");
    modell.Messreihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(9, 0, 0)), kMessungen, 14);
    auto bus = std::make_shared<Hid::TSim_Bus>();
    auto rekorder = std::make_shared<Simulator::TSim_HID_Rekorder>(modell, *bus);
    rekorder->SpO2_Reihe_Erzeugen(QDateTime(QDate(2031, 3, 30), QTime(9, 0, 0)), kProben);
    bus->Anschliessen(rekorder);
    Hid::Backend_Setzen(bus);
    HID::HID_Initialisierung();
    HID::HID_Oeffnen();
    QTemporaryDir dir;
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = dir.path();
    Rekorder::TRekorder_Operationen o;
    Definition::Programmzustand = Definition::Zustand::Einlesen;
    Definition::Patient_Satz patient;
    patient.ID.Setzen_Aufgefuellt(QStringLiteral("4711"));
    for (auto _ : state) {
        o.Festlegen();
        // the read-out begins with it: the SpO2 settings come from the recorder
        const Rekorder::TFirmware firmware = o.Firmware_Lesen();
        // the patient block and device texts, read before the download
        Rekorder::TKennung kennung = Rekorder::Kennung_Lesen(o, firmware);
        kennung.Gelesen = false; // the benchmark remembers no read-out in the settings
        // the two calls of the command: the download, then the storing for the patient
        const Ablauf::TAuslesung a = Ablauf::Herunterladen(
            o, kennung.Schluessel(), Ablauf::TRekorderwerte::Gelesen(kennung, o.Gefunden()));
        const Ablauf::Ergebnis e = Ablauf::Auslesung_Ablegen(a, patient, kennung.Schluessel());
        const QString vex = e.aufnahme.Vex;
        Datenbank::Aufnahme_Schliessen();
        if (vex.isEmpty() || e.aufnahme.Aufnahme.Anzahl() != kMessungen ||
            e.aufnahme.Proben.Anzahl() != kProben) {
            state.SkipWithError(QStringLiteral("read-out incomplete: %1 %2 %3")
                                    .arg(vex)
                                    .arg(e.aufnahme.Aufnahme.Anzahl())
                                    .arg(e.aufnahme.Proben.Anzahl())
                                    .toStdString()
                                    .c_str());
            break;
        }
        state.PauseTiming();
        QFile::remove(vex);
        QFile::remove(Datenbank::SpO2_Pfad(vex));
        state.ResumeTiming();
    }
    HID::HID_Finalisierung();
}
BENCHMARK(Einlesen_24h_USB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return KwTest::Benchmarks_Ausfuehren<QCoreApplication>(argc, argv);
}
