#include "recorder/core/Rekorder_Daten.h"

#include "platform/core/Globaler_Zustand.h"

#include <algorithm>

namespace Rekorder {

Rekorder_Stammdaten_Satz Rekorder_Stammdaten;
QByteArray Batterietyp_Text;
QByteArray Geraetetyp_Text;
QByteArray Geraetenummer_Text;

bool Kein_Patient(const Rekorder_Stammdaten_Satz& s) {
    // an erased recorder sends ten 0xFF; blanks and zero bytes show as nothing as well
    const auto& roh = s.ID.Roh();
    size_t n = std::min<size_t>(roh[0], roh.size() - 1);
    return std::all_of(roh.begin() + 1, roh.begin() + 1 + long(n),
                       [](uint8_t b) { return b == 0xFF || b == ' ' || b == 0 || b == '\t'; });
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Rekorder"), &Zuruecksetzen);
} // namespace

void Zuruecksetzen() {
    Rekorder_Stammdaten = {};
    Batterietyp_Text.clear();
    Geraetetyp_Text.clear();
    Geraetenummer_Text.clear();
}

} // namespace Rekorder
