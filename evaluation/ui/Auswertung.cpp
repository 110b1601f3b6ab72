// The evaluation window: its pages and bottom bar, the run, and the pipeline that shows one recording.
#include "evaluation/ui/Auswertung.h"

#include "chart/ChartWidget.h"
#include "evaluation/ui/Tabellen_Modell.h"
#include "platform/core/Arbeitsspeicher.h"
#include "platform/ui/Eingabefeld.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Definition;
using Auswertung::Art;
using Text::T;

namespace {

constexpr int kBreite = 1000, kHoehe = 680;

QWidget* Seite(QTabWidget* tabs, const char* name, const QString& titel) {
    auto* w = new QWidget(tabs);
    w->setObjectName(QLatin1String(name));
    tabs->addTab(w, titel);
    return w;
}

QTabWidget* Seitenleiste(QWidget* eltern, const char* name) {
    auto* t = new QTabWidget(eltern);
    t->setObjectName(QLatin1String(name));
    return t;
}

bool Mit_BD(Art a) {
    return a == Art::Nur_BD || a == Art::BD_Mit_SpO2;
}

// The status bar of the main window, the only part of it this window writes.
void Statuszeile_Setzen(Statusfeld::Feld panel, const QString& text) {
    if (Form_Main)
        Form_Main->Status_Setzen(panel, text);
}

} // namespace

TForm_Auswertung::TForm_Auswertung(QWidget* parent) : TEingebettetes_Formular(parent, kBreite, kHoehe) {
    setObjectName(QStringLiteral("Form_Auswertung"));
    auto* haupt = new QVBoxLayout(AktFormular);
    haupt->setContentsMargins(6, 6, 6, 6);
    PageControl1 = Seitenleiste(AktFormular, "PageControl1");
    haupt->addWidget(PageControl1, 1);
    Seite_Uebersicht = Seite(PageControl1, "Seite_Uebersicht", QStringLiteral("Übersicht"));
    Seite_Einzelwerte = Seite(PageControl1, "Seite_Einzelwerte", QStringLiteral("Einzelwerte"));
    Seite_Stundenmittelwerte =
        Seite(PageControl1, "Seite_Stundenmittelwerte", QStringLiteral("Stundenmittelwerte"));
    Seite_Vergleich = Seite(PageControl1, "Seite_Vergleich", QStringLiteral("Vergleich"));
    Seite_Histogramme = Seite(PageControl1, "Seite_Histogramme", QStringLiteral("Histogramme"));
    Seite_Befund = Seite(PageControl1, "Seite_Befund", QStringLiteral("Befund"));

    Uebersicht_Erzeugen();
    Einzelwerte_Erzeugen();
    Stundenmittel_Erzeugen();
    Vergleich_Erzeugen();
    Histogramme_Erzeugen();
    Diagramme_Entwerfen();

    auto* befund = new QVBoxLayout(Seite_Befund);
    // stored and printed in code page 1252: takes only what it can keep, as every such field
    Befund = new Eingabefeld::TSpeicherbarer_Text([] { return T("MELDUNG", "Zeichen_weggelassen"); },
                                                  Seite_Befund);
    Befund->setObjectName(QStringLiteral("Befund"));
    befund->addWidget(Befund);

    Leiste_Erzeugen();
    haupt->addWidget(Panel1);
    PageControl1->setCurrentWidget(Seite_Einzelwerte);
    Bearbeitung_Verbinden();
}

TForm_Auswertung::~TForm_Auswertung() {
    // the table views outlive the tables they show (Qt children go after the members): nothing of them
    // may be read while the views are taken down
    einzelwerte_modell_->Setzen({}, {}, {}, {});
    stundenmittel_modell_->Setzen({}, {}, {}, {});
}

