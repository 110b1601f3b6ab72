#pragma once
// The wait of a device read that may wait without a limit: on the device's descriptor and on a wake-up
// counter (an eventfd) together, so that another thread can end the wait at once (Wecken). Used by the
// hidraw devices and the simulator's socket; any thread.

namespace Hid {

enum class Bereit {
    Daten,    // the descriptor has something to read
    Getrennt, // the descriptor reports an error or hang-up and has nothing to read
    Zeit,     // the time ran out
    Geweckt,  // the wake-up counter was raised (and is taken)
    Fehler    // the wait itself failed
};

// Waits until `fd` can be read, the wake-up counter `wecker` (-1: none) is raised or `warte_ms` pass
// (-1: no limit). A signal does not end the wait.
Bereit Warten_Auf_Daten(int fd, int wecker, int warte_ms);

// Raises the wake-up counter: the next or the running Warten_Auf_Daten on it ends.
void Wecken(int wecker);

} // namespace Hid
