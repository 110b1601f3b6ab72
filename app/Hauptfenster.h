#pragma once
// The program's main window: builds the command bar, the status bar and the host panel, and runs the
// commands; the other windows reach it through TForm_Main (basis/ui/Main.h).
#include "basis/ui/Main.h"

#include <exception>

class THauptfenster : public TForm_Main {
    Q_OBJECT
public:
    // The lowest the window gets, inside its frame.
    static constexpr int kMindesthoehe = 480;

    explicit THauptfenster(QWidget* parent = nullptr);
    ~THauptfenster() override;
    void FormCreate();

    void Tasten_Freigeben(bool freigeben) override;
    std::optional<Definition::Patient_Satz> Patient_Auswaehlen() override;
    // The program's error display: closes the wait window and shows the failure.
    void Fehler_Anzeigen(std::exception_ptr fehler);

    // commands
    void Taste_AuswertenClick();
    // "Auswerten" (Ablauf::Auswerten) in its command frame: the selected patient's recordings, or the
    // patient search when none is selected; with a recording's start asked for by the practice software
    // (0: none), that recording directly.
    void Auswerten(double aufnahme_zeitpunkt);
    void Taste_EinstellungenClick();
    void Taste_BeendenClick();

    // Closes the main window after a preview that was left by its close box, Esc or "x": the question
    // whether the program is to end offers cancel as the default answer.
    void Schliessen_Nach_Vorschau();
    // Ends the program as a confirmed close does, without asking anything (the system asks the program
    // to end): every embedded window's run ends, an open question is answered with cancel, nothing is
    // saved that was not saved before; the windows then go as at every end, the settings with them.
    void Beenden_Ohne_Fragen();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    bool FormClose();
    void Beenden_Vorbereiten();
    void Logo_Platzieren();

    bool nach_vorschau_ = false; // the close comes from a preview left by Esc or "x"
};
