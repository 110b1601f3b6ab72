// Every window after a language change: each control named like a key of its window's section shows
// that key's text of the chosen language, and the texts the translation puts elsewhere (tab captions
// from other keys, grid titles, combo items, hints, menu items, chart titles) are those of the chosen
// language — none empty, none a raw key, none left from the language before.
#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "recorder/ui/BDKonfig.h"
#include "reports/ui/MyPreview.h"
#include "reports/ui/PDF_Export.h"
#include "reports/ui/PrintDlg.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Sprache.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/core/Text.h"
#include "basis/ui/Verzeichnis_Auswahl.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"
#include "store/ui/Patientenliste.h"
#include "tests/support/Programm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <map>
#include <optional>

namespace {

const QString kLang = QStringLiteral(KW_SOURCE_DIR "/app/lang/");

// The text of a key as the program looks it up: the chosen language, else English.
QString Sprachtext(const QString& datei, const QString& abschnitt, const QString& schluessel) {
    const QString t = Sprache::Ini_Wert(kLang + datei, abschnitt, schluessel);
    return t.isEmpty() ? Sprache::Ini_Wert(kLang + QStringLiteral("ENGLISH.TXT"), abschnitt, schluessel) : t;
}

// The caption a control shows: labels, buttons, check and radio boxes, group boxes, and a tab page's tab.
std::optional<QString> Sichtbarer_Text(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    QWidget* stapel = w->parentWidget();
    if (auto* tabs = qobject_cast<QTabWidget*>(stapel ? stapel->parentWidget() : nullptr))
        if (tabs->indexOf(w) >= 0)
            return tabs->tabText(tabs->indexOf(w));
    return std::nullopt;
}

struct Fenster {
    const char* name;
    std::function<QWidget*()> wurzel;
    const char* abschnitt;
};

const Fenster kFenster[] = {
    {"main window", [] { return static_cast<QWidget*>(Form_Main); }, "Form_Main"},
    {"settings", [] { return static_cast<QWidget*>(Form_Einstellungen->AktFormular); }, "Form_Einstellungen"},
    {"evaluation", [] { return static_cast<QWidget*>(Form_Auswertung->AktFormular); }, "Form_Auswertung"},
    {"patient search", [] { return static_cast<QWidget*>(Form_PatientSuchen->AktFormular); },
     "Form_PatientSuchen"},
    {"new patient", [] { return static_cast<QWidget*>(Form_PatientNeu->AktFormular); }, "Form_PatientNeu"},
    {"edit patient", [] { return static_cast<QWidget*>(Form_PatientBearbeiten->AktFormular); },
     "Form_PatientNeu"},
    {"recordings list", [] { return static_cast<QWidget*>(Form_AuswertungenBearbeiten->AktFormular); },
     "Form_AuswertungenBearbeiten"},
    {"recorder configuration", [] { return static_cast<QWidget*>(Form_BD_Konfig->AktFormular); },
     "Form_BD_Konfig"},
    {"print dialog", [] { return static_cast<QWidget*>(Form_PrintDlg); }, "Form_PrintDlg"},
    {"directory chooser", [] { return static_cast<QWidget*>(Form_Verzeichnis_Auswahl); },
     "Form_Verzeichnis_Auswahl"},
};

// Controls whose name is a key of their section but which take another text by design.
bool Ausnahme(const QString& abschnitt, const QString& name) {
    static const QStringList ausnahmen = {
        // the format of the line under the intervals ("... %d"), filled in by the window
        QStringLiteral("Form_BD_Konfig/Infozeile"),
        // the system page's frame: its key names the page's tab
        QStringLiteral("Form_Einstellungen/Gruppe_System"),
    };
    return ausnahmen.contains(abschnitt + QLatin1Char('/') + name);
}

// A text the translation puts somewhere other than a caption named like its key.
struct Anderswo {
    const char* was;
    std::function<QString()> gezeigt;
    const char* abschnitt;
    const char* schluessel;
    bool ohne_zugriffstaste = false; // a title: the text without its access-key mark
};

QString Tab(QWidget* seite) {
    return Sichtbarer_Text(seite).value_or(QString());
}

std::vector<Anderswo> Texte_Anderswo() {
    auto* a = Form_Auswertung;
    auto zoom = [a](const char* name) {
        return [a, name] {
            for (QAction* x : a->Zoom_Faktoren->actions())
                if (x->objectName() == QLatin1String(name))
                    return x->text();
            return QString();
        };
    };
    return {
        {"main: start button", [] { return Form_Main->Taste_Messung_starten->text(); }, "Form_Main",
         "Taste_Messung_Starten"},
        {"main: PDF button", [] { return Form_Main->Taste_PDF_Export->text(); }, "Form_Einstellungen",
         "Ausdruck_PDF_Export"},
        {"settings: SpO2 tab", [] { return Tab(Form_Einstellungen->Seite_SPO2); }, "Neue_Texte_2", "Parameter"},
        {"settings: system tab", [] { return Tab(Form_Einstellungen->Seite_System); }, "Form_Einstellungen",
         "Gruppe_System"},
        {"settings: automatic search", [] { return Form_Einstellungen->Scan_Automatisch->text(); }, "Neue_Texte",
         "Rekorder_auto_lokalisieren"},
        {"settings: SpO2 group", [] { return Form_Einstellungen->Gruppe_SpO2_Bewertung->title(); },
         "Entsaettigung_SPO2", "Titel2"},
        {"evaluation: comparison tab", [a] { return Tab(a->Seite_Vergleich); }, "Neue_Texte_2", "Seite_Vergleich"},
        {"evaluation: histogram tab", [a] { return Tab(a->Seite_Histogramme); }, "Neue_Texte_2", "Histogramme"},
        {"evaluation: day/night analysis tab", [a] { return Tab(a->Seite_TagNacht_Analyse); }, "Form_Auswertung",
         "Gruppe_TagNacht_Analyse"},
        {"evaluation: CSV button", [a] { return a->Taste_Text_Export->text(); }, "Form_Auswertung",
         "Taste_CSV_Export"},
        {"evaluation: recalculation hint", [a] { return a->Taste_SpO2_Uebernahme->toolTip(); }, "Neue_Texte_2",
         "SpO2_Neu_Berechnen"},
        {"evaluation: desaturation count", [a] { return a->Beschriftung(QStringLiteral("Label_Anzahl_Entsaettigung")); },
         "Entsaettigung_SPO2", "Anzahl_Entsaettigung"},
        {"evaluation: longest desaturation",
         [a] { return a->Beschriftung(QStringLiteral("Label_Dauer_Max_Entsaettigung")); }, "Entsaettigung_SPO2",
         "Dauer_Max_Entsaettigung"},
        {"evaluation: comparison row title",
         [a] { return a->Beschriftung(QStringLiteral("Vergleich_Tabelle_Titel_HF_Abweichung")); },
         "Form_Auswertung", "Label_Abweichung"},
        {"evaluation: pressure axis", [a] { return a->Chart_SysDia->chart().LeftAxis().TitleCaption(); },
         "Form_Auswertung", "Label_Diastole"},
        {"evaluation: comparison axis", [a] { return a->Chart_Vergleich_2->chart().LeftAxis().TitleCaption(); },
         "Form_Auswertung", "Label_Systole"},
        {"evaluation: heart-rate axis", [a] { return a->Chart_HF_StdMW->chart().LeftAxis().TitleCaption(); },
         "Form_Auswertung", "Label_HF"},
        {"evaluation: histogram title", [a] { return a->Chart_Histogramm_Nachtphase_Diastole->chart().Title(); },
         "Form_Auswertung", "Label_Diastole"},
        {"evaluation: zoom 10 min", zoom("Zoom_10min"), "Neue_Texte_2", "Minute"},
        {"evaluation: zoom 4 h", zoom("Zoom_4h"), "Neue_Texte_2", "Stunde"},
        {"patient search: title", [] { return Form_PatientSuchen->AktFormular->title(); }, "Form_PatientSuchen",
         "Titel"},
        {"patient search: grid column 2",
         [] { return Form_PatientSuchen->Modell->headerData(2, Qt::Horizontal).toString(); }, "Form_PatientSuchen",
         "Liste_Geburtsdatum"},
        {"patient search: cancel", [] { return Form_PatientSuchen->Taste_Abbruch->text(); }, "Form_PatientSuchen",
         "Taste_Abbrechen"},
        {"new patient: male", [] { return Form_PatientNeu->AktFormular->findChild<QAbstractButton*>("Mann")->text(); },
         "Form_PatientNeu", "Label_Maennlich"},
        {"recordings: female",
         [] { return Form_AuswertungenBearbeiten->AktFormular->findChild<QAbstractButton*>("Frau")->text(); },
         "Form_PatientNeu", "Label_Weiblich"},
        {"recorder configuration: accuracy item 1", [] { return Form_BD_Konfig->Genauigkeit[3]->itemText(1); },
         "Form_BD_Konfig", "Etwa"},
        {"recorder configuration: key lock", [] { return Form_BD_Konfig->Taste_TagNacht_Aktivieren->text(); },
         "Neue_Texte", "Tastensperre_aktivieren"},
        {"recorder configuration: SpO2 group", [] { return Form_BD_Konfig->Gruppe_Messung_SpO2->title(); },
         "Neue_Texte_2", "Messung_SpO2"},
        {"print dialog: title", [] { return Form_PrintDlg->windowTitle(); }, "Form_PrintDlg", "Titel"},
        {"PDF dialog: title", [] { return Form_PDF_Export->windowTitle(); }, "Form_Einstellungen",
         "Ausdruck_PDF_Export", true},
        {"PDF dialog: frame", [] { return Form_PDF_Export->Gruppe_Anzeige->title(); }, "Form_Einstellungen",
         "Ausdruck_PDF_Export", true},
        {"PDF dialog: night histogram", [] { return Form_PDF_Export->PDF_Export_Boxen->Histogramm_Nachtphase->text(); },
         "Form_Auswertung", "Label_Nachtphase"},
        {"PDF dialog: cancel", [] { return Form_PDF_Export->Taste_Abbruch->text(); }, "Form_PrintDlg",
         "Taste_Abbrechen"},
        {"directory chooser: cancel", [] { return Form_Verzeichnis_Auswahl->Taste_Abbruch->text(); },
         "Form_Verzeichnis_Auswahl", "Taste_Abbrechen"},
    };
}

class Uebersetzung : public KwTest::Programmfenster {};

} // namespace

