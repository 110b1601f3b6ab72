#pragma once
// The recordings list of a patient: the patient's data (read-only) and the patient's recordings,
// newest first, to open one for evaluation or to delete some.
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

    // Runs the panel: 2 = cancelled, 0 = the program closes (choosing opens the evaluation from
    // within the panel).
    int Anzeigen();

    // Opens the recording (file name without directory) and runs the evaluation window for it, through
    // the program's opening flow (Auswertung_Oeffnen). Printing and the exports are switched off again
    // when the evaluation ends, also when reading or evaluating fails.
    void Auswertung_Laden(const QString& datei);

    // One run of the evaluation window for an open recording: the patient's record index, the
    // recordings list it was chosen from with the chosen row (Aus_Liste: opened from the patient
    // search) and which exports are offered.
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
    // Deletes one recording (.VEX, then its .SPO); false when it stays.
    bool Loeschen(const QString& datei);
    void Nach_Loeschen();
};
