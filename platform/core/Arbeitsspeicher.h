#pragma once
// The C allocator's hold on memory the program has freed. A recording of a week of SpO2 samples takes tens
// of MB while it is evaluated, exported or previewed, in blocks of several MB each (the samples, the chart
// points, the pictures of a report); the program lets go of all of it when the window closes, and these
// two calls make the system get it back too.
//
// glibc puts a block from 128 KiB on a mapping of its own, which goes back to the system when it is freed,
// but each time such a block is freed it raises that bound to the block's size (up to 32 MiB), and the
// bound below which it gives a heap's free top back with it: from then on blocks of a few MB come from the
// heaps (also those of the worker threads that draw a report's pictures) and stay resident after they are
// freed. Einrichten keeps the bound where glibc starts it; Zurueckgeben hands the free pages inside the
// heaps back to the system.
//
// Elsewhere than on glibc both do nothing. Main thread; each takes well under a millisecond.
namespace Arbeitsspeicher {

// Once at the start of the program, before any window exists.
void Einrichten();

// After a window that held a large recording has let go of it.
void Zurueckgeben();

} // namespace Arbeitsspeicher
