#include "reports/core/Druckbild.h"

#include "chart/Chart.h"

#include <QPainter>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace Berichte {

namespace {

using namespace Chart;

using R = Diagramme::TReihe;

struct Eintrag {
    R Reihe;
    QColor Farbe;
    QColor SchwarzWeiss;
};

// The series of the evaluation's charts and their colours (colour scheme, black-and-white scheme).
const Eintrag kEinzelwerte[] = {
    {R::Series1, clBlue, clBlack},        {R::LineSeries1, clBlue, clBlack},
    {R::LineSeries3, clBlue, clBlack},    {R::Series2, clGreen, clBlack},
    {R::LineSeries2, clGreen, clBlack},   {R::LineSeries4, clGreen, clBlack},
    {R::Series7, clRed, clBlack},         {R::Series8, clRed, clBlack},
    {R::FastLineSeries1, clRed, clBlack}, {R::FastLineSeries2, clRed, clBlack},
    {R::FastLineSeries3, clRed, clBlack}, {R::FastLineSeries4, clRed, clBlack},
    {R::Series13, clFuchsia, clBlack},    {R::Series15, clFuchsia, clBlack},
    {R::Series16, clFuchsia, clBlack},    {R::Series3, clRed, clBlack},
    {R::LineSeries5, clBlue, clBlack},    {R::LineSeries9, clBlue, clBlack},
    {R::LineSeries10, clRed, clBlack},    {R::ArrowSeries1, clTeal, clBlack},
    {R::ArrowSeries2, clTeal, clBlack},   {R::Series11, clBlack, clAqua},
    {R::BarSeries3, clBlue, clBlack},     {R::BarSeries4, clBlue, clBlack},
    {R::BarSeries7, clBlue, clBlack},     {R::BarSeries1, clGreen, clBlack},
    {R::BarSeries5, clGreen, clBlack},    {R::BarSeries8, clGreen, clBlack},
    {R::BarSeries2, clRed, clBlack},      {R::BarSeries6, clRed, clBlack},
    {R::BarSeries9, clRed, clBlack},
};

const Eintrag kStundenmittel[] = {
    {R::Series4, clBlue, clBlack},    {R::Series5, clGreen, clBlack},    {R::Series9, clRed, clBlack},
    {R::Series10, clRed, clBlack},    {R::Series14, clFuchsia, clBlack}, {R::Series6, clRed, clBlack},
    {R::LineSeries6, clRed, clBlack}, {R::Series12, clBlack, clAqua},
};

QFont Mit_Hoehe(QFont f, int pixel) {
    f.setPixelSize(std::max(1, pixel));
    return f;
}

class Diagrammbild : public Bericht::TBild {
public:
    Diagrammbild(std::unique_ptr<TChart> c, std::shared_ptr<const TStapel> stapel)
        : c_(std::move(c)), stapel_(std::move(stapel)) {}
    void Zeichnen(QPainter& painter, const QRectF& ziel) const override {
        const std::lock_guard<std::mutex> sperre(m_);
        Fuer_Rahmen(ziel.size());
        c_->Print(painter, ziel, TPictureFit::KeepAspect);
    }
    QImage Raster(const QSizeF& millimeter, double dpi) const override {
        const std::lock_guard<std::mutex> sperre(m_);
        Fuer_Rahmen(millimeter);
        return c_->Picture(millimeter, dpi, TPictureFit::KeepAspect);
    }

    const TStapel* Stapel() const { return stapel_.get(); }
    // Chart pixels from the left edge to where the plotting area starts of its own accord in a frame of
    // that shape.
    int Eigener_Rand(const QSizeF& rahmen) const {
        const std::lock_guard<std::mutex> sperre(m_);
        Fuer_Rahmen(rahmen);
        return c_->NaturalPlotLeft();
    }
    // The plotting area starts at least that many chart pixels from the left edge.
    void Rand_Setzen(int pixel) const {
        const std::lock_guard<std::mutex> sperre(m_);
        c_->SetPlotLeftMin(pixel);
    }

private:
    // The print width, and the height the frame's shape gives it, rounded down: the picture then spans
    // the frame's whole width (its height at most a fraction of a chart pixel short), so charts in frames
    // of one width are drawn at one scale from one left edge, whatever their heights.
    void Fuer_Rahmen(const QSizeF& rahmen) const {
        if (!(rahmen.width() > 0) || !(rahmen.height() > 0))
            return;
        c_->SetWidth(kDruckbreite);
        c_->SetHeight(std::max(
            1, static_cast<int>(std::floor(kDruckbreite * rahmen.height() / rahmen.width() + 1e-9))));
    }

