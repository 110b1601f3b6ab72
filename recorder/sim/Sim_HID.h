#pragma once
// The simulated recorder on USB: the HID front end of the recorder model, plugged into the simulated
// HID bus (platform/hid/HidSim.h). Each output report of the program is one command; the answers are
// 65-byte input reports, byte 0 repeating the command's code. The model is used on the thread that
// writes the commands (the program's main thread); the answers leave from the front end's own thread,
// paced by the program (a device that never overruns the host's queue) unless Stoerung.Schnell is set.
//
// Fault switches (Stoerung), acting on every command while set:
//   Keine_Antwort   commands are taken, nothing is answered
//   Fremder_Code    every answer carries this code in byte 0 instead of the command's (0: off)
//   Abbrechen_Nach  a download stops after this many reports, without its end report (-1: off)
//   Schnell         answers as fast as USB allows (one report a millisecond) whether or not the host
//                   fetches them; what the full queue cannot hold is lost, as on a real device
//   Abziehen_Nach   the recorder is pulled out after this many reports of a download (-1: off)
//   Abziehen_Bei    ... of the download with this code only (0x06 blood pressure, 0x05 SpO2; 0: any)
//   Stumm           these commands are taken and never answered (e.g. 0x0B, the identity)
#include "platform/hid/HidSim.h"
#include "recorder/sim/Rekorder_Modell.h"

#include <QByteArray>
#include <QDateTime>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace Simulator {

// One SpO2 sample as the oximetry module stores it.
struct TSpO2_Probe {
    uint8_t SpO2 = 0; // percent; bit 7 is added for samples during a blood-pressure measurement
    bool Waehrend_BD = false;
    uint16_t Puls = 0;
    uint16_t Status = 0;
};

// A series of SpO2 samples, Abtastrate seconds apart, the first one interval after the start.
struct TSpO2_Reihe {
    QDateTime Beginn;
    std::vector<TSpO2_Probe> Proben;
};

struct TUSB_Stoerungen {
    bool Keine_Antwort = false;
    uint8_t Fremder_Code = 0;
    int Abbrechen_Nach = -1;
    bool Schnell = false;
    int Abziehen_Nach = -1;
    uint8_t Abziehen_Bei = 0;
    std::vector<uint8_t> Stumm;
};

class TSim_HID_Rekorder : public Hid::TSim_Geraet {
public:
    static constexpr uint16_t kVendor_ID = 0x16C0;
    static constexpr uint16_t kProdukt_ID = 0x0A13;

    // The bus it is plugged into (for pulling itself out); both must outlive the front end's work.
    TSim_HID_Rekorder(TRekorder_Modell& modell, Hid::TSim_Bus& bus,
                      const QString& pfad = QStringLiteral("/sim/hidraw-rekorder"));
    ~TSim_HID_Rekorder() override;

    TUSB_Stoerungen Stoerung;
    // The identity texts of the answer to 0x0B.
    QByteArray Text_A = "KARDILON DUO";
    QByteArray Text_B = "OXI 2.1";
    // The oximetry module's memory.
    std::vector<TSpO2_Reihe> SpO2_Reihen;
    // Adds a series of `anzahl` plausible samples (at the model's Abtastrate).
    void SpO2_Reihe_Erzeugen(const QDateTime& beginn, int anzahl);

    bool Ausgabe(const Hid::TBericht& bericht) override;

    // The command codes received, in order.
    std::vector<uint8_t> Befehle() const;
    // Waits until every answer queued so far has left (or was dropped).
    void Fertig_Warten();

    // The answers the recorder gives to the downloads, report by report (also for the benchmark).
    std::vector<Hid::TBericht> Blutdruck_Berichte();
    std::vector<Hid::TBericht> SpO2_Berichte() const;

private:
    void Einreihen(std::vector<Hid::TBericht> berichte, bool download, uint8_t code);
    void Senden_Schleife();

    TRekorder_Modell& modell_;
    Hid::TSim_Bus& bus_;
    mutable std::mutex sperre_;
    std::condition_variable arbeit_, leer_;
    struct TAuftrag {
        std::vector<Hid::TBericht> berichte;
        bool schnell = false;
        int abziehen_nach = -1;
    };
    std::deque<TAuftrag> auftraege_;
    bool beschaeftigt_ = false;
    bool ende_ = false;
    std::vector<uint8_t> befehle_;
    std::thread sender_;
};

} // namespace Simulator
