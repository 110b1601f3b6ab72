#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Formulare.h"
#include "app/InitForms.h"
#include "basis/ui/Teileboxen.h"
#include "basis/core/Text.h"
#include "basis/ui/Verzeichnis_Auswahl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using Text::T;

namespace InitForms {

void Texte_Form_Einstellungen() {
    TForm_Einstellungen* f = Form_Einstellungen;
    if (!f)
        return;
    // print page
    f->Gruppe_Anzeige->setTitle(T("Form_Einstellungen", "Gruppe_Anzeige"));
    f->Ausdruck_Boxen->Texte_Setzen();
    f->Label_Kopfzeilen->setText(T("Form_Einstellungen", "Label_Kopfzeilen"));
    // GDT page
    f->Gruppe_GDT_Betrieb->setTitle(T("Form_Einstellungen", "Gruppe_GDT_Betrieb"));
    f->GDT_Betrieb_Aktiv->setText(T("Form_Einstellungen", "GDT_Betrieb_Aktiv"));
    f->GDT_Betrieb_Inaktiv->setText(T("Form_Einstellungen", "GDT_Betrieb_Inaktiv"));
    f->GDT_Manuelle_Pat_Neuaufnahme->setText(T("Form_Einstellungen", "GDT_Manuelle_Pat_Neuaufnahme"));
    f->Gruppe_GDT_ID->setTitle(T("Form_Einstellungen", "Gruppe_GDT_ID"));
    f->Label_GDT_Programmname->setText(T("Form_Einstellungen", "Label_GDT_Programmname"));
    f->Label_GDT_ID->setText(T("Form_Einstellungen", "Label_GDT_ID"));
    f->Label_GDT_Version->setText(T("Form_Einstellungen", "Label_GDT_Version"));
    f->Gruppe_GDT_Dateinamen->setTitle(T("Form_Einstellungen", "Gruppe_GDT_Dateinamen"));
    f->Label_GDT_Geraetekuerzel->setText(T("Form_Einstellungen", "Label_GDT_Geraetekuerzel"));
    f->Label_GDT_EDVKuerzel->setText(T("Form_Einstellungen", "Label_GDT_EDVKuerzel"));
    f->Label_GDT_Dateiname_Empfangen->setText(T("Form_Einstellungen", "Label_GDT_Dateiname_Empfangen"));
    f->Label_GDT_Dateiname_Senden->setText(T("Form_Einstellungen", "Label_GDT_Dateiname_Senden"));
    f->Gruppe_GDT_Dateityp->setTitle(T("Form_Einstellungen", "Gruppe_GDT_Dateityp"));
    f->GDT_DateiTyp_GDT->setText(T("Form_Einstellungen", "GDT_DateiTyp_GDT"));
    f->GDT_DateiTyp_Laufend->setText(T("Form_Einstellungen", "GDT_DateiTyp_Laufend"));
    f->Gruppe_GDT_Verzeichnis->setTitle(T("Form_Einstellungen", "Gruppe_GDT_Verzeichnis"));
    f->Gruppe_GDT_DatenTransfer->setTitle(T("Form_Einstellungen", "Gruppe_GDT_DatenTransfer"));
    f->GDT_Daten_Zusammenfassung->setText(T("Form_Einstellungen", "GDT_Daten_Zusammenfassung"));
    f->GDT_Daten_Tabelle->setText(T("Form_Einstellungen", "GDT_Daten_Tabelle"));
    f->GDT_Daten_Befund->setText(T("Form_Einstellungen", "GDT_Daten_Befund"));
    // system page
    f->Label_Rekorder_Anschluss->setText(T("Form_Einstellungen", "Label_Rekorder_Anschluss"));
    f->Label_Verzeichnis_Datenbank->setText(T("Form_Einstellungen", "Label_Verzeichnis_Datenbank"));
    f->Taste_Export->setText(T("Form_Einstellungen", "Taste_Export"));
    f->Taste_Import->setText(T("Form_Einstellungen", "Taste_Import"));
    f->Label_Sprache->setText(T("Form_Einstellungen", "Label_Sprache"));
    f->Label_Datumsformat->setText(T("Form_Einstellungen", "Label_Datumsformat"));
    f->Label_Zeitformat->setText(T("Form_Einstellungen", "Label_Zeitformat"));
    // parameter page
    f->Gruppe_Grenzwerte->setTitle(T("Form_Einstellungen", "Gruppe_Grenzwerte"));
    f->Label_Tagphase->setText(T("Form_Einstellungen", "Label_Tagphase"));
    f->Label_Bis1->setText(T("Form_Einstellungen", "Label_Bis1"));
    f->Label_Nachtphase->setText(T("Form_Einstellungen", "Label_Nachtphase"));
    f->Label_Diastole->setText(T("Form_Einstellungen", "Label_Diastole"));
    f->Label_Systole->setText(T("Form_Einstellungen", "Label_Systole"));
    f->Gruppe_Info->setTitle(T("Form_Einstellungen", "Gruppe_Info"));
    f->Taste_Speichern->setText(T("Form_Einstellungen", "Taste_Speichern"));

    f->Info_Titel->setText(QStringLiteral("KardilonWin 8.1"));
    f->PDF_Export_Boxen->Texte_Setzen();
    f->Gruppe_PDF_Export->setTitle(T("Form_Einstellungen", "Ausdruck_PDF_Export"));
    f->GDT_Daten_PDF_Export->setText(T("Form_Einstellungen", "Ausdruck_PDF_Export"));
    f->Gruppe_PDF_Verzeichnis->setTitle(T("Form_Einstellungen", "Label_Verzeichnis_PDF_Export"));
    f->Gruppe_GDT_Zeichensatz->setTitle(T("Form_Einstellungen", "GDT_Zeichensatz"));
    // the radio buttons of the PDF export reuse those of the GDT operation
    f->PDF_Export_Aktiv->setText(f->GDT_Betrieb_Aktiv->text());
    f->PDF_Export_Inaktiv->setText(f->GDT_Betrieb_Inaktiv->text());

    f->Seiten->setTabText(f->Seiten->indexOf(f->Seite_System), T("Form_Einstellungen", "Gruppe_System"));
    f->Seiten->setTabText(f->Seiten->indexOf(f->Seite_GDT), T("Form_Einstellungen", "Gruppe_GDT"));
    f->Seiten->setTabText(f->Seiten->indexOf(f->Seite_Drucken_Export),
                          T("Form_Einstellungen", "Gruppe_Drucken_Export"));
    f->Seiten->setTabText(f->Seiten->indexOf(f->Seite_SPO2), T("Neue_Texte_2", "Parameter"));
    f->Taste_Abbruch->setText(T("Form_Einstellungen", "Taste_Abbrechen"));

    f->Label_Rekorder_Anschluss_2->setText(f->Label_Rekorder_Anschluss->text());
    f->Label_Bis2->setText(f->Label_Bis1->text());
    f->Label_Diastole_Nacht->setText(f->Label_Diastole->text());
    f->Label_Systole_Nacht->setText(f->Label_Systole->text());

    f->Gruppe_TagNachtphase->setTitle(T("Form_Auswertung", "Gruppe_TagNachtphase"));
    f->Label_Tagphase2->setText(f->Label_Tagphase->text());
    f->Label_Nachtphase2->setText(f->Label_Nachtphase->text());
    f->Label_Bis3->setText(f->Label_Bis1->text());
    f->Label_Bis4->setText(f->Label_Bis1->text());

    f->Scan_Automatisch->setText(T("Neue_Texte", "Rekorder_auto_lokalisieren"));

    f->Gruppe_SpO2_Bewertung->setTitle(T("Entsaettigung_SPO2", "Titel2"));
    f->Label_SpO2_Basislinie->setText(T("Entsaettigung_SPO2", "Basislinie"));
    f->Label_SpO2_Schwankungsbreite->setText(T("Entsaettigung_SPO2", "Schwankung"));
    f->Label_SpO2_Dauer_Entsaettigung->setText(T("Entsaettigung_SPO2", "Dauer"));
    f->Label_SpO2_waehrend_BD_Messung->setText(T("Entsaettigung_SPO2", "Werte_waehrend_BD_Messung"));
}

void Texte_Form_Verzeichnis_Auswahl() {
    TForm_Verzeichnis_Auswahl* f = Form_Verzeichnis_Auswahl;
    if (!f)
        return;
    f->Taste_Ok->setText(T("Form_Verzeichnis_Auswahl", "Taste_Ok"));
    f->Taste_Abbruch->setText(T("Form_Verzeichnis_Auswahl", "Taste_Abbrechen"));
}

} // namespace InitForms
