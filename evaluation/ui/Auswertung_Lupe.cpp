// The magnifier: the three single-value charts zoomed together to a time window of a chosen width,
// stepped forward and back, or centred on a time clicked in a chart. Only the range and the label step of
// their time axes change; a build gives them back their whole range.
#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "basis/ui/Fehlerschutz.h"

#include <QMenu>
#include <QToolButton>
#include <algorithm>

using Chart::TChartAxis;
using Chart::TChartWidget;

namespace {

constexpr double kMinute = 1.0 / (24 * 60);

struct Zoomstufe {
    const char* name;
    const char* text;
    int minuten;
    double schritt; // label step of the zoomed time axis, in days
};
constexpr Zoomstufe kZoomstufen[] = {
    {"Zoom_10min", "10 min", 10, kMinute}, {"Zoom_30min", "30 min", 30, kMinute},
    {"Zoom_1h", "1 h", 60, 5 * kMinute},   {"Zoom_2h", "2 h", 120, 5 * kMinute},
    {"Zoom_3h", "3 h", 180, 30 * kMinute}, {"Zoom_4h", "4 h", 240, 30 * kMinute},
};
constexpr int kStandard = 3; // 2 h

double Schritt(int minuten) {
    for (const Zoomstufe& z : kZoomstufen)
        if (z.minuten == minuten)
            return z.schritt;
    return kZoomstufen[kStandard].schritt;
}

// A failure of an axis operation leaves the charts as they were; the magnifier goes on.
template <class F> void Ignoriert(F&& f) {
    try {
        f();
    } catch (const Chart::EChartError&) {
    }
}

} // namespace

void TForm_Auswertung::Lupe_Erzeugen() {
    Zoom_Faktoren = new QMenu(Zoom_Faktor);
    Zoom_Faktoren->setObjectName(QStringLiteral("Zoom_Faktoren"));
    for (const Zoomstufe& z : kZoomstufen) {
        QAction* a = Zoom_Faktoren->addAction(QLatin1String(z.text));
        a->setObjectName(QLatin1String(z.name));
        const int minuten = z.minuten;
        // the item's caption as the current language gives it
        connect(a, &QAction::triggered, this, [this, minuten, a] { Zoom_10minClick(minuten, a->text()); });
    }
    Zoom_Faktor->setMenu(Zoom_Faktoren);
    Zoom_Faktor->setPopupMode(QToolButton::InstantPopup);
    Zoom_Faktor->setArrowType(Qt::DownArrow);
    connect(Taste_Lupe, &QToolButton::clicked, this, Fehlerschutz::Geschuetzt([this] { Taste_LupeClick(); }));
    connect(Taste_Lupe_Vor, &QToolButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_Lupe_VorClick(); }));
    connect(Taste_Lupe_Zurueck, &QToolButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_Lupe_ZurueckClick(); }));
    for (TChartWidget* c : {Chart_SysDia, Chart_HF, Chart_SpO})
        connect(c, &TChartWidget::mouseDown, this,
                [this, c](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
                    Fehlerschutz::Ausfuehren([&] { Chart_SpOMouseDown(c, pos); });
                });
}

// The window shown while zoomed, for the next fill of the charts and for printing.
void TForm_Auswertung::Lupe_Merken() {
    if (!Taste_Lupe->isChecked()) {
        lupe_.reset();
        return;
    }
    const TChartAxis& a = Chart_HF->chart().BottomAxis();
    lupe_ = Diagramme::TLupe{a.Minimum(), a.Maximum(), a.Increment()};
}

// After a build: not zoomed, 2 h, the charts' whole range remembered.
void TForm_Auswertung::Lupe_Zuruecksetzen() {
    lupe_breite_ = kZoomstufen[kStandard].minuten;
    Taste_Lupe->setText(Zoom_Faktoren->actions().at(kStandard)->text()); // as the language names it
    Taste_Lupe->setEnabled(true);
    Taste_Lupe->setChecked(false);
    Zoom_Faktor->setEnabled(true);
    Taste_Lupe_Zurueck->setEnabled(false);
    Taste_Lupe_Vor->setEnabled(false);
    const TChartAxis& a = Chart_HF->chart().BottomAxis();
    lupe_voll_ = {a.Minimum(), a.Maximum(), a.Increment()};
    lupe_.reset();
}

void TForm_Auswertung::Zoom_10minClick(int minuten, const QString& text) {
    lupe_breite_ = minuten;
    Taste_Lupe->setText(text);
}

