#pragma once
// The C allocator's hold on memory the program has freed. A week of SpO2 samples takes tens of MB while
// its recording is evaluated, exported or previewed, in blocks of several MB (the samples, the chart
// points, a report's pictures at 300 dpi, drawn on worker threads); the windows let go of all of it when
// they close, and these two calls let the system have it back.
//
// glibc gives a large block a mapping of its own, which goes back to the system when the block is freed,
// and gives a heap's free top back once it exceeds a bound. Left to itself, it raises the first bound to
// the size of every larger mapped block freed (up to 32 MiB) and the second to twice that: from then on
// blocks of many MB come from its heaps, those of the worker threads too, and stay resident after they
// are freed. Einrichten fixes the bounds: blocks from 4 MiB on get their own mapping, and a free top
// beyond 128 KiB goes back; smaller blocks are reused from the heaps, so the evaluation's repeated
// builds of a day's recording stay as fast. Zurueckgeben hands the free pages inside the heaps back to the
// system.
//
// Elsewhere than on glibc both do nothing. Main thread; Zurueckgeben takes well under a millisecond.
namespace Arbeitsspeicher {

// Once at the start of the program, before any window exists.
void Einrichten();

// After a window that held a large recording has let go of it.
void Zurueckgeben();

} // namespace Arbeitsspeicher
