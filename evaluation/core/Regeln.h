#pragma once
// The rules every figure of an evaluation rests on: which measurements and which SpO2 samples count, and
// whether a measurement or a sample belongs to the day phase or to the night phase.
#include "basis/core/Records.h"
#include "basis/core/Vorgaben.h"

#include <QString>
#include <cstdint>

namespace Auswertung {

using Definition::Messwert_Satz;
using Definition::Oxi_Messwert_Satz;

constexpr int64_t kMsProMinute = 60'000;
constexpr int64_t kMsProStunde = 3'600'000;

// A measurement counts when its diastolic value is 30 or more; below that it is the recorder's error number.
inline bool Messung_Erfolgreich(const Messwert_Satz& m) {
    return m.Diastole >= 30;
}

// Pulse of a sample: bits 0-13 of Puls; bit 14 is the recorder's night mark.
constexpr uint16_t Puls_Wert(uint16_t puls) {
    return puls & 0x3FFF;
}

// Samples taken during a blood-pressure measurement are used only when the recording says so
// (waehrend_bd_messung 1); any other Waehrend_BD value than 0 and 1 excludes the sample.
inline bool Probe_Benutzt(const Oxi_Messwert_Satz& p, uint16_t waehrend_bd_messung) {
    return p.Waehrend_BD == 0 || (p.Waehrend_BD == 1 && waehrend_bd_messung == 1);
}

// Marker samples carry no measured values: SpO2 150 or 255, Puls or Status 0xFFFF.
inline bool Probe_Markiert(const Oxi_Messwert_Satz& p) {
    return p.SpO2 == Oxi_Messwert_Satz::kSpO2_Ungueltig1 || p.SpO2 == Oxi_Messwert_Satz::kSpO2_Ungueltig2 ||
           p.Puls == Oxi_Messwert_Satz::kKein_Wert || p.Status == Oxi_Messwert_Satz::kKein_Wert;
}

// A used, unmarked sample gives values when SpO2 is above 45 and the pulse above 20.
inline bool Probe_Liefert_Werte(const Oxi_Messwert_Satz& p) {
    return p.SpO2 > 45 && Puls_Wert(p.Puls) > 20;
}

// Valid sample: used, no marker, and giving values. Statistics, hourly means and desaturation counting
// all rest on exactly these samples.
inline bool Probe_Gueltig(const Oxi_Messwert_Satz& p, uint16_t waehrend_bd_messung) {
    return Probe_Benutzt(p, waehrend_bd_messung) && !Probe_Markiert(p) && Probe_Liefert_Werte(p);
}

enum class Phase { Tag, Nacht, Keine };

// The recorder's own marks: phase codes 0 and 10 (manual) are day, 1 and 11 night, others neither.
Phase Phase_Nach_Code(uint8_t phase_code);
// Bit 14 of Puls marks a night sample.
inline Phase Phase_Nach_Marke(const Oxi_Messwert_Satz& p) {
    return (p.Puls & 0x4000) ? Phase::Nacht : Phase::Tag;
}

// The day phase as whole minutes of the day: from the start of minute Beginn to the end of minute Ende
// (both included). The window never wraps midnight; all other times of day are night.
struct Tagphase {
    int Beginn = Vorgaben::Tagphase_Von; // 06:00
    int Ende = Vorgaben::Tagphase_Bis;   // 21:59, i.e. up to 21:59:59.999

    bool Gueltig() const { return Beginn >= 0 && Beginn <= Ende && Ende < 24 * 60; }
    // Whether the time of day of a date-time lies in the day phase (compared in whole milliseconds).
    bool Enthaelt(double zeit) const;
    bool Enthaelt_Ms_des_Tages(int ms) const {
        return ms >= Beginn * kMsProMinute && ms < (Ende + 1) * kMsProMinute;
    }
    // Night start, one minute after the day's end.
    int Nacht_Beginn() const { return Ende + 1; }
    bool operator==(const Tagphase&) const = default;
};

// "hh:mm" of a minute of the day, as the phase editors show it.
QString Minuten_Text(int minuten);

// The day phase a recording was made with, from its configuration line: characters 1-2 day start hour,
// 3-4 day end hour, 17-18 day start minutes, 19-20 day end minutes; without minutes the day ends with the
// last minute of the end hour. Texts that are no numbers, and phases that do not satisfy
// 0 <= start < end <= 23:59, give 06:00 to 21:59.
Tagphase Tagphase_Voreinstellen(const QString& konfig_zeile);

// The configuration line of 200 characters with a day phase written in as the preset reads it:
// characters 1-4 the start and end hours, 17-20 their minutes, 5-16 kept, 21-200 blanks.
QString Tagphase_In_Konfig_Zeile(const QString& konfig_zeile, const Tagphase& phase);

} // namespace Auswertung
