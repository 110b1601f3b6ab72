#include "evaluation/core/Intern.h"
#include "platform/core/DatumZeit.h"

#include <algorithm>

namespace Auswertung::Intern {

uint8_t Schwelle_Berechnen(const SpO2_Parameter& p) {
    return static_cast<uint8_t>(p.Basislinie - p.Schwankung);
}

int32_t Min_Laenge_Berechnen(const SpO2_Parameter& p, const TOxi_Aufnahme& oxi) {
    return oxi.Abtastrate == 0 ? 1 : int32_t(p.Dauer_Entsaettigung) / int32_t(oxi.Abtastrate);
}

void SpO2_Intervalle_Berechnen(Ergebnis& e, const TAufnahme& bd, const TOxi_Aufnahme& oxi,
                               const Parameter& par) {
    Entsaettigung_Zustand& z = e.Entsaettigung;
    Entsaettigung_Zaehler zaehler(z.Schwelle, z.Min_Laenge);
    const auto& proben = oxi.Messwerte;
    const size_t n_proben = proben.size();
    const int32_t n_messungen = bd.Anzahl();
    e.SpO2_Intervalle.assign(static_cast<size_t>(n_messungen), SpO2_Intervall{});

    size_t j = 0;
    int32_t abschnitt = 0; // desaturations since the last interval that gave values
    for (int32_t i = 0; i < n_messungen; ++i) {
        SpO2_Intervall& iv = e.SpO2_Intervalle[static_cast<size_t>(i)];
        // Each row takes the samples before the next measurement; the last row (and a single one) all
        // that are left, so no sample goes unexamined.
        const bool letzte = i == n_messungen - 1;
        const int64_t ende =
            letzte ? 0 : DatumZeit::Millisekunden(bd.Messwerte[static_cast<size_t>(i + 1)].Zeit);
        for (; j < n_proben && (letzte || DatumZeit::Millisekunden(proben[j].Zeit) < ende); ++j) {
            const Oxi_Messwert_Satz& p = proben[j];
            if (!Probe_Benutzt(p, par.SpO2.Waehrend_BD_Messung) || Probe_Markiert(p))
                continue;
            if (Probe_Liefert_Werte(p)) {
                const int spo2 = p.SpO2, puls = Puls_Wert(p.Puls);
                if (!iv.Werte) {
                    iv.Werte = true;
                    iv.SpO2_Min = iv.SpO2_Max = spo2;
                    iv.Puls_Min = iv.Puls_Max = puls;
                } else {
                    iv.SpO2_Min = std::min(iv.SpO2_Min, spo2);
                    iv.SpO2_Max = std::max(iv.SpO2_Max, spo2);
                    iv.Puls_Min = std::min(iv.Puls_Min, puls);
                    iv.Puls_Max = std::max(iv.Puls_Max, puls);
                }
                if (zaehler.Schritt(p.SpO2)) {
                    ++abschnitt;
                    z.Enden.push_back(static_cast<int32_t>(j));
                }
            }
            if (p.Status != 0 && std::find(iv.Fehlercodes.begin(), iv.Fehlercodes.end(), int32_t(p.Status)) ==
                                     iv.Fehlercodes.end())
                iv.Fehlercodes.push_back(p.Status);
        }
        if (!iv.Werte)
            continue;
        iv.SpO2_Text = F("%d..%d", {iv.SpO2_Min, iv.SpO2_Max}, par);
        iv.Puls_Text = F("%d..%d", {iv.Puls_Min, iv.Puls_Max}, par);
        if (abschnitt > 0) {
            iv.Entsaettigungen = abschnitt;
            iv.Entsaettigung_Text = F("%d", {abschnitt}, par);
            z.Ereignisse.push_back({bd.Messwerte[static_cast<size_t>(i)].Zeit, abschnitt});
            abschnitt = 0;
        }
    }
    z.Anzahl = zaehler.Anzahl();
    z.Max_Dauer = zaehler.Max_Lauf() * int32_t(oxi.Abtastrate);
}

void Entsaettigung_Texte(Ergebnis& e, const Parameter& par) {
    Entsaettigung_Zustand& z = e.Entsaettigung;
    z.Anzahl_Text = F("%d", {z.Anzahl}, par);
    z.Dauer_Max_Text = F("%d sec", {z.Max_Dauer}, par);
    const QString schwelle = F("(SpO2 < %d%%)", {int(z.Schwelle)}, par);
    // language texts come trimmed: one blank between the text and the threshold
    const auto mit_schwelle = [&schwelle](const QString& text) {
        return text.isEmpty() || text.endsWith(QChar(' ')) ? text + schwelle : text + QChar(' ') + schwelle;
    };
    z.Label_Anzahl = mit_schwelle(par.Sprache.Anzahl_Entsaettigung);
    z.Label_Dauer_Max = mit_schwelle(par.Sprache.Dauer_Max_Entsaettigung);
}

} // namespace Auswertung::Intern
