#include "basis/ui/Teileboxen.h"

#include "basis/core/Text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using Text::T;

namespace {

using Berichtsteile = Einstellungen_Modell::Berichtsteile;
using B = Berichtsteile;
using K = TTeileboxen;

// What a box is: the colour or the preview (print kind only), a report, a histogram part (a report,
// indented under the histograms), or the failed measurements (indented under the single-values table).
enum class Rolle { Druck, Bericht, Histogrammteil, Fehlmessungen };

// The boxes top to bottom: the value's part, the box, its name after the prefix, its text, its role.
struct Teil {
    bool B::*wert;
    QCheckBox* K::*box;
    const char* name;
    QString (*text)();
    Rolle rolle = Rolle::Bericht;
};

// clang-format off
const Teil kTeile[] = {
    {&B::Farbe, &K::Farbe, "mit_Farbe", [] { return T("Form_Einstellungen", "Ausdruck_mit_Farbe"); }, Rolle::Druck},
    {&B::Vorschau, &K::Vorschau, "mit_Vorschau", [] { return T("Form_Einstellungen", "Ausdruck_mit_Vorschau"); }, Rolle::Druck},
    {&B::Zusammenfassung, &K::Zusammenfassung, "Zusammenfassung", [] { return T("Form_Einstellungen", "Ausdruck_Zusammenfassung"); }},
    {&B::Einzelwerte_Grafik, &K::Einzelwerte_Grafik, "Einzelwerte_Grafik", [] { return T("Form_Einstellungen", "Ausdruck_Einzelwerte_Grafik"); }},
    {&B::Einzelwerte_Tabelle, &K::Einzelwerte_Tabelle, "Einzelwerte_Tabelle", [] { return T("Form_Einstellungen", "Ausdruck_Einzelwerte_Tabelle"); }},
    {&B::Mit_Fehlmessungen, &K::Mit_Fehlmessungen, "mit_Fehlmessungen", [] { return T("Form_Einstellungen", "Ausdruck_mit_Fehlmessungen"); }, Rolle::Fehlmessungen},
    {&B::Stundenmittelwerte_Grafik, &K::Stundenmittelwerte_Grafik, "Stundenmittelwerte_Grafik", [] { return T("Form_Einstellungen", "Ausdruck_Stundenmittelwerte_Grafik"); }},
    {&B::Stundenmittelwerte_Tabelle, &K::Stundenmittelwerte_Tabelle, "Stundenmittelwerte_Tabelle", [] { return T("Form_Einstellungen", "Ausdruck_Stundenmittelwerte_Tabelle"); }},
    {&B::Statistik, &K::Statistik, "Statistik", [] { return T("Form_Einstellungen", "Ausdruck_Statistik"); }},
    {&B::Histogramme, &K::Histogramme, "Histogramme", [] { return T("Neue_Texte_2", "Histogramme"); }},
    {&B::Histogramm_Gesamt, &K::Histogramm_Gesamt, "Histogramm_Gesamt", [] { return T("Form_Auswertung", "Label_Gesamtzeit"); }, Rolle::Histogrammteil},
    {&B::Histogramm_Tagphase, &K::Histogramm_Tagphase, "Histogramm_Tagphase", [] { return T("Form_Auswertung", "Label_Tagphase"); }, Rolle::Histogrammteil},
    {&B::Histogramm_Nachtphase, &K::Histogramm_Nachtphase, "Histogramm_Nachtphase", [] { return T("Form_Auswertung", "Label_Nachtphase"); }, Rolle::Histogrammteil},
};
// clang-format on

} // namespace

TTeileboxen::TTeileboxen(Art art, QWidget* parent) : QWidget(parent) {
    const QString praefix =
        art == Art::Ausdruck ? QStringLiteral("Ausdruck_") : QStringLiteral("PDF_Export_");
    setObjectName(praefix + QStringLiteral("Teile"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    for (const Teil& t : kTeile) {
        if (t.rolle == Rolle::Druck && art != Art::Ausdruck)
            continue;
        auto* b = new QCheckBox(this);
        b->setObjectName(praefix + QLatin1String(t.name));
        this->*t.box = b;
        if (t.rolle == Rolle::Histogrammteil || t.rolle == Rolle::Fehlmessungen) {
            auto* h = new QHBoxLayout;
            h->setContentsMargins(20, 0, 0, 0);
            h->addWidget(b);
            l->addLayout(h);
        } else {
            l->addWidget(b);
        }
        connect(b, &QCheckBox::toggled, this, [this] {
            Abhaengige_Freigeben();
            emit Geaendert();
        });
    }
    l->addStretch(1);
}

void TTeileboxen::Abhaengige_Freigeben() {
    Mit_Fehlmessungen->setEnabled(Einzelwerte_Tabelle->isChecked());
    for (QCheckBox* b : {Histogramm_Gesamt, Histogramm_Tagphase, Histogramm_Nachtphase})
        b->setEnabled(Histogramme->isChecked());
}

void TTeileboxen::Texte_Setzen() {
    for (const Teil& teil : kTeile)
        if (QCheckBox* b = this->*teil.box)
            b->setText(teil.text());
}

void TTeileboxen::Setzen(const Berichtsteile& t) {
    for (const Teil& teil : kTeile)
        if (QCheckBox* b = this->*teil.box)
            b->setChecked(t.*teil.wert);
    Abhaengige_Freigeben();
}

Einstellungen_Modell::Berichtsteile TTeileboxen::Ticks() const {
    Berichtsteile t;
    for (const Teil& teil : kTeile)
        if (const QCheckBox* b = this->*teil.box)
            t.*teil.wert = b->isChecked();
    return t;
}

Einstellungen_Modell::Berichtsteile TTeileboxen::Teile() const {
    Berichtsteile t;
    for (const Teil& teil : kTeile)
        if (const QCheckBox* b = this->*teil.box)
            t.*teil.wert =
                b->isChecked() && (teil.rolle == Rolle::Druck || teil.rolle == Rolle::Fehlmessungen ||
                                   b->isEnabledTo(b->parentWidget()));
    return t;
}

void TTeileboxen::Einstellungen_Hinzufuegen(const Berichtsteile& e, bool histogramme) {
    for (const Teil& teil : kTeile) {
        QCheckBox* b = this->*teil.box;
        if (b && (histogramme || teil.rolle != Rolle::Histogrammteil))
            b->setChecked(b->isChecked() || e.*teil.wert);
    }
    Mit_Fehlmessungen->setEnabled(e.Einzelwerte_Tabelle);
    Histogramme->setEnabled(histogramme);
    for (QCheckBox* b : {Histogramm_Gesamt, Histogramm_Tagphase, Histogramm_Nachtphase})
        b->setEnabled(histogramme && Histogramme->isChecked());
}
