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

TFirmware TRekorder_USB::Firmware_Lesen() {
    const std::optional<HID::TKonfiguration_Antwort> a =
        Schritt([] { return HID::HID_Konfiguration_Lesen(); });
    TFirmware f;
    if (a) {
        f.Beantwortet = true;
        f.Version = a->Firmware_Version;
        f.Konfiguration = a->Konfiguration;
        f.SpO2 = a->SpO2;
    }
    Firmware_Zeigen(f.Version);
    return f;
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

std::optional<Rekorder_Stammdaten_Satz> TRekorder_USB::Stammdaten_Lesen() {
    return Schritt([] { return HID::HID_Stammdaten_Lesen(); });
}

void TRekorder_USB::Stammdaten_Schreiben(const Definition::Patient_Satz& patient) {
    Schritt([&] {
        if (!HID::HID_Stammdaten_Schreiben(patient))
            throw Definition::EWrite_Stammdaten::Neu();
    });
}

void TRekorder_USB::Uhrzeit_Setzen(const QDateTime& jetzt) {
    Schritt([&] {
        if (!HID::HID_Uhrzeit_Setzen(jetzt))
            throw Definition::EWrite_BDKonfig::Neu();
    });
}

void TRekorder_USB::Konfiguration_Schreiben(const Definition::BD_Konfiguration& konfiguration,
                                            const TSpO2_Konfiguration& spo2) {
    Schritt([&] {
        if (!HID::HID_Konfiguration_Schreiben(konfiguration) || !HID::HID_SpO2_Einstellungen_Schreiben(spo2))
            throw Definition::EWrite_BDKonfig::Neu();
    });
}

std::optional<TGeraetetexte> TRekorder_USB::Geraetetyp_Lesen() {
    const std::optional<HID::TGeraetetyp_Antwort> a = Schritt([] { return HID::HID_Geraetetyp_Lesen(); });
    if (!a)
        return std::nullopt;
    return TGeraetetexte{a->Geraetetyp_Text, a->Geraetenummer_Text};
}

std::optional<TGeraeteinfo> TRekorder_USB::Geraeteinfo_Lesen() {
    // a recorder gone answers nothing
    return HID::HID_Geraeteinfo_Lesen();
}

TDownload TRekorder_USB::Messwerte_Einlesen(bool spo2_fehlt_melden,
                                            const std::optional<TSpO2_Konfiguration>& spo2) {
    const TSpO2_Konfiguration einstellungen = spo2.value_or(SpO2_Konfiguration);
    Oberflaeche::Warten_Waehrend warten(Download::Wartetext());
    Messdaten::Ergebnis e = Schritt([] { return Messdaten::Zerlegen(HID::HID_Blutdruck_Daten_Lesen()); });
    Download::Vollstaendig_Pruefen(e);
    TDownload d;
    try {
        // no recorder to ask (it went away after the blood-pressure download) is no empty oximetry memory
        d.Proben = Schritt([&einstellungen] {
            std::optional<Definition::TOxi_Aufnahme> p = HID::HID_SpO2_Daten_Lesen(einstellungen);
            if (!p)
                throw Definition::ETimeOut::Neu();
            return p;
        });
    } catch (const Definition::Exception& x) {
        // the blood-pressure measurements are whole: a caller that can store them alone takes them, never
        // a part of the samples
        if (!spo2_fehlt_melden || !e.Daten || e.Messwerte.empty())
            throw;
        d.SpO2_Fehlt = x.Message();
    }
    Download::Messwerte(d, std::move(e));
    return d;
}

} // namespace Rekorder
