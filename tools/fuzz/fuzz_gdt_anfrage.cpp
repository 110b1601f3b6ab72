// GDT requests: any bytes give a request or one of the reader's refusals; an accepted request holds a
// patient number of 1 to 10 characters and a surname, and code page 437 reads and writes back every byte.
#include "gdt/Anfrage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray b(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    if (GDT::Kodieren(GDT::Dekodieren(b, GDT::Zeichensatz::CP437), GDT::Zeichensatz::CP437) != b)
        __builtin_trap();
    for (bool oem : {false, true}) {
        try {
            const GDT::Anfrage a = GDT::Anfrage_Lesen(b, oem, QStringLiteral("DD.MM.YYYY"));
            const QString id = a.Patient.ID.Getrimmt();
            if (id.isEmpty() || id.size() > GDT::kMax_Kennung || a.Patient.Name.Getrimmt().isEmpty() ||
                a.Art == GDT::Satzart::Unbekannt)
                __builtin_trap();
        } catch (const Definition::Exception&) {
        }
    }
    return 0;
}
