// The patient search over a large database: opening the panel and filtering by name as the user types.
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "store/core/Datenbank.h"
#include "store/core/Formate.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenliste.h"
#include "tests/support/Programm.h"
#include "tests/support/Support.h"
#include "tests/support/Benchmark_Main.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kPatienten = 100'000;

struct Umgebung {
    KwTest::TempDir daten;
    KwTest::Programm fenster;

    Umgebung() {
        Definition::Globale_Zuruecksetzen();
        fenster = KwTest::Programm_Erzeugen();
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = daten.Pfad();
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("DD.MM.YYYY");
        static const char* namen[] = {"Müller", "Mustermann", "Maier",  "Schmidt", "Schneider", "Fischer",
                                      "Weber",  "Meyer",      "Wagner", "Becker",  "Schulz",    "Hoffmann"};
        Datenbank::Datenbank_Inhalt inhalt{Datenbank::Datenbank_Kopf_Neu(), {}};
        inhalt.Patienten.reserve(kPatienten);
        for (int i = 0; i < kPatienten; ++i) {
            Definition::Patient_Satz p;
            p.Name.Setzen_Aufgefuellt(QString::fromUtf8(namen[i % 12]) + QString::number(i / 12 % 1000));
            p.Vorname.Setzen_Aufgefuellt(QStringLiteral("Vorname%1").arg(i));
            p.ID.Setzen_Aufgefuellt(QString::number(100000 + i));
            p.Geburtsdatum.Setzen_Aufgefuellt(QStringLiteral("%1.%2.19%3")
                                                  .arg(i % 28 + 1, 2, 10, QChar('0'))
                                                  .arg(i % 12 + 1, 2, 10, QChar('0'))
                                                  .arg(i % 90 + 10));
            p.Geschlecht.Setzen(QStringLiteral("1"));
            p.Dateiname.Setzen_Aufgefuellt(QStringLiteral("Patient_%1").arg(100000 + i));
            p.Fueller_Setzen();
            p.Geloescht = i % 50 == 0;
            inhalt.Patienten.push_back(p);
        }
        QFile f(Datenbank::Datenbank_Datei(daten.Pfad()));
        f.open(QIODevice::WriteOnly);
        f.write(Datenbank::Datenbank_Kodieren(inhalt));
        f.close();
        Form_Main->show();
    }
};

Umgebung& U() {
    static Umgebung u;
    return u;
}

void BM_Suche_Oeffnen(benchmark::State& state) {
    U();
    for (auto _ : state) {
        QTimer::singleShot(0, [] { Form_PatientSuchen->Taste_Abbruch->click(); });
        Form_PatientSuchen->Patient_Waehlen();
    }
    state.counters["rows"] = Form_PatientSuchen->Modell->rowCount();
}
BENCHMARK(BM_Suche_Oeffnen)->Unit(benchmark::kMillisecond)->Iterations(5);

// The parts of an opening: the database read and the list prepared from it.
void BM_Datenbank_Laden(benchmark::State& state) {
    U();
    for (auto _ : state)
        benchmark::DoNotOptimize(Datenbank::Datenbank_Laden(Einstellungen_Modell::Datenbank_Datei()));
}
BENCHMARK(BM_Datenbank_Laden)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Liste_Aufbauen(benchmark::State& state) {
    U();
    const std::vector<Definition::Patient_Satz> liste =
        Datenbank::Datenbank_Laden(Einstellungen_Modell::Datenbank_Datei());
    for (auto _ : state)
        Form_PatientSuchen->Modell->Neu_Aufbauen(liste);
}
BENCHMARK(BM_Liste_Aufbauen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Namensfilter_Taste(benchmark::State& state) {
    U();
    TForm_PatientSuchen* s = Form_PatientSuchen;
    // the panel open with the whole list, as after opening
    QTimer::singleShot(0, [s] { s->ModalResult_Setzen(2); });
    s->Patient_Waehlen();
    s->AktFormular->show();
    const QString woerter[] = {
        QStringLiteral("m"), QStringLiteral("mü"),  QStringLiteral("mül"),  QStringLiteral("mu"),
        QStringLiteral("s"), QStringLiteral("sch"), QStringLiteral("schn"), QString()};
    size_t i = 0;
    for (auto _ : state) {
        s->Name->setText(woerter[i++ % std::size(woerter)]);
        QCoreApplication::processEvents(); // the list repaints
    }
    s->AktFormular->hide();
}
BENCHMARK(BM_Namensfilter_Taste)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return KwTest::Benchmarks_Ausfuehren<QApplication>(argc, argv, {}, [] { U().fenster.reset(); });
}
