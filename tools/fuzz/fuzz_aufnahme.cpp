// The recording reader (all layouts, with the findings stream): any bytes give a recording or EFormat.
#include "store/core/Fehler.h"
#include "store/core/Formate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray b(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    try {
        // a file date in 2013 makes the year repair run
        Datenbank::Aufnahme_Inhalt a = Datenbank::Aufnahme_Dekodieren(b, 41350.0);
        const QByteArray neu = Datenbank::Aufnahme_Kodieren(a.Aufnahme, a.Patient, a.Konfiguration,
                                                            a.Aufnahme.Beginn, a.Befund.Roh);
        Datenbank::Aufnahme_Dekodieren(neu, 0);
    } catch (const Datenbank::EFormat&) {
    }
    return 0;
}