void TForm_Auswertung::Taste_LupeClick() {
    if (!Taste_Lupe->isChecked()) {
        Lupe_Aus();
        return;
    }
    Zoom_Faktor->setEnabled(false);
    Taste_Lupe_Zurueck->setEnabled(true);
    Taste_Lupe_Vor->setEnabled(true);
    Lupe_Bereich(lupe_voll_.min, lupe_voll_.min + lupe_breite_ * kMinute);
    Lupe_Merken();
}

// Zoom out: every chart takes the whole range again.
void TForm_Auswertung::Lupe_Aus() {
    Taste_Lupe->setChecked(false);
    Zoom_Faktor->setEnabled(true);
    Taste_Lupe_Zurueck->setEnabled(false);
    Taste_Lupe_Vor->setEnabled(false);
    for (TChartWidget* c : {Chart_SysDia, Chart_SpO, Chart_HF})
        Ignoriert([&] {
            TChartAxis& a = c->chart().BottomAxis();
            a.SetMinMax(lupe_voll_.min, lupe_voll_.max);
            a.SetIncrement(lupe_voll_.schritt);
        });
    lupe_.reset();
}

void TForm_Auswertung::Lupe_Bereich(double beginn, double ende) {
    if (!(ende > beginn))
        return;
    for (TChartWidget* c : {Chart_SysDia, Chart_SpO, Chart_HF}) {
        if (c->isHidden())
            continue;
        Ignoriert([&] {
            TChartAxis& a = c->chart().BottomAxis();
            a.SetMinMax(beginn, ende);
            a.SetIncrement(Schritt(lupe_breite_));
        });
    }
}

// A click into a chart zooms around the clicked time, or zooms out when zoomed.
void TForm_Auswertung::Chart_SpOMouseDown(TChartWidget* chart, QPoint pos) {
    if (Taste_Lupe->isChecked()) {
        Lupe_Aus();
        return;
    }
    Taste_Lupe->setChecked(true);
    Zoom_Faktor->setEnabled(false);
    Taste_Lupe_Zurueck->setEnabled(true);
    Taste_Lupe_Vor->setEnabled(true);
    double t = 0;
    Ignoriert([&] { t = chart->chart().BottomAxis().CalcPosPoint(pos.x()); });
    const double halb = lupe_breite_ * kMinute / 2;
    Lupe_Bereich(t - halb, t + halb);
    Lupe_Merken();
}

// One width on, led by the heart-rate chart; nothing moves once the window reaches past the last point.
void TForm_Auswertung::Taste_Lupe_VorClick() {
    Ignoriert([&] {
        double letzter = 0;
        auto max_x = [&](TChartWidget* c, std::initializer_list<const Chart::TChartSeries*> reihen) {
            if (c->isHidden())
                return;
            for (const Chart::TChartSeries* r : reihen)
                if (r->Count() > 0)
                    letzter = std::max(letzter, r->MaxXValue());
        };
        using R = Diagramme::TReihe;
        max_x(Chart_SysDia, {Reihe(R::Series1), Reihe(R::Series2)});
        max_x(Chart_HF, {Reihe(R::Series3)});
        max_x(Chart_SpO, {Reihe(R::LineSeries5)});
        TChartAxis& hf = Chart_HF->chart().BottomAxis();
        if (letzter < hf.Maximum())
            return;
        hf.Scroll(hf.Maximum() - hf.Minimum(), true);
        for (TChartWidget* c : {Chart_SysDia, Chart_SpO})
            c->chart().BottomAxis().SetMinMax(hf.Minimum(), hf.Maximum());
    });
    Lupe_Merken();
}

// One width back, led by the pressure chart (the SpO2 chart without blood pressure).
void TForm_Auswertung::Taste_Lupe_ZurueckClick() {
    TChartWidget* fuehrend = !Chart_SysDia->isHidden() ? Chart_SysDia
                             : !Chart_SpO->isHidden()  ? Chart_SpO
                                                       : nullptr;
    if (!fuehrend)
        return;
    Ignoriert([&] {
        TChartAxis& a = fuehrend->chart().BottomAxis();
        a.Scroll(-(a.Maximum() - a.Minimum()), true);
        for (TChartWidget* c : {Chart_SysDia, Chart_SpO, Chart_HF})
            if (c != fuehrend)
                c->chart().BottomAxis().SetMinMax(a.Minimum(), a.Maximum());
    });
    Lupe_Merken();
}
