// Loading a large patient database and finding one patient; appending a patient to it; reading a day
// of SpO2 samples.
#include "platform/core/DatumZeit.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Formate.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Datenbank;

namespace {

void Schreiben(const QString& pfad, const QByteArray& b) {
    QFile f(pfad);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(b);
}

void BM_Datenbank_Laden_Und_Finden(benchmark::State& state) {
    QTemporaryDir dir;
    Datenbank_Inhalt inhalt{Datenbank_Kopf_Neu(), {}};
    const int n = int(state.range(0));
    inhalt.Patienten.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        Definition::Patient_Satz p = Musterpatient();
        p.ID.Setzen_Aufgefuellt(QString::number(100000 + i));
        p.Geloescht = i % 10 == 0 ? 1 : 0;
        inhalt.Patienten.push_back(p);
    }
    const QString datei = dir.filePath(QStringLiteral("KARDILON.DB"));
    Schreiben(datei, Datenbank_Kodieren(inhalt));
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("MM.DD.YYYY");
    const QString gesucht = QString::number(100000 + n - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Patient_Finden(datei, gesucht));
}
BENCHMARK(BM_Datenbank_Laden_Und_Finden)->Arg(100000)->Unit(benchmark::kMillisecond);

// One append to a large database, as the new-patient panel makes it: read whole inside the exclusive
// hold, one record written and flushed, the list for the search taken from what was read.
void BM_Patient_Anfuegen(benchmark::State& state) {
    QTemporaryDir dir;
    Datenbank_Inhalt inhalt{Datenbank_Kopf_Neu(), {}};
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        Definition::Patient_Satz p = Musterpatient();
        p.ID.Setzen_Aufgefuellt(QString::number(100000 + i));
        inhalt.Patienten.push_back(p);
    }
    const QString datei = dir.filePath(QStringLiteral("KARDILON.DB"));
    Schreiben(datei, Datenbank_Kodieren(inhalt));
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("DD.MM.YYYY");
    int id = 0;
    std::vector<Definition::Patient_Satz> liste;
    for (auto _ : state) {
        Definition::Patient_Satz neu = Musterpatient();
        neu.ID.Setzen_Aufgefuellt(QStringLiteral("N%1").arg(++id));
        benchmark::DoNotOptimize(Patient_Anfuegen(datei, neu, &liste));
    }
}
BENCHMARK(BM_Patient_Anfuegen)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SpO2_Laden(benchmark::State& state) {
    QTemporaryDir dir;
    Definition::TOxi_Aufnahme o;
    o.Version.Setzen(QStringLiteral("20000000000000000000"));
    o.Messwerte.resize(size_t(state.range(0)));
    for (size_t i = 0; i < o.Messwerte.size(); ++i) {
        o.Messwerte[i].Zeit = 45000.0 + double(i) / 86400.0;
        o.Messwerte[i].SpO2 = uint8_t(90 + i % 10);
    }
    const QString vex = dir.filePath(QStringLiteral("Patient_1_1.VEX"));
    Schreiben(SpO2_Pfad(vex), SpO2_Kodieren(o));
    for (auto _ : state) {
        const SpO2_Geladen s = SpO2_Laden(vex);
        if (s.Datei != SpO2_Datei::Geladen)
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(s.Oxi.Messwerte.data());
    }
}
BENCHMARK(BM_SpO2_Laden)->Arg(86400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
