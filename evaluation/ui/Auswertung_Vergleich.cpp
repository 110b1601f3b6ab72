// The comparison page's second column: another recording of the patient beside the current one, its
// means per phase in the table and its curves in the right charts. The list of the patient's recordings
// comes from a scan that only reads the files; a chosen recording is read into the comparison slots,
// shown, and the slots are emptied again.
#include "chart/ChartWidget.h"
#include "evaluation/core/Globale.h"
#include "evaluation/ui/Auswertung.h"
#include "shell/core/Definition.h"
#include "shell/ui/Fehlerschutz.h"
#include "store/core/Aufnahmeliste.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Formate.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

using namespace Definition;
using Auswertung::Art;
using Chart::TChartSeries;
using Chart::TChartWidget;

namespace {

// The second-column cells and their first-column partners.
const char* const kZellen[] = {"BD_Gesamtzeit",  "BD_Tagphase",  "BD_Nachtphase",  "BD_Abweichung",
                               "HF_Gesamtzeit",  "HF_Tagphase",  "HF_Nachtphase",  "HF_Abweichung",
                               "SpO_Gesamtzeit", "SpO_Tagphase", "SpO_Nachtphase", "SpO_Abweichung"};

const QString* Zelle(const Auswertung::Vergleich_Texte& t, int i) {
    const QString* z[] = {&t.BD_Gesamtzeit,  &t.BD_Tagphase,  &t.BD_Nachtphase,  &t.BD_Abweichung,
                          &t.HF_Gesamtzeit,  &t.HF_Tagphase,  &t.HF_Nachtphase,  &t.HF_Abweichung,
                          &t.SpO_Gesamtzeit, &t.SpO_Tagphase, &t.SpO_Nachtphase, &t.SpO_Abweichung};
    return z[i];
}

} // namespace

void TForm_Auswertung::Vergleich_Liste_Fuellen(const QString& id) {
    QStringList eintraege;
    if (!Datenbank_Pfad.isEmpty() && !id.trimmed().isEmpty()) {
        const QString offen = QFileInfo(Datenbank::Aufnahme_Pfad()).fileName();
        for (const Datenbank::Aufnahme_Eintrag& a :
             Datenbank::Aufnahmen_Des_Patienten(Datenbank_Pfad, id)) {
            const QString name = QFileInfo(a.Pfad).fileName();
            if (name.compare(offen, Qt::CaseInsensitive) == 0)
                continue; // the recording shown is no comparison of itself
            QFile f(a.Pfad);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            try {
                const Datenbank::Aufnahme_Inhalt inhalt =
                    Datenbank::Aufnahme_Dekodieren(f.readAll(), Datenbank::Dateidatum_Ermitteln(a.Pfad));
                const TAufnahme& r = inhalt.Aufnahme;
                eintraege.append(
                    Aufnahmeliste::Eintrag(r.Messwerte.empty() ? r.Beginn : r.Messwerte.front().Zeit, name));
            } catch (const Datenbank::EFormat&) {
                // a damaged file is no comparison; the list goes on
            } catch (const Definition::Exception&) {
            }
        }
    }
    Aufnahmeliste::Auswertungen_Sortieren(eintraege);
    Vergleich_Liste_Setzen(eintraege, -1);
}

// What a choice showed: the right charts hidden and empty, the second column empty.
void TForm_Auswertung::Vergleich_Leeren() {
    for (TChartWidget* c : {Chart_Vergleich_2, Chart_Vergleich_2_SpO, Chart_Vergleich_2_HF})
        c->setVisible(false);
    for (TChartSeries* s :
         std::initializer_list<TChartSeries*>{LineSeries3, LineSeries4, ArrowSeries2, Series16,
                                              FastLineSeries3, FastLineSeries4, LineSeries9, LineSeries10}) {
        s->SetDataSource(nullptr);
        s->Clear();
    }
    for (const char* z : kZellen)
        Label(QStringLiteral("Vergleich_2_Tabelle_") + QLatin1String(z))->clear();
    Label(QStringLiteral("Vergleich_2_Tabelle_Datum"))->clear();
}

