#pragma once
// What the reports print: the evaluation as it is shown. The reports compute nothing; every value is a
// text of the computations' result or of its tables (the cells the evaluation window shows), a language
// text, a settings text, a field of the open recording (its patient copy, records, configuration and
// files) or a picture of a chart built from the same result. The caller (the evaluation window, or a test
// without a window) fills this from what it holds; everything pointed to must outlive the report run
// and stay unchanged during it.
#include "evaluation/core/Auswertung.h"
#include "evaluation/core/Tabellen.h"
#include "evaluation/diagramme/Diagramme.h"
#include "basis/core/Records.h"
#include "store/core/Aufnahmen.h"

#include <QString>
#include <array>

namespace Berichte {

struct TAnzeige {
    // The recording shown: patient copy, measurements, samples, configuration and its files.
    const Datenbank::Offene_Aufnahme* Aufnahme = nullptr;
    const Auswertung::Ergebnis* Ergebnis = nullptr;
    const Auswertung::Einzelwerte_Tabelle* Einzelwerte = nullptr;
    const Auswertung::Stundenmittel_Tabelle* Stundenmittelwerte = nullptr;
    // What the charts are built from: every report builds its own pictures from it at the print size,
    // whatever the window shows or has shown.
    Diagramme::TQuelle Diagrammquelle;

    // Captions of the histogram tabs (the window's, translated; these are their design captions).
    QString Seite_Histogramme = QStringLiteral("Histogramme");
    std::array<QString, 3> Seite_Histogramme_Phasen = {
        QStringLiteral("Gesamtzeit"), QStringLiteral("Tagphase"), QStringLiteral("Nachtphase")};

    QString Befund;                    // the findings text as shown
    bool SpO2_Sichtbar = false;        // the recording has SpO2 samples (the SpO2 chart is shown)
    QString Aufnahme_Titel;            // the caption of the recording's start
    std::array<QString, 6> Kopfzeilen; // letterhead lines of the settings

    // Print options of the run (the outputs set them from the settings' parts they print).
    bool Mit_Fehlmessungen = false; // the single-values table with failed measurements
    bool Farbig = true;             // charts in colour, else black and white
    int Druck_Schrifthoehe = 8;     // font height of chart texts in print, chart pixels
};

} // namespace Berichte
