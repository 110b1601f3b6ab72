#pragma once
// The measurement download as the recorder sends it (serially as one packet, over USB assembled into the
// same layout), turned into the measurements of a blood-pressure recording. Pure: no port, window or
// global inside; the caller takes the measurements and shows the bad-date messages afterwards.
//
// Stream: byte 1 STX (USB: 0x06), byte 2 the number of series n, byte 3 a second header byte (the stream
// holds data only when both are above 0), then the series, and one last byte that is never looked at.
// A series: a 16-byte header (13 digit values: seconds, minutes, hours, day, a digit not used, month, year
// since 2000, units before tens; 3 bytes not used), 7-byte measurements (time ticks u16 little-endian,
// 3 ticks a minute; systolic code; diastolic or error number below 30; mean pressure; heart rate; phase
// code) and an end marker of seven 0xFF bytes. A series that is only its end marker ends the data.
//
// Every bound is checked: the parse never reads past the end of the stream, and a stream that ends inside
// a series header or measurement is reported (Unvollstaendig) with the measurements complete before it,
// and so is one that ends before the series its count announces (no end marker closing the data).
// Data past the series read (more series than counted, series after an empty one, a recorder's padding)
// are not taken: their bytes are counted (Weitere_Bytes), so the caller can say they were left out, and
// the series read stand. Not counted: the end-marker fill after the last series and the stream's closing
// (its last run of 0xFF, and on the serial line the ETX after it). A stream whose series read hold no
// measurement while data follow them is reported as not matching its count (Unvollstaendig).
// Series and measurements of any number are kept. Ticks of the second and later series count from the
// series' first measurement, their difference taken modulo 65536 (a counter that wrapped).
#include "basis/core/Records.h"

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <vector>

namespace Messdaten {

inline constexpr int kKopf_Laenge = 16;
inline constexpr int kMesswert_Laenge = 7;

struct Serie {
    double Beginn = 0;                 // series start, days since 1899-12-30
    std::array<uint8_t, 13> Ziffern{}; // the header's digit values
    int Anzahl = 0;                    // measurements of the series
    bool Datum_Fehler = false;         // the header held no valid date or time; Beginn is the fallback
};

struct Ergebnis {
    bool Daten = false; // n > 0 and the second header byte > 0: Messwerte replace the recording's
    uint8_t Anzahl_Serien = 0;
    uint8_t Kopfbyte = 0;
    std::vector<Serie> Serien;
    std::vector<Definition::Messwert_Satz> Messwerte;
    // Numbers (from 1) of the series whose header held no valid date, for the messages after parsing.
    std::vector<int> Fehlerhafte_Serien;
    // The stream does not hold what its count says (it ended inside a series or before the counted
    // series, or holds data past series without any measurement): Messwerte holds what came before; the
    // download is to be refused.
    bool Unvollstaendig = false;
    // The bytes of data past the series read, which are not taken (0: none).
    int Weitere_Bytes = 0;
};

Ergebnis Zerlegen(QByteArrayView strom);

// The systolic pressure of a code: 31..55 stand for 252..300 mmHg in steps of 2.
uint16_t Systole(uint8_t code);

} // namespace Messdaten