Chart::TChartPanel* TForm_Auswertung::Grafik_Und_Tabelle_Erzeugen(const Seitenbau& b) {
    auto* v = new QVBoxLayout(b.seite);
    QTabWidget* tabs = Seitenleiste(b.seite, b.tabs_name);
    *b.tabs = tabs;
    v->addWidget(tabs);
    *b.grafik = Seite(tabs, b.grafik_name, QStringLiteral("Grafik"));
    *b.tabelle = Seite(tabs, b.tabelle_name, QStringLiteral("Tabelle"));

    auto* g = new QVBoxLayout(*b.grafik);
    g->setContentsMargins(0, 0, 0, 0);
    auto* panel = new Chart::TChartPanel(*b.grafik);
    panel->installEventFilter(this);
    g->addWidget(panel);
    *b.sysdia = Neues_Diagramm(panel, QLatin1String(b.sysdia_name));
    *b.spo2 = Neues_Diagramm(panel, QLatin1String(b.spo2_name));
    *b.hf = Neues_Diagramm(panel, QLatin1String(b.hf_name));
    (*b.sysdia)->chart().SetAlign(Chart::TAlign::Top);
    (*b.spo2)->chart().SetAlign(Chart::TAlign::Bottom);
    (*b.hf)->chart().SetAlign(Chart::TAlign::Client);

    auto* t = new QVBoxLayout(*b.tabelle);
    t->setContentsMargins(0, 0, 0, 0);
    *b.modell = new Auswertung_Intern::TTabellen_Modell(this);
    *b.view = Auswertung_Intern::Neue_Tabelle(*b.tabelle, b.view_name, *b.modell);
    (*b.view)->horizontalHeader()->setMinimumHeight(30);
    t->addWidget(*b.view);
    return panel;
}

QLabel* TForm_Auswertung::Neues_Label(QWidget* eltern, const QString& name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    labels_.insert(name, l);
    return l;
}

QString TForm_Auswertung::Beschriftung(const QString& name) const {
    const QLabel* l = labels_.value(name);
    return l ? l->text() : QString();
}

void TForm_Auswertung::Leiste_Erzeugen() {
    Panel1 = new QWidget(AktFormular);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* h = new QHBoxLayout(Panel1);
    h->setContentsMargins(0, 4, 0, 0);
    auto taste = [&](QPushButton*& t, const char* name, const QString& text) {
        t = new QPushButton(text, Panel1);
        t->setObjectName(QLatin1String(name));
        t->setMinimumWidth(120);
    };
    taste(Taste_Loeschen, "Taste_Loeschen", QStringLiteral("&Löschen"));
    taste(Taste_Text_Export, "Taste_Text_Export", QStringLiteral("CSV-&Export"));
    h->addWidget(Taste_Loeschen);
    h->addWidget(Taste_Text_Export);
    h->addStretch(1);

    Panel_Lupe = new QWidget(Panel1);
    Panel_Lupe->setObjectName(QStringLiteral("Panel_Lupe"));
    auto* lupe = new QHBoxLayout(Panel_Lupe);
    lupe->setContentsMargins(0, 0, 0, 0);
    auto knopf = [&](QToolButton*& t, const char* name, const QString& text) {
        t = new QToolButton(Panel_Lupe);
        t->setObjectName(QLatin1String(name));
        t->setText(text);
        lupe->addWidget(t);
    };
    knopf(Taste_Lupe_Zurueck, "Taste_Lupe_Zurueck", QStringLiteral("<"));
    knopf(Taste_Lupe, "Taste_Lupe", QStringLiteral("2 h"));
    knopf(Zoom_Faktor, "Zoom_Faktor", QString());
    knopf(Taste_Lupe_Vor, "Taste_Lupe_Vor", QStringLiteral(">"));
    Taste_Lupe->setCheckable(true);
    // hidden on the overview, the magnifier keeps its room: the bar keeps its height and its buttons
    // their places from page to page
    QSizePolicy halten = Panel_Lupe->sizePolicy();
    halten.setRetainSizeWhenHidden(true);
    Panel_Lupe->setSizePolicy(halten);
    h->addWidget(Panel_Lupe);
    h->addStretch(1);

    taste(Taste_Speichern, "Taste_Speichern", QStringLiteral("&Speichern"));
    taste(Taste_Abbruch, "Taste_Abbruch", QStringLiteral("Abbre&chen"));
    taste(Button1, "Button1", QStringLiteral("Button1"));
    Taste_Speichern->setEnabled(false);
    Button1->hide();
    h->addWidget(Taste_Speichern);
    h->addWidget(Taste_Abbruch);
}

