#pragma once
// Creation of the program's windows in their fixed order and their destruction in the reverse order.
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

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

// Creates the fourteen windows in the program's order: the main window first, the settings window,
// whose creation is the settings bootstrap and translates all the others, last.
void Fenster_Erzeugen(Fensterliste& liste);

} // namespace Start
