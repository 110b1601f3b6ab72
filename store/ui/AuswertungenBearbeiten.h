#pragma once
// The recordings list of a patient: the patient's data (read-only) and the patient's recordings,
// newest first, to open one for evaluation or to delete some. Two entry points say where the patient
// comes from: the main window's selection (Patient_Zeigen), or the patient search, which waits behind
// the list (Aus_Suche_Zeigen).
#include "basis/core/Records.h"
#include "basis/ui/Eingebettet.h"
#include "store/core/Aufnahmen.h"

#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TPatientenfelder;

class TForm_AuswertungenBearbeiten : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_AuswertungenBearbeiten(QWidget* parent = nullptr);

    TPatientenfelder* Felder; // shown disabled
    QLabel* Titel_Auswertungen;
    QListWidget* ListeAuswertungen;
    QPushButton* Taste_Auswaehlen;
    QPushButton* Taste_Loeschen;
    QPushButton* Taste_Abbruch;

    // The patient's record index in the database.
    int Tag = -1;

    // Runs the panel for the patient (the database's record at `index`) with these entries
    // (Aufnahmeliste::Eintrag, newest first): 2 = cancelled, 0 = the program closes (choosing opens the
    // evaluation from within the panel). Patient_Zeigen: the main window's selected patient; the
    // evaluation's comparison offers the patient's other recordings. Aus_Suche_Zeigen: a patient chosen
    // in the patient search, which makes room while the panel runs and comes back after it, on every
    // path; the evaluation's comparison offers this list, the recording chosen in it first.
    int Patient_Zeigen(const Definition::Patient_Satz& patient, int index, const QStringList& eintraege);
    int Aus_Suche_Zeigen(const Definition::Patient_Satz& patient, int index, const QStringList& eintraege);

    // Opens the recording (file name without directory) and runs the evaluation window for it, through
    // the program's opening flow (Auswertung_Oeffnen). Printing and the exports are switched off again
    // when the evaluation ends, also when reading or evaluating fails.
    void Auswertung_Laden(const QString& datei);

    // One run of the evaluation window for an open recording: the patient's record index, the
    // recordings list it was chosen from with the chosen row (Aus_Liste: the list runs for a patient
    // chosen in the search, Aus_Suche_Zeigen) and which exports are offered.
    struct Auswertung_Oeffnung {
        int Tag = -1;
        bool Aus_Liste = false;
        QStringList Liste;
        int Gewaehlt = -1;
        bool GDT = false;
        bool PDF = false;
    };
    // Runs the evaluation window on the open recording, which it takes for its run, and returns its
    // modal result; tied by the program, which knows the window.
    std::function<int(Datenbank::Offene_Aufnahme, const Auswertung_Oeffnung&)> Auswertung_Zeigen;
    // The opening of the recording at the path: tied by the program to its opening flow, which opens and
    // reads the recording, calls `zeigen` with it (this panel then runs the evaluation window) and closes
    // it again on every path; its result is the evaluation window's. Unset, Auswertung_Laden opens
    // nothing.
    std::function<int(const QString& pfad, const std::function<int(Datenbank::Offene_Aufnahme)>& zeigen)>
        Auswertung_Oeffnen;

    void ListeAuswertungenClick();
    void Taste_AuswaehlenClick();
    void Taste_LoeschenClick();
    void Taste_AbbruchClick();

protected:
    void FormShow() override;
    QSize Panelgroesse(const QSize& wirt) const override;
    QPoint Platz() const override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    using TEingebettetes_Formular::Anzeigen;
    int Laufen(const Definition::Patient_Satz& patient, int index, const QStringList& eintraege);
    // Deletes one recording (.VEX, then its .SPO); false when it stays.
    bool Loeschen(const QString& datei);
    void Nach_Loeschen();

    bool aus_suche_ = false; // the current run's patient was chosen in the patient search
};
