#pragma once
// The print look of the evaluation's charts. A report never uses a chart the screen shows: it builds its
// own from the evaluation's result with the chart builder and gives it the print look — no outer bevel, a
// white panel, chart texts at the print font height and the colour or black-and-white scheme.
//
// The print size: a picture is laid out for the frame it is drawn into, kDruckbreite chart pixels wide
// (the width of the window's charts at its design size) and as high as the frame's shape asks, so every
// drawing fills its frame and the texts of all charts of a page come out equally large. Charts whose
// frames are equally high (heart rate and SpO2 beside each other) print equally high.
#include "evaluation/diagramme/Diagramme.h"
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
};

// Chart pixels across a printed chart.
constexpr int kDruckbreite = 960;

// The colour a series of the given name takes in a scheme; an invalid colour for a series the scheme
// does not name.
QColor Serienfarbe(const QString& serie, TSchema schema, bool farbig);

// Gives a chart the print look.
void Drucklook_Anwenden(Chart::TChart& chart, const TDrucklook& look);

// The chart d built from the source, in the print look, as a report picture (vector drawing into
// painters, rasters for the PDF). The picture owns its chart and shares nothing with the source after
// it is made; one picture may be drawn from any one thread at a time, different pictures at once.
std::shared_ptr<const Bericht::TBild> Druckbild(Diagramme::TDiagramm d, const Diagramme::TQuelle& q,
                                                const TDrucklook& look);

} // namespace Berichte
