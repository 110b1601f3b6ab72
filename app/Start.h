#pragma once
// The program's start sequence: the windows created in their fixed order, the settings loaded, and the
// windows destroyed in the reverse order.
#include <QApplication>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class TForm_Einstellungen;

namespace Start {

// Owns the windows; destroys them, the most recently created first, and clears their pointers.
class Fensterliste {
public:
    Fensterliste() = default;
    ~Fensterliste() { Zerstoeren(); }
    Fensterliste(const Fensterliste&) = delete;
    Fensterliste& operator=(const Fensterliste&) = delete;

    // Creates a window, publishes it in its pointer, then runs its FormCreate (which may already use
    // the pointer).
    template <typename T> T* Erzeugen(T*& zeiger, QWidget* eigner) { return Erzeugen_Als<T>(zeiger, eigner); }
    // The same for a window whose class derives from the pointer's (the main window).
    template <typename T, typename Z> T* Erzeugen_Als(Z*& zeiger, QWidget* eigner) {
        auto fenster = std::make_unique<T>(eigner);
        T* roh = fenster.get();
        zeiger = roh;
        eintraege_.push_back({std::move(fenster), [&zeiger] { zeiger = nullptr; }});
        if constexpr (requires { roh->FormCreate(); })
            roh->FormCreate();
        return roh;
    }

    void Zerstoeren();

private:
    struct Eintrag {
        std::unique_ptr<QWidget> fenster;
        std::function<void()> abmelden;
    };
    std::vector<Eintrag> eintraege_;
};

// Creates the fourteen windows in the program's order, the main window first and the settings window
// last, then loads the settings (Einstellungen_Laden) and ties the commands to the windows.
void Fenster_Erzeugen(Fensterliste& liste);

// The program's run once its application object exists: the windows made, the main window shown and the
// event loop run until the main window's close is confirmed; SIGTERM and SIGHUP end it as a confirmed close
// without its questions. `gezeigt` runs once the main window is shown. The windows go before it returns,
// the settings window first, the main window last. Returns the event loop's exit code.
int Fenster_Ausfuehren(QApplication& anwendung, const std::function<void()>& gezeigt = {});

// The settings load of the start, once every window exists (the settings fill the settings page and the
// recorder configuration window, and the texts go to every window): the program and data directory, the
// serial ports present, the stored settings (defaults on the first run), the database file (made when
// missing), the GDT and PDF directories (made when missing; a failure is left to their first use), the
// directories and formats published, and every window translated into the chosen language.
void Einstellungen_Laden(TForm_Einstellungen& einstellungen);

} // namespace Start
