#include "app/InitForms.h"

#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "recorder/ui/BDKonfig.h"
#include "reports/ui/PDF_Export.h"
#include "reports/ui/PrintDlg.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"
#include "basis/ui/Verzeichnis_Auswahl.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using Text::T;

namespace InitForms {

void Texte_Form_Auswertung() {
    TForm_Auswertung* f = Form_Auswertung;
    if (!f)
        return;
    auto label = [f](const char* name, const QString& text) {
        if (QLabel* l = f->Label(QLatin1String(name)))
            l->setText(text);
    };
    auto tab = [](QWidget* seite, const QString& text) {
        auto* tabs = qobject_cast<QTabWidget*>(seite->parentWidget() ? seite->parentWidget()->parentWidget()
                                                                     : nullptr);
        if (tabs)
            tabs->setTabText(tabs->indexOf(seite), text);
    };
    tab(f->Seite_Uebersicht, T("Form_Auswertung", "Seite_Uebersicht"));
    tab(f->Seite_Einzelwerte, T("Form_Auswertung", "Seite_Einzelwerte"));
    tab(f->Seite_Grafik_Einzelwerte, T("Form_Auswertung", "Seite_Grafik_Einzelwerte"));
    tab(f->Seite_Tabelle_Einzelwerte, T("Form_Auswertung", "Seite_Tabelle_Einzelwerte"));
    tab(f->Seite_Stundenmittelwerte, T("Form_Auswertung", "Seite_Stundenmittelwerte"));
    tab(f->Seite_Grafik_Stundenmittelwerte, T("Form_Auswertung", "Seite_Grafik_Einzelwerte"));
    tab(f->Seite_Tabelle_Stundenmittelwerte, T("Form_Auswertung", "Seite_Tabelle_Einzelwerte"));
    tab(f->Seite_Vergleich, T("Neue_Texte_2", "Seite_Vergleich"));
    tab(f->Seite_Vergleich_Grafik, T("Form_Auswertung", "Seite_Grafik_Einzelwerte"));
    tab(f->Seite_Vergleich_Tabelle, T("Form_Auswertung", "Seite_Tabelle_Einzelwerte"));
    tab(f->Seite_Histogramme, T("Neue_Texte_2", "Histogramme"));
    tab(f->Seite_Befund, T("Form_Auswertung", "Seite_Befund"));
    tab(f->Seite_GesamtStatistik, T("Form_Auswertung", "Seite_GesamtStatistik"));
    tab(f->Seite_Statistik_Tagphase, T("Form_Auswertung", "Seite_Statistik_Tagphase"));
    tab(f->Seite_Statistik_Nachtphase, T("Form_Auswertung", "Seite_Statistik_Nachtphase"));
    tab(f->Seite_TagNacht_Analyse, T("Form_Auswertung", "Gruppe_TagNacht_Analyse"));
    tab(f->Seite_Histogramme_Gesamt, T("Form_Auswertung", "Label_Gesamtzeit"));
    tab(f->Seite_Histogramme_Tagphase, T("Form_Auswertung", "Label_Tagphase"));
    tab(f->Seite_Histogramme_Nachtphase, T("Form_Auswertung", "Label_Nachtphase"));
    if (auto* g = qobject_cast<QGroupBox*>(f->Gruppe_Aufzeichnung))
        g->setTitle(T("Form_Auswertung", "Gruppe_Aufzeichnung"));
    if (auto* g = qobject_cast<QGroupBox*>(f->Gruppe_TagNachtphase))
        g->setTitle(T("Form_Auswertung", "Gruppe_TagNachtphase"));

    label("Label_Aufhname_Beginn", T("Form_Auswertung", "Label_Aufhname_Beginn"));
    label("Label_Aufnahme_Ende", T("Form_Auswertung", "Label_Aufnahme_Ende"));
    label("Label_Aufnahme_Dauer", T("Form_Auswertung", "Label_Aufnahme_Dauer"));
    label("Label_Anzahl_Messungen", T("Form_Auswertung", "Label_Anzahl_Messungen"));
    label("Label_Erfolgreich", T("Form_Auswertung", "Label_Erfolgreich"));
    const QString mmhg = QStringLiteral(" [mmHg]");
    const QString sys = T("Form_Auswertung", "Label_Systole"), dia = T("Form_Auswertung", "Label_Diastole"),
                  md = T("Form_Auswertung", "Label_MD"),
                  hf = T("Form_Auswertung", "Label_HF") + QStringLiteral(" [min-1]");
    const QString spalten[4] = {T("Form_Auswertung", "Label_Min"), T("Form_Auswertung", "Label_Mittel"),
                                T("Form_Auswertung", "Label_Max"), T("Form_Auswertung", "Label_StdAbw")};
    for (const char* seite : {"", "Tag_", "Nacht_"}) {
        const QString v = QStringLiteral("Label_") + QLatin1String(seite);
        const char* const namen[4] = {"Min", "Mittel", "Max", "StdAbw"};
        for (int i = 0; i < 4; ++i)
            label((v + QLatin1String(namen[i])).toLatin1().constData(), spalten[i]);
        label((v + QStringLiteral("Systole")).toLatin1().constData(), sys + mmhg);
        label((v + QStringLiteral("Diastole")).toLatin1().constData(), dia + mmhg);
        label((v + QStringLiteral("MD")).toLatin1().constData(), md + mmhg);
        label((v + QStringLiteral("HF")).toLatin1().constData(), hf);
        label((v + QStringLiteral("SpO2")).toLatin1().constData(), QStringLiteral("SpO2 [%]"));
    }
    const char* const extreme[4] = {"KlSyswert", "GrSyswert", "KlDiawert", "GrDiawert"};
    const QString extreme_text[4] = {
        T("Form_Auswertung", "Label_Tag_KlSyswert"), T("Form_Auswertung", "Label_Tag_GrSyswert"),
        T("Form_Auswertung", "Label_Tag_KlDiawert"), T("Form_Auswertung", "Label_Tag_GrDiawert")};
    const QString um = T("Form_Auswertung", "Label_Tag_Um1");
    for (const char* seite : {"Label_Tag_", "Label_Nacht_"})
        for (int i = 0; i < 4; ++i) {
            label((QLatin1String(seite) + QLatin1String(extreme[i])).toLatin1().constData(), extreme_text[i]);
            label((QLatin1String(seite) + QStringLiteral("Um%1").arg(i + 1)).toLatin1().constData(), um);
        }
    label("Label_Anzahl", T("Form_Auswertung", "Label_Anzahl"));
    label("Label_Grenzwerte", T("Form_Auswertung", "Label_Grenzwerte"));
    label("Label_SysGrGW", T("Form_Auswertung", "Label_SysGrGW"));
    label("Label_DiaGrGW", T("Form_Auswertung", "Label_DiaGrGW"));
    label("Label_Gesamtzeit", T("Form_Auswertung", "Label_Gesamtzeit"));
    label("Label_Abweichung", T("Form_Auswertung", "Label_Abweichung"));
    label("Label_Tagphase", T("Form_Auswertung", "Label_Tagphase"));
    label("Label_Nachtphase", T("Form_Auswertung", "Label_Nachtphase"));
    label("Label_Bis1", T("Form_Auswertung", "Label_Bis1"));
    label("Label_Bis2", T("Form_Auswertung", "Label_Bis1"));
    label("Label_Tagphase2", T("Form_Auswertung", "Label_Tagphase"));
    label("Label_nachtphase2", T("Form_Auswertung", "Label_Nachtphase"));
    label("Label_Blutdruck", T("Form_Ausdruck", "Blutdruck"));
    label("Label_HF2", T("Form_Ausdruck", "HF"));
    label("Label_SpO2_2", QStringLiteral("SpO2 [%]"));
    label("Label_SpO2_Basislinie", T("Entsaettigung_SPO2", "Basislinie"));
    label("Label_SpO2_Schwankungsbreite", T("Entsaettigung_SPO2", "Schwankung"));
    label("Label_SpO2_Dauer_Entsaettigung", T("Entsaettigung_SPO2", "Dauer"));
    label("Label_SpO2_waehrend_BD_Messung", T("Entsaettigung_SPO2", "Werte_waehrend_BD_Messung"));
    label("Label_Datum_Vergleich_1", T("Form_Auswertung", "Tabelle_EinzelWerte_Titel_Datum"));
    label("Label_Datum_Vergleich_2", T("Form_Auswertung", "Tabelle_EinzelWerte_Titel_Datum"));
    // the comparison table's titles (rows and columns), as the labels they repeat
    label("Vergleich_Tabelle_Titel_Datum", T("Form_Auswertung", "Tabelle_EinzelWerte_Titel_Datum"));
    label("Vergleich_Tabelle_Titel_BD", T("Form_Ausdruck", "Blutdruck"));
    label("Vergleich_Tabelle_Titel_HF", T("Form_Ausdruck", "HF"));
    label("Vergleich_Tabelle_Titel_SpO", QStringLiteral("SpO2 [%]"));
    for (const char* groesse : {"BD", "HF", "SpO"}) {
        const QString v = QStringLiteral("Vergleich_Tabelle_Titel_") + QLatin1String(groesse);
        label((v + QStringLiteral("_Gesamtzeit")).toLatin1().constData(),
              T("Form_Auswertung", "Label_Gesamtzeit"));
        label((v + QStringLiteral("_Tagphase")).toLatin1().constData(),
              T("Form_Auswertung", "Label_Tagphase"));
        label((v + QStringLiteral("_Nachtphase")).toLatin1().constData(),
              T("Form_Auswertung", "Label_Nachtphase"));
        label((v + QStringLiteral("_Abweichung")).toLatin1().constData(),
              T("Form_Auswertung", "Label_Abweichung"));
    }
    label("Label_Anzahl_Entsaettigung", T("Entsaettigung_SPO2", "Anzahl_Entsaettigung"));
    label("Label_Dauer_Max_Entsaettigung", T("Entsaettigung_SPO2", "Dauer_Max_Entsaettigung"));
    f->Taste_SpO2_Uebernahme->setToolTip(T("Neue_Texte_2", "SpO2_Neu_Berechnen"));
    // the magnifier's widths: the number and the unit of this language
    const struct {
        const char *name, *zahl, *einheit;
    } zoom[] = {{"Zoom_10min", "10 ", "Minute"}, {"Zoom_30min", "30 ", "Minute"},
                {"Zoom_1h", "1 ", "Stunde"},     {"Zoom_2h", "2 ", "Stunde"},
                {"Zoom_3h", "3 ", "Stunde"},     {"Zoom_4h", "4 ", "Stunde"}};
    if (f->Zoom_Faktoren)
        for (QAction* a : f->Zoom_Faktoren->actions())
            for (const auto& z : zoom)
                if (a->objectName() == QLatin1String(z.name))
                    a->setText(QLatin1String(z.zahl) + T("Neue_Texte_2", z.einheit));

    f->Taste_Speichern->setText(T("Form_Auswertung", "Taste_Speichern"));
    f->Taste_Abbruch->setText(T("Form_Auswertung", "Taste_Abbruch"));
    f->Taste_Loeschen->setText(T("Form_Auswertung", "Taste_Loeschen"));
    f->Taste_Text_Export->setText(T("Form_Auswertung", "Taste_CSV_Export"));

    // axis and histogram titles as the chart builder gives them at every build
    const Diagramme::TTitel titel = Diagramme::TTitel::Aus_Sprachdatei();
    for (Chart::TChartWidget* c :
         {f->Chart_SysDia, f->Chart_SysDia_StdMW, f->Chart_Vergleich_1, f->Chart_Vergleich_2})
        c->chart().LeftAxis().SetTitleCaption(titel.Blutdruck);
    for (Chart::TChartWidget* c :
         {f->Chart_HF, f->Chart_HF_StdMW, f->Chart_Vergleich_1_HF, f->Chart_Vergleich_2_HF})
        c->chart().LeftAxis().SetTitleCaption(titel.HF);
    for (Chart::TChartWidget* c :
         {f->Chart_SpO, f->Chart_SpO_StdMW, f->Chart_Vergleich_1_SpO, f->Chart_Vergleich_2_SpO})
        c->chart().LeftAxis().SetTitleCaption(titel.SpO2);
    for (auto* c : {f->Chart_Histogramm_Gesamt_Systole, f->Chart_Histogramm_Tagphase_Systole,
                    f->Chart_Histogramm_NachtPhase_Systole})
        c->chart().SetTitle(titel.Systole);
    for (auto* c : {f->Chart_Histogramm_Gesamt_Diastole, f->Chart_Histogramm_Tagphase_Diastole,
                    f->Chart_Histogramm_Nachtphase_Diastole})
        c->chart().SetTitle(titel.Diastole);
    for (auto* c :
         {f->Chart_Histogramm_Gesamt_HF, f->Chart_Histogramm_Tagphase_HF, f->Chart_Histogramm_Nachtphase_HF})
        c->chart().SetTitle(titel.HF_Histogramm);
}

} // namespace InitForms
