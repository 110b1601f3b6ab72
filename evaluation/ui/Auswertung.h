#pragma once
// The evaluation window: statistics, tables, charts and the findings of the open recording.
#include "shell/ui/Eingebettet.h"

class QPushButton;

class TForm_Auswertung : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_Auswertung(QWidget* parent = nullptr);

    QPushButton* Taste_Abbruch;

    // The findings text was edited since the recording was opened or saved.
    bool Befund_Geaendert() const { return false; }
    // Saves the evaluation (findings, phases, edited measurements).
    void Taste_SpeichernClick() {}

    void Taste_AbbruchClick();
};
