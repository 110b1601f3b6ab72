#pragma once
// The main window: the command bar, the status bar, the host panel of the embedded windows, and the
// frame of every command (buttons off and program state while it runs, both restored at its end).
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <exception>

class QLabel;
class QTimer;
class QToolButton;

class TForm_Main : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Main(QWidget* parent = nullptr);
    ~TForm_Main() override;
    void FormCreate();

    // command bar
    QWidget* Menu;
    QToolButton* Taste_Messung_starten;
    QToolButton* Taste_Einlesen;
    QToolButton* Taste_Auswerten;
    QToolButton* Taste_Drucken;
    QToolButton* Taste_GDT_Export;
    QToolButton* Taste_PDF_Export;
    QToolButton* Taste_Einstellungen;
    QToolButton* Taste_Beenden;
    // status bar with its five panels: patient name, patient ID, activity, firmware, connection
    QWidget* StatusBar;
    std::array<QLabel*, 5> Status_Panel;
    // host of the embedded windows' panels, with the logo at its bottom right
    QWidget* Panel_Main;
    QWidget* Logo;
    // 100 ms tick of the serial protocol's watchdog
    QTimer* Timer;
    // true once the window was shown; the splash closes itself then
    bool Angezeigt = false;

    QString Status(int panel) const;
    void Status_Setzen(int panel, const QString& text);

    // Switches the command buttons off at the start of a command (false) and on at its end (true).
    void Tasten_Freigeben(bool freigeben);
    // The program's error display: closes the wait window and shows the failure.
    void Fehler_Anzeigen(std::exception_ptr fehler);
    // Gives a window the system's standard user-interface font.
    static void Schrift_Setzen(QWidget* fenster);
    // Lets the user pick a patient in the patient search; false when cancelled.
    bool Patient_Auswaehlen();

    // Print chart font height for a screen of the given width.
    static int32_t Druck_Schrifthoehe_Fuer(int bildschirm_breite);

    // commands
    void Taste_AuswertenClick();
    void Taste_EinstellungenClick();
    void Taste_BeendenClick();
    void TimerTimer();

signals:
    // The close was confirmed; the program ends.
    void Geschlossen();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    bool FormClose();
    void Logo_Platzieren();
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
