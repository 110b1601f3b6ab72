// The findings stream: any bytes give a text or EFormat, and a changed text is written and read back.
#include "store/core/Befund.h"
#include "store/core/Fehler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    const QByteArray b(reinterpret_cast<const char*>(daten), qsizetype(laenge));
    try {
        Datenbank::Befund_Strom s = Datenbank::Befund_Lesen(b);
        const QString text = s.Text + QStringLiteral("\nneu");
        if (Datenbank::Befund_Lesen(Datenbank::Befund_Schreiben(text, s.Roh)).Text != text)
            __builtin_trap();
    } catch (const Datenbank::EFormat&) {
    }
    return 0;
}