void TForm_Auswertung::Vergleich_Liste_Setzen(const QStringList& eintraege, int gewaehlt) {
    Datum_Vergleich_1->clear();
    Datum_Vergleich_1->addItems(eintraege);
    Datum_Vergleich_1->setCurrentIndex(gewaehlt);
}

// ---- the opening ---------------------------------------------------------------------------------------

namespace {

void Ausgaben_Anbieten(const Ausgaben_Angebot& angebot) {
    if (Form_Main)
        Form_Main->Ausgaben_Anbieten(angebot);
}

} // namespace

int TForm_Auswertung::Oeffnen(Datenbank::Offene_Aufnahme aufnahme, int tag, const Oeffnung& o) {
    return Oeffnen_Mit(std::move(aufnahme), tag, o, std::nullopt);
}

int TForm_Auswertung::Aus_Liste_Oeffnen(Datenbank::Offene_Aufnahme aufnahme, int tag, const Oeffnung& o,
                                        const Liste& liste) {
    return Oeffnen_Mit(std::move(aufnahme), tag, o, liste);
}

int TForm_Auswertung::Oeffnen_Mit(Datenbank::Offene_Aufnahme aufnahme, int tag, const Oeffnung& o,
                                  const std::optional<Liste>& liste) {
    const bool schreibbar = aufnahme.Schreibbar;
    // a recording without measurements and samples is shown empty, with nothing to print or export
    const bool leer = aufnahme.Aufnahme.Messwerte.empty() && aufnahme.Proben.Messwerte.empty();
    Aufnahme_Setzen(std::move(aufnahme), liste);
    Taste_Speichern->setVisible(schreibbar);
    Taste_Speichern->setEnabled(false);
    Taste_Loeschen->setVisible(schreibbar);
    Befund->setEnabled(schreibbar);
    Ausgaben_Anbieten({!leer, !leer && schreibbar && o.GDT, !leer && schreibbar && o.PDF});
    struct Zuruecknehmen {
        TForm_Auswertung* f;
        ~Zuruecknehmen() {
            Ausgaben_Anbieten({});
            Fehlerschutz::Ausfuehren([this] { f->Freigeben(); });
        }
    } zuruecknehmen{this};
    Tag = tag;
    // the single values' chart, and every sub-page on its first page
    PageControl1->setCurrentWidget(Seite_Einzelwerte);
    for (QTabWidget* t :
         {PageControl2, PageControl3, PageControl4, PageControl5, Seite_Vergleich_Grafik_Tabelle})
        t->setCurrentIndex(0);
    return Anzeigen();
}

void TForm_Auswertung::Aufnahme_Setzen(Datenbank::Offene_Aufnahme aufnahme,
                                       const std::optional<Liste>& liste) {
    aufnahme_ = std::move(aufnahme);
    Befund->setPlainText(aufnahme_.Befund);
    aus_liste_ = liste.has_value();
    if (liste)
        Vergleich_Liste_Setzen(liste->Eintraege, liste->Gewaehlt);
}

// The recording and what the opening built go when its run ends: the next opening reads its recording
// again and builds everything from nothing, so nothing of a closed recording is kept. The samples of a
// week take tens of MB in the recording and as many again in the chart points.
void TForm_Auswertung::Freigeben() {
    Anzeige_Leeren();
    aufnahme_ = Datenbank::Offene_Aufnahme{};
    Arbeitsspeicher::Zurueckgeben();
}

