#pragma once
// The records every part of the program shares: a patient's master data, a blood-pressure recording
// with its measurements, an SpO2 recording with its samples, and the recorder's measuring configuration.
// The raw records have a fixed byte layout (little-endian), identical in the database, in the recording
// files and, for the configuration, on the wire to the recorder. Each raw record lists its fields once,
// in byte order, in Felder (platform/core/Felder.h); Lesen and Schreiben walk that one list, and a
// static check holds it to kGroesse.
#include "platform/core/Bytes.h"
#include "platform/core/Felder.h"
#include "platform/core/ShortString.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

namespace Definition {

// One patient's master data; 338 bytes.
struct Patient_Satz {
    static constexpr size_t kGroesse = 338;

    uint8_t Unbenutzt = 0;
    uint8_t Geloescht = 0; // 0 active, 1 deleted
    ShortString<30> Dateiname;
    ShortString<28> Name;
    ShortString<28> Vorname;
    ShortString<10> ID;
    ShortString<10> Geburtsdatum;
    ShortString<1> Geschlecht; // "1" male, "2" female
    ShortString<10> Groesse;
    ShortString<10> Gewicht;
    ShortString<200> Fueller;

    // Fills the filler as the program always writes it: 199 blanks and "x".
    void Fueller_Setzen();

    template <class S, class F> static auto Felder(S& s, F&& f) {
        return f(s.Unbenutzt, s.Geloescht, s.Dateiname, s.Name, s.Vorname, s.ID, s.Geburtsdatum, s.Geschlecht,
                 s.Groesse, s.Gewicht, s.Fueller);
    }
    void Lesen(Bytes::Leser& l);
    void Schreiben(Bytes::Schreiber& s) const;
    QByteArray Bytes() const;
    static Patient_Satz Aus_Bytes(const QByteArray& b);
    bool operator==(const Patient_Satz&) const = default;
};
static_assert(Bytes::Groesse<Patient_Satz> == Patient_Satz::kGroesse);

// One blood-pressure measurement; 104 bytes.
struct Messwert_Satz {
    static constexpr size_t kGroesse = 104;

    double Zeit = 0;
    uint16_t Systole = 0;
    uint8_t Diastole = 0; // below 30: the recorder's error number of a failed measurement
    uint8_t MD = 0;
    uint8_t HF = 0;
    uint8_t Phase_Code = 0; // 0 day, 1 night, 10 manual by day, 11 manual by night
    uint8_t Messintervall = 0;
    uint8_t Unbenutzt15 = 0;
    ShortString<80> Bemerkung;
    std::array<uint8_t, 7> Unbenutzt97{};

    bool Erfolgreich() const { return Diastole >= 30; }

    template <class S, class F> static auto Felder(S& s, F&& f) {
        return f(s.Zeit, s.Systole, s.Diastole, s.MD, s.HF, s.Phase_Code, s.Messintervall, s.Unbenutzt15,
                 s.Bemerkung, s.Unbenutzt97);
    }
    void Lesen(Bytes::Leser& l);
    void Schreiben(Bytes::Schreiber& s) const;
    bool operator==(const Messwert_Satz&) const = default;
};
static_assert(Bytes::Groesse<Messwert_Satz> == Messwert_Satz::kGroesse);

// Measurement of the old recording layout; 16 bytes.
struct Messwert_Satz_Alt {
    static constexpr size_t kGroesse = 16;

    double Zeit = 0;
    uint16_t Systole = 0;
    std::array<uint8_t, 6> Rest{}; // bytes 10-15 as in Messwert_Satz

    template <class S, class F> static auto Felder(S& s, F&& f) { return f(s.Zeit, s.Systole, s.Rest); }
    void Lesen(Bytes::Leser& l);
    void Schreiben(Bytes::Schreiber& s) const;
    Messwert_Satz Umwandeln() const;
};
static_assert(Bytes::Groesse<Messwert_Satz_Alt> == Messwert_Satz_Alt::kGroesse);

// One blood-pressure recording (written field by field).
struct TAufnahme {
    ShortString<30> Titel;
    ShortString<20> Versions_Zeile;
    ShortString<200> Konfig_Zeile;
    double Beginn = 0; // start time, carried only by format-3 files
    std::vector<Messwert_Satz> Messwerte;

    int32_t Anzahl() const { return static_cast<int32_t>(Messwerte.size()); }
    bool operator==(const TAufnahme&) const = default;
};

// One SpO2 sample; 32 bytes.
struct Oxi_Messwert_Satz {
    static constexpr size_t kGroesse = 32;
    static constexpr uint8_t kSpO2_Ungueltig1 = 150;
    static constexpr uint8_t kSpO2_Ungueltig2 = 255;
    static constexpr uint16_t kKein_Wert = 0xFFFF;

