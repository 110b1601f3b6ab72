// The patient database reader: any bytes give the records or EFormat.
#include "store/core/Fehler.h"
#include "store/core/Formate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray b(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    try {
        Datenbank::Datenbank_Inhalt inhalt = Datenbank::Datenbank_Dekodieren(b);
        if (Datenbank::Datenbank_Kodieren(inhalt) != b)
            __builtin_trap(); // a readable database is written back unchanged
    } catch (const Datenbank::EFormat&) {
    }
    return 0;
}
