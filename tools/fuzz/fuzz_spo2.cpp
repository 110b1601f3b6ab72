// The SpO2 file reader (both layouts): any bytes give samples or EFormat.
#include "store/core/Fehler.h"
#include "store/core/Formate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray b(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    try {
        Definition::TOxi_Aufnahme o = Datenbank::SpO2_Dekodieren(b);
        Datenbank::SpO2_Parameter_Reparieren(o);
        // what is written reads back to the same bytes (compared as bytes: times may be NaN)
        const QByteArray neu = Datenbank::SpO2_Kodieren(o);
        if (Datenbank::SpO2_Kodieren(Datenbank::SpO2_Dekodieren(neu)) != neu)
            __builtin_trap();
    } catch (const Datenbank::EFormat&) {
    }
    return 0;
}
