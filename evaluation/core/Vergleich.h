#pragma once
// The comparison recording beside the current one: means of the whole recording, the day and the night,
// their night/day deviations and the points of its charts, split with the current evaluation's day phase
// and its option for samples taken during a blood-pressure measurement.
#include "evaluation/core/Auswertung.h"

#include <QString>
#include <vector>

namespace Auswertung {

// The second column of the comparison table; an empty text is an empty cell.
struct Vergleich_Texte {
    QString BD_Gesamtzeit, BD_Tagphase, BD_Nachtphase, BD_Abweichung;
    QString HF_Gesamtzeit, HF_Tagphase, HF_Nachtphase, HF_Abweichung;
    QString SpO_Gesamtzeit, SpO_Tagphase, SpO_Nachtphase, SpO_Abweichung;
};

struct Vergleich_Ergebnis {
    Art Aufnahme_Art = Art::Leer;
    // Beginn, Ende, Dauer and Anzahl of the whole recording; the means of every scope
    Statistik_Satz Gesamt, Tag, Nacht;
    Vergleich_Texte Texte;
    // chart points: successful measurements (the bar runs from diastolic + 1 to systolic - 1), the
    // heart rates outside the sampled period with the pulse curve inside it, the valid samples' SpO2
    std::vector<Punkt> Systole, Diastole, MD, HF, SpO2;
};

// The pulse curve of the comparison: the integer mean of each run of valid samples that covers 300 s or
// more (by the recording's sampling interval); a run unfinished at the end gives no point.
Vergleich_Ergebnis Vergleich_Auswerten(const TAufnahme& bd, const TOxi_Aufnahme& oxi, const Tagphase& phase,
                                       uint16_t waehrend_bd_messung, const Parameter& par);

} // namespace Auswertung
