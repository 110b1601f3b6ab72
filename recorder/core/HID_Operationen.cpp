#include "recorder/core/HID_Operationen.h"

#include "recorder/core/HID_Befehle.h"
#include "recorder/core/Rekorder_Daten.h"
#include "shell/core/Definition.h"

namespace HID {

bool Firmware_Lesen() {
    Rekorder::Firmware_Version.clear();
    return HID_Konfiguration_Lesen();
}

bool Rekorder_Enthaelt_Daten() {
    return Rekorder::Datenstatus != QByteArray("\0\0", 2);
}

bool Rekorder_Ausgelesen() {
    return Rekorder::Auslesestatus == 255;
}

bool Rekorder_Loeschen() {
    return HID_Speicher_Loeschen();
}

void Stammdaten_Lesen() {
    HID_Stammdaten_Lesen();
}

void Stammdaten_Schreiben() {
    if (!HID_Stammdaten_Schreiben())
        throw Definition::EWrite_Stammdaten::Neu();
}

void Batterietyp_Lesen() {
    Rekorder::Batterietyp_Text.clear();
}

void Uhrzeit_Setzen(const QDateTime& jetzt) {
    if (!HID_Uhrzeit_Setzen(jetzt))
        throw Definition::EWrite_BDKonfig::Neu();
}

void Konfiguration_Schreiben() {
    if (!HID_Konfiguration_Schreiben() || !HID_SpO2_Einstellungen_Schreiben())
        throw Definition::EWrite_BDKonfig::Neu();
}

void Geraetetyp_Lesen() {
    HID_Geraetetyp_Lesen();
}

Messdaten::Ergebnis Messwerte_Einlesen() {
    const QByteArray strom = HID_Blutdruck_Daten_Lesen();
    Messdaten::Ergebnis e = Messdaten::Zerlegen(strom);
    // the SpO2 download comes before anything is replaced, so a failed one leaves both recordings as they
    // were
    HID_SpO2_Daten_Lesen();
    if (e.Daten)
        Definition::Aktuelle_Aufnahme.Messwerte = e.Messwerte;
    return e;
}

} // namespace HID