void TForm_Auswertung::Datum_Vergleich_2Change(int i) {
    if (i < 0 || i >= Datum_Vergleich_1->count())
        return;
    Chart_Vergleich_2->chart().LeftAxis().Assign(Chart_Vergleich_1->chart().LeftAxis());
    Chart_Vergleich_2_SpO->chart().LeftAxis().Assign(Chart_Vergleich_1_SpO->chart().LeftAxis());
    Chart_Vergleich_2_HF->chart().LeftAxis().Assign(Chart_Vergleich_1_HF->chart().LeftAxis());
    Vergleich_Leeren();
    Label(QStringLiteral("Vergleich_2_Tabelle_Datum"))->setText(Datum_Vergleich_2->itemText(i));

    // in every case: the slots empty again, the right charts where the left ones are
    struct Am_Ende {
        TForm_Auswertung* f;
        ~Am_Ende() {
            Vergleich_Aufnahme = {};
            Vergleich_Oxi_Aufnahme = {};
            Vergleich_Patient = {};
            Vergleich_Konfiguration = {};
            f->Chart_Vergleich_2->setVisible(!f->Chart_Vergleich_1->isHidden());
            f->Chart_Vergleich_2_SpO->setVisible(!f->Chart_Vergleich_1_SpO->isHidden());
            f->Chart_Vergleich_2_HF->setVisible(!f->Chart_Vergleich_1_HF->isHidden());
            f->Diagramm_Hoehen(); // a chart shown again takes its share of the column
        }
    } am_ende{this};

    const QString datei = Aufnahmeliste::Datei(Datum_Vergleich_1->itemText(i));
    const bool gewaehlt = !Datum_Vergleich_1->isHidden() && Datum_Vergleich_1->currentIndex() == i;
    if (gewaehlt ||
        datei.compare(QFileInfo(Datenbank::Aufnahme_Pfad()).fileName(), Qt::CaseInsensitive) == 0) {
        Vergleich_Verbinden(); // the recording shown: its own curves and figures
        return;
    }
    const QString pfad = Datenbank_Pfad + QChar('/') + datei;
    Datenbank::Vergleichsaufnahme_Schliessen_Am_Ende schliessen;
    if (Datenbank::Vergleichsaufnahme_Oeffnen(pfad) != 1)
        return; // another workstation writes it: nothing is read
    Datenbank::Vergleich_SpO2_Laden(pfad);
    Datenbank::Vergleichsaufnahme_Lesen();
    const Auswertung::Vergleich_Ergebnis v =
        Auswertung::Vergleich_Auswerten(Vergleich_Aufnahme, Vergleich_Oxi_Aufnahme, tagphase_,
                                        parameter_.SpO2.Waehrend_BD_Messung, parameter_);
    Auswertung::Vergleich_Veroeffentlichen(v);
    Vergleich_Zeigen(v);
}

// The right side mirrors the left one.
void TForm_Auswertung::Vergleich_Verbinden() {
    struct Spiegel {
        TChartSeries *rechts, *links;
    };
    const Spiegel spiegel[] = {{LineSeries3, LineSeries1},         {LineSeries4, LineSeries2},
                               {ArrowSeries2, ArrowSeries1},       {Series16, Series15},
                               {FastLineSeries3, FastLineSeries1}, {FastLineSeries4, FastLineSeries2},
                               {LineSeries9, LineSeries7},         {LineSeries10, LineSeries8}};
    for (const Spiegel& s : spiegel) {
        s.rechts->SetDataSource(s.links);
        s.rechts->SetSeriesColor(s.links->SeriesColor());
    }
    const std::pair<TChartWidget*, TChartWidget*> achsen[] = {{Chart_Vergleich_2, Chart_Vergleich_1},
                                                              {Chart_Vergleich_2_SpO, Chart_Vergleich_1_SpO},
                                                              {Chart_Vergleich_2_HF, Chart_Vergleich_1_HF}};
    for (const auto& [rechts, links] : achsen)
        rechts->chart().BottomAxis().Assign(links->chart().BottomAxis());
    for (const char* z : kZellen)
        Label(QStringLiteral("Vergleich_2_Tabelle_") + QLatin1String(z))
            ->setText(Beschriftung(QStringLiteral("Vergleich_Tabelle_") + QLatin1String(z)));
}

void TForm_Auswertung::Vergleich_Zeigen(const Auswertung::Vergleich_Ergebnis& v) {
    const bool mit_bd = v.Aufnahme_Art == Art::Nur_BD || v.Aufnahme_Art == Art::BD_Mit_SpO2;
    const Auswertung::Statistik_Satz& g = v.Gesamt;
    for (TChartWidget* c : {Chart_Vergleich_2, Chart_Vergleich_2_HF, Chart_Vergleich_2_SpO})
        Zeitachse_Setzen(c, v.Aufnahme_Art, g.Beginn, g.Ende);
    if (mit_bd)
        Chart_Vergleich_2_SpO->chart().BottomAxis().Assign(Chart_Vergleich_2->chart().BottomAxis());
    const QColor grau(128, 128, 128);
    for (size_t k = 0; k < v.Systole.size(); ++k) {
        const double t = v.Systole[k].X;
        LineSeries3->AddXY(t, v.Systole[k].Y);
        LineSeries4->AddXY(t, v.Diastole[k].Y);
        Series16->AddXY(t, v.MD[k].Y);
        ArrowSeries2->AddArrow(t, v.Diastole[k].Y + 1, t, v.Systole[k].Y - 1, grau);
    }
    for (const Auswertung::Punkt& p : v.HF)
        LineSeries10->AddXY(p.X, p.Y);
    for (const Auswertung::Punkt& p : v.SpO2)
        LineSeries9->AddXY(p.X, p.Y);
    const std::pair<TChartSeries*, TChartSeries*> farben[] = {{LineSeries3, Series1},
                                                              {LineSeries4, Series2},
                                                              {Series16, Series13},
                                                              {LineSeries9, LineSeries5},
                                                              {LineSeries10, Series3}};
    for (const auto& [rechts, links] : farben)
        rechts->SetSeriesColor(links->SeriesColor());
    if (mit_bd)
        Grenzwertlinien(Chart_Vergleich_2, FastLineSeries3, FastLineSeries4);
    for (int i = 0; i < 12; ++i)
        Label(QStringLiteral("Vergleich_2_Tabelle_") + QLatin1String(kZellen[i]))
            ->setText(*Zelle(v.Texte, i));
}
