#pragma once
// The end the system asks for: SIGTERM (a logout, a shutdown, `kill`) and SIGHUP (the terminal or the
// session went away) end the program as a confirmed close does, not in the middle of whatever it does.
//
// The signals are held back from the start of main (Zurueckhalten, before any thread exists, so every
// thread inherits the mask) until the windows exist; then Beenden_Bei_Signal takes them on the main thread.
// Its handler only writes a byte into a socket pair; the routine runs from the event loop. Long work that
// lets timers and notifiers run may see it run in between: what the routine asks for (the program state
// "closing", the end of every run loop and of open dialogs) takes effect when the work is back in its loop,
// so nothing is cut off half way. Main thread only.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace Signale {

// Holds SIGTERM and SIGHUP back for this thread and every thread started after it.
void Zurueckhalten();

class Beenden_Bei_Signal : public QObject {
public:
    // From now on SIGTERM and SIGHUP run `beenden` on the main thread's event loop (once per signal); a
    // signal held back since Zurueckhalten arrives now.
    explicit Beenden_Bei_Signal(std::function<void()> beenden);
    // Holds the signals back again: one that arrives while the windows go waits, and ends with the process.
    ~Beenden_Bei_Signal() override;
    Beenden_Bei_Signal(const Beenden_Bei_Signal&) = delete;
    Beenden_Bei_Signal& operator=(const Beenden_Bei_Signal&) = delete;

private:
    void Gelesen();
    std::function<void()> beenden_;
    QSocketNotifier* melder_ = nullptr;
};

} // namespace Signale