// ---- the pipeline -------------------------------------------------------------------------------------

// The opening build: the day phase preset from the recording, nothing pending yet.
void TForm_Auswertung::FormShow() {
    tagphase_ = Auswertung::Tagphase_Voreinstellen(aufnahme_.Aufnahme.Konfig_Zeile.Text());
    // unless chosen from a list, the comparison offers the open patient's other recordings
    if (!aus_liste_)
        Vergleich_Liste_Fuellen(aufnahme_.Patient.ID.Text());
    Aenderungen_Verwerfen();
    Aufbauen();
}

// Every build after the opening keeps the day phase shown, edited or not, and whatever is pending.
void TForm_Auswertung::Aufbauen() {
    const Art art = Auswertung::Art_Der_Aufnahme(aufnahme_.Aufnahme, aufnahme_.Proben);
    const bool mit_bd = Mit_BD(art);
    const bool mit_spo2 = art == Art::BD_Mit_SpO2 || art == Art::Nur_SpO2;
    // The whole build takes a fraction of a second even for a day of samples, so it lets no events in
    // meanwhile (a timer's handler would meet a half-built window); the wait window's bar moves per step.
    auto schritt = [] { Oberflaeche::Warten_Fortschritt(); };

    // what the previous recording left: captions, cells, series, comparison columns
    Anzeige_Leeren();
    Statuszeile_Setzen(Statusfeld::Taetigkeit, T("MELDUNG", "Auswertung_Bearbeiten"));

    // the parameters: the settings' limits and formats, the recording's SpO2 parameters and day phase
    Auswertung::Parameter& par = parameter_;
    par = Auswertung::Parameter{};
    const auto gw = Einstellungen_Modell::Grenzwerte();
    par.Grenzen = {gw.Tag_Systole, gw.Tag_Diastole, gw.Nacht_Systole, gw.Nacht_Diastole};
    par.SpO2 = Auswertung::SpO2_Parameter::Aus_Aufnahme(aufnahme_.Proben);
    par.Tagphase_Einstellungen = {Einstellungen_Modell::Tagphase_Von(), Einstellungen_Modell::Tagphase_Bis()};
    par.Datumsformat = Einstellungen_Modell::Datumsformat_Text();
    par.Zeitformat = Einstellungen_Modell::Zeitformat_Text();
    par.Sprache = Auswertung::Texte::Aus_Sprachdatei();
    schritt();

    ergebnis_ = Auswertung::Auswerten(aufnahme_.Aufnahme, aufnahme_.Proben, par, tagphase_);
    tagphase_ = ergebnis_.Tagphase_Fenster; // an invalid phase became the settings' one
    schritt();

    // layout of the overview and the SpO2 charts for the kind of recording
    Panel_Anzahl_Entsaettigung->setVisible(mit_spo2);
    Chart_SpO->setVisible(mit_spo2);
    Chart_SpO_StdMW->setVisible(mit_spo2);
    Chart_Vergleich_1_SpO->setVisible(mit_spo2);
    Uebersicht_Anordnen(mit_spo2);

    Uebersicht_Anzeigen();
    Statistik_Anzeigen();
    Tagphase_Anzeigen();
    TagNacht_Analyse_Anzeigen();
    schritt();
    Einzelwerte_Anzeigen();
    schritt();
    Stundenmittelwerte_Anzeigen();
    schritt();

    Titel2_Text = T("Form_Ausdruck", "Titel2_Zusammenfassung");

    PageControl1->setTabVisible(PageControl1->indexOf(Seite_Histogramme), mit_bd);
    Oxi_waehrend_BD_Messung->setVisible(mit_bd);
    Label(QStringLiteral("Label_SpO2_waehrend_BD_Messung"))->setVisible(mit_bd);
    Layout_Nach_Art();
    Diagramme_Fuellen();
    schritt();

    Taste_SpO2_Uebernahme->setEnabled(false);
    Lupe_Zuruecksetzen();

    Uebersicht_Masse_Erneuern();
    Seiten_Tasten();
    Speichern_Freigeben();
    Statuszeile_Firmware();
    Oberflaeche::Warten_Schliessen();
}

