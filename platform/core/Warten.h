#pragma once
// The one wait of the program's device links: the main thread goes on handling timers, socket
// notifiers and posted events (so replies arrive, watchdogs tick and the wait window shows progress)
// while clicks and keys are held back until the wait is over, so nothing can start a second command
// or change the data under the one that waits. The deadline is read on the program's monotonic clock
// (Uhr), so tests can advance it. Main thread, with a QCoreApplication.
#include <cstdint>
#include <functional>

namespace Warten {

// How often the wait looks at the clock when no event comes, in ms of real time.
constexpr int kBlick_ms = 10;

// Handles events until fertig() holds (true) or Uhr::Jetzt_ms() reaches frist() (false). fertig() is
// asked first, so a wait whose condition already holds returns at once; frist() is asked anew on
// every look, so a deadline that moves (renewed by each arriving byte or report) is followed.
bool Bis(const std::function<bool()>& fertig, const std::function<int64_t()>& frist);

} // namespace Warten