    double Zeit = 0;
    uint8_t SpO2 = 0;
    uint8_t Unbenutzt9 = 0;
    uint16_t Puls = 0; // bits 0-13 pulse, bits 14-15 phase mark; 0xFFFF no value
    uint16_t Status = 0;
    uint16_t Messintervall = 0;
    uint32_t Waehrend_BD = 0;
    int32_t Reserve1 = 0;
    int32_t Reserve2 = 0;
    uint32_t Unbenutzt28 = 0;

    template <class S, class F> static auto Felder(S& s, F&& f) {
        return f(s.Zeit, s.SpO2, s.Unbenutzt9, s.Puls, s.Status, s.Messintervall, s.Waehrend_BD, s.Reserve1,
                 s.Reserve2, s.Unbenutzt28);
    }
    void Lesen(Bytes::Leser& l);
    void Schreiben(Bytes::Schreiber& s) const;
    bool operator==(const Oxi_Messwert_Satz&) const = default;
};
static_assert(Bytes::Groesse<Oxi_Messwert_Satz> == Oxi_Messwert_Satz::kGroesse);

// Sample of the old SpO2 layout; 16 bytes.
struct Oxi_Messwert_Satz_Alt {
    static constexpr size_t kGroesse = 16;

    double Zeit = 0;
    uint8_t SpO2 = 0;
    uint8_t Unbenutzt9 = 0;
    uint16_t Puls = 0;
    uint16_t Status = 0;
    uint16_t Messintervall = 0;

    template <class S, class F> static auto Felder(S& s, F&& f) {
        return f(s.Zeit, s.SpO2, s.Unbenutzt9, s.Puls, s.Status, s.Messintervall);
    }
    void Lesen(Bytes::Leser& l);
    void Schreiben(Bytes::Schreiber& s) const;
    Oxi_Messwert_Satz Umwandeln() const;
};
static_assert(Bytes::Groesse<Oxi_Messwert_Satz_Alt> == Oxi_Messwert_Satz_Alt::kGroesse);

// One SpO2 recording of the oximetry module (written field by field).
struct TOxi_Aufnahme {
    ShortString<20> Version;
    ShortString<20> Text_A;
    ShortString<20> Text_B;
    uint8_t Basislinie = 0;
    uint8_t Schwankung = 0;
    uint8_t Dauer_Entsaettigung = 0;
    uint16_t Messintervall = 0;
    uint16_t Waehrend_BD_Messung = 0;
    uint16_t Unbenutzt = 0; // neither set nor read; kept in files
    uint8_t SpO_Von = 0;
    uint8_t SpO_Bis = 0;
    uint8_t Mit_BD = 0; // not stored in files
    uint16_t Abtastrate = 0;
    double Laufzeit = 0; // next sample's time during a USB download; not stored
    std::array<ShortString<20>, 3> Reserve_Text;
    std::array<uint32_t, 3> Reserve_Zahl{};
    std::vector<Oxi_Messwert_Satz> Messwerte;

    int32_t Anzahl() const { return static_cast<int32_t>(Messwerte.size()); }
    bool operator==(const TOxi_Aufnahme&) const = default;
};

// One of the four measuring intervals of the recorder's configuration; 8 bytes.
struct BD_Konfig_Eintrag {
    static constexpr size_t kGroesse = 8;
    uint8_t Von = 0;
    uint8_t Bis = 0;
    uint8_t Messabstand = 0;
    uint8_t Rekorder_Byte = 0;
    uint8_t Optionen = 0;
    uint8_t Festwert = 0;
    uint8_t MaxPumpdruck = 0; // mmHg / 2
    uint8_t Endbyte = 0;

    template <class S, class F> static auto Felder(S& s, F&& f) {
        return f(s.Von, s.Bis, s.Messabstand, s.Rekorder_Byte, s.Optionen, s.Festwert, s.MaxPumpdruck,
                 s.Endbyte);
    }
    bool operator==(const BD_Konfig_Eintrag&) const = default;
};
static_assert(Bytes::Groesse<BD_Konfig_Eintrag> == BD_Konfig_Eintrag::kGroesse);

// The recorder's measuring configuration; 32 bytes.
struct BD_Konfiguration {
    static constexpr size_t kGroesse = 32;
    std::array<BD_Konfig_Eintrag, 4> Eintrag{};

    template <class S, class F> static auto Felder(S& s, F&& f) { return f(s.Eintrag); }
    void Lesen(Bytes::Leser& l);
    void Schreiben(Bytes::Schreiber& s) const;
    bool operator==(const BD_Konfiguration&) const = default;
};
static_assert(Bytes::Groesse<BD_Konfiguration> == BD_Konfiguration::kGroesse);

} // namespace Definition
