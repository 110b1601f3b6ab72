#pragma once
// The recordings list of a patient: the patient's data (read-only) and the patient's recordings,
// newest first, to choose one for evaluation or to delete some. Two entry points say where the patient
// comes from: the main window's selection (Patient_Zeigen), or the patient search, which waits behind
// the list (Aus_Suche_Zeigen). A recording chosen is handed to the caller while the list waits.
#include "basis/core/Records.h"
#include "basis/ui/Eingebettet.h"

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

    // What choosing a recording does: called with the list's entries as they stand then and the row
    // chosen, while the list waits.
    using Auswerten_Fn = std::function<void(const QStringList& eintraege, int gewaehlt)>;

    // Runs the panel for the patient with these entries (Aufnahmeliste::Eintrag, newest first): each
    // recording chosen calls `auswerten`, and the list comes back after it as it was; the run goes on
    // until it is cancelled. Its modal result: 2 = cancelled, 0 = the program closes.
    // Patient_Zeigen: the main window's selected patient. Aus_Suche_Zeigen: a patient chosen in the
    // patient search, which makes room while the panel runs and comes back after it, on every path.
    int Patient_Zeigen(const Definition::Patient_Satz& patient, const QStringList& eintraege,
                       const Auswerten_Fn& auswerten);
    int Aus_Suche_Zeigen(const Definition::Patient_Satz& patient, const QStringList& eintraege,
                         const Auswerten_Fn& auswerten);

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
    int Laufen(const Definition::Patient_Satz& patient, const QStringList& eintraege,
               const Auswerten_Fn& auswerten, bool aus_suche);
    // Deletes one recording (.VEX, then its .SPO); false when it stays.
    bool Loeschen(const QString& datei);
    void Nach_Loeschen();

    Auswerten_Fn auswerten_; // the current run's
};
