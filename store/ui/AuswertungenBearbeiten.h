#pragma once
// The recordings list of a patient: open or delete one of the patient's recordings.
#include "shell/ui/Eingebettet.h"

class QPushButton;

class TForm_AuswertungenBearbeiten : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_AuswertungenBearbeiten(QWidget* parent = nullptr);

    QPushButton* Taste_Abbruch;

    void Taste_AbbruchClick();
};
