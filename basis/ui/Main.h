#pragma once
// The main window as every other window reaches it: the command buttons, the status bar with its five
// panels, the host panel of the embedded windows, and the frame of a command (buttons off and program
// state while it runs, both restored at its end). The program (app/, THauptfenster) builds the window
// and fills in its commands; the window libraries see only this class, through Form_Main.
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Records.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

class QLabel;
class QToolButton;

// What the three report buttons ("Drucken", "GDT-Export", "PDF-Export") offer: a recording with data is
// shown and may be printed, answered to the practice software, exported as PDF; and the output running
// from one of them. None is offered while a command starts or ends or no recording is shown.
struct Ausgaben_Angebot {
    enum class Lauf : uint8_t { Keiner, Drucken, GDT, PDF };
    bool Drucken = false;
    bool GDT = false;
    bool PDF = false;
    Lauf Laeuft = Lauf::Keiner;
};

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
    // true once the window was shown; the splash closes itself then
    bool Angezeigt = false;

    QString Status(int panel) const;
    void Status_Setzen(Statusfeld::Feld panel, const QString& text);
    // Shows a text of section MELDUNG in a panel; it follows a change of language (Status_Uebersetzen)
    // until the panel gets another text.
    void Status_Meldung_Setzen(Statusfeld::Feld panel, const char* schluessel);
    // The panels' MELDUNG texts read anew in the current language.
    void Status_Uebersetzen();

    // Switches the command buttons off at the start of a command (false) and on at its end (true).
    virtual void Tasten_Freigeben(bool freigeben) = 0;
    // The minimise box of the window's frame: taken away while a recorder is read (false), given back
    // (true). The window stays as it is shown.
    void Minimieren_Erlauben(bool erlaubt);

    // The one rule of the report buttons. "GDT-Export" and "PDF-Export" are visible as the settings switch
    // GDT operation and the PDF export on (Einstellungen_Modell::GDT_Aktiv, PDF_Export_Aktiv). A button
    // is enabled when the offer holds it, its switch (if any) is on, and no output runs that holds it:
    // printing holds all three, an export its own button.
    void Ausgaben_Anbieten(const Ausgaben_Angebot& angebot);
    // The offer in force.
    const Ausgaben_Angebot& Ausgaben() const { return angebot_; }
    // Lets the user pick a patient in the patient search: the patient chosen, who becomes the selection;
    // nothing, and none selected, when cancelled.
    virtual std::optional<Definition::Patient_Satz> Patient_Auswaehlen() = 0;

    // The selected patient: the one "Starten" and "Auswerten" take without asking. It is the patient
    // chosen in the search, the one whose recordings are listed, the one a request of the practice
    // software names, or, while "Einlesen" runs, the one read from the recorder; a recorder command
    // ends with none selected. The status panels Patient_Name ("surname, first name") and Patient_ID show
    // it, and nothing else; they are empty while none is selected.
    const std::optional<Definition::Patient_Satz>& Auswahl() const { return auswahl_; }
    void Auswahl_Setzen(const std::optional<Definition::Patient_Satz>& patient);

    // The measuring configuration held for programming a recorder: the configuration window builds on it
    // when "Starten" runs it (the recorder's byte of each entry stays as held). It outlasts the commands:
    // the configuration of a recording opened is what the next "Starten" offers. Set once by each flow
    // that brings one (its Veroeffentlichen): the opening of a recording and the storing of a read-out
    // (the recording's), "Einlesen" ending without a stored read-out (what the USB recorder's firmware
    // answers brought), "Starten" (the window's choice); empty until then.
    const Definition::BD_Konfiguration& Gehaltene_Konfiguration() const { return konfiguration_; }
    void Konfiguration_Halten(const Definition::BD_Konfiguration& konfiguration) {
        konfiguration_ = konfiguration;
    }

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
    Ausgaben_Angebot angebot_;
    std::optional<Definition::Patient_Satz> auswahl_;
    Definition::BD_Konfiguration konfiguration_;
};

// An output running from a report button (`lauf` not Keiner): the buttons as Ausgaben_Anbieten holds them
// while it runs; at its end, on every path, the offer from before comes back, except after printing,
// when all three follow the settings again.
class Ausgabe_Laeuft {
public:
    Ausgabe_Laeuft(TForm_Main& haupt, Ausgaben_Angebot::Lauf lauf);
    ~Ausgabe_Laeuft();
    Ausgabe_Laeuft(const Ausgabe_Laeuft&) = delete;
    Ausgabe_Laeuft& operator=(const Ausgabe_Laeuft&) = delete;

private:
    TForm_Main& haupt_;
    Ausgaben_Angebot danach_;
};

// Frame of a command: sets the program state and switches the buttons off; at the end, on every
// path, the idle state and the buttons come back. A closing program keeps its state.
class Befehlsrahmen {
public:
    explicit Befehlsrahmen(Definition::Zustand zustand);
    ~Befehlsrahmen();
    Befehlsrahmen(const Befehlsrahmen&) = delete;
    Befehlsrahmen& operator=(const Befehlsrahmen&) = delete;
};
