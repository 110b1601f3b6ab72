// The report layout reader: any bytes give a layout or ELayout_Fehler, and every layout read keeps the
// limits the reader promises (finite, non-negative lengths; a table's title row as wide as its rows).
#include "platform/report/Layout.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray b(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    try {
        const Bericht::TProjekt p = Bericht::Layout_Lesen(b);
        const auto pruefen = [](const std::vector<Bericht::TBand>& baender) {
            for (const Bericht::TBand& band : baender) {
                if (!std::isfinite(band.Hoehe) || band.Hoehe < 0)
                    __builtin_trap();
                if (band.Art == Bericht::TBandart::Tabelle &&
                    (band.Zellen.empty() || (!band.Kopf.empty() && band.Kopf.size() != band.Zellen.size())))
                    __builtin_trap();
                for (const Bericht::TZelle& z : band.Zellen)
                    if (!std::isfinite(z.Breite) || z.Breite < 0 || z.Groesse < 4)
                        __builtin_trap();
            }
        };
        pruefen(p.Kopf);
        pruefen(p.Fuss);
        for (const Bericht::TBerichtsvorlage& v : p.Berichte)
            pruefen(v.Baender);
        if (p.Seite.Links + p.Seite.Rechts >= p.Seite.Breite)
            __builtin_trap();
    } catch (const Bericht::ELayout_Fehler&) {
    }
    return 0;
}