TEST_F(Uebersetzung, EveryWindowShowsTheChosenLanguage) {
    // German first, so that an English text left over from the start-up shows as a fault too
    for (const QString& datei : {QStringLiteral("DEUTSCH.TXT"), QStringLiteral("ENGLISH.TXT")}) {
        SCOPED_TRACE(datei.toStdString());
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = datei;
        InitForms::Texte_Alle_Formulare();
        int geprueft = 0;
        for (const Fenster& f : kFenster) {
            const QString abschnitt = QLatin1String(f.abschnitt);
            const QStringList schluessel = Sprache::Ini_Schluessel(kLang + QStringLiteral("ENGLISH.TXT"), abschnitt);
            QWidget* wurzel = f.wurzel();
            for (QWidget* w : wurzel->findChildren<QWidget*>()) {
                if (w->window() != wurzel->window()) // a dialog owned by the window
                    continue;
                const QString name = w->objectName();
                if (name.isEmpty() || !schluessel.contains(name, Qt::CaseInsensitive) || Ausnahme(abschnitt, name))
                    continue;
                const std::optional<QString> text = Sichtbarer_Text(w);
                if (!text)
                    continue;
                ++geprueft;
                const QString erwartet = Sprachtext(datei, abschnitt, name);
                EXPECT_TRUE(text->contains(erwartet) && !erwartet.isEmpty())
                    << f.name << ": " << name.toStdString() << " shows \"" << text->toStdString() << "\", not \""
                    << erwartet.toStdString() << "\"";
            }
        }
        EXPECT_GT(geprueft, 120); // the walk reaches the controls
        for (QWidget* fenster : std::initializer_list<QWidget*>{Form_Main, Form_PrintDlg, Form_PDF_Export,
                                                                 Form_Verzeichnis_Auswahl})
            EXPECT_FALSE(fenster->windowTitle().contains(QRegularExpression(QStringLiteral("&[^&]"))))
                << fenster->windowTitle().toStdString();
        for (const Anderswo& a : Texte_Anderswo()) {
            QString erwartet = Sprachtext(datei, QLatin1String(a.abschnitt), QLatin1String(a.schluessel));
            if (a.ohne_zugriffstaste)
                erwartet = Text::Ohne_Zugriffstaste(erwartet);
            const QString gezeigt = a.gezeigt();
            EXPECT_TRUE(!erwartet.isEmpty() && gezeigt.contains(erwartet))
                << a.was << ": \"" << gezeigt.toStdString() << "\", expected \"" << erwartet.toStdString() << "\"";
        }
    }
}

