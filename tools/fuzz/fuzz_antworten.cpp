// The serial reply decoders: any packet decodes to a whole value or to nothing, never half of one (the
// patient block, text, to the fields the packet holds).
#include "recorder/core/Antworten.h"

#include <QByteArrayView>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    QByteArrayView p(daten, qsizetype(laenge));
    auto gerahmt = laenge >= 3 && daten[0] == 0x02 && daten[laenge - 2] == 0x03 && daten[laenge - 1] == 0x0d;
    auto pruefen = [&](bool decodiert, int erwartet) {
        if (decodiert != (gerahmt && int(laenge) == erwartet))
            __builtin_trap();
    };
    pruefen(Antworten::Konfiguration(p).has_value(), Antworten::Laenge::Konfiguration);
    pruefen(Antworten::Uhrzeit(p).has_value(), Antworten::Laenge::Uhrzeit);
    pruefen(Antworten::Zwei_Zeichen(p).has_value(), Antworten::Laenge::Zwei_Zeichen);
    pruefen(Antworten::Auslesestatus(p).has_value(), Antworten::Laenge::Auslesestatus);
    pruefen(Antworten::Geraetetyp(p).has_value(), Antworten::Laenge::Geraetetyp);
    pruefen(Antworten::Geraetenummer(p).has_value(), Antworten::Laenge::Geraetenummer);
    // the patient block: any framed packet, its fields as far as the packet holds them
    if (Antworten::Stammdaten(p).has_value() != gerahmt)
        __builtin_trap();
    if (auto s = Antworten::Stammdaten(p)) {
        Rekorder::Kein_Patient(*s);
        for (int f = 0; f < 7; ++f)
            if (Antworten::Stammdaten_Feld_Text(*s, f).size() > Antworten::kFeld_Breite[f])
                __builtin_trap();
    }
    if (Antworten::Quittung(p) != gerahmt)
        __builtin_trap();
    return 0;
}
