#pragma once
// The backend for real devices: hidapi over the kernel's hidraw driver. Opening a device needs read and
// write access to its /dev/hidraw node (a udev rule grants it to the recorder, see the README).
#include "hid/HidBackend.h"

namespace Hid {

std::shared_ptr<TBackend> HidApi_Backend();

} // namespace Hid
