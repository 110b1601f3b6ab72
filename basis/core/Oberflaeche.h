#pragma once
// The seams through which widget-free code reaches the user: the message dialog and the wait window.
// The window library installs the real implementations at start-up; tests install scripted ones.
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>

// The status bar's panels. A panel is set by its name: whatever sets a panel takes a Feld, which a bare
// number does not convert to.
namespace Statusfeld {
enum Feld : int {
    Patient_Name = 0,
    Patient_ID = 1,
    Taetigkeit = 2, // what the program does now
    Firmware = 3,
    Verbindung = 4, // the recorder connection
};
constexpr int Anzahl = 5;
} // namespace Statusfeld

namespace Oberflaeche {

// Dialog types.
enum Typ : int { Warnung = 0, Fehler = 1, Information = 2, Bestaetigung = 3 };

// Button sets (bit k = button k) and the results a click returns.
namespace Tasten {
constexpr uint16_t Ja = 1 << 0, Nein = 1 << 1, OK = 1 << 2, Abbruch = 1 << 3, Abbrechen = 1 << 4,
                   Wiederholen = 1 << 5, Ignorieren = 1 << 6, Alle = 1 << 7, NeinZuAlles = 1 << 8,
                   JaZuAlles = 1 << 9, Hilfe = 1 << 10;
// Not buttons: the button Enter presses is the first one, unless one of these names another. A question
// whose first answer deletes, erases or discards what cannot be restored takes the answer that keeps
// everything as its default, so Enter alone never confirms it: No with Vorgabe_Nein, cancel or abort with
// Vorgabe_Abbruch.
constexpr uint16_t Vorgabe_Nein = 1 << 14, Vorgabe_Abbruch = 1 << 15;
} // namespace Tasten
namespace Ergebnis {
constexpr int OK = 1, Abbruch = 2, Abbrechen = 3, Wiederholen = 4, Ignorieren = 5, Ja = 6, Nein = 7, Alle = 8;
} // namespace Ergebnis

using Dialog_Funktion = std::function<int(const QString& meldung, int typ, uint16_t tasten)>;

// The program's only message box. Returns the modal result of the clicked button (2 when closed by
// the frame). Without an installed implementation it answers 2 (cancel) and shows nothing.
int Dialog_Anzeigen(const QString& meldung, int typ, uint16_t tasten, int hilfe = 0);

// Installs an implementation; returns the previous one.
Dialog_Funktion Dialog_Setzen(Dialog_Funktion f);

// The wait window as seen by long work.
struct Warten_Funktionen {
    std::function<void(const QString& titel)> Zeigen;
    std::function<void()> Schliessen;
    std::function<void()> Fortschritt;
    // The SpO2 download's progress: samples decoded (pos) of those expected (max); max 0: none runs.
    // Called from any thread; the window shows it with its next tick.
    std::function<void(uint32_t pos, uint32_t max)> SpO2_Fortschritt = {};
};
Warten_Funktionen Warten_Setzen(Warten_Funktionen f);

// Removes the installed dialog and wait window (between tests).
void Zuruecksetzen();

void Warten_Zeigen(const QString& titel);
void Warten_Schliessen();
void Warten_Fortschritt();
// The SpO2 download's progress, position and maximum together (Warten_Funktionen::SpO2_Fortschritt):
// set as each report is decoded, and (0, 0) once the download is over, so no later wait window shows it.
void Warten_SpO2_Fortschritt(uint32_t pos, uint32_t max);

// The wait for a recorder's reply: Warten::Bis (events handled, user input held, the deadline on the
// program clock). While no wait window is up and the reply has not come after kAntwort_Zeigen_ms, the
// wait window shows, so the program never sits blank while a recorder keeps it waiting. When the wait
// ends, beantwortet() tells whether the reply came: a wait window this wait showed then closes, or,
// without the reply, stays up until the message that reports it (the next Dialog_Anzeigen), the next
// long work that shows its own, or Gehaltenes_Warten_Schliessen. A wait window shown by its caller is
// left to the caller.
constexpr int64_t kAntwort_Zeigen_ms = 300;
bool Auf_Antwort_Warten(const std::function<bool()>& fertig, const std::function<int64_t()>& frist,
                        const std::function<bool()>& beantwortet);
// Closes a wait window that an unanswered reply wait left up (a command that ends without a message).
void Gehaltenes_Warten_Schliessen();

// Lets pending events be handled so the windows stay responsive during long work; user input waits
// until the work is done.
void Nachrichten_Verarbeiten();

// Shows the wait window for the lifetime of the guard and closes it on every path out. Guards nest: an
// inner one shows its title, and the window stays up, with that title, until the outermost guard ends
// (long work that goes on after a step with a wait window of its own keeps the window). A plain
// Warten_Schliessen closes it at once, whatever guards live.
class Warten_Waehrend {
public:
    explicit Warten_Waehrend(const QString& titel);
    ~Warten_Waehrend();
    Warten_Waehrend(const Warten_Waehrend&) = delete;
    Warten_Waehrend& operator=(const Warten_Waehrend&) = delete;
};

// Long work on the wait window, stepped as the evaluation's build steps it: Schritt steps the bar once
// (a piece of work whose number is not known beforehand), Anteil steps it once for each hundredth of the
// work done since its last call. Both let pending events be handled (no user input) when the bar stepped
// or 40 ms have passed since they last did, so the windows stay responsive while nobody can reach into
// the half-done work.
class Fortschritt_Zeigen {
public:
    void Schritt();
    void Anteil(long long erledigt, long long gesamt);

private:
    void Nachrichten(bool gestuft);
    int hundertstel_ = 0;
    std::chrono::steady_clock::time_point zuletzt_ = std::chrono::steady_clock::now();
};

} // namespace Oberflaeche
