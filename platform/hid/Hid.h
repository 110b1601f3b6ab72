#pragma once
// USB HID access: finds and opens one HID device by its vendor and product ID, writes output reports
// to it, reads its input reports, closes it, and tells a registered receiver when HID devices come and
// go. Like the access library the recorder link was written against, it keeps one current device that
// the calls without a handle work on.
//
// The operations and where they are:
//   findHidDevice, writeData, readData, closeDevice              -> here (Hid.cpp)
//   hidRegisterDeviceNotification, hidUnregisterDeviceNotification -> here, the watcher in Waechter.h
//   backends: the interface TBackend / TGeraet / TMonitor         -> HidBackend.h
//             the kernel's device events as a monitor           -> Udev.h
//             hidapi over hidraw (real devices, the default)      -> HidApi.h
//             simulated devices in the same process               -> HidSim.h
//
// Units: a report is always 65 bytes in both directions, byte 0 being the report identifier as the
// Windows HID stack passes it (a device without numbered reports gives 0 there); times in ms.
//
// Threads: findHidDevice, closeDevice, writeData and the notifications belong to the main thread;
// readData may be called from one reader thread at the same time, and readData_Unterbrechen from any
// thread. closeDevice never pulls the device from under a read that is running: it ends the read, and
// the device is released when that read returns.
#include "hid/HidBackend.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace Hid {

// Opens the first HID device with these IDs as the current device (a device already current is
// closed first). Returns a number above 0 for the device opened, 0 when none was found or opening
// failed. A device that was found but could not be opened soon after its arrival is announced again
// (Waechter.h), so a receiver that opens on arrival tries again.
int32_t findHidDevice(uint32_t vendor_id, uint32_t product_id);
// Sends the 65-byte output report to the current device: nonzero = sent, 0 = no device or failure.
int32_t writeData(const uint8_t* bericht);
// Copies the next input report (65 bytes) into the buffer: 1 = a report was copied; 0 = none arrived
// within warte_ms (0 = return at once, kOhne_Frist = wait as long as it takes) or the read was
// interrupted; -1 = no device is open or the device failed (was removed).
int32_t readData(uint8_t* puffer, int warte_ms = 0);
// Ends the readData running on the current device with 0 at once, or, when none runs, the next one
// on it: a reader thread that waits without a limit is woken this way to see that it should stop.
void readData_Unterbrechen();
// Closes the current device; nothing happens when none is open.
void closeDevice();

// The current device failed (readData gave -1: pulled out, or its node replaced under the same path
// between two looks of the watcher, which then sees no change at all): its removal is told at once, it is
// closed (by the receiver of that notice, or here), and the devices are looked at again, so that a device
// now in its place is told as arrived. Main thread; nothing happens when no device is open.
void Geraet_Ausgefallen();

// The path of the current device, empty when none is open.
QString Aktuelles_Geraet();

// Device notices: arrival (0x8000) and removal (0x8004) of a HID device, naming it.
enum class Ereignis : uint32_t { Ankunft = 0x8000, Entfernung = 0x8004 };
struct TMeldung {
    Ereignis ereignis;
    TGeraete_Beschreibung geraet;
};
using TEmpfaenger = std::function<void(const TMeldung&)>;

// From now on the receiver gets a notice on the main thread for every HID device that arrives or is
// removed (the devices present at the call raise none), as soon as the event loop runs after the
// change where the backend tells changes (Waechter.h). An arrival is told again while findHidDevice
// fails to open the device, for a few seconds (Waechter.h). Returns nonzero. A second registration
// replaces the first.
int32_t hidRegisterDeviceNotification(TEmpfaenger empfaenger);
// Ends the notices; returns nonzero when a registration was ended.
int32_t hidUnregisterDeviceNotification();

// ---- backends -------------------------------------------------------------------------------------
// Installs the backend every call works on (an empty pointer restores the hidapi backend) and
// returns the previous one. The current device is closed and a running watcher starts over.
std::shared_ptr<TBackend> Backend_Setzen(std::shared_ptr<TBackend> backend);
std::shared_ptr<TBackend> Backend();

// Back to the start: no device open, no notices, the hidapi backend (between tests).
void Zuruecksetzen();

} // namespace Hid
