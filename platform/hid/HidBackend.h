#pragma once
// The interface a HID backend offers to the access layer of Hid.h: enumerate the devices present,
// open one, and write and read its 65-byte reports.
#include <QString>
#include <array>
#include <cstdint>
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

// One open device. Schreiben and Lesen may run on two threads at once; the object is released only
// when neither runs.
class TGeraet {
public:
    virtual ~TGeraet() = default;
    // Sends one output report; false on failure.
    virtual bool Schreiben(const TBericht& bericht) = 0;
    // Waits at most warte_ms for the next input report: 1 = copied, 0 = none, -1 = device failed.
    virtual int Lesen(TBericht& ziel, int warte_ms) = 0;
};

class TBackend {
public:
    virtual ~TBackend() = default;
    // Every HID device present (all IDs), in a stable order.
    virtual std::vector<TGeraete_Beschreibung> Aufzaehlen() = 0;
    // Opens the device; empty when it cannot be opened.
    virtual std::unique_ptr<TGeraet> Oeffnen(const TGeraete_Beschreibung& geraet) = 0;
};

} // namespace Hid
