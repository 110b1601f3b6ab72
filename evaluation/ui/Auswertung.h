#pragma once
// The evaluation window: statistics, tables, charts and the findings of the open recording.
//
// The window works on one value, the open recording (Datenbank::Offene_Aufnahme): an opening hands it
// in (Oeffnen), the window keeps it for its run, edits it (measurements, comments, day phase, SpO2
// parameters, findings), saves it and hands it to the outputs (Aufnahme()); it goes when the run ends.
//
// FormShow is the evaluation pipeline: it evaluates the open recording once (Auswertung::Auswerten,
// then the recording's day phase with Tagphase_Anwenden) and shows the result. The window computes
// nothing itself: its captions, table cells and chart points are read from that result, so the reports
// read the same figures through Ergebnis(), Einzelwerte() and Stundenmittelwerte(), the captions by
// their label names (Beschriftung) and build their own charts from Diagrammquelle().
//
// The class is split over several sources by concern:
//   Auswertung.cpp               construction of pages and bottom bar, the run, the pipeline, layout by kind
//   Auswertung_Uebersicht.cpp    overview, the three statistics pages and the day/night analysis
//   Auswertung_Einzelwerte.cpp   the single-values table
//   Auswertung_Stundenmittel.cpp the hourly table
//   Auswertung_Diagramme.cpp     the charts: designed and filled by the chart builder (Diagramme.h)
//   Auswertung_Histogramme.cpp   the nine histograms' pages
//
// Every chart is filled from scratch by the widget-free builder at each build, from the same source the
// reports build their own charts from (Diagrammquelle): no point of an earlier recording or build stays.
#include "evaluation/core/Auswertung.h"
#include "evaluation/core/Tabellen.h"
#include "evaluation/core/Vergleich.h"
#include "evaluation/diagramme/Diagramme.h"
#include "basis/ui/Eingebettet.h"
#include "store/core/Aufnahmen.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QRect;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;

namespace Chart {
class TChartWidget;
class TChartPanel;
class TChartSeries;
} // namespace Chart
namespace Steuerelemente {
class TUpDown;
}
namespace Auswertung_Intern {
class TTabellen_Modell;
}