    mutable std::mutex m_;
    std::unique_ptr<TChart> c_; // drawing lays the chart out anew, hence not const inside
    std::shared_ptr<const TStapel> stapel_;
};

} // namespace

QColor Serienfarbe(Diagramme::TReihe reihe, TSchema schema, bool farbig) {
    const auto suchen = [&](const auto& tabelle) -> QColor {
        for (const Eintrag& e : tabelle)
            if (e.Reihe == reihe)
                return farbig ? e.Farbe : e.SchwarzWeiss;
        return {};
    };
    return schema == TSchema::Stundenmittel ? suchen(kStundenmittel) : suchen(kEinzelwerte);
}

void Drucklook_Anwenden(TChart& k, Diagramme::TDiagramm d, const TDrucklook& look) {
    // no bevel, white panel, print fonts, the scheme's colours
    k.SetBevelOuter(TBevel::None);
    if (look.Weiss)
        k.SetColor(clWhite);
    const int h = look.Schrifthoehe;
    k.LeftAxis().SetLabelsFont(Mit_Hoehe(k.LeftAxis().LabelsFont(), h));
    k.LeftAxis().SetTitleFont(Mit_Hoehe(k.LeftAxis().TitleFont(), h));
    k.BottomAxis().SetLabelsFont(Mit_Hoehe(k.BottomAxis().LabelsFont(), h));
    k.RightAxis().SetLabelsFont(Mit_Hoehe(k.RightAxis().LabelsFont(), h));
    k.SetTitleFont(Mit_Hoehe(k.TitleFont(), h));

    QPen gitter = k.LeftAxis().GridPen();
    gitter.setWidth(0);
    gitter.setStyle(Qt::DotLine);
    k.LeftAxis().SetGridPen(gitter);
    const QColor titel = look.Farbig ? clBlue : clBlack;
    k.LeftAxis().SetTitleColor(titel);
    k.SetTitleColor(titel);
    for (const Diagramme::TReihe r : Diagramme::Reihen(d)) {
        const QColor c = Serienfarbe(r, look.Schema, look.Farbig);
        if (c.isValid() && Diagramme::Position(r) < k.SeriesCount())
            k.Series(Diagramme::Position(r))->SetSeriesColor(c);
    }
}

std::shared_ptr<const Bericht::TBild> Druckbild(Diagramme::TDiagramm d, const Diagramme::TQuelle& q,
                                                const TDrucklook& look,
                                                std::shared_ptr<const TStapel> stapel) {
    std::unique_ptr<TChart> c = Diagramme::Erstellen(d, q);
    Drucklook_Anwenden(*c, d, look);
    return std::make_shared<Diagrammbild>(std::move(c), std::move(stapel));
}

void Stapel_Ausrichten(const Bericht::TDokument& dokument) {
    struct Platz {
        const Diagrammbild* Bild;
        double Breite; // of the frame, points
    };
    // the placed pictures of each stack, and the stack's left edge in points from the frames' left edge
    std::map<const TStapel*, std::vector<Platz>> stapel;
    std::map<const TStapel*, double> rand;
    for (const Bericht::TBildplatz& b : Bericht::Bilder_Finden(dokument)) {
        const auto* bild = dynamic_cast<const Diagrammbild*>(b.Bild);
        if (!bild || !bild->Stapel() || !(b.Rahmen.width() > 0) || !(b.Rahmen.height() > 0))
            continue;
        stapel[bild->Stapel()].push_back({bild, b.Rahmen.width()});
        const double punkte = bild->Eigener_Rand(b.Rahmen.size()) * b.Rahmen.width() / kDruckbreite;
        double& r = rand[bild->Stapel()];
        r = std::max(r, punkte);
    }
    for (const auto& [s, plaetze] : stapel) {
        // a picture placed twice takes the larger of its two needs
        std::map<const Diagrammbild*, int> pixel;
        for (const Platz& p : plaetze) {
            const int px = static_cast<int>(std::ceil(rand[s] * kDruckbreite / p.Breite - 1e-6));
            pixel[p.Bild] = std::max(pixel[p.Bild], px);
        }
        for (const auto& [bild, px] : pixel)
            bild->Rand_Setzen(px);
    }
}

} // namespace Berichte
