// What the program holds once the work on a large recording is done, inside its own main window: a 7-day
// combined recording (200 measurements, 604,800 SpO2 samples at one a second) opened through "Auswerten"
// and its recordings list, exported as PDF and printed through the preview, then closed; and the same
// recording opened and closed twelve times. Every opening starts from nothing, so each closing should
// bring the program back to within a few MB of where it was. Counters, resident memory in MB: before,
// with the evaluation open before and after the export and the preview, after them with the evaluation
// closed, after the first and after the twelfth opening; and the time of one opening. "Before" is taken
// after the same work on a small recording, so what the program keeps for its whole run (fonts, glyph
// caches, the heaps of the threads that draw a report's pictures) is already there.
#include "platform/core/Arbeitsspeicher.h"
#include "platform/print/DruckSim.h"
#include "platform/print/Drucker.h"
#include "evaluation/ui/Auswertung.h"
#include "reports/ui/MyPreview.h"
#include "reports/ui/PDF_Export.h"
#include "reports/ui/PrintDlg.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Main.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Formate.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "tests/reports/ui/Druckablauf.h"
#include "tests/reports/ui/Sim_Drucker.h"
#include "tests/support/Aufnahme_Bauer.h"
#include "tests/support/Benchmark_Main.h"
#include "tests/support/Programm.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

struct Umgebung {
    QTemporaryDir daten, programm, export_dir;
    KwTest::Programm fenster;
    std::shared_ptr<Druck::TSim_Dienst> dienst = KwTest::Buero_Und_Etiketten();
    QStringList fehler; // errors and warnings the program showed

