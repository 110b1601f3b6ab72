#pragma once
// The settings window: the settings page shown embedded in the main window, and the model every part of
// the program reads its settings from. Its creation, the last at start-up, is the settings bootstrap.
#include "shell/ui/Eingebettet.h"

class QComboBox;
class QLabel;
class QPushButton;

class TForm_Einstellungen : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_Einstellungen(QWidget* parent = nullptr);
    // The settings bootstrap.
    void FormCreate();

    QLabel* Label_Rekorder_Anschluss;
    QComboBox* Rekorder_Anschluss; // the serial ports found
    QPushButton* Taste_Speichern;
    QPushButton* Taste_Abbruch;

    void Taste_SpeichernClick();
    void Taste_AbbruchClick();

protected:
    QPoint Platz() const override;
};
