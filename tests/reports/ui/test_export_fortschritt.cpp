// Long exports of a recording opened in the program's main window: while the PDF export and the text
// export of a day of SpO2 samples run, the wait window shows, its bar steps forward and waiting events
// are handled; the files are written.
#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "reports/ui/PDF_Export.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/BitteWarten.h"
#include "basis/ui/Main.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "tests/support/Patientenfenster.h"

#include <QDir>
#include <QProgressBar>
#include <QTabWidget>
#include <algorithm>
#include <QPushButton>
#include <QToolButton>
#include <functional>

using namespace Definition;

namespace {

class Exportfortschritt : public Patientenfenster {
protected:
    void SetUp() override {
        Patientenfenster::SetUp();
        ASSERT_TRUE(QDir().mkpath(programm.path()));
        KwTest::Programmdateien_Kopieren(programm.path());
        Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis = programm.path();
        Einstellungen_Modell::In_Kraft_Bearbeiten().PDF_Verzeichnis = export_dir.path();
        // the program's wait window, as the program installs it; each step notes what it shows
        Oberflaeche::Warten_Setzen({[](const QString& titel) { Form_BitteWarten->Zeigen(titel); },
                                    [] { Form_BitteWarten->Schliessen(); },
                                    [this] {
                                        Form_BitteWarten->Fortschritt();
                                        balken.push_back(Form_BitteWarten->ProgressBar->value());
                                        sichtbar = sichtbar && Form_BitteWarten->isVisible();
                                    }});
        Anfuegen(Patient(QStringLiteral("Lang"), QStringLiteral("A"), QStringLiteral("9")));
    }

    // Recording 1 of patient 9: a day of SpO2 samples, one a second, and no blood-pressure measurement.
    void Tagesaufnahme() {
        Datenbank::Aufnahme_Daten d;
        d.Patient = Patient(QStringLiteral("Rec"), QStringLiteral("Ord"), QStringLiteral("9"));
        d.Aufnahme.Versions_Zeile.Setzen_Aufgefuellt(QStringLiteral("3.0"));
        TOxi_Aufnahme oxi;
        for (int k = 0; k < 86'400; ++k) {
            Oxi_Messwert_Satz s;
            s.Zeit = Zeit(4, 9) + k / 86'400.0;
            s.SpO2 = static_cast<uint8_t>(k % 600 < 30 ? 88 : 95 + (k / 7) % 4);
            s.Puls = static_cast<uint16_t>(60 + (k / 5) % 30);
            oxi.Messwerte.push_back(s);
        }
        const QString vex =
            Datenbank::Aufnahme_Speichern(
                daten.Datei(Datenbank::Patient_Praefix(QStringLiteral("9")) + QStringLiteral("_1.VEX")), d)
                .Pfad;
        Datenbank::Aufnahme_Schliessen();
        Datenbank::SpO2_Speichern(Datenbank::SpO2_Pfad(vex), oxi, {});
    }

    // "Auswerten" for patient 9 opens its recording in the main window; pruefen runs while it is shown.
    void Oeffnen(const std::function<void()>& pruefen) { Auswertung_Pruefen(QStringLiteral("9"), pruefen); }

    QTemporaryDir programm, export_dir;
    std::vector<int> balken;
    bool sichtbar = true;
};

} // namespace

TEST_F(Exportfortschritt, LongExportsStepTheWaitWindowsBarAndLetEventsIn) {
    Tagesaufnahme();
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.PDF_Export = true;
    w.PDF_Export_Teile.Zusammenfassung = true;
    w.PDF_Export_Teile.Einzelwerte_Tabelle = true;
    Oeffnen([&] {
        struct Fall {
            const char* name;
            std::function<void()> starten;
            const char* datei;
        };
        const Fall faelle[] = {
            {"PDF",
             [] {
                 Sobald(Form_PDF_Export, [] { Form_PDF_Export->Taste_Drucken->click(); });
                 Form_Main->Taste_PDF_Export->click();
             },
             "*.PDF"},
            {"text",
             [] {
                 TForm_Auswertung* f = Form_Auswertung;
                 f->PageControl2->setCurrentWidget(f->Seite_Tabelle_Einzelwerte);
                 f->Taste_Text_Export->click();
             },
             "*.TXT"},
        };
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            balken.clear();
            sichtbar = true;
            bool ereignis = false;
            QTimer::singleShot(0, [&ereignis] { ereignis = true; });
            f.starten();
            EXPECT_TRUE(ereignis) << "no event was handled while the export ran";
            ASSERT_GE(balken.size(), 100u);
            EXPECT_TRUE(sichtbar) << "the bar stepped while the wait window was hidden";
            EXPECT_TRUE(std::is_sorted(balken.begin(), balken.begin() + 50)) << "the bar went back";
            EXPECT_GE(*std::max_element(balken.begin(), balken.end()), 50);
            EXPECT_FALSE(Form_BitteWarten->isVisible());
            EXPECT_EQ(QDir(export_dir.path()).entryList({f.datei}, QDir::Files).size(), 1);
        }
    });
    EXPECT_TRUE(dialog.Meldungen().empty());
}
