#pragma once
// The program's monotonic clock for timeouts and waits. Tests replace its source to advance time.
#include <cstdint>
#include <functional>

namespace Uhr {

// Milliseconds of a monotonic clock.
int64_t Jetzt_ms();

using Quelle = std::function<int64_t()>;
// Installs a clock source (an empty one restores the steady clock); returns the previous one.
Quelle Quelle_Setzen(Quelle q);

// Back to the system clock.
void Zuruecksetzen();

} // namespace Uhr
