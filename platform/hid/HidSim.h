#pragma once
// Simulated HID devices inside the process, for tests, the benchmark and the simulator tool: a bus
// (the backend) into which device models are plugged and from which they are pulled.
//
// A device model derives from TSim_Geraet. The host's output reports reach Ausgabe on the host's
// thread; the model answers with Senden from any thread (usually its own). Input reports wait in a
// queue of kWarteschlange reports, as in the kernel's hidraw driver, which drops a new report when the
// queue is full. Senden with warten = true instead blocks until there is room (a device that the host
// paces; the benchmark uses it to measure the host alone).
#include "hid/HidBackend.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace Hid {

class TSim_Geraet : public std::enable_shared_from_this<TSim_Geraet> {
public:
    static constexpr size_t kWarteschlange = 64;

    TSim_Geraet(TGeraete_Beschreibung beschreibung) : beschreibung_(std::move(beschreibung)) {}
    virtual ~TSim_Geraet() = default;

    const TGeraete_Beschreibung& Beschreibung() const { return beschreibung_; }

    // One output report of the host (host thread). Returning false makes the host's write fail.
    virtual bool Ausgabe(const TBericht& bericht) = 0;

    // Queues one input report. False when it was dropped (queue full) or nobody has the device open
    // or it was pulled out.
    bool Senden(const TBericht& bericht, bool warten = false);

    // Reports dropped because the queue was full.
    uint64_t Verworfen() const;

    // ---- host side (used by the bus) ----
    void Geoeffnet();   // the host opened the device: an empty queue
    void Geschlossen(); // the host let it go
    void Abgezogen();   // pulled out: reads and writes fail from now on
    bool Ist_Abgezogen() const;
    int Lesen(TBericht& ziel, int warte_ms); // as TGeraet::Lesen
    void Unterbrechen();                     // as TGeraet::Unterbrechen

private:
    TGeraete_Beschreibung beschreibung_;
    mutable std::mutex sperre_;
    std::condition_variable platz_, daten_;
    std::deque<TBericht> schlange_;
    bool offen_ = false;
    bool abgezogen_ = false;
    bool unterbrochen_ = false;
    uint64_t verworfen_ = 0;
};

class TSim_Bus : public TBackend {
public:
    // Plugs a device in (it shows up in the next enumeration). Any thread; every monitor of the bus
    // is woken.
    void Anschliessen(std::shared_ptr<TSim_Geraet> geraet);
    // Pulls it out: an open host handle fails from now on, and it no longer shows up. Any thread; every
    // monitor of the bus is woken.
    void Abziehen(const std::shared_ptr<TSim_Geraet>& geraet);

    std::vector<TGeraete_Beschreibung> Aufzaehlen() override;
    std::unique_ptr<TGeraet> Oeffnen(const TGeraete_Beschreibung& geraet) override;
    // A monitor (made on the main thread) whose wake-up is posted to the main thread's event loop at
    // once by Anschliessen and Abziehen: the next pass of the loop delivers it. Wake-ups not yet
    // delivered are merged into one.
    std::unique_ptr<TMonitor> Beobachten(TAenderung aenderung) override;

    struct TWecker;

private:
    void Wecken();

    std::mutex sperre_;
    std::vector<std::shared_ptr<TSim_Geraet>> geraete_;
    std::vector<std::weak_ptr<TWecker>> wecker_;
};

} // namespace Hid
