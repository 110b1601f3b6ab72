#include "store/ui/PatientBearbeiten.h"

#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Text.h"
#include "store/core/Datenbank.h"
#include "store/ui/Patientenfelder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using Text::T;

TForm_PatientBearbeiten::TForm_PatientBearbeiten(QWidget* parent)
    : TPatient_Formular(parent, "Form_PatientBearbeiten") {
    Panel_Eingabefelder->ID->setEnabled(false);
    Label_Nur_Lesen = new QLabel(AktFormular);
    Label_Nur_Lesen->setObjectName(QStringLiteral("Label_Nur_Lesen"));
    Label_Nur_Lesen->setWordWrap(true);
    Label_Nur_Lesen->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    Label_Nur_Lesen->hide();
    // below the fields, above the buttons
    if (auto* spalte = qobject_cast<QVBoxLayout*>(AktFormular->layout()))
        spalte->insertWidget(1, Label_Nur_Lesen);
}

void TForm_PatientBearbeiten::Nur_Lesen_Setzen(const QString& grund) {
    Panel_Eingabefelder->setEnabled(grund.isEmpty());
    Taste_Speichern->setEnabled(grund.isEmpty());
    Label_Nur_Lesen->setText(grund);
    Label_Nur_Lesen->setVisible(!grund.isEmpty());
}

void TForm_PatientBearbeiten::Patient_Setzen(const Definition::Patient_Satz& gespeichert, int index) {
    gespeichert_ = gespeichert;
    Tag = index;
    Panel_Eingabefelder->Datumsmaske_Setzen();
    Panel_Eingabefelder->Anzeigen(gespeichert);
}

QString TForm_PatientBearbeiten::ID_Eingabe() const {
    return gespeichert_.ID.Getrimmt();
}

void TForm_PatientBearbeiten::ID_Eintragen(Definition::Patient_Satz& p, const QString&) {
    // the ID of an existing patient never changes: its recordings, its lock and the practice
    // software's requests all find the patient by the stored bytes
    p.ID = gespeichert_.ID;
}

QString TForm_PatientBearbeiten::Status_Text() const {
    return T("MELDUNG", "Patient_Barbeiten");
}

Datenbank::Patient_Stelle TForm_PatientBearbeiten::Speichern(const Definition::Patient_Satz& p,
                                                             std::vector<Definition::Patient_Satz>& liste) {
    return Datenbank::Patient_Aendern(Einstellungen_Modell::Datenbank_Datei(), Tag, p, &liste);
}