// Everything a previous recording left: captions, table cells, chart points and both comparison columns.
void TForm_Auswertung::Anzeige_Leeren() {
    for (QLabel* l : labels_) {
        const QString n = l->objectName();
        if (n.startsWith(QLatin1String("Txt")) ||
            (n.startsWith(QLatin1String("Vergleich_")) &&
             !n.startsWith(QLatin1String("Vergleich_Tabelle_Titel_"))) ||
            n == QLatin1String("Aufnahme_Beginn") || n == QLatin1String("Aufnahme_Ende") ||
            n == QLatin1String("Aufnahme_Dauer") || n == QLatin1String("Anzahl_der_Messungen") ||
            n == QLatin1String("Erfolgreiche_Messungen") || n == QLatin1String("Anzahl_der_Entsaettigung") ||
            n == QLatin1String("Dauer_Max_Entsaettigung"))
            l->clear();
    }
    ergebnis_ = Auswertung::Ergebnis{};
    einzelwerte_ = Auswertung::Einzelwerte_Tabelle{};
    stundenmittel_ = Auswertung::Stundenmittel_Tabelle{};
    einzelwerte_modell_->Setzen({}, {}, {}, {});
    stundenmittel_modell_->Setzen({}, {}, {}, {});
    // the charts by the window's own list of them, wherever the panel lives
    lupe_.reset();
    vergleich_.reset();
    vergleich_selbst_ = false;
    Diagramme_Fuellen();
}

void TForm_Auswertung::Statuszeile_Firmware() {
    const QString fw = aufnahme_.Aufnahme.Versions_Zeile.Text().mid(4, 2);
    Statuszeile_Setzen(Statusfeld::Firmware,
                       fw.trimmed().isEmpty() ? QString() : QStringLiteral("FW: ") + fw);
}

// Sizes, visibility and the report layout by the kind of recording. A recording with neither
// measurements nor samples is laid out like a blood-pressure recording, with nothing in it to delete.
void TForm_Auswertung::Layout_Nach_Art() {
    const Art art = ergebnis_.Aufnahme_Art;
    const bool nur_spo2 = art == Art::Nur_SpO2;
    layout_art_ = art;
    // deleting serves the measurements of a recording that can be written
    Taste_Loeschen->setVisible(Mit_BD(art) && !Taste_Speichern->isHidden());
    PageControl1->setTabVisible(PageControl1->indexOf(Seite_Vergleich), true);
    Chart_SysDia->setVisible(!nur_spo2);
    Chart_SysDia_StdMW->setVisible(!nur_spo2);
    Chart_Vergleich_1->setVisible(!nur_spo2);
    Chart_Vergleich_1_HF->setVisible(true);
    switch (art) {
    case Art::Nur_BD:
        berichtslayout_ = QStringLiteral("\\Ausdruck.rav");
        break;
    case Art::BD_Mit_SpO2:
        berichtslayout_ = QStringLiteral("\\AusdruckMitOxi.rav");
        break;
    case Art::Nur_SpO2:
        berichtslayout_ = QStringLiteral("\\AusdruckNurOxi.rav");
        break;
    case Art::Leer:
        berichtslayout_.clear(); // nothing to print
        break;
    }
    // the second comparison column waits for a second recording
    Chart_Vergleich_2->setVisible(false);
    Chart_Vergleich_2_SpO->setVisible(false);
    Chart_Vergleich_2_HF->setVisible(false);
    // the first comparison date is the recording chosen in the list; the second list offers the same ones
    Datum_Vergleich_1->setVisible(aus_liste_);
    if (aus_liste_)
        Label(QStringLiteral("Vergleich_1_Tabelle_Datum"))
            ->setText(Datum_Vergleich_1->currentText().left(30).trimmed());
    // nothing is chosen there: the comparison waits for the user's choice
    {
        const QSignalBlocker ruhe(Datum_Vergleich_2);
        Datum_Vergleich_2->clear();
        for (int i = 0; i < Datum_Vergleich_1->count(); ++i)
            Datum_Vergleich_2->addItem(Datum_Vergleich_1->itemText(i).left(30).trimmed());
        Datum_Vergleich_2->setCurrentIndex(-1);
    }
    Diagramm_Hoehen();
}

