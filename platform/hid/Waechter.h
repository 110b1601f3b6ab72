#pragma once
// The device watcher behind hidRegisterDeviceNotification: it looks at the HID devices (one
// enumeration) and reports each device that appeared or went away since the last look, removals
// first. It looks when the backend's monitor wakes it on the main thread's event loop (HidBackend.h):
// the kernel's hidraw events for real devices (Udev.h), at once on a plug or pull for the simulated
// ones. Nothing runs while nothing changes.
//
// Where the backend has no monitor here (real devices with no udev daemon and no kernel events this
// process can receive, e.g. in an unprivileged container; a simulator socket whose folder is missing)
// or its monitor goes blind, the watcher looks every kPruefabstand_ms instead, as it always did: a new
// device is then seen up to that late, and the idle program wakes that often.
//
// A device that arrived may not open at once (its node not yet accessible, a socket not yet accepting):
// when findHidDevice finds it but cannot open it within kWiederholen_ms of its arrival (on the
// program's clock Uhr), the watcher announces its arrival again kWiederholabstand_ms later, as long as
// it is still present, so the receiver that opens on arrival tries again. A receiver that does not try
// to open is told once.
//
// A device replaced under the same path between two looks (pulled and another plugged in while the
// events of both are taken in one look, or within one periodic look) leaves the list as it was: the
// watcher sees no change. The failure of the device open then tells it (Geraet_Ausgefallen, Hid.h): its
// removal is told at once and the next look tells whatever is at its place as arrived.
#include "hid/Hid.h"

#include <cstdint>

namespace Hid {

constexpr int kPruefabstand_ms = 500;
constexpr int kWiederholabstand_ms = 250;
constexpr int64_t kWiederholen_ms = 5000;

// Looks at the devices now (as a wake-up does) and delivers the notices that follow.
void Geraete_Pruefen();

// True while the watcher runs and looks periodically, for want of a monitor.
bool Waechter_Periodisch();

namespace detail {
void Waechter_Starten(TEmpfaenger empfaenger);
bool Waechter_Beenden();
void Waechter_Neu_Beginnen();
// findHidDevice found this device but could not open it.
void Oeffnen_Gescheitert(const TGeraete_Beschreibung& geraet);
// The open device failed: its removal is told now, and it counts as unknown, so the next look tells a
// device at its path as arrived. Nothing without a watcher.
void Entfernung_Melden(const TGeraete_Beschreibung& geraet);
} // namespace detail

} // namespace Hid
