// The download parser: any stream parses without reading past its end, and what it returns is
// consistent (every measurement belongs to a series it reports, counts add up).
#include "recorder/core/Messdaten.h"

#include <QByteArrayView>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    Messdaten::Ergebnis e = Messdaten::Zerlegen(QByteArrayView(daten, qsizetype(laenge)));
    size_t summe = 0;
    for (const Messdaten::Serie& s : e.Serien)
        summe += size_t(s.Anzahl);
    if (summe != e.Messwerte.size() || e.Serien.size() > e.Anzahl_Serien)
        __builtin_trap();
    if (!e.Daten && !e.Messwerte.empty())
        __builtin_trap();
    // the bytes left out lie inside the stream
    if (e.Weitere_Bytes < 0 || size_t(e.Weitere_Bytes) > laenge)
        __builtin_trap();
    for (const Definition::Messwert_Satz& m : e.Messwerte)
        if (m.Messintervall == 0 || m.Messintervall > e.Serien.size())
            __builtin_trap();
    return 0;
}
