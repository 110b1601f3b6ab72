// The comparison page's second column: another recording of the patient beside the current one, its
// means per phase in the table and its curves in the right charts. The list of the patient's recordings
// comes from a scan that only reads the files; a chosen recording is opened in the store's comparison
// slot, read, evaluated and shown, and closed again; nothing of it stays program-wide.
#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "store/core/Aufnahmeliste.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Fehler.h"
#include "store/core/Formate.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalBlocker>
#include <cerrno>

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
    if (!Einstellungen_Modell::Datenbank_Verzeichnis().isEmpty() && !id.trimmed().isEmpty()) {
        const QString offen = QFileInfo(Datenbank::Aufnahme_Pfad()).fileName();
        for (const Datenbank::Aufnahme_Eintrag& a :
             Datenbank::Aufnahmen_Des_Patienten(Einstellungen_Modell::Datenbank_Verzeichnis(), id)) {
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
    vergleich_.reset();
    vergleich_selbst_ = false;
    Vergleich_Fuellen();
    for (const char* z : kZellen)
        Label(QStringLiteral("Vergleich_2_Tabelle_") + QLatin1String(z))->clear();
    Label(QStringLiteral("Vergleich_2_Tabelle_Datum"))->clear();
}

void TForm_Auswertung::Datum_Vergleich_2Change(int i) {
    if (i < 0 || i >= Datum_Vergleich_1->count())
        return;
    Vergleich_Leeren();
    const QString datei = Aufnahmeliste::Datei(Datum_Vergleich_1->itemText(i));
    const bool gewaehlt = !Datum_Vergleich_1->isHidden() && Datum_Vergleich_1->currentIndex() == i;
    if (gewaehlt ||
        datei.compare(QFileInfo(Datenbank::Aufnahme_Pfad()).fileName(), Qt::CaseInsensitive) == 0) {
        Vergleich_Verbinden(); // the recording shown: its own curves and figures
    } else {
        // a recording that cannot be read is told (the failure names it and why) and nothing of it is
        // shown: the second column stays empty and nothing is chosen
        struct Abwaehlen {
            QComboBox* liste;
            bool gelesen = false;
            ~Abwaehlen() {
                if (gelesen)
                    return;
                const QSignalBlocker ruhe(liste);
                liste->setCurrentIndex(-1);
            }
        } abwaehlen{Datum_Vergleich_2};
        Vergleich_Zeigen(Vergleich_Lesen(Einstellungen_Modell::Datenbank_Verzeichnis() + QChar('/') + datei));
        abwaehlen.gelesen = true;
    }
    Label(QStringLiteral("Vergleich_2_Tabelle_Datum"))->setText(Datum_Vergleich_2->itemText(i));
    // the right charts where the left ones are
    Chart_Vergleich_2->setVisible(!Chart_Vergleich_1->isHidden());
    Chart_Vergleich_2_SpO->setVisible(!Chart_Vergleich_1_SpO->isHidden());
    Chart_Vergleich_2_HF->setVisible(!Chart_Vergleich_1_HF->isHidden());
    Diagramm_Hoehen(); // a chart shown again takes its share of the column
}

// The comparison recording at the path, opened in the store's comparison slot, read, evaluated with the
// window's day phase and parameters, and closed again. One that another workstation writes is not read;
// it, and one that cannot be opened or is damaged, throws the store's failure naming its path and why.
Auswertung::Vergleich_Ergebnis TForm_Auswertung::Vergleich_Lesen(const QString& pfad) {
    Datenbank::Vergleichsaufnahme_Schliessen_Am_Ende schliessen;
    if (!Datenbank::Vergleichsaufnahme_Oeffnen(pfad).Schreibbar)
        throw Datenbank::EDatei_Fehler::Lesen(pfad, EBUSY);
    // an unreadable .SPO is told, and the recording is shown without its samples
    TOxi_Aufnahme proben;
    try {
        proben = Datenbank::Vergleich_SpO2_Laden(pfad).Oxi;
    } catch (const Definition::Exception& e) {
        Oberflaeche::Dialog_Anzeigen(e.Message(), Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
    }
    const Datenbank::Gelesene_Aufnahme gelesen = Datenbank::Vergleichsaufnahme_Lesen();
    return Auswertung::Vergleich_Auswerten(gelesen.Daten.Aufnahme, proben, tagphase_,
                                           parameter_.SpO2.Waehrend_BD_Messung, parameter_);
}

// The right side shows the current recording again, its curves and figures.
void TForm_Auswertung::Vergleich_Verbinden() {
    vergleich_.reset();
    vergleich_selbst_ = true;
    Vergleich_Fuellen();
    for (const char* z : kZellen)
        Label(QStringLiteral("Vergleich_2_Tabelle_") + QLatin1String(z))
            ->setText(Beschriftung(QStringLiteral("Vergleich_Tabelle_") + QLatin1String(z)));
}

void TForm_Auswertung::Vergleich_Zeigen(Auswertung::Vergleich_Ergebnis v) {
    const Auswertung::Vergleich_Texte texte = v.Texte;
    vergleich_ = std::move(v);
    vergleich_selbst_ = false;
    Vergleich_Fuellen();
    for (int i = 0; i < 12; ++i)
        Label(QStringLiteral("Vergleich_2_Tabelle_") + QLatin1String(kZellen[i]))->setText(*Zelle(texte, i));
}
