#include "reports/core/Druckbild.h"

#include "chart/Chart.h"

#include <QPainter>
#include <cmath>
#include <mutex>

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
    explicit Diagrammbild(std::unique_ptr<TChart> c) : c_(std::move(c)) {}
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

private:
    // The print width, and the height the frame's shape gives it.
    void Fuer_Rahmen(const QSizeF& rahmen) const {
        if (!(rahmen.width() > 0) || !(rahmen.height() > 0))
            return;
        c_->SetWidth(kDruckbreite);
        c_->SetHeight(
            std::max(1, static_cast<int>(std::lround(kDruckbreite * rahmen.height() / rahmen.width()))));
    }

    mutable std::mutex m_;
    std::unique_ptr<TChart> c_; // drawing lays the chart out anew, hence not const inside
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
                                                const TDrucklook& look) {
    std::unique_ptr<TChart> c = Diagramme::Erstellen(d, q);
    Drucklook_Anwenden(*c, look);
    return std::make_shared<Diagrammbild>(std::move(c));
}

} // namespace Berichte
