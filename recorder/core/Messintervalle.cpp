#include "recorder/core/Messintervalle.h"

#include <algorithm>
#include <array>

namespace Messintervalle {

namespace {
int Stunden(int von, int bis) {
    return ((bis + 1 - von) % 24 + 24) % 24; // 0: the whole day
}
} // namespace

int Intervall_Minuten(int von, int bis) {
    return Stunden(von, bis) * 60;
}

int Anzahl(int von, int bis, int messabstand) {
    if (messabstand <= 0)
        return 0;
    const int minuten = Intervall_Minuten(von, bis);
    return (minuten == 0 ? 1440 : minuten) / messabstand;
}

Abdeckung Pruefen(const std::vector<Zeile>& zeilen) {
    std::array<int, 24> belegt{};
    for (const Zeile& z : zeilen) {
        int stunden = Stunden(z.Von, z.Bis);
        if (stunden == 0)
            stunden = 24;
        for (int i = 0; i < stunden; ++i)
            ++belegt[size_t(((z.Von + i) % 24 + 24) % 24)];
    }
    if (std::any_of(belegt.begin(), belegt.end(), [](int n) { return n > 1; }))
        return Abdeckung::Ueberlappung;
    if (std::any_of(belegt.begin(), belegt.end(), [](int n) { return n == 0; }))
        return Abdeckung::Luecke;
    // Every hour once. Walked as a ring from row 1, each row must start where the one before it ends
    // (the last row is followed by row 1): rows given out of order leave a gap between two neighbours.
    for (size_t k = 0; k < zeilen.size(); ++k) {
        const Zeile& vorige = zeilen[k];
        const Zeile& naechste = zeilen[(k + 1) % zeilen.size()];
        if (naechste.Von != (vorige.Bis + 1) % 24)
            return Abdeckung::Luecke;
    }
    return Abdeckung::Lueckenlos;
}

int Firmware_Nummer(const QByteArray& version) {
    bool ok = false;
    const int n = version.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

uint8_t Optionen(bool tastensperre_box, bool messergebnis_box) {
    return uint8_t((tastensperre_box ? 0 : 1) + (messergebnis_box ? 0 : 2));
}

void Eintraege_Fuellen(Definition::BD_Konfiguration& k, const std::vector<Zeile>& zeilen, uint8_t optionen,
                       int min_pumpdruck) {
    for (size_t i = 0; i < k.Eintrag.size(); ++i) {
        Definition::BD_Konfig_Eintrag& e = k.Eintrag[i];
        const uint8_t rekorder_byte = e.Rekorder_Byte;
        e = {};
        e.Rekorder_Byte = rekorder_byte;
        if (i >= zeilen.size())
            continue;
        const Zeile& z = zeilen[i];
        e.Von = uint8_t(z.Von);
        e.Bis = uint8_t(z.Bis);
        e.Messabstand = uint8_t(z.Messabstand);
        e.Optionen = i == 0 ? optionen : 0;
        e.Festwert = 3;
        e.MaxPumpdruck = uint8_t(std::clamp(z.Pumpdruck, min_pumpdruck, kMax_Pumpdruck) / 2);
        e.Endbyte = 0;
    }
}

} // namespace Messintervalle
