#pragma once
// The USB recorder link: the recorder operations (Verbindung.h) over the USB transport (HID.h) and its
// commands (HID_Befehle.h). Nothing written over USB is read back: a value counts as written when the
// recorder acknowledges its command. The recorder's has-data and read-out flags come with the answer to
// the firmware query (0x0A); it takes no power-supply type and has no battery type, clock read-back,
// configuration query nor device-number query (0x28 brings the number with the type; the configuration
// and SpO2 settings come with 0x0A, and a read-out takes them from its answer).
//
// The has-data and read-out flags answer only for the recorder whose 0x0A answer brought them, and only
// until the next query: a recorder opened since, or one whose last query failed, is asked (again) when
// they are wanted, and one that does not answer fails; an erasing drops them.
//
// A step that fails (an error, no answer, a write not taken) after the recorder it began on went away
// ends with FEHLER/Rekorder_entfernt: the removal may not have been noticed yet, so the devices are looked
// at then and what the reader found is taken in (HID.h). Main thread.
#include "recorder/core/Verbindung.h"

namespace Rekorder {

class TRekorder_USB : public TRekorder_Verbindung {
public:
    Transport Weg() const override { return Transport::USB; }
    TAuslesung_Art Auslesung() const override {
        return {.Version = "3.0",
                .Status_Mit_Firmware = true,
                .Batterietyp = false,
                .Konfiguration_Lesbar = false,
                .Nachlesen = true};
    }
    // While the USB recorder is open (HID::HID_Geraet() above 0).
    bool Vorhanden() const override;
    bool Stromversorgung_Einstellbar() const override { return false; }

    // ---- answered by the configuration query 0x0A ---------------------------------------------------
    // 0x0A, which also refreshes the has-data and read-out flags and brings the configuration and SpO2
    // settings. Answered when the recorder answered; not when none is open.
    TFirmware Firmware_Lesen() override;
    // The has-data and read-out flags of the last 0x0A answer of the recorder open now; without one, 0x0A
    // is asked now (ETimeOut when it brings none).
    bool Rekorder_Enthaelt_Daten() override;
    bool Rekorder_Ausgelesen() override;

    // ---- written: done when acknowledged ------------------------------------------------------------
    // 0x07.
    bool Rekorder_Loeschen() override;
    // 0x08; EWrite_BDKonfig when it is not acknowledged.
    void Uhrzeit_Setzen(const QDateTime& jetzt) override;
    // 0x01, then the SpO2 settings 0x03; EWrite_BDKonfig when either is not acknowledged.
    void Konfiguration_Schreiben(const Definition::BD_Konfiguration& konfiguration,
                                 const TSpO2_Konfiguration& spo2) override;
    // 0x13-0x19; EWrite_Stammdaten when a field is not acknowledged.
    void Stammdaten_Schreiben(const Definition::Patient_Satz& patient) override;

    // ---- read -----------------------------------------------------------------------------------------
    // 0x20: seven answers, one per field.
    std::optional<Rekorder_Stammdaten_Satz> Stammdaten_Lesen() override;
    // 0x28: both device texts.
    std::optional<TGeraetetexte> Geraetetyp_Lesen() override;
    // The USB recorder reports no battery type: empty.
    QByteArray Batterietyp_Lesen() override { return {}; }
    // 0x0B.
    std::optional<TGeraeteinfo> Geraeteinfo_Lesen() override;
    // The blood-pressure download through the download parser, then the SpO2 download taken with the
    // SpO2 settings given (spo2), its progress shown in the download's wait window
    // (Oberflaeche::Warten_SpO2_Fortschritt, (0, 0) again once the download ends); the download is
    // returned only when both are whole. A failing SpO2 download after a complete blood-pressure download
    // with measurements fails the whole download, unless the caller lets it pass (spo2_fehlt_melden): it then
    // gets the measurements without any sample and the failure's text in SpO2_Fehlt.
    TDownload Messwerte_Einlesen(bool spo2_fehlt_melden, const TSpO2_Konfiguration& spo2) override;

private:
    // Runs a step; a failure (an exception, or a result that is false or empty) after the recorder it
    // began on went away becomes FEHLER/Rekorder_entfernt.
    template <typename F> auto Schritt(F&& f) -> decltype(f());

    // The flags of the last 0x0A answer and the recorder (HID::HID_Geraet()) that gave it.
    struct TStatus {
        bool Daten = false;
        bool Ausgelesen = false;
        int32_t Geraet = 0;
    };
    std::optional<TStatus> status_;
    // The flags of the recorder open now, asked for when none are held for it.
    const TStatus& Status();
};

} // namespace Rekorder
