#pragma once
// The report-part check boxes of one kind, bound to one Berichtsteile value: the print page's thirteen
// (with colour and preview) or the PDF export's eleven. The settings page holds both kinds; the print
// dialog and the PDF dialog one kind each. Every box is named by its kind's prefix ("Ausdruck_" or
// "PDF_Export_") and its part ("Ausdruck_Statistik", "PDF_Export_mit_Fehlmessungen"), which the window
// translation and the tests find it by.
//
// The boxes' own couplings follow every change of a tick, by the user or by the code: the failed
// measurements box is enabled exactly while the single-values table is ticked, the three histogram parts
// exactly while the histograms are. Geaendert() follows every change of a tick, after the couplings.
// Main thread only.
#include "basis/core/Einstellungen_Modell.h"

#include <QWidget>

class QCheckBox;

class TTeileboxen : public QWidget {
    Q_OBJECT
public:
    using Berichtsteile = Einstellungen_Modell::Berichtsteile;
    enum class Art { Ausdruck, PDF_Export };

    TTeileboxen(Art art, QWidget* parent);

    // One box per part; Farbe and Vorschau only on the print kind (nullptr on the PDF kind).
    QCheckBox* Farbe = nullptr;
    QCheckBox* Vorschau = nullptr;
    QCheckBox* Zusammenfassung = nullptr;
    QCheckBox* Einzelwerte_Grafik = nullptr;
    QCheckBox* Einzelwerte_Tabelle = nullptr;
    QCheckBox* Mit_Fehlmessungen = nullptr; // indented under the single-values table
    QCheckBox* Stundenmittelwerte_Grafik = nullptr;
    QCheckBox* Stundenmittelwerte_Tabelle = nullptr;
    QCheckBox* Statistik = nullptr;
    QCheckBox* Histogramme = nullptr;
    QCheckBox* Histogramm_Gesamt = nullptr; // the three indented under the histograms
    QCheckBox* Histogramm_Tagphase = nullptr;
    QCheckBox* Histogramm_Nachtphase = nullptr;

    // The texts of the current language.
    void Texte_Setzen();

    // Every box ticked as `t` says (the settings page's load); the dependent boxes enabled as their main
    // box is ticked.
    void Setzen(const Berichtsteile& t);
    // Every tick as it stands, of enabled and disabled boxes alike (what the settings keep).
    Berichtsteile Ticks() const;
    // What a run produces: the ticks, where a disabled report box chooses nothing (it keeps its tick for
    // a later opening). Colour, preview and the failed measurements are their ticks.
    Berichtsteile Teile() const;

    // A dialog opening with the settings' parts `e`: each box stays ticked and gains the tick of `e`; the
    // failed measurements box is enabled as the settings' table is ticked. With `histogramme` the
    // histogram box is enabled and its parts gain their ticks too, enabled while it is ticked; without,
    // the four histogram boxes are disabled and keep their ticks.
    void Einstellungen_Hinzufuegen(const Berichtsteile& e, bool histogramme);

signals:
    void Geaendert();

private:
    void Abhaengige_Freigeben();
};
