#pragma once
// The recorder configuration panel: measuring intervals, power supply and SpO2 choices for a new measuring
// period.
#include "shell/ui/Eingebettet.h"

class QPushButton;

class TForm_BD_Konfig : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_BD_Konfig(QWidget* parent = nullptr);

    QPushButton* Taste_Abbruch;

    void Taste_AbbruchClick();
};
