#include "recorder/core/HID_Operationen.h"

#include "platform/hid/Waechter.h"
#include "recorder/core/HID_Befehle.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"

#include <optional>
#include <type_traits>

namespace Rekorder {

namespace {
const QByteArray kKeine_Daten("\0\0", 2);

// The recorder `geraet` a step began on (0: none) went away: FEHLER/Rekorder_entfernt. Its removal may
// not be noticed yet: the devices are looked at now, and the notices and what the reader found are let
// through.
void Entfernt_Pruefen(int32_t geraet) {
    Hid::Geraete_Pruefen();
    Oberflaeche::Nachrichten_Verarbeiten();
    if (geraet > 0 && HID::HID_Geraet() != geraet)
        throw Definition::Exception(
            Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Rekorder_entfernt")));
}
} // namespace

bool TRekorder_USB::Vorhanden() const {
    return HID::HID_Geraet() > 0;
}

template <typename F> auto TRekorder_USB::Schritt(F&& f) -> decltype(f()) {
    using R = decltype(f());
    const int32_t geraet = HID::HID_Geraet();
    if constexpr (std::is_void_v<R>) {
        try {
            f();
        } catch (const Definition::Exception&) {
            Entfernt_Pruefen(geraet);
            throw;
        }
    } else {
        std::optional<R> r;
        try {
            r.emplace(f());
        } catch (const Definition::Exception&) {
            Entfernt_Pruefen(geraet);
            throw;
        }
        // nothing came, or the write was not taken: the recorder may have gone
        if constexpr (std::is_constructible_v<bool, const R&>)
            if (!static_cast<bool>(*r))
                Entfernt_Pruefen(geraet);
        return std::move(*r);
    }
}

TFirmware TRekorder_USB::Firmware_Lesen() {
    status_.reset();
    const int32_t geraet = HID::HID_Geraet();
    const std::optional<HID::TKonfiguration_Antwort> a =
        Schritt([] { return HID::HID_Konfiguration_Lesen(); });
    TFirmware f;
    if (a) {
        f.Beantwortet = true;
        f.Version = a->Firmware_Version;
        f.Konfiguration = a->Konfiguration;
        f.SpO2 = a->SpO2;
        status_ = TStatus{a->Datenstatus != kKeine_Daten, a->Auslesestatus != 0, geraet};
    }
    Firmware_Zeigen(f.Version);
    return f;
}

const TRekorder_USB::TStatus& TRekorder_USB::Status() {
    if (!status_ || status_->Geraet != HID::HID_Geraet())
        (void)Firmware_Lesen();
    if (!status_)
        throw Definition::ETimeOut::Neu();
    return *status_;
}

bool TRekorder_USB::Rekorder_Enthaelt_Daten() {
    return Status().Daten;
}

bool TRekorder_USB::Rekorder_Ausgelesen() {
    return Status().Ausgelesen;
}

bool TRekorder_USB::Rekorder_Loeschen() {
    status_.reset(); // what they said no longer holds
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

TDownload TRekorder_USB::Messwerte_Einlesen(bool spo2_fehlt_melden, const TSpO2_Konfiguration& spo2) {
    // the SpO2 download's progress shows in this download's wait window only: gone as it ends, however
    // it ends, so no later wait window takes it for its own
    struct Fortschritt_Beenden {
        ~Fortschritt_Beenden() { Oberflaeche::Warten_SpO2_Fortschritt(0, 0); }
    } fortschritt_beenden;
    Oberflaeche::Warten_Waehrend warten(Download::Wartetext());
    Messdaten::Ergebnis e = Schritt([] { return Messdaten::Zerlegen(HID::HID_Blutdruck_Daten_Lesen()); });
    Download::Vollstaendig_Pruefen(e);
    TDownload d;
    try {
        // no recorder to ask (it went away after the blood-pressure download) is no empty oximetry memory
        d.Proben = Schritt([&spo2] {
            std::optional<Definition::TOxi_Aufnahme> p = HID::HID_SpO2_Daten_Lesen(spo2);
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
