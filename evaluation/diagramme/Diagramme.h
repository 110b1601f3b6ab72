#pragma once
// The charts of an evaluation, built from the result and the records alone: the three single-value
// charts, the three hourly-means charts, the six charts of the comparison page and the nine histograms.
// The evaluation window shows charts filled here; the reports build their own from the same source, so a
// printed curve never depends on what a window holds, measures or has shown before.
//
// Every fill starts from nothing: each series of the chart is emptied and loosened from any other series
// before the points of this source go in, and the axes are set anew (design range, then the recording's).
// Nothing here touches a window, a file or a program-wide name; everything runs on the caller's thread.
//
//   Entwerfen   series, colours and design ranges of a new, empty chart (once per chart)
//   Fuellen     the points, time axes, limit lines, value axes and titles of one source
//   Erstellen   both, into a new chart
//
// The series of all charts are named once, in TReihe: the window, the print look and the tests reach a
// series by that name, through the chart it belongs to and its position there.
#include "evaluation/core/Auswertung.h"
#include "evaluation/core/Vergleich.h"
#include "basis/core/Records.h"

#include <QString>
#include <memory>
#include <optional>
#include <span>

namespace Chart {
class TChart;
}

namespace Diagramme {

enum class TDiagramm {
    SysDia,
    HF,
    SpO,
    SysDia_StdMW,
    HF_StdMW,
    SpO_StdMW,
    Vergleich_1,
    Vergleich_1_SpO,
    Vergleich_1_HF,
    Vergleich_2,
    Vergleich_2_SpO,
    Vergleich_2_HF,
    Histogramm_Gesamt_Systole,
    Histogramm_Gesamt_Diastole,
    Histogramm_Gesamt_HF,
    Histogramm_Tagphase_Systole,
    Histogramm_Tagphase_Diastole,
    Histogramm_Tagphase_HF,
    Histogramm_Nachtphase_Systole,
    Histogramm_Nachtphase_Diastole,
    Histogramm_Nachtphase_HF,
};
constexpr int kAnzahl = 21;

// The chart's name in the evaluation window ("Chart_SysDia", ..., "Chart_Histogramm_NachtPhase_Systole").
QString Name(TDiagramm d);

// The series of the charts by their names in the evaluation window, chart by chart in the order of
// TDiagramm, each chart's series in their drawing order.
enum class TReihe {
    // Chart_SysDia: the bars between diastolic and systolic value, the day and night limit lines, the
    // mean-pressure, diastolic and systolic lines
    Series11,
    Series7,
    Series8,
    Series13,
    Series2,
    Series1,
    Series3,     // Chart_HF: heart rate (with samples the pulse)
    LineSeries5, // Chart_SpO
    // Chart_SysDia_StdMW, as Chart_SysDia
    Series12,
    Series9,
    Series10,
    Series14,
    Series5,
    Series4,
    Series6,     // Chart_HF_StdMW
    LineSeries6, // Chart_SpO_StdMW
    // Chart_Vergleich_1, as Chart_SysDia
    ArrowSeries1,
    FastLineSeries1,
    FastLineSeries2,
    Series15,
    LineSeries2,
    LineSeries1,
    LineSeries7, // Chart_Vergleich_1_SpO
    LineSeries8, // Chart_Vergleich_1_HF
    // Chart_Vergleich_2, as Chart_SysDia
    ArrowSeries2,
    FastLineSeries3,
    FastLineSeries4,
    Series16,
    LineSeries4,
    LineSeries3,
    LineSeries9,  // Chart_Vergleich_2_SpO
    LineSeries10, // Chart_Vergleich_2_HF
    // the histograms' bars, one per chart
    BarSeries3,
    BarSeries1,
    BarSeries2,
    BarSeries4,
    BarSeries5,
    BarSeries6,
    BarSeries7,
    BarSeries8,
    BarSeries9,
};
constexpr int kReihen = 41;

// The series' name in the evaluation window ("Series11", ..., "BarSeries9"), which its chart series carries.
QString Name(TReihe r);
// The chart the series belongs to, and its position among that chart's series (Chart::TChart::Series).
TDiagramm Diagramm(TReihe r);
int Position(TReihe r);
// The series of a chart, in their drawing order.
std::span<const TReihe> Reihen(TDiagramm d);

// Axis and chart titles in the current language.
struct TTitel {
    QString Blutdruck; // "Systole / MD / Diastole [mmHg]"
    QString HF;        // heart rate with its unit
    QString SpO2 = QStringLiteral("SpO2 [ % ]");
    QString Systole, Diastole, HF_Histogramm; // titles of the histograms
    // From the language file, as the window shows them.
    static TTitel Aus_Sprachdatei();
};

// The time window the magnifier shows on the single-value charts (days since 1899-12-30).
struct TLupe {
    double Beginn = 0, Ende = 0, Schritt = 0;
};

// Everything a chart is built from. The pointers must stay valid while a fill runs; a missing record
// counts as empty.
struct TQuelle {
    const Auswertung::Ergebnis* Ergebnis = nullptr;
    const Definition::TAufnahme* Aufnahme = nullptr;
    const Definition::TOxi_Aufnahme* Oxi = nullptr;
    Auswertung::Grenzwerte Grenzen;   // the limit lines (day and night)
    uint16_t Waehrend_BD_Messung = 0; // the SpO2 samples taken during a measurement count
    std::optional<TLupe> Lupe;        // the single-value charts zoomed
    TTitel Titel;
    // The comparison page's second column: another recording's result, or the current recording again
    // (Vergleich_Selbst); neither leaves it empty.
    const Auswertung::Vergleich_Ergebnis* Vergleich = nullptr;
    bool Vergleich_Selbst = false;
};

// Series (named as in the window, drawn in the window's order), colours and design ranges. The chart
// must have no series yet.
void Entwerfen(Chart::TChart& chart, TDiagramm d);

// The chart of d for the source. The chart must have been designed for d.
void Fuellen(Chart::TChart& chart, TDiagramm d, const TQuelle& q);

// A new chart of d for the source.
std::unique_ptr<Chart::TChart> Erstellen(TDiagramm d, const TQuelle& q);

} // namespace Diagramme