// Chart heights of the three kinds: blood pressure half of the page, heart rate and SpO2 the rest.
void TForm_Auswertung::Diagramm_Hoehen() {
    using Chart::TAlign;
    const Art art = layout_art_;
    const bool nur_spo2 = art == Art::Nur_SpO2, kombiniert = art == Art::BD_Mit_SpO2;
    const int H = grafik_einzelwerte_->height(), Hs = grafik_stundenmittel_->height();
    const int Hv = Panel_Vergleich_1->height() - Titelpanel_Vergleich_1->height();

    Chart_SysDia->chart().SetHeight(H / 2);
    Chart_SysDia_StdMW->chart().SetHeight(Hs / 2);
    Chart_SpO->chart().SetAlign(nur_spo2 ? TAlign::Top : TAlign::Bottom);
    Chart_SpO_StdMW->chart().SetAlign(nur_spo2 ? TAlign::Top : TAlign::Bottom);
    Chart_SpO->chart().SetHeight(kombiniert ? H / 4 : H / 2);
    Chart_SpO_StdMW->chart().SetHeight(kombiniert ? Hs / 4 : Hs / 2);
    Chart_HF->chart().SetHeight(kombiniert ? H / 4 : H / 2);
    Chart_HF_StdMW->chart().SetHeight(kombiniert ? Hs / 4 : Hs / 2);

    Chart_Vergleich_1->chart().SetHeight(Hv / 2);
    Chart_Vergleich_2->chart().SetHeight(Hv / 2);
    const int v = kombiniert ? Hv / 4 : Hv / 2;
    for (Chart::TChartWidget* c :
         {Chart_Vergleich_1_HF, Chart_Vergleich_2_HF, Chart_Vergleich_1_SpO, Chart_Vergleich_2_SpO})
        c->chart().SetHeight(v);
    for (Chart::TChartWidget* c : {Chart_Vergleich_1_SpO, Chart_Vergleich_2_SpO})
        c->chart().SetAlign(nur_spo2 ? TAlign::Top : TAlign::Bottom);

    const int h3 = (PageControl5->currentWidget() ? PageControl5->currentWidget()->height() : H) / 3;
    for (Chart::TChartWidget* c :
         {Chart_Histogramm_Gesamt_Systole, Chart_Histogramm_Gesamt_Diastole, Chart_Histogramm_Gesamt_HF,
          Chart_Histogramm_Tagphase_Systole, Chart_Histogramm_Tagphase_Diastole, Chart_Histogramm_Tagphase_HF,
          Chart_Histogramm_NachtPhase_Systole, Chart_Histogramm_Nachtphase_Diastole,
          Chart_Histogramm_Nachtphase_HF})
        c->chart().SetHeight(h3);
}

bool TForm_Auswertung::eventFilter(QObject* obj, QEvent* ev) {
    // Enter in an SpO2 parameter's edit takes the typed value
    if (ev->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ev)->key();
        auto* edit = qobject_cast<QLineEdit*>(obj);
        if (edit && (taste == Qt::Key_Return || taste == Qt::Key_Enter))
            Fehlerschutz::Ausfuehren([this, edit] { Oxi_BasislinieKeyDown(edit); });
    }
    // the heights follow the pages when the window changes its size
    if (ev->type() == QEvent::Resize)
        Fehlerschutz::Ausfuehren([this] { Diagramm_Hoehen(); });
    return TEingebettetes_Formular::eventFilter(obj, ev);
}