class TForm_Auswertung : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_Auswertung(QWidget* parent = nullptr);
    ~TForm_Auswertung() override;

    // ---- what the window shows, for the reports and exports ----------------------------------------------
    // The open recording as it stands (edits included); empty outside a run.
    const Datenbank::Offene_Aufnahme& Aufnahme() const { return aufnahme_; }
    const Auswertung::Ergebnis& Ergebnis() const { return ergebnis_; }
    const Auswertung::Einzelwerte_Tabelle& Einzelwerte() const { return einzelwerte_; }
    const Auswertung::Stundenmittel_Tabelle& Stundenmittelwerte() const { return stundenmittel_; }
    // The comparison recording's figures shown on the comparison page (none while the current recording
    // is shown there).
    const std::optional<Auswertung::Vergleich_Ergebnis>& Vergleich() const { return vergleich_; }
    // The caption of a label of the window by its name (empty for an unknown name).
    QString Beschriftung(const QString& name) const;
    QLabel* Label(const QString& name) const { return labels_.value(name); }
    // The report layout file the kind of recording chose ("\Ausdruck.rav", ...); only printing uses it.
    const QString& Berichtslayout() const { return berichtslayout_; }
    // Title text of the reports' second title line.
    QString Titel2_Text;
    // What the charts are built from: the result, the records, the limits, the magnifier's window while
    // zoomed and the comparison shown. The reports build their charts from it.
    Diagramme::TQuelle Diagrammquelle() const;
    // The chart widget of a chart of the builder.
    Chart::TChartWidget* Diagramm(Diagramme::TDiagramm d) const;
    // A series of the builder's charts, by its name in the window.
    Chart::TChartSeries* Reihe(Diagramme::TReihe r) const;

    // Which outputs the main window offers while a recording is shown (a writable one only).
    struct Oeffnung {
        bool GDT = false;
        bool PDF = false;
    };
    // The patient's recordings list a recording was chosen from in the patient search: its entries
    // (Aufnahmeliste::Eintrag, newest first) and the row chosen.
    struct Liste {
        QStringList Eintraege;
        int Gewaehlt = -1;
    };
    // The two openings of a recording: the window takes the open recording for its run (save and delete
    // offered when it is writable), starts on the single values' chart with every sub-page on its first
    // page, offers printing and the exports (none for a recording without measurements and samples),
    // runs the window and, when it ends, takes the outputs back and lets go of the recording and of what
    // the opening built (Freigeben). They differ in what the comparison page offers.
    // Oeffnen: a recording read out, asked for by the practice software or chosen from the selected
    // patient's list: the comparison offers the patient's other recordings (Vergleich_Liste_Fuellen).
    int Oeffnen(Datenbank::Offene_Aufnahme aufnahme, int tag, const Oeffnung& o);
    // Aus_Liste_Oeffnen: a recording chosen from the patient's list in the patient search: the
    // comparison offers that list, the chosen recording shown as the first date and linked on the right.
    int Aus_Liste_Oeffnen(Datenbank::Offene_Aufnahme aufnahme, int tag, const Oeffnung& o,
                          const Liste& liste);

    // ---- pages ---------------------------------------------------------------------------------------
    QTabWidget* PageControl1;
    QWidget *Seite_Uebersicht, *Seite_Einzelwerte, *Seite_Stundenmittelwerte, *Seite_Vergleich,
        *Seite_Histogramme, *Seite_Befund;
    QTabWidget* PageControl2;
    QWidget *Seite_Grafik_Einzelwerte, *Seite_Tabelle_Einzelwerte;
    QTabWidget* PageControl3;
    QWidget *Seite_Grafik_Stundenmittelwerte, *Seite_Tabelle_Stundenmittelwerte;
    QTabWidget* PageControl4;
    QWidget *Seite_GesamtStatistik, *Seite_Statistik_Tagphase, *Seite_Statistik_Nachtphase,
        *Seite_TagNacht_Analyse;
    QTabWidget* PageControl5;
    QWidget *Seite_Histogramme_Gesamt, *Seite_Histogramme_Tagphase, *Seite_Histogramme_Nachtphase;
    QTabWidget* Seite_Vergleich_Grafik_Tabelle;
    QWidget *Seite_Vergleich_Grafik, *Seite_Vergleich_Tabelle;

    // ---- overview --------------------------------------------------------------------------------------
    QWidget *Panel_Uebersicht, *Gruppe_Aufzeichnung, *Panel_Anzahl_Entsaettigung, *Panel_TagPhase,
        *Panel_NachtPhase, *Gruppe_TagNachtphase, *Panel_GW;
    Steuerelemente::TUpDown *UpDown_TagPhase_Von, *UpDown_TagPhase_Bis, *UpDown_NachtPhase_Von,
        *UpDown_NachtPhase_Bis;
    Steuerelemente::TUpDown *UpDown_Oxi_Basislinie, *UpDown_Oxi_Schwankung, *UpDown_Oxi_Dauer_Entsaettigung;
    QLineEdit *Oxi_Basislinie, *Oxi_Schwankung, *Oxi_Dauer_Entsaettigung;
    QCheckBox* Oxi_waehrend_BD_Messung;
    QPushButton* Taste_SpO2_Uebernahme;

    // ---- tables and charts -------------------------------------------------------------------------------
    QTableView *Tabelle_EinzelWerte, *Tabelle_Stundenmittelwerte;
    Chart::TChartWidget *Chart_SysDia, *Chart_HF, *Chart_SpO;
    Chart::TChartWidget *Chart_SysDia_StdMW, *Chart_HF_StdMW, *Chart_SpO_StdMW;
    Chart::TChartWidget *Chart_Vergleich_1, *Chart_Vergleich_1_SpO, *Chart_Vergleich_1_HF;
    Chart::TChartWidget *Chart_Vergleich_2, *Chart_Vergleich_2_SpO, *Chart_Vergleich_2_HF;
    Chart::TChartWidget *Chart_Histogramm_Gesamt_Systole, *Chart_Histogramm_Gesamt_Diastole,
        *Chart_Histogramm_Gesamt_HF;
    Chart::TChartWidget *Chart_Histogramm_Tagphase_Systole, *Chart_Histogramm_Tagphase_Diastole,
        *Chart_Histogramm_Tagphase_HF;
    Chart::TChartWidget *Chart_Histogramm_NachtPhase_Systole, *Chart_Histogramm_Nachtphase_Diastole,
        *Chart_Histogramm_Nachtphase_HF;

    // ---- comparison page ----------------------------------------------------------------------------------
    QWidget *Panel_Vergleich_1, *Titelpanel_Vergleich_1, *Panel_Vergleich_2, *Vergleich_Tabelle_Panel;
    QComboBox *Datum_Vergleich_1, *Datum_Vergleich_2;

    // ---- findings and bottom bar
    // ---------------------------------------------------------------------------
    QTextEdit* Befund;
    QWidget* Panel1;
    QPushButton *Taste_Loeschen, *Taste_Speichern, *Taste_Abbruch, *Taste_Text_Export, *Button1;
    QWidget* Panel_Lupe;
    QToolButton *Taste_Lupe_Zurueck, *Taste_Lupe, *Zoom_Faktor, *Taste_Lupe_Vor;
    QMenu* Zoom_Faktoren; // the widths, items Zoom_10min ... Zoom_4h
    // The magnifier's width in minutes (the next zoom in shows this much).
    int Lupe_Breite() const { return lupe_breite_; }

    // The patient's record index in the database (set by whoever opens the recording).
    int Tag = -1;

    // The first comparison list: these entries, the one at `gewaehlt` current.
    void Vergleich_Liste_Setzen(const QStringList& eintraege, int gewaehlt);
    // The patient's other recordings as the first comparison list, newest first, from a scan that only
    // reads the files (the current and comparison slots stay as they are). The opening build fills it so
    // for the patient whose recording is open, unless the recording was chosen from a list (Aufnahme_Setzen).
    void Vergleich_Liste_Fuellen(const QString& id);
    // Shows recording i of the comparison list beside the current one (the second column and the right
    // charts); what an earlier choice showed goes first. A recording that cannot be read throws the
    // failure that names it, and the comparison stays empty with nothing chosen. Every build leaves the
    // comparison empty with nothing chosen: it shows a recording once the user picks one.
    void Datum_Vergleich_2Change(int i);

    // ---- editing -------------------------------------------------------------------------------------
    // What the next save writes: the .VEX for edited measurements or a new day phase, the .SPO for
    // changed SpO2 parameters (the findings text's own flag is Befund's document's modified state).
    // Set by the edits, cleared at the opening and by the write that stored them, never before.
    bool Messwerte_Geaendert = false;
    bool Tagphase_Geaendert = false;
    bool SpO2_Parameter_Geaendert = false;
    // Some change of the open recording waits to be saved, and the recording can be written.
    bool Aenderungen_Ausstehend() const override;
    // Writes what the flags say; a failed write throws and leaves its changes pending.
    void Taste_SpeichernClick();
    void Aenderungen_Speichern() override { Taste_SpeichernClick(); }
    // Offers to save what is pending, then ends the window.
    void Taste_AbbruchClick();
    // Deletes the measurement of the selected single-values row (asks first).
    void Taste_LoeschenClick();

    // The run on the recording taken (Aufnahme_Setzen): the pipeline (FormShow), then the window's loop;
    // what was not saved is dropped when the run ends.
    int Anzeigen();

    // Takes the open recording the next build shows, its findings text into the editor; what the window
    // held before goes. `liste`: the list it was chosen from in the patient search, which the comparison
    // then offers (Aus_Liste_Oeffnen); without it, the opening build fills the comparison list from a scan.
    // The opening does this before its run.
    void Aufnahme_Setzen(Datenbank::Offene_Aufnahme aufnahme,
                         const std::optional<Liste>& liste = std::nullopt);

    // The pipeline at the opening of a recording: presets the day phase from the recording and clears the
    // change flags, then builds every page.
    void FormShow() override;

