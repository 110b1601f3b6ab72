#pragma once
// The patient search panel: find a patient by name or ID, create, edit or delete one, and choose one,
// for one of two purposes, each with its own entry point: the patient a command asks for
// (Patient_Waehlen), or the patients whose recordings "Auswerten" opens (Auswerten).
#include "basis/core/Records.h"
#include "basis/ui/Eingebettet.h"
#include "store/core/Datenbank.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TPatienten_Modell;

class TForm_PatientSuchen : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_PatientSuchen(QWidget* parent = nullptr);

    QLabel* Label_Name;
    QLabel* Label_Patient_ID;
    QLineEdit* Name;
    QLineEdit* ID;
    QTableView* PatientenListe;
    TPatienten_Modell* Modell;
    QWidget* Panel_Kommando;
    QPushButton* Taste_Neu;
    QPushButton* Taste_Bearbeiten;
    QPushButton* Taste_Auswaehlen;
    QPushButton* Taste_Loeschen;
    QPushButton* Taste_Abbruch;

    // Runs the panel for a patient to choose for a command ("Starten", "Einlesen"): the patient chosen
    // (the database's record), which ends the run; nothing when cancelled or when the program closes.
    std::optional<Definition::Patient_Satz> Patient_Waehlen();
    // Runs the panel for "Auswerten": each patient chosen calls `auswerten` with the patient's ID while
    // the panel waits (the recordings list takes its place meanwhile); the run goes on until it is
    // cancelled. Its modal result: 2 = cancelled, 0 = the program closes.
    int Auswerten(const std::function<void(const QString& id)>& auswerten);
    // The patient chosen in the current run of Patient_Waehlen (Taste_Auswaehlen): cleared as a run
    // begins.
    std::optional<Definition::Patient_Satz> Gewaehlt;
    // The recorder command this search runs in ("Starten", "Einlesen") was ended because its recorder
    // was disconnected: an open search closes as cancelled and says why, rather than leave its buttons
    // to a command that is over. Nothing when the search is not open.
    void Rekorder_Getrennt();

    // The ID of the selected row; empty when no row is selected.
    QString ID_Aus_Zelle() const;
    // Lays the list's columns out for its titles (after a change of language).
    void Spalten_Einrichten();

    void Suchen_Nach_Name(const QString& text);
    void NameChange();
    void IDChange();
    void Taste_NeuClick();
    void Taste_BearbeitenClick();
    void Taste_AuswaehlenClick();
    void Taste_LoeschenClick();
    void Taste_AbbruchClick();
    void PatientenlisteDblClick();

protected:
    void FormShow() override;
    QSize Panelgroesse(const QSize& wirt) const override;
    QPoint Platz() const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The run itself; the entry points say what choosing a patient does.
    using TEingebettetes_Formular::Anzeigen;
    int Laufen();
    void Liste_Gefuellt();
    // The three commands on a patient follow the selection.
    void Auswahl_Geaendert();
    // After a save: the list of the database as the save left it (liste), filtered for the saved
    // patient, who is selected.
    void Gespeicherten_Zeigen(const Definition::Patient_Satz& patient,
                              const std::vector<Definition::Patient_Satz>& liste);
    // Finds the patient of that ID with the panel shut against input: the stored record with its index,
    // nothing when no active patient has the ID. `liste`, when given, receives the database as read.
    std::optional<Datenbank::Patient_Stelle>
    Patient_Lesen(const QString& id, std::vector<Definition::Patient_Satz>* liste = nullptr);
    // Every active patient of the database as read (liste), the filter fields emptied.
    void Alle_Zeigen(const std::vector<Definition::Patient_Satz>& liste);
    // The chosen patient was deleted at another workstation: says so and shows the list anew, as read
    // (liste) when the patient was looked for.
    void Nicht_Mehr_Vorhanden(const std::vector<Definition::Patient_Satz>& liste);
    // The patient of that ID as stored now; nothing, and Nicht_Mehr_Vorhanden, when it is gone.
    std::optional<Datenbank::Patient_Stelle> Noch_Vorhanden(const QString& id);
    // Deletes every recording of the patient; false (and the files named to the user) when one stays.
    bool Auswertungen_Loeschen(const QString& id);

    bool getrennt_ = false; // the run was ended by Rekorder_Getrennt
    // What choosing a patient does in the current run: nothing set, it ends the run with the patient
    // (Patient_Waehlen); set, it opens the patient's recordings (Auswerten).
    std::function<void(const QString& id)> auswerten_;
};
