#include "reports/core/Druckbild.h"

#include "chart/Chart.h"

#include <QPainter>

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

void Serie_Uebernehmen(TChartSeries& kopie, TChartSeries& quelle) {
    kopie.SetVisible(quelle.Visible());
    kopie.SetSeriesColor(quelle.SeriesColor());
    kopie.SetColorEachPoint(quelle.ColorEachPoint());
    kopie.SetPen(quelle.Pen());
    kopie.SetDataSource(&quelle);
}

TChartSeries& Serie_Kopieren(TChart& ziel, TChartSeries& quelle) {
    switch (quelle.Kind()) {
    case TSeriesKind::Line: {
        auto& q = static_cast<TLineSeries&>(quelle);
        auto* s = ziel.AddSeries<TLineSeries>(quelle.Name());
        s->SetPointerVisible(q.PointerVisible());
        s->SetPointerSize(q.PointerSize());
        return *s;
    }
    case TSeriesKind::FastLine:
        return *ziel.AddSeries<TFastLineSeries>(quelle.Name());
    case TSeriesKind::Arrow: {
        auto& q = static_cast<TArrowSeries&>(quelle);
        auto* s = ziel.AddSeries<TArrowSeries>(quelle.Name());
        s->SetArrowHeight(q.ArrowHeight());
        s->SetArrowWidth(q.ArrowWidth());
        return *s;
    }
    case TSeriesKind::Bar: {
        auto& q = static_cast<TBarSeries&>(quelle);
        auto* s = ziel.AddSeries<TBarSeries>(quelle.Name());
        s->SetBarWidthPercent(q.BarWidthPercent());
        s->SetYOrigin(q.YOrigin());
        s->SetBarPen(q.BarPen());
        return *s;
    }
    }
    return *ziel.AddSeries<TLineSeries>(quelle.Name());
}

class Diagrammbild : public Bericht::TBild {
public:
    explicit Diagrammbild(std::unique_ptr<TChart> c) : c_(std::move(c)) {}
    void Zeichnen(QPainter& painter, const QRectF& ziel) const override {
        c_->Print(painter, ziel, TPictureFit::KeepAspect);
    }
    QImage Raster(const QSizeF& millimeter, double dpi) const override {
        return c_->Picture(millimeter, dpi, TPictureFit::KeepAspect);
    }

private:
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

std::unique_ptr<TChart> Druckkopie(TChart& quelle, const TDrucklook& look) {
    auto k = std::make_unique<TChart>();
    k->SetWidth(quelle.Width());
    k->SetHeight(look.Hoehe > 0 ? look.Hoehe : quelle.Height());
    k->SetBackColor(quelle.BackColor());
    k->SetFramePen(quelle.FramePen());
    k->SetTitle(quelle.Title());
    k->BottomAxis().Assign(quelle.BottomAxis());
    k->LeftAxis().Assign(quelle.LeftAxis());
    k->RightAxis().Assign(quelle.RightAxis());
    for (int i = 0; i < quelle.SeriesCount(); ++i) {
        TChartSeries& q = *quelle.Series(i);
        Serie_Uebernehmen(Serie_Kopieren(*k, q), q);
    }

    // Print look: no bevel, white panel, print fonts, the scheme's colours.
    k->SetBevelOuter(TBevel::None);
    k->SetColor(look.Weiss ? clWhite : quelle.Color());
    const int h = look.Schrifthoehe;
    k->LeftAxis().SetLabelsFont(Mit_Hoehe(quelle.LeftAxis().LabelsFont(), h));
    k->LeftAxis().SetTitleFont(Mit_Hoehe(quelle.LeftAxis().TitleFont(), h));
    k->BottomAxis().SetLabelsFont(Mit_Hoehe(quelle.BottomAxis().LabelsFont(), h));
    k->RightAxis().SetLabelsFont(Mit_Hoehe(quelle.RightAxis().LabelsFont(), h));
    k->SetTitleFont(Mit_Hoehe(quelle.TitleFont(), h));

    QPen gitter = quelle.LeftAxis().GridPen();
    gitter.setWidth(0);
    gitter.setStyle(Qt::DotLine);
    k->LeftAxis().SetGridPen(gitter);
    const QColor titel = look.Farbig ? clBlue : clBlack;
    k->LeftAxis().SetTitleColor(titel);
    k->SetTitleColor(titel);
    k->SetTitleFont(k->TitleFont());
    for (int i = 0; i < k->SeriesCount(); ++i) {
        const QColor c = Serienfarbe(k->Series(i)->Name(), look.Schema, look.Farbig);
        if (c.isValid())
            k->Series(i)->SetSeriesColor(c);
    }
    return k;
}

std::shared_ptr<const Bericht::TBild> Druckbild(TChart& quelle, const TDrucklook& look) {
    return std::make_shared<Diagrammbild>(Druckkopie(quelle, look));
}

} // namespace Berichte
