#include "recorder/core/Uebernehmen.h"

#include "recorder/core/HID_Download.h"
#include "basis/core/Definition.h"

namespace Rekorder {

namespace Uebernehmen {

void Firmware(const TFirmware& f) {
    Firmware(f, Definition::Programmzustand == Definition::Zustand::Einlesen);
}

void Firmware(const TFirmware& f, bool einlesen) {
    Firmware_Version = f.Version;
    if (!einlesen)
        return;
    if (f.SpO2)
        SpO2_Konfiguration = *f.SpO2;
    if (f.Konfiguration)
        Definition::Aktuelle_Konfiguration = *f.Konfiguration;
}

void Geraetetexte(const std::optional<TGeraetetexte>& t) {
    if (!t)
        return;
    Geraetetyp_Text = t->Typ;
    if (t->Nummer)
        Geraetenummer_Text = *t->Nummer;
}

void Stammdaten(const std::optional<Rekorder_Stammdaten_Satz>& s) {
    if (s)
        Rekorder_Stammdaten = *s;
}

} // namespace Uebernehmen

} // namespace Rekorder
