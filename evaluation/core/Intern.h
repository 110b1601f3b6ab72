#pragma once
// Pieces of the evaluation shared by its source files; not for use outside this library.
#include "evaluation/core/Auswertung.h"
#include "evaluation/core/Sammler.h"

namespace Auswertung::Intern {

// Everything collected for one scope (whole recording, day or night).
struct Bereich {
    Sammler Sys, Dia, MD, HF; // successful measurements
    Sammler Puls, SpO2;       // valid samples
    Histogramm_Sammler H_Sys, H_Dia, H_HF;
    bool Mit_Extremen = false;
    double Sys_Min = 0, Sys_Min_Zeit = 0, Sys_Max = 0, Sys_Max_Zeit = 0;
    double Dia_Min = 0, Dia_Min_Zeit = 0, Dia_Max = 0, Dia_Max_Zeit = 0;
    int32_t Sys_Ueber = 0, Dia_Ueber = 0;
};

// Adds a successful measurement; limits above which it counts as an exceedance.
void Messung_Zuordnen(Bereich& b, const Messwert_Satz& m, int grenze_sys, int grenze_dia);
void Probe_Zuordnen(Bereich& b, const Oxi_Messwert_Satz& p);

enum class Umfang { Gesamt, Phase };

// Figures and texts of one scope. mit_bd: the recording has blood-pressure measurements.
void Statistik_Fuellen(Statistik_Satz& s, Statistik_Texte& t, const Bereich& b, Umfang umfang, bool mit_bd,
                       const Parameter& par);

void Analyse_Fuellen(Ergebnis& e, const Parameter& par);

// Counts runs of valid samples below the threshold; a run is a desaturation when it reaches the minimum
// length, and it is counted at the first sample at or above the threshold after it. A run still open
// after the last sample is not counted.
class Entsaettigung_Zaehler {
public:
    Entsaettigung_Zaehler(uint8_t schwelle, int32_t min_laenge)
        : schwelle_(schwelle), min_laenge_(min_laenge) {}
    // One valid sample; true when it ends a desaturation.
    bool Schritt(uint8_t spo2) {
        if (spo2 < schwelle_) {
            ++lauf_;
            return false;
        }
        bool gezaehlt = false;
        if (lauf_ > 0 && lauf_ >= min_laenge_) {
            ++anzahl_;
            max_lauf_ = lauf_ > max_lauf_ ? lauf_ : max_lauf_;
            gezaehlt = true;
        }
        lauf_ = 0;
        return gezaehlt;
    }
    int32_t Anzahl() const { return anzahl_; }
    int32_t Max_Lauf() const { return max_lauf_; }

private:
    uint8_t schwelle_;
    int32_t min_laenge_;
    int32_t lauf_ = 0;
    int32_t anzahl_ = 0;
    int32_t max_lauf_ = 0;
};

// Threshold and minimum run length of the recording's parameters (1 sample without a sampling interval).
uint8_t Schwelle_Berechnen(const SpO2_Parameter& p);
int32_t Min_Laenge_Berechnen(const SpO2_Parameter& p, const TOxi_Aufnahme& oxi);

// The SpO2 interval summaries of a combined recording and the desaturations counted in them.
void SpO2_Intervalle_Berechnen(Ergebnis& e, const TAufnahme& bd, const TOxi_Aufnahme& oxi,
                               const Parameter& par);
// Overview texts of the desaturation state, from its final counts.
void Entsaettigung_Texte(Ergebnis& e, const Parameter& par);

// Hourly means; in an SpO2-only recording also the desaturations per hour.
void Stundenmittel_Berechnen(Ergebnis& e, const TAufnahme& bd, const TOxi_Aufnahme& oxi,
                             const Parameter& par);

void Pulsmittel_Berechnen(Ergebnis& e, const TOxi_Aufnahme& oxi, const Parameter& par);

// Start of the clock hour of a time, in whole milliseconds.
inline int64_t Stunde_Ms(int64_t ms) {
    int64_t q = ms / kMsProStunde;
    if (ms % kMsProStunde != 0 && ms < 0)
        --q;
    return q * kMsProStunde;
}

inline QString F(const char* muster, std::initializer_list<Formatierung::Arg> args, const Parameter& par) {
    return Formatierung::Format(QString::fromLatin1(muster), args, par.Dezimal);
}

// Night against day in percent, of the rounded means; empty when the day's mean rounds to 0.
inline QString Abweichung_Text(double nacht, double tag, const Parameter& par, bool* ok = nullptr) {
    long long n = Formatierung::Runden(nacht), t = Formatierung::Runden(tag);
    if (ok)
        *ok = t > 0;
    if (t <= 0)
        return {};
    return F("%2.1f%%", {(double(n) / double(t) - 1.0) * 100.0}, par);
}

inline double Abweichung(double nacht, double tag) {
    return (double(Formatierung::Runden(nacht)) / double(Formatierung::Runden(tag)) - 1.0) * 100.0;
}

// Systolic and diastolic deviation together; empty unless both day means round above 0.
inline QString SysDia_Abweichung_Text(const Statistik_Satz& nacht, const Statistik_Satz& tag,
                                      const Parameter& par) {
    bool ok_sys = false, ok_dia = false;
    Abweichung_Text(nacht.Sys_Werte.Mittelwert, tag.Sys_Werte.Mittelwert, par, &ok_sys);
    Abweichung_Text(nacht.Dia_Werte.Mittelwert, tag.Dia_Werte.Mittelwert, par, &ok_dia);
    if (!ok_sys || !ok_dia)
        return {};
    return F("%2.1f%% / %-2.1f%%",
             {Abweichung(nacht.Sys_Werte.Mittelwert, tag.Sys_Werte.Mittelwert),
              Abweichung(nacht.Dia_Werte.Mittelwert, tag.Dia_Werte.Mittelwert)},
             par);
}

} // namespace Auswertung::Intern
