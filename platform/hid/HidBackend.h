#pragma once
// The interface a HID backend offers to the access layer of Hid.h: enumerate the devices present,
// open one, write and read its 65-byte reports, and wake the device watcher when devices come or go.
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Hid {

constexpr size_t kBerichtLaenge = 65;
using TBericht = std::array<uint8_t, kBerichtLaenge>;

// One HID device present, as enumeration finds it. The path names it as long as it stays plugged in.
struct TGeraete_Beschreibung {
    QString pfad;
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    bool operator==(const TGeraete_Beschreibung&) const = default;
};

// Lesen waits without a limit: until a report arrives, the device fails or the read is interrupted.
constexpr int kOhne_Frist = -1;

// One open device. Schreiben and Lesen may run on two threads at once, and Unterbrechen on any thread;
// the object is released only when none of them runs.
class TGeraet {
public:
    virtual ~TGeraet() = default;
    // Sends one output report; false on failure.
    virtual bool Schreiben(const TBericht& bericht) = 0;
    // Waits at most warte_ms (kOhne_Frist: as long as it takes) for the next input report: 1 = copied,
    // 0 = none (the time ran out or the read was interrupted), -1 = device failed.
    virtual int Lesen(TBericht& ziel, int warte_ms) = 0;
    // Ends the Lesen running now with 0 at once, or, when none runs, the next one to start. A waiting
    // reader thus needs no timeout to notice that it should stop.
    virtual void Unterbrechen() = 0;
};

// A source of "the devices may have changed" wake-ups, made by a backend for the device watcher. It
// belongs to the main thread and is destroyed there (by deleteLater when that may happen inside its
// own wake-up). It tells no details: on a wake-up the watcher enumerates once and compares.
class TMonitor : public QObject {
public:
    // False once the source has gone blind (what it watched is gone): the watcher then looks
    // periodically instead.
    virtual bool Sieht() const { return true; }
};

// Called on the main thread from its event loop, never inside the call that plugged or pulled a
// device; several changes close together may give one call.
using TAenderung = std::function<void()>;

class TBackend {
public:
    virtual ~TBackend() = default;
    // Every HID device present (all IDs), in a stable order.
    virtual std::vector<TGeraete_Beschreibung> Aufzaehlen() = 0;
    // Opens the device; empty when it cannot be opened.
    virtual std::unique_ptr<TGeraet> Oeffnen(const TGeraete_Beschreibung& geraet) = 0;
    // Starts a source of wake-ups that calls aenderung soon after a device of this backend arrived or
    // was removed (main thread). Empty when this backend has none here: the watcher then enumerates
    // periodically, as it must for a backend that says nothing.
    virtual std::unique_ptr<TMonitor> Beobachten(TAenderung aenderung) {
        (void)aenderung;
        return nullptr;
    }
};

} // namespace Hid
