#pragma once
// Helpers the patient windows share: the controls they build alike, the wait window as a guard that may
// close early, panels shut against user input while long work lets messages be handled, and the settings
// the windows follow.
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

class QLabel;
class QPushButton;

namespace Fensterhilfen {

// A label named `name` (the language file gives its text by that name), in bold.
QLabel* Beschriftung(QWidget* parent, const char* name);
// A command button named `name` (its text as the label's), at least `breite` wide and 33 high.
QPushButton* Taste(QWidget* parent, const char* name, int breite = 130);
// Sets the widget's font bold.
void Fett(QWidget* w);

// Shows the wait window with the program's "please wait" text; closes it on Schliessen() or at the
// end of the scope, whichever comes first.
class Warten {
public:
    Warten();
    ~Warten() { Schliessen(); }
    Warten(const Warten&) = delete;
    Warten& operator=(const Warten&) = delete;
    void Schliessen();

private:
    bool offen_ = true;
};

// Switches the given widgets off for the lifetime of the guard (while messages are handled during
// long work) and gives each back the state it had.
class Eingaben_Gesperrt {
public:
    explicit Eingaben_Gesperrt(std::initializer_list<QWidget*> widgets);
    ~Eingaben_Gesperrt();
    Eingaben_Gesperrt(const Eingaben_Gesperrt&) = delete;
    Eingaben_Gesperrt& operator=(const Eingaben_Gesperrt&) = delete;

private:
    std::vector<std::pair<QWidget*, bool>> vorher_;
};

// The program's date and time formats, with the file forms while they are not set.
QString Datumsformat();
QString Zeitformat();

// Settings the patient windows follow.
bool Neuaufnahme_Erlaubt(); // a new patient may be entered by hand

} // namespace Fensterhilfen
