#pragma once
// The master-data fields of one patient as the new, edit and recordings panels show them: surname,
// first name, ID, birth date with the program's date format beside it, sex, height and weight. A
// panel holds one of these and reaches the fields through it rather than keeping copies of them.
#include "basis/core/Records.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;

class TPatientenfelder : public QWidget {
    Q_OBJECT
public:
    explicit TPatientenfelder(QWidget* parent = nullptr);

    QLabel* Label_Name;
    QLabel* Label_Vorname;
    QLabel* Label_Patient_ID;
    QLabel* Label_Geburtsdatum;
    QLabel* Label_FormatDatum;
    QLabel* Label_Geschlecht;
    QLabel* Label_Groesse;
    QLabel* Label_Gewicht;
    QLineEdit* Name;
    QLineEdit* Vorname;
    QLineEdit* ID;
    QLineEdit* Geburtsdatum;
    QRadioButton* Mann;
    QRadioButton* Frau;
    QLineEdit* Groesse;
    QLineEdit* Gewicht;

    // The birth date's edit mask and the format label, from the program's date format.
    void Datumsmaske_Setzen();
    // Shows a patient's fields (trimmed); "1" ticks Mann, anything else Frau.
    void Anzeigen(const Definition::Patient_Satz& p);
    // All fields emptied, neither sex ticked.
    void Leeren();

    // The texts as the program reads them (mask blanks and unsaved literals removed).
    QString ID_Text() const;
    QString Geburtsdatum_Text() const;

signals:
    // Any field was changed or a sex was ticked.
    void Geaendert();
};