protected:
    // The panel fills the main window's host panel, whatever size the main window has.
    QSize Panelgroesse(const QSize& wirt) const override { return wirt; }

private:
    // construction (one per page)
    void Uebersicht_Erzeugen();
    void Einzelwerte_Erzeugen();
    void Stundenmittel_Erzeugen();
    void Vergleich_Erzeugen();
    void Histogramme_Erzeugen();
    void Diagramme_Entwerfen();
    // A page with a chart sub-page (pressures on top, SpO2 at the bottom, heart rate between) and a table
    // sub-page; returns the panel that places the charts.
    struct Seitenbau {
        QWidget* seite;
        QTabWidget** tabs;
        const char* tabs_name;
        QWidget **grafik, **tabelle;
        const char *grafik_name, *tabelle_name;
        Chart::TChartWidget **sysdia, **spo2, **hf;
        const char *sysdia_name, *spo2_name, *hf_name;
        QTableView** view;
        const char* view_name;
        Auswertung_Intern::TTabellen_Modell** modell;
    };
    Chart::TChartPanel* Grafik_Und_Tabelle_Erzeugen(const Seitenbau& b);
    void Leiste_Erzeugen();
    QLabel* Neues_Label(QWidget* eltern, const QString& name, const QString& text = {});
    Chart::TChartWidget* Neues_Diagramm(Chart::TChartPanel* panel, const QString& name);

    // pipeline steps
    void Aufbauen(); // every page from the current records, parameters and day phase
    void Anzeige_Leeren();
    // At the end of an opening: what it built (result, tables, chart points, comparison) and the open
    // recording.
    void Freigeben();
    void Uebersicht_Anordnen(bool mit_spo2);
    void Uebersicht_Masse_Erneuern();
    void Uebersicht_Anzeigen();
    void Statistik_Anzeigen();
    void TagNacht_Analyse_Anzeigen();
    void Tagphase_Anzeigen();
    void Einzelwerte_Anzeigen();
    void Stundenmittelwerte_Anzeigen();
    void Layout_Nach_Art();
    void Diagramm_Hoehen();
    void Statuszeile_Firmware();
    int Oeffnen_Mit(Datenbank::Offene_Aufnahme aufnahme, int tag, const Oeffnung& o,
                    const std::optional<Liste>& liste);

    // charts: every one from the builder; the comparison column alone
    void Diagramme_Fuellen();
    void Vergleich_Fuellen();

    bool eventFilter(QObject* obj, QEvent* ev) override;

    // editing (Auswertung_Bearbeiten.cpp)
    void Bearbeitung_Verbinden();
    bool UpDown_TagPhase_VonChangingEx(int v);
    bool UpDown_TagPhase_BisChangingEx(int v);
    bool UpDown_NachtPhase_VonChangingEx(int v);
    bool UpDown_NachtPhase_BisChangingEx(int v);
    void TagPhase_VonChange(const Auswertung::Tagphase& phase);
    bool Oxi_Parameter_ChangingEx(Steuerelemente::TUpDown* ud, QLineEdit* edit, uint8_t& feld, int v);
    void Oxi_waehrend_BD_MessungClick();
    void SpO2_Neu_Berechnen();
    void Oxi_BasislinieKeyDown(QLineEdit* edit);
    void Oxi_BasislinieExit(QLineEdit* edit);
    Steuerelemente::TUpDown* UpDown_Zu(const QLineEdit* edit) const;
    void Speichern_Freigeben();
    void Bemerkung_Speichern(int zeile, const QString& text);
    void Seiten_Tasten();
    void Aenderungen_Verwerfen();
    // magnifier (Auswertung_Lupe.cpp)
    void Lupe_Erzeugen();
    void Lupe_Zuruecksetzen();
    void Zoom_10minClick(int minuten, const QString& text);
    void Taste_LupeClick();
    void Lupe_Aus();
    void Lupe_Bereich(double beginn, double ende);
    void Chart_SpOMouseDown(Chart::TChartWidget* chart, QPoint pos);
    void Taste_Lupe_VorClick();
    void Taste_Lupe_ZurueckClick();
    void Lupe_Merken();
    // comparison (Auswertung_Vergleich.cpp)
    void Vergleich_Leeren();
    void Vergleich_Verbinden();
    void Vergleich_Zeigen(Auswertung::Vergleich_Ergebnis v);
    Auswertung::Vergleich_Ergebnis Vergleich_Lesen(const QString& pfad);
    void Schwelle_Zeichnen(Chart::TChartWidget* chart, QPainter& p, const QRect& flaeche);

    Datenbank::Offene_Aufnahme aufnahme_; // the open recording of the run
    bool aus_liste_ = false;              // chosen from the list in the patient search (Aufnahme_Setzen)
    Auswertung::Ergebnis ergebnis_;
    Auswertung::Parameter parameter_;
    int lupe_breite_ = 120;
    struct Achsenbereich {
        double min = 0, max = 0, schritt = 0;
    } lupe_voll_;                          // the single-value charts' whole time range, as the build set it
    std::optional<Diagramme::TLupe> lupe_; // the window shown while zoomed
    std::optional<Auswertung::Vergleich_Ergebnis> vergleich_; // the comparison recording shown
    bool vergleich_selbst_ = false;                           // the current recording shown beside itself
    std::array<Chart::TChartWidget*, Diagramme::kAnzahl> diagramme_{};
    Auswertung::Tagphase tagphase_; // the day phase shown: preset at the opening, then as edited
    Auswertung::Einzelwerte_Tabelle einzelwerte_;
    Auswertung::Stundenmittel_Tabelle stundenmittel_;
    Auswertung_Intern::TTabellen_Modell* einzelwerte_modell_;
    Auswertung_Intern::TTabellen_Modell* stundenmittel_modell_;
    QHash<QString, QLabel*> labels_;
    // the widgets of one quantity's rows on the statistics and analysis pages ("Sys", "Dia", "MD", "HF",
    // "SpO2"), shown by the kind of recording
    QHash<QString, QList<QWidget*>> zeilen_;
    QString berichtslayout_;
    Auswertung::Art layout_art_ = Auswertung::Art::Leer; // kind the charts are laid out for
    Chart::TChartPanel *grafik_einzelwerte_, *grafik_stundenmittel_;
};
