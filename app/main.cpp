// KardilonWin: start-up, message loop and shut-down.
#include "platform/core/CheckPrevious.h"
#include "platform/core/Arbeitsspeicher.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/BitteWarten.h"
#include "basis/ui/DlgForm.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "app/Info.h"
#include "basis/ui/Main.h"
#include "app/Hauptfenster.h"
#include "app/Signale.h"
#include "app/Start.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>

namespace {

// Brings the main window to the front when a later start of the program asks for it.
void Nach_Vorne() {
    if (!Form_Main)
        return;
    if (Form_Main->isMinimized()) // back as it was before, maximised or not
        Form_Main->setWindowState(Form_Main->windowState() & ~Qt::WindowMinimized);
    Form_Main->raise();
    Form_Main->activateWindow();
}

// Installs the program's message dialog and wait window for widget-free code, and removes them again.
class Oberflaeche_Angemeldet {
public:
    Oberflaeche_Angemeldet() {
        dialog_ = Oberflaeche::Dialog_Setzen(&DlgForm::Dialog_Anzeigen);
        warten_ = Oberflaeche::Warten_Setzen({
            [](const QString& titel) {
                if (Form_BitteWarten)
                    Form_BitteWarten->Zeigen(titel);
            },
            [] {
                if (Form_BitteWarten)
                    Form_BitteWarten->Schliessen();
            },
            [] {
                if (Form_BitteWarten)
                    Form_BitteWarten->Fortschritt();
            },
            [](uint32_t pos, uint32_t max) {
                if (Form_BitteWarten)
                    Form_BitteWarten->SpO2_Fortschritt(pos, max);
            },
        });
    }
    ~Oberflaeche_Angemeldet() {
        Oberflaeche::Warten_Setzen(warten_);
        Oberflaeche::Dialog_Setzen(dialog_);
    }

private:
    Oberflaeche::Dialog_Funktion dialog_;
    Oberflaeche::Warten_Funktionen warten_;
};

int Programm(int argc, char** argv) {
    // memory the windows free goes back to the system (Arbeitsspeicher.h)
    Arbeitsspeicher::Einrichten();
    // an end the system asks for waits until the windows can end as at a confirmed close
    Signale::Zurueckhalten();
    // the modules start: the declarations (the USB poll starts here once the recorder link exists)
    Definition::Globale_Zuruecksetzen();

    TAnwendung anwendung(argc, argv);
    // the program ends when the main window's close is confirmed, not when some window closes
    anwendung.setQuitOnLastWindowClosed(false);

    CheckPrevious::Instanz instanz(QCoreApplication::applicationFilePath());
    if (instanz.Vorherige_Instanz_Pruefen(1))
        return 0;
    instanz.Nach_Vorne_Setzen([] { Fehlerschutz::Ausfuehren(&Nach_Vorne); });

    auto splash = std::make_unique<TFrmInfo>();
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    int ergebnis = 0;
    {
        Oberflaeche_Angemeldet oberflaeche;
        ergebnis = Start::Fenster_Ausfuehren(anwendung);
    }
    splash.reset();
    return ergebnis;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Programm(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KardilonWin: %s\n", e.what());
        return 1;
    }
}
