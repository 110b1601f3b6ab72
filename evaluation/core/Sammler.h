#pragma once
// Running statistics over whole-number values (pressures, rates, SpO2): count, extremes, exact sums.
// The sums are kept as integers, so the mean is exact up to one division and the deviation does not
// suffer from cancellation, however many samples a recording holds.
#include "evaluation/core/Auswertung.h"

#include <cmath>
#include <cstdint>

namespace Auswertung {

class Sammler {
public:
    void Hinzu(int64_t wert) {
        if (anzahl_ == 0) {
            min_ = max_ = wert;
        } else {
            min_ = wert < min_ ? wert : min_;
            max_ = wert > max_ ? wert : max_;
        }
        ++anzahl_;
        summe_ += wert;
        quadrate_ += static_cast<__int128>(wert) * wert;
    }

    void Vereinigen(const Sammler& s) {
        if (s.anzahl_ == 0)
            return;
        if (anzahl_ == 0) {
            *this = s;
            return;
        }
        min_ = s.min_ < min_ ? s.min_ : min_;
        max_ = s.max_ > max_ ? s.max_ : max_;
        anzahl_ += s.anzahl_;
        summe_ += s.summe_;
        quadrate_ += s.quadrate_;
    }

    int32_t Anzahl() const { return static_cast<int32_t>(anzahl_); }
    double Mittelwert() const { return anzahl_ ? double(summe_) / double(anzahl_) : 0.0; }

    // Minimum, maximum, mean and sample deviation; all 0 without values.
    Kennwerte Werte() const {
        Kennwerte k;
        if (anzahl_ == 0)
            return k;
        k.Minimum = double(min_);
        k.Maximum = double(max_);
        k.Mittelwert = Mittelwert();
        if (anzahl_ >= 2) {
            // (n Σx² − (Σx)²) / (n (n − 1)), the numerator exact
            __int128 zaehler =
                static_cast<__int128>(anzahl_) * quadrate_ - static_cast<__int128>(summe_) * summe_;
            long double var = static_cast<long double>(zaehler) /
                              (static_cast<long double>(anzahl_) * static_cast<long double>(anzahl_ - 1));
            k.StdAbw = static_cast<double>(std::sqrt(var));
        }
        return k;
    }

private:
    int64_t anzahl_ = 0;
    int64_t summe_ = 0;
    __int128 quadrate_ = 0;
    int64_t min_ = 0, max_ = 0;
};

class Histogramm_Sammler {
public:
    void Hinzu(double wert) {
        ++n_;
        long long c = Formatierung::Runden(wert);
        if (c >= 10 && c < 300)
            ++anzahl_[static_cast<size_t>(c / 10 - 1)];
    }
    Histogramm Ergebnis() const {
        Histogramm h;
        h.N = n_;
        h.Anzahl = anzahl_;
        if (n_ > 0)
            for (int k = 0; k < Histogramm::kKlassen; ++k)
                h.Prozent[k] = double(anzahl_[k]) / double(n_) * 100.0;
        return h;
    }

private:
    int32_t n_ = 0;
    std::array<int32_t, Histogramm::kKlassen> anzahl_{};
};

} // namespace Auswertung
