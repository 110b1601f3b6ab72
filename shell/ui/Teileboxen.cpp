#include "shell/ui/Teileboxen.h"

#include "shell/ui/Text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using Text::T;

namespace {

using Berichtsteile = Einstellungen_Modell::Berichtsteile;

// The boxes top to bottom: the value's part, the box, its name after the prefix, indented under the
// box before it, a report part (a disabled box chooses nothing), print kind only.
struct Teil {
    bool Berichtsteile::*wert;
    QCheckBox* TTeileboxen::*box;
    const char* name;
    bool eingerueckt, bericht, nur_druck;
};

const Teil kTeile[] = {
    {&Berichtsteile::Farbe, &TTeileboxen::Farbe, "mit_Farbe", false, false, true},
    {&Berichtsteile::Vorschau, &TTeileboxen::Vorschau, "mit_Vorschau", false, false, true},
    {&Berichtsteile::Zusammenfassung, &TTeileboxen::Zusammenfassung, "Zusammenfassung", false, true, false},
    {&Berichtsteile::Einzelwerte_Grafik, &TTeileboxen::Einzelwerte_Grafik, "Einzelwerte_Grafik", false, true,
     false},
    {&Berichtsteile::Einzelwerte_Tabelle, &TTeileboxen::Einzelwerte_Tabelle, "Einzelwerte_Tabelle", false,
     true, false},
    {&Berichtsteile::Mit_Fehlmessungen, &TTeileboxen::Mit_Fehlmessungen, "mit_Fehlmessungen", true, false,
     false},
    {&Berichtsteile::Stundenmittelwerte_Grafik, &TTeileboxen::Stundenmittelwerte_Grafik,
     "Stundenmittelwerte_Grafik", false, true, false},
    {&Berichtsteile::Stundenmittelwerte_Tabelle, &TTeileboxen::Stundenmittelwerte_Tabelle,
     "Stundenmittelwerte_Tabelle", false, true, false},
    {&Berichtsteile::Statistik, &TTeileboxen::Statistik, "Statistik", false, true, false},
    {&Berichtsteile::Histogramme, &TTeileboxen::Histogramme, "Histogramme", false, true, false},
    {&Berichtsteile::Histogramm_Gesamt, &TTeileboxen::Histogramm_Gesamt, "Histogramm_Gesamt", true, true,
     false},
    {&Berichtsteile::Histogramm_Tagphase, &TTeileboxen::Histogramm_Tagphase, "Histogramm_Tagphase", true,
     true, false},
    {&Berichtsteile::Histogramm_Nachtphase, &TTeileboxen::Histogramm_Nachtphase, "Histogramm_Nachtphase",
     true, true, false},
};

} // namespace

TTeileboxen::TTeileboxen(Art art, QWidget* parent) : QWidget(parent) {
    const QString praefix =
        art == Art::Ausdruck ? QStringLiteral("Ausdruck_") : QStringLiteral("PDF_Export_");
    setObjectName(praefix + QStringLiteral("Teile"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    for (const Teil& t : kTeile) {
        if (t.nur_druck && art != Art::Ausdruck)
            continue;
        auto* b = new QCheckBox(this);
        b->setObjectName(praefix + QLatin1String(t.name));
        this->*t.box = b;
        if (t.eingerueckt) {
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
    if (Farbe) {
        Farbe->setText(T("Form_Einstellungen", "Ausdruck_mit_Farbe"));
        Vorschau->setText(T("Form_Einstellungen", "Ausdruck_mit_Vorschau"));
    }
    Zusammenfassung->setText(T("Form_Einstellungen", "Ausdruck_Zusammenfassung"));
    Einzelwerte_Grafik->setText(T("Form_Einstellungen", "Ausdruck_Einzelwerte_Grafik"));
    Einzelwerte_Tabelle->setText(T("Form_Einstellungen", "Ausdruck_Einzelwerte_Tabelle"));
    Mit_Fehlmessungen->setText(T("Form_Einstellungen", "Ausdruck_mit_Fehlmessungen"));
    Stundenmittelwerte_Grafik->setText(T("Form_Einstellungen", "Ausdruck_Stundenmittelwerte_Grafik"));
    Stundenmittelwerte_Tabelle->setText(T("Form_Einstellungen", "Ausdruck_Stundenmittelwerte_Tabelle"));
    Statistik->setText(T("Form_Einstellungen", "Ausdruck_Statistik"));
    Histogramme->setText(T("Neue_Texte_2", "Histogramme"));
    Histogramm_Gesamt->setText(T("Form_Auswertung", "Label_Gesamtzeit"));
    Histogramm_Tagphase->setText(T("Form_Auswertung", "Label_Tagphase"));
    Histogramm_Nachtphase->setText(T("Form_Auswertung", "Label_Nachtphase"));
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
            t.*teil.wert = b->isChecked() && (!teil.bericht || b->isEnabledTo(b->parentWidget()));
    return t;
}

void TTeileboxen::Einstellungen_Hinzufuegen(const Berichtsteile& e, bool histogramme) {
    for (const Teil& teil : kTeile) {
        QCheckBox* b = this->*teil.box;
        const bool histogrammteil = teil.eingerueckt && teil.bericht; // the three under the histograms
        if (b && (histogramme || !histogrammteil))
            b->setChecked(b->isChecked() || e.*teil.wert);
    }
    Mit_Fehlmessungen->setEnabled(e.Einzelwerte_Tabelle);
    Histogramme->setEnabled(histogramme);
    for (QCheckBox* b : {Histogramm_Gesamt, Histogramm_Tagphase, Histogramm_Nachtphase})
        b->setEnabled(histogramme && Histogramme->isChecked());
}
