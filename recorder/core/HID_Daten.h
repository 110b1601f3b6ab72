#pragma once
// The records only the USB recorder fills: its identity and the SpO2 settings that travel with the
// measuring configuration. Values only: the operations return them (Verbindung.h) and the commands carry
// them.
#include "platform/core/ShortString.h"

#include <cstdint>

namespace Rekorder {

// Identity of the USB recorder (answer to 0x0B).
struct TGeraeteinfo {
    uint8_t Info_Byte_1 = 0xFF;
    uint8_t Info_Byte_2 = 0xFF;
    uint16_t Info_Wort_1 = 0xFFFF;
    uint16_t Info_Wort_2 = 0xFFFF;
    ShortString<20> Text_A; // at most 17 characters from the recorder
    ShortString<20> Text_B; // at most 10 characters from the recorder

    // Both bytes 0xFF, both words 0xFFFF, both texts twenty characters "0": before a reply.
    static TGeraeteinfo Vorbelegung();
    bool operator==(const TGeraeteinfo&) const = default;
};

// SpO2 hours and sampling of the oximetry module.
struct TSpO2_Konfiguration {
    uint8_t SpO_Von = 0;
    uint8_t SpO_Bis = 0;
    uint16_t Abtastrate = 0; // seconds between samples
    uint8_t Mit_BD = 0;
    bool operator==(const TSpO2_Konfiguration&) const = default;
};

} // namespace Rekorder
