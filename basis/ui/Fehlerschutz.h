#pragma once
// The one way exceptions leave a handler: every button, timer, menu and run-loop handler runs through
// Fehlerschutz::Ausfuehren, which catches whatever the handler throws and hands it to the installed
// error display (the main window's Fehler_Anzeigen). No exception ever crosses Qt's event loop;
// TAnwendung::notify catches what a handler outside the guard lets through.
#include <QApplication>
#include <exception>
#include <functional>
#include <utility>

namespace Fehlerschutz {

using Anzeige_Funktion = std::function<void(std::exception_ptr)>;

// Installs the error display; returns the previous one.
Anzeige_Funktion Anzeige_Setzen(Anzeige_Funktion f);

// Hands an exception to the error display (logs it when none is installed). Never throws.
void Melden(std::exception_ptr e) noexcept;

// Runs f; an exception it throws is reported and goes no further.
template <typename F> void Ausfuehren(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        Melden(std::current_exception());
    }
}

// A slot for QObject::connect that runs f through the guard.
template <typename F> auto Geschuetzt(F f) {
    return [f = std::move(f)]() mutable { Ausfuehren(f); };
}

// Serial-port failures: the serial component's own exception class lives in the recorder link; it
// registers a test here so that the error display can show its failures as a port error.
using Portfehler_Test = std::function<bool(const std::exception&)>;
void Portfehler_Test_Setzen(Portfehler_Test test);

// Removes the installed display and port-failure test (between tests).
void Zuruecksetzen();
bool Ist_Portfehler(const std::exception& e);

} // namespace Fehlerschutz

// The application object: the backstop that keeps exceptions out of Qt's event loop.
class TAnwendung : public QApplication {
public:
    TAnwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};
