#pragma once
// The edit-patient panel: changes the master data of the chosen patient.
#include "shell/ui/Eingebettet.h"

class QPushButton;

class TForm_PatientBearbeiten : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_PatientBearbeiten(QWidget* parent = nullptr);

    QPushButton* Taste_Abbruch;

    void Taste_AbbruchClick();
};
