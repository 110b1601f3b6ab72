#pragma once
// The kernel's device events as wake-ups for the device watcher: a libudev monitor for one subsystem
// whose socket sits on the main thread's event loop (a QSocketNotifier), so nothing runs while no
// device comes or goes. Main thread only.
//
// Which events: with a udev daemon (/run/udev/control present) the ones it sends after its rules have
// run, so that a new node already carries the rights the rules give it. Without one (a container) the
// kernel's own events, which follow the node's creation by the kernel; the kernel sends them only into
// the network namespaces of the initial user namespace, so they are used only when this process runs
// there. Otherwise there is no source: Udev_Monitor returns empty and the watcher keeps to its
// periodic look (Waechter.h).
#include "hid/HidBackend.h"

namespace Hid {

enum class Udev_Quelle { Udev, Kernel, Keine };

// The source this machine offers now.
Udev_Quelle Udev_Quelle_Hier();

// Wakes with aenderung after every event of a device of `subsystem` (e.g. "hidraw"); events lost in an
// overflow of the socket also wake it. Empty when there is no source or the monitor cannot be made.
std::unique_ptr<TMonitor> Udev_Monitor(const char* subsystem, TAenderung aenderung);

} // namespace Hid
