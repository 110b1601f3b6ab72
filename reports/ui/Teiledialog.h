#pragma once
// The lower part the two report dialogs (print, PDF export) share: the group box holding one kind of
// report-part boxes, and the row of the run button (the default button) and cancel. The dialog takes a
// fixed size. Main thread only.
#include "basis/ui/Teileboxen.h"

class QDialog;
class QGroupBox;
class QPushButton;
class QVBoxLayout;

struct TTeiledialog {
    QGroupBox* Gruppe = nullptr;
    TTeileboxen* Boxen = nullptr;
    QPushButton* Ausfuehren = nullptr; // named "Taste_Drucken"
    QPushButton* Abbruch = nullptr;    // named "Taste_Abbruch"
};

// Adds the group and the buttons at the end of `haupt`, the dialog's main layout.
TTeiledialog Teiledialog_Anlegen(QDialog& dialog, QVBoxLayout& haupt, TTeileboxen::Art art);