    Umgebung() {
        Definition::Globale_Zuruecksetzen();
        KwTest::Programmdateien_Kopieren(programm.path());
        fenster = KwTest::Programm_Erzeugen();
        Oberflaeche::Dialog_Setzen([this](const QString& text, int typ, uint16_t) {
            if (typ == Oberflaeche::Fehler || typ == Oberflaeche::Warnung)
                fehler.append(text);
            return Oberflaeche::Ergebnis::OK;
        });
        Einstellungen_Modell::In_Kraft_Satz& k = Einstellungen_Modell::In_Kraft_Bearbeiten();
        k.Programm_Verzeichnis = programm.path();
        k.Datenbank_Verzeichnis = daten.path();
        k.PDF_Verzeichnis = export_dir.path();
        Druck::Dienst_Setzen(dienst);
        Datenbank::Datenbank_Anlegen(daten.path());
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        // the PDF with its charts and the summary, the preview with every part
        w.PDF_Export = true;
        w.PDF_Export_Teile.Zusammenfassung = w.PDF_Export_Teile.Einzelwerte_Grafik =
            w.PDF_Export_Teile.Stundenmittelwerte_Grafik = w.PDF_Export_Teile.Statistik = true;
        w.Ausdruck_Teile = w.PDF_Export_Teile;
        w.Ausdruck_Teile.Einzelwerte_Tabelle = w.Ausdruck_Teile.Stundenmittelwerte_Tabelle = true;
        w.Ausdruck_Teile.Vorschau = true;
        w.DruckerName = QStringLiteral("Buero");
        Aufnahme_Anlegen(QStringLiteral("8"), 2 * 3600, 10);
        Aufnahme_Anlegen(QStringLiteral("9"), 7 * 86'400, 200);
        Form_Main->resize(1280, 800);
        Form_Main->show();
        QApplication::processEvents();
    }
    ~Umgebung() { Druck::Dienst_Setzen(nullptr); }

    // A patient with one combined recording: `proben` samples at one a second, `messungen` measurements
    // spread over them.
    void Aufnahme_Anlegen(const QString& id, int proben, int messungen) {
        Definition::Patient_Satz p;
        p.Name.Setzen_Aufgefuellt(QStringLiteral("Lang"));
        p.Vorname.Setzen_Aufgefuellt(id);
        p.ID.Setzen_Aufgefuellt(id);
        p.Geburtsdatum.Setzen_Aufgefuellt(QStringLiteral("24.12.1960"));
        p.Geschlecht.Setzen(QStringLiteral("2"));
        p.Dateiname.Setzen_Aufgefuellt(Datenbank::Patient_Praefix(id));
        p.Fueller_Setzen();
        p = Datenbank::Patient_Anfuegen(Einstellungen_Modell::Datenbank_Datei(), p).Patient;

        KwTest::Aufnahme_Bauer b;
        b.oxi.Abtastrate = 1;
        b.bd.Versions_Zeile.Setzen_Aufgefuellt(QStringLiteral("3.0"));
        b.bd.Konfig_Zeile.Setzen(QStringLiteral("0621"));
        const int64_t beginn = DatumZeit::Millisekunden(KwTest::Z(21, 0));
        const int64_t abstand = int64_t(proben) * 1000 / messungen;
        for (int i = 0; i < messungen; ++i)
            b.Messung(DatumZeit::Aus_Millisekunden(beginn + int64_t(i) * abstand), 110 + (i * 37) % 45,
                      65 + (i * 23) % 30, 55 + (i * 11) % 35, i % 3 == 0 ? 1 : 0);
        b.oxi.Messwerte.reserve(size_t(proben));
        for (int k = 0; k < proben; ++k)
            b.Probe(DatumZeit::Aus_Millisekunden(beginn + int64_t(k) * 1000),
                    k % 900 < 40 ? 85 : 93 + (k / 7 * 13) % 6, 50 + (k / 5 * 7) % 40);
        const QString vex = QDir(daten.path()).filePath(Datenbank::Patient_Praefix(id) + "_1.VEX");
        Schreiben(vex, Datenbank::Aufnahme_Kodieren(b.bd, p, {}, b.bd.Messwerte.front().Zeit, {}));
        Schreiben(Datenbank::SpO2_Pfad(vex), Datenbank::SpO2_Kodieren(b.oxi));
    }
    static void Schreiben(const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            throw std::runtime_error("cannot write the recording");
    }

    // "Auswerten" of the patient's newest recording through its recordings list; `arbeit` runs while the
    // evaluation is shown, then the evaluation and the list are closed.
    bool Auswerten(const QString& id, const std::function<void()>& arbeit) {
        const auto gefunden = Datenbank::Patient_Finden(Einstellungen_Modell::Datenbank_Datei(), id);
        if (!gefunden)
            return false;
        Form_Main->Auswahl_Setzen(gefunden->Patient);
        bool gezeigt = false;
        TForm_AuswertungenBearbeiten* liste = Form_AuswertungenBearbeiten;
        KwTest::Sobald(liste->AktFormular, [&] {
            KwTest::Sobald(Form_Auswertung->AktFormular, [&] {
                if (arbeit)
                    arbeit();
                gezeigt = true;
                Form_Auswertung->Taste_Abbruch->click();
            });
            liste->Taste_Auswaehlen->click();
            liste->Taste_Abbruch->click();
        });
        Form_Main->Taste_Auswerten->click();
        QApplication::processEvents();
        return gezeigt;
    }

    // "PDF-Export" with its dialog confirmed, then "Drucken" through the preview, turned to its last page
    // and closed; resident memory before and after, the evaluation still open.
    void Exportieren_Und_Vorschau() {
        QApplication::processEvents();
        offen_vor_export = KwTest::Resident_MB();
        QTimer::singleShot(0, Form_PDF_Export, [] { Form_PDF_Export->Taste_Drucken->click(); });
        Form_Main->Taste_PDF_Export->click();
        KwTest::Drucken_Klicken(*Form_PrintDlg, [this](TForm_MyPreview& v) {
            vorschauseiten = v.Seitenzahl();
            v.btnLastClick();
            v.Taste_Abbruch->click();
        });
        Form_Main->Taste_Drucken->click();
        QApplication::processEvents();
        offen_nach_export = KwTest::Resident_MB();
    }
    double offen_vor_export = 0, offen_nach_export = 0;
    int vorschauseiten = 0;
};

Umgebung& U() {
    static Umgebung u;
    return u;
}

void Speicher_Nach_Schliessen_7_Tage(benchmark::State& state) {
    Umgebung& u = U();
    const QString klein = QStringLiteral("8"), gross = QStringLiteral("9");
    int gezeigt = 0;
    for (auto _ : state) {
        // the same work on a small recording first: what stays after it is the program's own
        gezeigt += u.Auswerten(klein, [&u] { u.Exportieren_Und_Vorschau(); });
        const double vorher = KwTest::Resident_MB();
        gezeigt += u.Auswerten(gross, [&u] { u.Exportieren_Und_Vorschau(); });
        const double nach_export = KwTest::Resident_MB();
        double erste = 0;
        const auto beginn = std::chrono::steady_clock::now();
        for (int i = 1; i <= 12; ++i) {
            gezeigt += u.Auswerten(gross, {});
            if (i == 1)
                erste = KwTest::Resident_MB();
        }
        const double zwoelfte = KwTest::Resident_MB();
        state.counters["oeffnen_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count() / 12;
        state.counters["rss_vorher_MB"] = vorher;
        state.counters["rss_offen_vor_export_MB"] = u.offen_vor_export;
        state.counters["rss_offen_nach_export_MB"] = u.offen_nach_export;
        state.counters["rss_nach_export_MB"] = nach_export;
        state.counters["rss_export_mehr_MB"] = nach_export - vorher;
        state.counters["rss_nach_erster_MB"] = erste;
        state.counters["rss_nach_zwoelfter_MB"] = zwoelfte;
        state.counters["rss_zwoelf_mehr_MB"] = zwoelfte - erste;
    }
    state.counters["vorschauseiten"] = u.vorschauseiten;
    if (gezeigt != 14 * int(state.iterations()))
        state.SkipWithError("not every opening showed the evaluation");
    else if (!u.fehler.isEmpty())
        state.SkipWithError(("the program showed an error: " + u.fehler.join(" / ")).toStdString().c_str());
    else if (u.vorschauseiten == 0 || !u.dienst->Auftraege.empty() ||
             QDir(u.export_dir.path()).entryList({QStringLiteral("*.PDF")}, QDir::Files).size() != 2)
        state.SkipWithError("the preview showed no page, printed, or a PDF was not written");
}
BENCHMARK(Speicher_Nach_Schliessen_7_Tage)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KwTest::Benutzerdaten_Abschirmen();
    Arbeitsspeicher::Einrichten(); // as the program's main does
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    U().fenster.reset();
    return 0;
}
