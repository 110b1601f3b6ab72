#pragma once
// What the new-patient and the edit-patient panels share: the fields, the validation that raises the
// program's input exceptions, the record built from the fields, and the run inside the main window
// in place of the search panel.
#include "basis/core/Records.h"
#include "basis/ui/Eingebettet.h"
#include "store/core/Datenbank.h"

#include <exception>
#include <optional>
#include <vector>

class QPushButton;
class TPatientenfelder;

class TPatient_Formular : public TEingebettetes_Formular {
    Q_OBJECT
public:
    TPatient_Formular(QWidget* parent, const char* name);

    // The patient's fields and their labels; both panels reach a field through it
    // (Panel_Eingabefelder->Name), no copies of the pointers here.
    TPatientenfelder* Panel_Eingabefelder;
    QPushButton* Taste_Speichern;
    QPushButton* Taste_Abbruch;

    // Runs the panel in place of the search panel: 1 = saved, 2 = cancelled, 0 = the program closes.
    int Anzeigen();
    // The record as the last run stored it: cleared as a run begins, set only by a save.
    std::optional<Definition::Patient_Satz> Gespeichert;
    // With it, the database as that save read it inside its hold together with the record written.
    std::vector<Definition::Patient_Satz> Gespeichert_In;

    // Validates the fields (the first failure raises its exception), fills the record and stores it;
    // the stored copy becomes Gespeichert and the panel ends with result 1.
    void Taste_SpeichernClick();
    // With unsaved input the user is asked first.
    void Taste_AbbruchClick();
    // While the panel runs: input typed and not saved.
    bool Aenderungen_Ausstehend() const override;
    void Aenderungen_Speichern() override { Taste_SpeichernClick(); }

protected:
    void FormShow() override;
    // The status text while the panel runs.
    virtual QString Status_Text() const = 0;
    // The ID the save checks: the typed one.
    virtual QString ID_Eingabe() const;
    // Checks that belong to one panel only, after the ID and before the birth date.
    virtual void ID_Pruefen(const QString& id_text) { (void)id_text; }
    // Puts the ID into the record to store.
    virtual void ID_Eintragen(Definition::Patient_Satz& p, const QString& id_text);
    // Stores the record; returns it as stored, and in `liste` the database with it.
    virtual Datenbank::Patient_Stelle Speichern(const Definition::Patient_Satz& p,
                                                std::vector<Definition::Patient_Satz>& liste) = 0;

private:
    void Pruefen_Und_Speichern();
    // After a refused input: the field the failure names gets the focus.
    void Feld_Des_Fehlers_Fokussieren(std::exception_ptr fehler);
};
