#pragma once
// The backend for real devices on the kernel's hidraw driver: hidapi enumerates them, and an open device
// is its /dev/hidraw node, written and read directly as hidapi does it, with one difference: a read
// waits in poll on the node and on an eventfd of its own, so that it can wait for the next report
// without a limit and still be interrupted (hidapi's read can only time out). Opening a device needs
// read and write access to its node (a udev rule grants it to the recorder, see the README). Devices
// coming and going are told by the kernel's hidraw events where this machine has them (Udev.h).
#include "hid/HidBackend.h"

namespace Hid {

std::shared_ptr<TBackend> HidApi_Backend();

// The 65-byte report as the Windows HID stack hands it, from the n bytes hidraw read: a device with
// numbered reports gives its report identifier first (65 bytes, taken as they are); one without gives
// only the data (64 bytes or fewer), and 0 is put in front as the identifier. Missing bytes are 0.
TBericht Eingabe_Bericht(const uint8_t* roh, size_t n);

} // namespace Hid
