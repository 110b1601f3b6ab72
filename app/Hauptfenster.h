#pragma once
// The program's main window: builds the command bar, the status bar and the host panel, and runs the
// commands; the other windows reach it through TForm_Main (basis/ui/Main.h).
#include "recorder/core/Seriell.h"
#include "basis/ui/Main.h"

#include <exception>

class THauptfenster : public TForm_Main {
    Q_OBJECT
public:
    explicit THauptfenster(QWidget* parent = nullptr);
    ~THauptfenster() override;
    void FormCreate();

    void Tasten_Freigeben(bool freigeben) override;
    std::optional<Definition::Patient_Satz> Patient_Auswaehlen() override;
    // The program's error display: closes the wait window and shows the failure.
    void Fehler_Anzeigen(std::exception_ptr fehler);

    // commands
    void Taste_AuswertenClick();
    void Taste_EinstellungenClick();
    void Taste_BeendenClick();
    void TimerTimer();

    // The serial recorder link (ComPort, DataPacket and the protocol); its watchdog runs on Timer.
    Rekorder::TRekorder_Seriell Rekorder_Seriell;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    bool FormClose();
    void Logo_Platzieren();
};
