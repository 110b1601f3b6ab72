#pragma once
// The new-patient panel: the master data of a patient to add to the database.
#include "shell/ui/Eingebettet.h"

class QPushButton;

class TForm_PatientNeu : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_PatientNeu(QWidget* parent = nullptr);

    QPushButton* Taste_Abbruch;

    void Taste_AbbruchClick();
};
