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

Messdaten::Ergebnis Blutdruck_Einlesen() {
    return Messdaten::Zerlegen(HID_Blutdruck_Daten_Lesen());
}

void SpO2_Einlesen() {
    // no recorder to ask (it went away after the blood-pressure download) is no empty oximetry memory
    if (!HID_SpO2_Daten_Lesen())
        throw Definition::ETimeOut::Neu();
}

Messdaten::Ergebnis Messwerte_Einlesen() {
    Messdaten::Ergebnis e = Blutdruck_Einlesen();
    // the SpO2 download comes before anything is replaced, so a failed one leaves both recordings as they
    // were
    SpO2_Einlesen();
    if (e.Daten)
        Definition::Aktuelle_Aufnahme.Messwerte = e.Messwerte;
    return e;
}

} // namespace HID