// In each language, no two controls of one window share an access key: its buttons, the labels that lead
// to a field and its checkable frames, as the window shows them after the translation (texts of any
// section, also those a window borrows from another's). An embedded panel is counted with the main
// window's buttons that stay on beside it: the outputs beside the evaluation; the others are off while a
// panel runs.
TEST_F(Uebersetzung, NoTwoControlsOfAWindowShareAnAccessKey) {
    struct Wurzel {
        const char* name;
        QWidget* w;
    };
    std::vector<Wurzel> wurzeln;
    for (const Fenster& f : kFenster)
        wurzeln.push_back({f.name, f.wurzel()});
    wurzeln.push_back({"PDF export dialog", static_cast<QWidget*>(Form_PDF_Export)});
    wurzeln.push_back({"preview", static_cast<QWidget*>(Form_MyPreview)});
    const auto in_panel = [&wurzeln](QWidget* w) {
        for (const Wurzel& p : wurzeln)
            if (p.w != Form_Main && p.w->isAncestorOf(w))
                return true;
        return false;
    };
    const auto taste = [](QWidget* w) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return QKeySequence::mnemonic(b->text());
        if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            return QKeySequence::mnemonic(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w); g && g->isCheckable())
            return QKeySequence::mnemonic(g->title());
        return QKeySequence();
    };
    for (const QString& datei : {QStringLiteral("DEUTSCH.TXT"), QStringLiteral("ENGLISH.TXT")}) {
        SCOPED_TRACE(datei.toStdString());
        Einstellungen_Modell::In_Kraft_Bearbeiten().Sprachdatei = datei;
        InitForms::Texte_Alle_Formulare();
        int tasten = 0;
        for (const Wurzel& f : wurzeln) {
            ASSERT_TRUE(f.w) << f.name;
            std::vector<QWidget*> controls;
            for (QWidget* w : f.w->findChildren<QWidget*>())
                if (w->window() == f.w->window() && (f.w != Form_Main || !in_panel(w)))
                    controls.push_back(w);
            if (f.w == Form_Auswertung->AktFormular)
                controls.insert(controls.end(), {Form_Main->Taste_Drucken, Form_Main->Taste_GDT_Export,
                                                 Form_Main->Taste_PDF_Export});
            std::map<QString, QWidget*> belegt;
            for (QWidget* w : controls) {
                const QKeySequence k = taste(w);
                if (k.isEmpty())
                    continue;
                ++tasten;
                const auto [platz, neu] = belegt.emplace(k.toString(), w);
                EXPECT_TRUE(neu) << f.name << ": " << w->objectName().toStdString() << " and "
                                 << platz->second->objectName().toStdString() << " share "
                                 << k.toString().toStdString();
            }
        }
        EXPECT_GT(tasten, 25); // the walk reaches the buttons
    }
}
