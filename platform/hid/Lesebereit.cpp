#include "platform/hid/Lesebereit.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <unistd.h>

namespace Hid {

Bereit Warten_Auf_Daten(int fd, int wecker, int warte_ms) {
    for (;;) {
        pollfd p[2] = {{fd, POLLIN, 0}, {wecker, POLLIN, 0}};
        const int r = ::poll(p, wecker >= 0 ? 2 : 1, warte_ms);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return Bereit::Fehler;
        if (r == 0)
            return Bereit::Zeit;
        if (wecker >= 0 && (p[1].revents & POLLIN)) {
            uint64_t zaehler = 0;
            if (::read(wecker, &zaehler, sizeof zaehler) < 0) {
                // another wait took it: the wake-up is done either way
            }
            return Bereit::Geweckt;
        }
        if ((p[0].revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p[0].revents & POLLIN))
            return Bereit::Getrennt;
        return Bereit::Daten;
    }
}

void Wecken(int wecker) {
    const uint64_t eins = 1;
    if (::write(wecker, &eins, sizeof eins) < 0) {
        // the counter cannot overflow with wake-ups one at a time; nothing else can fail here
    }
}

} // namespace Hid
