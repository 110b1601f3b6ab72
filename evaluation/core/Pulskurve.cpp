#include "evaluation/core/Intern.h"

namespace Auswertung::Intern {

namespace {

// Averages over windows of valid samples that span at least laenge seconds; the window's last sample
// gives the time. With rest, a last shorter window is plotted too.
std::vector<Punkt> Fenster(const TOxi_Aufnahme& oxi, const Parameter& par, int laenge, bool rest) {
    std::vector<Punkt> punkte;
    int64_t summe = 0, n = 0;
    double letzte = 0;
    for (const Oxi_Messwert_Satz& p : oxi.Messwerte) {
        if (!Probe_Gueltig(p, par.SpO2.Waehrend_BD_Messung))
            continue;
        summe += Puls_Wert(p.Puls);
        ++n;
        letzte = p.Zeit;
        if (n * oxi.Abtastrate >= laenge) {
            punkte.push_back({p.Zeit, double(summe / n)});
            summe = n = 0;
        }
    }
    if (rest && n > 0 && summe > 0)
        punkte.push_back({letzte, double(summe / n)});
    return punkte;
}

} // namespace

void Pulsmittel_Berechnen(Ergebnis& e, const TOxi_Aufnahme& oxi, const Parameter& par) {
    if (e.Aufnahme_Art == Art::Nur_SpO2) {
        const int laenge = int64_t(oxi.Anzahl()) * oxi.Abtastrate <= 300 ? 60 : 300;
        e.Pulsmittel = Fenster(oxi, par, laenge, true);
        return;
    }
    e.Pulsmittel = Fenster(oxi, par, 300, false);
    if (e.Pulsmittel.size() <= 1)
        e.Pulsmittel = Fenster(oxi, par, 60, false);
}

} // namespace Auswertung::Intern
