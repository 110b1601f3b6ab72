#pragma once
// The print look of the evaluation's charts. A report never uses a chart the screen shows: it builds its
// own from the evaluation's result with the chart builder and gives it the print look — no outer bevel, a
// white panel, chart texts at the print font height and the colour or black-and-white scheme.
//
// The print size: a picture is laid out for the frame it is drawn into, kDruckbreite chart pixels wide
// (the width of the window's charts at its design size) and as high as the frame's shape asks, so every
// drawing fills its frame and the texts of all charts of a page come out equally large. Charts whose
// frames are equally high (heart rate and SpO2 beside each other) print equally high.
//
// Stacked charts: the charts of one report page stand one above the other, as they do on the window's
// pages, and like those they share the left edge of their plotting areas, so a time of day lies on one
// vertical through all of them. The pictures of such a page are made with one TStapel; once the pages
// are laid out, Stapel_Ausrichten gives every stack the rightmost left edge any of its charts needs in
// the frame it is placed in (a two-line axis title takes more room than a one-line one). A chart of the
// stack that the layout does not place plays no part.
#include "evaluation/diagramme/Diagramme.h"
#include "platform/report/Bericht.h"
#include "platform/report/Seiten.h"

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

// The colour a series takes in a scheme; an invalid colour for a series the scheme does not name.
QColor Serienfarbe(Diagramme::TReihe reihe, TSchema schema, bool farbig);

// Gives a chart that the builder designed for d the print look.
void Drucklook_Anwenden(Chart::TChart& chart, Diagramme::TDiagramm d, const TDrucklook& look);

// The charts of one page that share the left edge of their plotting areas; only its identity counts.
struct TStapel {};

// The chart d built from the source, in the print look, as a report picture (vector drawing into
// painters, rasters for the PDF). The picture owns its chart and shares nothing with the source after
// it is made; one picture may be drawn from any one thread at a time, different pictures at once.
// With a stack, the picture takes the stack's left edge once Stapel_Ausrichten has run.
std::shared_ptr<const Bericht::TBild> Druckbild(Diagramme::TDiagramm d, const Diagramme::TQuelle& q,
                                                const TDrucklook& look,
                                                std::shared_ptr<const TStapel> stapel = {});

// Lines up the stacked chart pictures of the document by the frames its pages place them in. Runs on the
// thread that owns the document, before any of its pictures is drawn; pictures of other kinds and
// pictures without a stack are left alone.
void Stapel_Ausrichten(const Bericht::TDokument& dokument);

} // namespace Berichte
