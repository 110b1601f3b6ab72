#include "recorder/core/HID_Operationen.h"

#include "platform/hid/Waechter.h"
#include "recorder/core/HID_Befehle.h"
#include "recorder/core/Rekorder_Daten.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"

namespace Rekorder {

namespace {
constexpr uint8_t kAusgelesen = 255; // the 0x0A decoder's value for "read out"
const QByteArray kKeine_Daten("\0\0", 2);
} // namespace

bool TRekorder_USB::Vorhanden() const {
    return Definition::HID_Geraet > 0;
}

template <typename F> auto TRekorder_USB::Schritt(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const Definition::Exception&) {
        // the removal may not be noticed yet: look at the devices now and let the notice through
        Hid::Geraete_Pruefen();
        Oberflaeche::Nachrichten_Verarbeiten();
        if (!Vorhanden())
            throw Definition::Exception(
                Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Rekorder_entfernt")));
        throw;
    }
}

bool TRekorder_USB::Firmware_Lesen() {
    Firmware_Version.clear();
    const bool ok = Schritt([] { return HID::HID_Konfiguration_Lesen(); });
    Firmware_Zeigen();
    return ok;
}

bool TRekorder_USB::Rekorder_Enthaelt_Daten() {
    return Datenstatus != kKeine_Daten;
}

bool TRekorder_USB::Rekorder_Ausgelesen() {
    return Auslesestatus == kAusgelesen;
}

bool TRekorder_USB::Rekorder_Loeschen() {
    return Schritt([] { return HID::HID_Speicher_Loeschen(); });
}

void TRekorder_USB::Stammdaten_Lesen() {
    Schritt([] { HID::HID_Stammdaten_Lesen(); });
}

void TRekorder_USB::Stammdaten_Schreiben(const Definition::Patient_Satz& patient) {
    Schritt([&] {
        if (!HID::HID_Stammdaten_Schreiben(patient))
            throw Definition::EWrite_Stammdaten::Neu();
    });
}

void TRekorder_USB::Batterietyp_Lesen() {
    Batterietyp_Text.clear();
}

void TRekorder_USB::Uhrzeit_Setzen(const QDateTime& jetzt) {
    Schritt([&] {
        if (!HID::HID_Uhrzeit_Setzen(jetzt))
            throw Definition::EWrite_BDKonfig::Neu();
    });
}

void TRekorder_USB::Konfiguration_Schreiben() {
    Schritt([] {
        if (!HID::HID_Konfiguration_Schreiben() || !HID::HID_SpO2_Einstellungen_Schreiben())
            throw Definition::EWrite_BDKonfig::Neu();
    });
}

void TRekorder_USB::Geraetetyp_Lesen() {
    Schritt([] { HID::HID_Geraetetyp_Lesen(); });
}

bool TRekorder_USB::Messwerte_Einlesen(QString* spo2_fehlt) {
    if (spo2_fehlt)
        spo2_fehlt->clear();
    Oberflaeche::Warten_Waehrend warten(Download::Wartetext());
    Messdaten::Ergebnis e = Schritt([] { return Messdaten::Zerlegen(HID::HID_Blutdruck_Daten_Lesen()); });
    Download::Vollstaendig_Pruefen(e);
    try {
        // no recorder to ask (it went away after the blood-pressure download) is no empty oximetry memory
        Schritt([] {
            if (!HID::HID_SpO2_Daten_Lesen())
                throw Definition::ETimeOut::Neu();
        });
    } catch (const Definition::Exception& x) {
        // the blood-pressure measurements are whole: a caller that can store them alone takes them, never
        // a part of the samples
        Definition::Aktuelle_Oxi_Aufnahme.Messwerte.clear();
        if (!spo2_fehlt || !e.Daten || e.Messwerte.empty())
            throw;
        *spo2_fehlt = x.Message();
    }
    Download::Uebernehmen(std::move(e));
    return Definition::Aktuelle_Aufnahme.Anzahl() > 0 || Definition::Aktuelle_Oxi_Aufnahme.Anzahl() > 0;
}

} // namespace Rekorder
