#pragma once
// The main window as every other window reaches it: the command buttons, the status bar with its five
// panels, the host panel of the embedded windows, and the frame of a command (buttons off and program
// state while it runs, both restored at its end). The program (app/, THauptfenster) builds the window
// and fills in its commands; the window libraries see only this class, through Form_Main.
#include "basis/core/Oberflaeche.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QTimer;
class QToolButton;

class TForm_Main : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Main(QWidget* parent = nullptr);
    ~TForm_Main() override;

    // command bar
    QWidget* Menu = nullptr;
    QToolButton* Taste_Messung_starten = nullptr;
    QToolButton* Taste_Einlesen = nullptr;
    QToolButton* Taste_Auswerten = nullptr;
    QToolButton* Taste_Drucken = nullptr;
    QToolButton* Taste_GDT_Export = nullptr;
    QToolButton* Taste_PDF_Export = nullptr;
    QToolButton* Taste_Einstellungen = nullptr;
    QToolButton* Taste_Beenden = nullptr;
    // status bar with its panels (Statusfeld)
    QWidget* StatusBar = nullptr;
    std::array<QLabel*, Statusfeld::Anzahl> Status_Panel{};
    // host of the embedded windows' panels, with the logo at its bottom right
    QWidget* Panel_Main = nullptr;
    QWidget* Logo = nullptr;
    // 100 ms tick of the serial protocol's watchdog
    QTimer* Timer = nullptr;
    // true once the window was shown; the splash closes itself then
    bool Angezeigt = false;

    QString Status(int panel) const;
    void Status_Setzen(int panel, const QString& text);
    // Shows a text of section MELDUNG in a panel; it follows a change of language (Status_Uebersetzen)
    // until the panel gets another text.
    void Status_Meldung_Setzen(int panel, const char* schluessel);
    // The panels' MELDUNG texts read anew in the current language.
    void Status_Uebersetzen();

    // Switches the command buttons off at the start of a command (false) and on at its end (true).
    virtual void Tasten_Freigeben(bool freigeben) = 0;
    // Lets the user pick a patient in the patient search; false when cancelled.
    virtual bool Patient_Auswaehlen() = 0;

    // Gives a window the system's standard user-interface font.
    static void Schrift_Setzen(QWidget* fenster);
    // Print chart font height for a screen of the given width.
    static int32_t Druck_Schrifthoehe_Fuer(int bildschirm_breite);

signals:
    // The close was confirmed; the program ends.
    void Geschlossen();
    // A command ended (Befehlsrahmen): the program is idle again and its buttons are on.
    void Befehl_Beendet();

private:
    std::array<const char*, Statusfeld::Anzahl> meldung_{}; // the MELDUNG key a panel shows, if any
};

// Frame of a command: sets the program state and switches the buttons off; at the end, on every
// path, the idle state and the buttons come back. A closing program keeps its state.
class Befehlsrahmen {
public:
    explicit Befehlsrahmen(uint8_t zustand);
    ~Befehlsrahmen();
    Befehlsrahmen(const Befehlsrahmen&) = delete;
    Befehlsrahmen& operator=(const Befehlsrahmen&) = delete;
};
