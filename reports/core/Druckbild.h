#pragma once
// The print look of the evaluation's charts. A report never changes a chart the screen shows: it draws a
// copy that mirrors the chart's series (their points are not copied) and carries the print look — no
// outer bevel, a white panel, chart texts at the print font height and the colour or black-and-white
// scheme — and, for the single-value and hourly-means charts with SpO2, one common height.
#include "platform/report/Bericht.h"

#include <QColor>
#include <QString>
#include <memory>

namespace Chart {
class TChart;
}

namespace Berichte {

enum class TSchema {
    Einzelwerte,   // single-value, SpO2 and histogram charts
    Stundenmittel, // the three hourly-means charts
};

struct TDrucklook {
    bool Farbig = true;
    int Schrifthoehe = 16; // pixel height of the chart texts (the class library's negative font height)
    TSchema Schema = TSchema::Einzelwerte;
    bool Weiss = true; // white panel (the SpO2 charts only while the SpO2 chart is shown)
    int Hoehe = 0;     // > 0: the copy's height in chart pixels
};

// The colour a series of the given name takes in a scheme; an invalid colour for a series the scheme
// does not name.
QColor Serienfarbe(const QString& serie, TSchema schema, bool farbig);

// A copy of the chart in the print look. Its series mirror the original's, so the copy must not outlive
// the chart.
std::unique_ptr<Chart::TChart> Druckkopie(Chart::TChart& quelle, const TDrucklook& look);

// The copy as a report picture (vector drawing into painters, 300-dpi rasters for the PDF).
std::shared_ptr<const Bericht::TBild> Druckbild(Chart::TChart& quelle, const TDrucklook& look);

} // namespace Berichte
