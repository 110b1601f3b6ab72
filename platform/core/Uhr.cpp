#include "platform/core/Uhr.h"

#include "platform/core/Globaler_Zustand.h"

#include <chrono>
#include <utility>

namespace Uhr {
namespace {
Quelle& Aktuell() {
    static Quelle q;
    return q;
}
} // namespace

int64_t Jetzt_ms() {
    if (Aktuell())
        return Aktuell()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Quelle Quelle_Setzen(Quelle q) {
    return std::exchange(Aktuell(), std::move(q));
}

void Zuruecksetzen() {
    Aktuell() = nullptr;
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Uhr"), &Zuruecksetzen);
} // namespace

} // namespace Uhr
