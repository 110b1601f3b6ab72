#include "recorder/core/Rekorder_Daten.h"

#include <algorithm>

namespace Rekorder {

bool Kein_Patient(const Rekorder_Stammdaten_Satz& s) {
    // an erased recorder sends ten 0xFF; blanks and zero bytes show as nothing as well
    const auto& roh = s.ID.Roh();
    size_t n = std::min<size_t>(roh[0], roh.size() - 1);
    return std::all_of(roh.begin() + 1, roh.begin() + 1 + long(n),
                       [](uint8_t b) { return b == 0xFF || b == ' ' || b == 0 || b == '\t'; });
}

} // namespace Rekorder
