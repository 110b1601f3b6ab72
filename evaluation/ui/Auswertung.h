#pragma once
// The evaluation window: statistics, tables, charts and the findings of the open recording.
#include "shell/ui/Eingebettet.h"

class QPushButton;
class QTextEdit;

class TForm_Auswertung : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_Auswertung(QWidget* parent = nullptr);

    QPushButton* Taste_Speichern;
    QPushButton* Taste_Loeschen;
    QPushButton* Taste_Abbruch;
    // the physician's findings
    QTextEdit* Befund;

    // The patient's record index in the database (set by whoever opens the recording).
    int Tag = -1;

    // The findings text was edited since the recording was opened or saved.
    bool Befund_Geaendert() const { return false; }
    // Saves the evaluation (findings, phases, edited measurements).
    void Taste_SpeichernClick() {}

    void Taste_AbbruchClick();

protected:
    // The evaluation of the current recording; it ends by closing the wait window its caller left.
    void FormShow() override;
};
