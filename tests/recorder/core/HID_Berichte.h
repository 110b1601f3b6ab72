#pragma once
// Input reports of the USB recorder written out by hand for the tests: bytes placed at their
// positions in a zeroed 65-byte report.
#include "platform/hid/HidBackend.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace KwTest {

using Hid::TBericht;
using Bytes_An = std::pair<int, std::vector<uint8_t>>;

inline TBericht Bericht(uint8_t code, std::initializer_list<Bytes_An> teile = {}) {
    TBericht b{};
    b[0] = code;
    for (const auto& [pos, bytes] : teile)
        for (size_t i = 0; i < bytes.size(); ++i)
            b[size_t(pos) + i] = bytes[i];
    return b;
}

inline std::vector<uint8_t> Mal(int n, uint8_t wert) {
    return std::vector<uint8_t>(size_t(n), wert);
}

// SpO2 download ------------------------------------------------------------------------------
// The end: seven 0xFF from byte 1.
inline TBericht SpO2_Ende() {
    return Bericht(0x05, {{1, Mal(7, 0xFF)}});
}
// Count header: number of series in bytes 3-4, FF-run at byte 10.
inline TBericht SpO2_Anzahl(uint16_t serien) {
    return Bericht(0x05, {{3, {uint8_t(serien), uint8_t(serien >> 8)}}, {10, Mal(7, 0xFF)}});
}
// Series header: byte 1 the series number, bytes 2-14 digits (s s m m h h D D x M M Y Y, units
// first), FF-run at byte 15.
inline TBericht SpO2_Serie(uint8_t nr, std::vector<uint8_t> ziffern) {
    return Bericht(0x05, {{1, {nr}}, {2, std::move(ziffern)}, {15, Mal(7, 0xFF)}});
}
// One 5-byte sample group.
struct Gruppe {
    uint8_t spo2;
    uint16_t puls;
    uint16_t status;
};
// Sample report: the groups from byte 1 on, then the FE-end.
inline TBericht SpO2_Proben(std::initializer_list<Gruppe> gruppen) {
    TBericht b{};
    b[0] = 0x05;
    size_t k = 1;
    for (const Gruppe& g : gruppen) {
        b[k] = g.spo2;
        b[k + 1] = uint8_t(g.puls);
        b[k + 2] = uint8_t(g.puls >> 8);
        b[k + 3] = uint8_t(g.status);
        b[k + 4] = uint8_t(g.status >> 8);
        k += 5;
    }
    b[k] = b[k + 1] = b[k + 2] = 0xFE;
    return b;
}

} // namespace KwTest
