#include "app/InitForms.h"

#include "recorder/ui/BDKonfig.h"
#include "basis/ui/Formulare.h"
#include "basis/core/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using Text::T;

namespace InitForms {

void Texte_BD_Konfig_Genauigkeit() {
    TForm_BD_Konfig* f = Form_BD_Konfig;
    if (!f)
        return;
    for (QComboBox* g : f->Genauigkeit) {
        g->setItemText(0, T("Form_BD_Konfig", "Exakt"));
        g->setItemText(1, T("Form_BD_Konfig", "Etwa"));
    }
}

void Texte_Form_BD_Konfig() {
    TForm_BD_Konfig* f = Form_BD_Konfig;
    if (!f)
        return;
    Texte_BD_Konfig_Genauigkeit();
    f->Titel_Anzahl_Messintervalle->setText(T("Form_BD_Konfig", "Anzahl_Messintervalle"));
    f->Stromversorgung->setTitle(T("Form_BD_Konfig", "Stromversorgung"));
    f->Titel_Von->setText(T("Form_BD_Konfig", "Titel_Von"));
    f->Titel_Bis->setText(T("Form_BD_Konfig", "Titel_Bis"));
    f->Titel_Messabstand->setText(T("Form_BD_Konfig", "Titel_Messabstand"));
    f->Titel_Minuten->setText(T("Form_BD_Konfig", "Titel_Minuten"));
    f->Titel_Anzahl->setText(T("Form_BD_Konfig", "Titel_Anzahl"));
    f->Titel_Max_Druck->setText(T("Form_BD_Konfig", "Titel_Max_Druck1") + QStringLiteral("\n") +
                                T("Form_BD_Konfig", "Titel_Max_Druck2"));
    f->Akku->setText(T("Form_BD_Konfig", "Akku"));
    f->Batterie->setText(T("Form_BD_Konfig", "Batterie"));
    f->Taste_Standard->setText(T("Form_BD_Konfig", "Taste_Standard"));
    f->Taste_Starten->setText(T("Form_BD_Konfig", "Taste_Starten"));
    f->Taste_Abbruch->setText(T("Form_BD_Konfig", "Taste_Abbrechen"));
    f->Taste_TagNacht_Aktivieren->setText(T("Neue_Texte", "Tastensperre_aktivieren"));
    f->Messergebnis_anzeigen->setText(T("Neue_Texte", "Messergebnis_nicht_anzeigen"));
    f->Gruppe_Auswahl_Messung->setTitle(T("Neue_Texte_2", "Messung"));
    f->Mit_Blutdruck->setText(T("Neue_Texte_2", "Mit_Blutdruck"));
    f->Mit_SpO2->setText(T("Neue_Texte_2", "Mit_SpO2"));
    f->Gruppe_Messung_Blutdruck->setTitle(T("Neue_Texte_2", "Messung_Blutdruck"));
    f->Gruppe_Messung_SpO2->setTitle(T("Neue_Texte_2", "Messung_SpO2"));
    f->Titel_SpO_Abtastrate->setText(T("Neue_Texte_2", "Abtastintervall"));
    f->Titel_SpO_Von->setText(f->Titel_Von->text());
    f->Titel_SpO_Bis->setText(f->Titel_Bis->text());
    f->Infozeilen_Format = T("Form_BD_Konfig", "InfoZeile");
    f->Alle_Zeilen_Berechnen();
}

} // namespace InitForms
