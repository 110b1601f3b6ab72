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

struct Eintrag {
    const char* Name;
    QColor Farbe;
    QColor SchwarzWeiss;
};

// The series of the evaluation's charts and their colours (colour scheme, black-and-white scheme).
const Eintrag kEinzelwerte[] = {
    {"Series1", clBlue, clBlack},        {"LineSeries1", clBlue, clBlack},
    {"LineSeries3", clBlue, clBlack},    {"Series2", clGreen, clBlack},
    {"LineSeries2", clGreen, clBlack},   {"LineSeries4", clGreen, clBlack},
    {"Series7", clRed, clBlack},         {"Series8", clRed, clBlack},
    {"FastLineSeries1", clRed, clBlack}, {"FastLineSeries2", clRed, clBlack},
    {"FastLineSeries3", clRed, clBlack}, {"FastLineSeries4", clRed, clBlack},
    {"Series13", clFuchsia, clBlack},    {"Series15", clFuchsia, clBlack},
    {"Series16", clFuchsia, clBlack},    {"Series3", clRed, clBlack},
    {"LineSeries5", clBlue, clBlack},    {"LineSeries9", clBlue, clBlack},
    {"LineSeries10", clRed, clBlack},    {"ArrowSeries1", clTeal, clBlack},
    {"ArrowSeries2", clTeal, clBlack},   {"Series11", clBlack, clAqua},
    {"BarSeries3", clBlue, clBlack},     {"BarSeries4", clBlue, clBlack},
    {"BarSeries7", clBlue, clBlack},     {"BarSeries1", clGreen, clBlack},
    {"BarSeries5", clGreen, clBlack},    {"BarSeries8", clGreen, clBlack},
    {"BarSeries2", clRed, clBlack},      {"BarSeries6", clRed, clBlack},
    {"BarSeries9", clRed, clBlack},
};

const Eintrag kStundenmittel[] = {
    {"Series4", clBlue, clBlack},    {"Series5", clGreen, clBlack},    {"Series9", clRed, clBlack},
    {"Series10", clRed, clBlack},    {"Series14", clFuchsia, clBlack}, {"Series6", clRed, clBlack},
    {"LineSeries6", clRed, clBlack}, {"Series12", clBlack, clAqua},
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

QColor Serienfarbe(const QString& serie, TSchema schema, bool farbig) {
    const auto suchen = [&](const auto& tabelle) -> QColor {
        for (const Eintrag& e : tabelle)
            if (serie == QLatin1String(e.Name))
                return farbig ? e.Farbe : e.SchwarzWeiss;
        return {};
    };
    return schema == TSchema::Stundenmittel ? suchen(kStundenmittel) : suchen(kEinzelwerte);
}

void Drucklook_Anwenden(TChart& k, const TDrucklook& look) {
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
    for (int i = 0; i < k.SeriesCount(); ++i) {
        const QColor c = Serienfarbe(k.Series(i)->Name(), look.Schema, look.Farbig);
        if (c.isValid())
            k.Series(i)->SetSeriesColor(c);
    }
}

std::shared_ptr<const Bericht::TBild> Druckbild(Diagramme::TDiagramm d, const Diagramme::TQuelle& q,
                                                const TDrucklook& look,
                                                std::shared_ptr<const TStapel> stapel) {
    std::unique_ptr<TChart> c = Diagramme::Erstellen(d, q);
    Drucklook_Anwenden(*c, look);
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
