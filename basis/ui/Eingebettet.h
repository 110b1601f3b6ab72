#pragma once
// The run pattern of the windows that show themselves as a panel inside the main window: the window's
// panel AktFormular lives in Form_Main's Panel_Main; the run routine shows it and handles events in a
// local loop until the window's modal result is set or the program closes (Programmzustand Beenden).
// Runs nest.
#include <QGroupBox>
#include <QPoint>
#include <QSize>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QScrollArea;

namespace Einbettung {

// Handles events until modal_result is not 0 or Programmzustand is Beenden, checked after every batch of
// events and whenever Pruefen() is called. Returns modal_result, or 0 when the loop ended because the
// program closes. Nested loops end from the inside out.
int Laufen(const int& modal_result);

// Lets every running loop check its end condition at once (after a modal result or Programmzustand
// was set).
void Pruefen();

// Number of loops running now (0 when none).
int Tiefe();

// Puts a panel's content into a scroll area without a frame, in place of the content in the panel's layout:
// as large as the content needs, the area shows it as a plain part of the panel; smaller (a window lower
// than the panel was built for), the content keeps its size and scrolls, and what lies beside the area,
// the panel's button row, stays in sight.
QScrollArea* Rollbereich(QWidget* inhalt, QWidget* eltern);

} // namespace Einbettung

// Base of the embedded windows. The window itself is never shown; its panel is.
class TEingebettetes_Formular : public QWidget {
    Q_OBJECT
public:
    explicit TEingebettetes_Formular(QWidget* parent, int breite, int hoehe);
    ~TEingebettetes_Formular() override;

    // The panel that carries all controls; a child of Form_Main's Panel_Main (of this window when
    // there is no main window).
    QGroupBox* AktFormular;

    int ModalResult() const { return modal_result_; }
    // Setting a result other than 0 ends the running loop.
    void ModalResult_Setzen(int ergebnis);

    // The run routine: 1 = OK/chosen/start, 2 = cancel, 0 = ended because the program closes.
    int Anzeigen();

    // Edits made in the window and not saved yet, which its own save would write: the end of the program
    // asks about them (Yes saves, No drops them, Cancel keeps the program). None unless a window says so.
    virtual bool Aenderungen_Ausstehend() const { return false; }
    // Saves them as the window's save button does; a save that fails throws and keeps them, and the
    // window stays as it is.
    virtual void Aenderungen_Speichern() {}

    // Names the window's Cancel button: Esc pressed anywhere inside the panel, and taken by none of its
    // controls, clicks it while it is enabled and shown, and so goes the way of the Cancel (with its
    // question where there are edits). An open list's popup and a message box opened from the panel take
    // their Esc themselves. The panel also keeps the keyboard: whenever it is shown and the focus lies
    // outside it, its first control that takes Tab gets the focus.
    void Abbruch_Taste_Setzen(QAbstractButton* taste);

protected:
    // Called by Anzeigen once the panel is visible (the window is never shown, so nobody else does).
    virtual void FormShow() {}
    // The panel's size in a host of the given size: the size it was built with, as far as the host holds
    // it (a panel lower than it was built for scrolls its content, Einbettung::Rollbereich), unless a
    // window says otherwise.
    virtual QSize Panelgroesse(const QSize& wirt) const;
    // Where the panel goes inside its host; centred unless a window says otherwise.
    virtual QPoint Platz() const;
    // Sizes the panel for its host (Panelgroesse) and places it (Platz), inside the host as far as it fits
    // and never above or left of the host's edge. Done by Anzeigen and whenever the main window's host panel
    // changes its size, so a panel follows the main window when it is restored or maximised, shown or hidden
    // beneath another.
    void Anordnen();

private:
    int modal_result_ = 0;
    QSize entwurf_;               // the size the panel was built with
    QObject* waechter_ = nullptr; // watches the host's size
    QPointer<QObject> abbruch_;   // makes Esc the Cancel (Abbruch_Taste_Setzen); a child of the panel
};
