#pragma once
// The program's only message box: an icon, the message and up to three buttons in a centred row;
// titles and captions come from the language file (section DIALOG). A message line longer than can be read
// at a glance (about 90 characters), or wider than the screen the window opens on, is broken into lines.
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QScreen;
class QWidget;

class TDlgFrm : public QDialog {
    Q_OBJECT
public:
    explicit TDlgFrm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Icon;
    QWidget* Panel1;
    std::array<QPushButton*, 3> BitBtn;

    // Lays the window out for a message, a dialog type and a button set (steps 3 to 8 of the display).
    void Aufbauen(const QString& meldung, int typ, uint16_t tasten);

    // Number of buttons in use after Aufbauen.
    int Tastenzahl() const { return anzahl_; }
    // The button that Enter presses: the first one, or the one Tasten::Vorgabe_Nein or Vorgabe_Abbruch
    // names.
    QPushButton* Vorgabetaste() const;
    // The screen the window opens on (that of the window it belongs to), and the widest client area that
    // fits on it.
    QScreen* Bildschirm() const;
    int Hoechste_Breite() const;
    // The widest line of a message in the window's font (about 90 characters); a longer one is broken.
    int Lesbare_Breite() const;
    // Room left on each side of the window for the window manager's frame, in pixels.
    static constexpr int kRahmen = 16;

protected:
    void reject() override;

private:
    int anzahl_ = 0;
};

namespace DlgForm {

// The message box: the result of the clicked button, 2 when closed by the frame.
int Dialog_Anzeigen(const QString& meldung, int typ, uint16_t tasten);

// A modal window that the window manager minimises comes straight back: the windows behind it wait for
// it and would look frozen. (Some window managers draw minimise and maximise buttons on every dialog,
// whatever the window asks for.)
void Nicht_Minimierbar(QWidget* fenster);

} // namespace DlgForm
