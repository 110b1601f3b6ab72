#pragma once
// The device watcher behind hidRegisterDeviceNotification: it enumerates the HID devices every
// kPruefabstand_ms on the main thread's event loop and reports each path that appeared or went
// away since the last look. Enumeration needs no special rights and works the same on every backend.
#include "hid/Hid.h"

namespace Hid {

constexpr int kPruefabstand_ms = 500;

// Looks at the devices now (as the timer does) and delivers the notices that follow.
void Geraete_Pruefen();

namespace detail {
void Waechter_Starten(TEmpfaenger empfaenger);
bool Waechter_Beenden();
void Waechter_Neu_Beginnen();
} // namespace detail

} // namespace Hid
