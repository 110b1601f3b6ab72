#pragma once
// The simulated recorder: everything a recorder holds and does, without any transport. Front ends
// (serial: Seriell_Simulator.h; USB: the HID front end) turn their commands into calls of this model and
// its values into their replies, so both kinds of recorder behave alike in tests and in the simulator
// tool. Plain values, main thread only.
#include "basis/core/Records.h"

#include <QByteArray>
#include <QDateTime>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Simulator {

// One stored measurement as the recorder keeps it (the 7 bytes of the download).
struct TMesswert {
    uint16_t Ticks = 0; // 20-second ticks since the series start (3 a minute)
    uint8_t Systole_Code = 0;
    uint8_t Diastole = 0; // below 30: error number
    uint8_t MD = 0;
    uint8_t HF = 0;
    uint8_t Phase_Code = 0;
};

// A measurement series: the recorder starts one each time it is switched on or reprogrammed.
struct TMessreihe {
    QDateTime Beginn; // the start as the series header gives it (seconds precision)
    std::vector<TMesswert> Messwerte;
};

class TRekorder_Modell {
public:
    TRekorder_Modell();

    // ---- what the recorder holds -------------------------------------------------------------------
    // The patient block: seven fields of widths 10, 28, 28, 10, 1, 10, 10 (97 bytes, raw). An erased
    // recorder holds ten 0xFF as its ID and blanks elsewhere.
    std::array<QByteArray, 7> Stammdaten;
    Definition::BD_Konfiguration Konfiguration;
    // SpO2 settings of the USB recorder (von, bis, sampling seconds, with blood pressure).
    uint8_t SpO_Von = 0, SpO_Bis = 0, Mit_BD = 0;
    uint16_t Abtastrate = 1;
    std::vector<TMessreihe> Messreihen;
    QByteArray Firmware = "21";         // 2 characters
    QByteArray Geraetetyp = "KD-200";   // 6 characters (serial)
    QByteArray Geraetenummer = "04711"; // 5 characters (serial)
    bool Akku = false;                  // power supply: rechargeable pack (true) or batteries
    bool Ausgelesen = false;            // the measurements were downloaded since the last measuring period
    // Fault: erasing the memory fails.
    bool Loeschen_Schlaegt_Fehl = false;
    // Faults of the replies: this read-out status, and this reply to the erasing (nothing erased), in place
    // of the true ones.
    std::optional<uint8_t> Auslesestatus_Falsch;
    // Fault of the has-data reply: this answer (true: data held) in place of the true one.
    std::optional<bool> Datenstatus_Falsch;
    std::optional<QByteArray> Loeschantwort_Falsch;
    // Fault of the download: it announces this number of series, whatever it sends.
    std::optional<uint8_t> Serienanzahl_Falsch;

    // ---- the recorder's clock -----------------------------------------------------------------------
    // Runs from the time last set (the PC's clock until then); seconds start at 0 when set.
    QDateTime Uhrzeit() const;
    // Sets minutes, hours, day, month and year (two digits, 20xx).
    void Uhr_Stellen(int minute, int stunde, int tag, int monat, int jahr2);
    // A clock that runs late or early by this many seconds (to test the read-back).
    int Uhr_Abweichung_s = 0;

    // ---- operations ----------------------------------------------------------------------------------
    bool Hat_Daten() const;
    // Erases the measurements and the patient block; false (nothing erased) with the fault switched on.
    bool Speicher_Loeschen();
    void Stammdaten_Feld_Setzen(int feld, const QByteArray& wert); // cut or blank-padded to the width
    QByteArray Stammdaten_Block() const;                           // the 97 bytes
    // The download: the number of series, a second header byte (1), then per series the 16-byte header,
    // the 7-byte measurements and seven 0xFF. With no series: 0, 0 and one marker. Marks the recorder read
    // out.
    QByteArray Download_Inhalt();
    // The clock as the clock reply sends it: 13 digit values (seconds, minutes, hours, day, extra digit 1,
    // month, year; units before tens).
    QByteArray Uhrzeit_Ziffern() const;

    // ---- filling the memory (tests and the tool) -----------------------------------------------------
    // Adds a series of `anzahl` plausible measurements `abstand_min` minutes apart from `beginn`.
    void Messreihe_Erzeugen(const QDateTime& beginn, int anzahl, int abstand_min = 15);

    static constexpr std::array<int, 7> kFeld_Breite = {10, 28, 28, 10, 1, 10, 10};

private:
    QDateTime gestellt_;
    qint64 gestellt_ms_ = 0; // monotonic time of the setting
};

} // namespace Simulator
