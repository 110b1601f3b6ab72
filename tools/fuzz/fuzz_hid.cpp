// The USB recorder's report decoders: any sequence of 65-byte reports gives answers, a blood-pressure
// stream the download parser takes, and only plausible SpO2 samples, at most twelve a report.
#include "recorder/core/HID_Download.h"
#include "recorder/core/Messdaten.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    if (laenge < 2)
        return 0;
    HID::TBlutdruck_Sammler blutdruck;
    HID::TSpO2_Sammler spo2(uint16_t(daten[0] | (daten[1] << 8)));
    size_t vorher = 0;
    for (size_t pos = 2; pos < laenge; pos += Hid::kBerichtLaenge) {
        Hid::TBericht b{};
        std::copy(daten + pos, daten + std::min(laenge, pos + Hid::kBerichtLaenge), b.begin());
        HID::Konfiguration_Auswerten(b);
        HID::Geraeteinfo_Auswerten(b);
        for (int teil = 0; teil <= 8; ++teil)
            if (HID::Stammdaten_Teil_Auswerten(b, teil).size() > 28)
                __builtin_trap();
        HID::Geraetetyp_Auswerten(b);
        // the receiver hands a download only the reports of its own code
        if (b[0] == HID::Code::Blutdruck_Daten_Lesen && !blutdruck.Ende())
            blutdruck.Bericht(b);
        if (b[0] == HID::Code::SpO2_Daten_Lesen && !spo2.Ende()) {
            spo2.Bericht(b);
            if (spo2.Messwerte().size() - vorher > 12)
                __builtin_trap();
            vorher = spo2.Messwerte().size();
        }
    }
    for (const Definition::Oxi_Messwert_Satz& m : spo2.Messwerte())
        if (m.SpO2 > 100 || (m.Puls & 0x1FF) > 300 || m.Status > 255 || m.Waehrend_BD > 1)
            __builtin_trap();
    if (blutdruck.Ende() && !blutdruck.Strom().endsWith(QByteArray(14, '\xff')))
        __builtin_trap();
    Messdaten::Zerlegen(blutdruck.Strom());
    return 0;
}
