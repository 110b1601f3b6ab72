#include "evaluation/core/Intern.h"
#include "platform/core/DatumZeit.h"

namespace Auswertung::Intern {

namespace {

// A clock-hour bucket, in ms.
struct Eimer {
    int64_t beginn = 0, ende = 0;
    static Eimer Von(int64_t ms) {
        const int64_t b = Stunde_Ms(ms);
        return {b, b + kMsProStunde};
    }
};

// Walks values in time order (with a Zeit) through clock-hour buckets, for the hourly means of the
// measurements and of the samples alike. The first bucket is the clock hour of the first value, whether
// that counts or not. A value that counts (`zaehlt`) belongs to the open bucket while its time is not later
// than the bucket's end, so a value exactly at a full hour still belongs to the hour before; a later one
// ends the open bucket and opens the bucket of its own clock hour. `hinzu(wert, index)` adds a value to
// the open bucket; `schliessen(eimer)` ends a bucket that took at least one value, the last one included.
template <typename Wert, typename Zaehlt, typename Hinzu, typename Schliessen>
void Stundenweise(const std::vector<Wert>& werte, Zaehlt&& zaehlt, Hinzu&& hinzu, Schliessen&& schliessen) {
    Eimer s = Eimer::Von(DatumZeit::Millisekunden(werte.front().Zeit));
    bool belegt = false;
    for (size_t i = 0; i < werte.size(); ++i) {
        const Wert& w = werte[i];
        if (!zaehlt(w))
            continue;
        const int64_t ms = DatumZeit::Millisekunden(w.Zeit);
        if (ms > s.ende) {
            if (belegt)
                schliessen(s);
            belegt = false;
            s = Eimer::Von(ms);
        }
        hinzu(w, i);
        belegt = true;
    }
    if (belegt)
        schliessen(s);
}

QString Zeit_Text(const Eimer& s, const Parameter& par) {
    const double b = DatumZeit::Aus_Millisekunden(s.beginn), en = DatumZeit::Aus_Millisekunden(s.ende);
    const QString von = DatumZeit::Datum_Text(b, par.Datumsformat) + QStringLiteral("   ") +
                        DatumZeit::Zeit_Text(b, par.Zeitformat);
    return F("%16s - %5s", {von, DatumZeit::Zeit_Text(en, par.Zeitformat)}, par);
}

void BD_Stunden(Ergebnis& e, const TAufnahme& bd, const Parameter& par) {
    int64_t sys = 0, dia = 0, hf = 0, md = 0;
    int32_t n = 0;
    auto hinzu = [&](const Messwert_Satz& m, size_t) {
        sys += m.Systole;
        dia += m.Diastole;
        hf += m.HF;
        md += m.MD;
        ++n;
    };
    auto schliessen = [&](const Eimer& s) {
        Stunden_Zeile z;
        z.Beginn = DatumZeit::Aus_Millisekunden(s.beginn);
        z.Ende = DatumZeit::Aus_Millisekunden(s.ende);
        z.Anzahl = n;
        z.Systole = double(sys) / n;
        z.Diastole = double(dia) / n;
        z.HF = double(hf) / n;
        z.MD = double(md) / n;
        z.Zeit_Text = Zeit_Text(s, par);
        z.Systole_Text = F("%8.1f", {z.Systole}, par);
        z.Diastole_Text = F("%8.1f", {z.Diastole}, par);
        z.HF_Text = F("%8.1f", {z.HF}, par);
        z.MD_Text = F("%8.1f", {z.MD}, par);
        z.Anzahl_Text = F("%8d", {n}, par);
        e.Stunden_Zeilen.push_back(std::move(z));
        sys = dia = hf = md = 0;
        n = 0;
    };
    Stundenweise(
        bd.Messwerte, [](const Messwert_Satz& m) { return Messung_Erfolgreich(m); }, hinzu, schliessen);
}

void SpO2_Stunden(Ergebnis& e, const TOxi_Aufnahme& oxi, const Parameter& par) {
    const bool nur_spo2 = e.Aufnahme_Art == Art::Nur_SpO2;
    Entsaettigung_Zustand& z = e.Entsaettigung;
    Entsaettigung_Zaehler zaehler(z.Schwelle, z.Min_Laenge);
    int64_t puls = 0, spo2 = 0;
    int32_t n = 0, entsaettigungen = 0;
    double letzte_zeit = 0;

    auto hinzu = [&](const Oxi_Messwert_Satz& p, size_t j) {
        puls += Puls_Wert(p.Puls);
        spo2 += p.SpO2;
        ++n;
        letzte_zeit = p.Zeit;
        if (nur_spo2 && zaehler.Schritt(p.SpO2)) {
            ++entsaettigungen;
            z.Enden.push_back(static_cast<int32_t>(j));
        }
    };
    auto schliessen = [&](const Eimer& s) {
        SpO2_Stunde h;
        h.Beginn = DatumZeit::Aus_Millisekunden(s.beginn);
        h.Ende = DatumZeit::Aus_Millisekunden(s.ende);
        h.Anzahl = n;
        h.Puls = double(puls) / n;
        h.SpO2 = double(spo2) / n;
        if (nur_spo2) {
            // Every hour keeps its own count, the last one included; the event lies in its hour.
            h.Entsaettigungen = entsaettigungen;
            if (entsaettigungen > 0)
                z.Ereignisse.push_back({letzte_zeit, entsaettigungen});
            Stunden_Zeile r;
            r.Beginn = h.Beginn;
            r.Ende = h.Ende;
            r.Anzahl = n;
            r.Mit_SpO2 = true;
            r.Puls = h.Puls;
            r.SpO2 = h.SpO2;
            r.Entsaettigungen = entsaettigungen;
            r.Zeit_Text = Zeit_Text(s, par);
            r.HF_Text = F("%8.1f", {h.Puls}, par);
            r.SpO2_Text = F("%8.1f", {h.SpO2}, par);
            r.Anzahl_Text = F("%8d", {n}, par);
            if (entsaettigungen > 0)
                r.Entsaettigung_Text = F("%d", {entsaettigungen}, par);
            h.Zeile = static_cast<int32_t>(e.Stunden_Zeilen.size());
            e.Stunden_Zeilen.push_back(std::move(r));
        } else {
            for (const Entsaettigung_Ereignis& ev : z.Ereignisse) {
                const int64_t t = DatumZeit::Millisekunden(ev.Zeit);
                if (t > s.beginn && t <= s.ende)
                    h.Entsaettigungen += ev.Anzahl;
            }
            for (size_t r = 0; r < e.Stunden_Zeilen.size(); ++r) {
                Stunden_Zeile& zeile = e.Stunden_Zeilen[r];
                if (DatumZeit::Millisekunden(zeile.Beginn) != s.beginn)
                    continue;
                zeile.Mit_SpO2 = true;
                zeile.Puls = h.Puls;
                zeile.SpO2 = h.SpO2;
                zeile.Entsaettigungen = h.Entsaettigungen;
                zeile.HF_Text = F("%8.1f", {h.Puls}, par);
                zeile.SpO2_Text = F("%8.1f", {h.SpO2}, par);
                if (h.Entsaettigungen > 0)
                    zeile.Entsaettigung_Text = F("%8d", {h.Entsaettigungen}, par);
                h.Zeile = static_cast<int32_t>(r);
                break;
            }
        }
        e.SpO2_Stunden.push_back(h);
        puls = spo2 = 0;
        n = entsaettigungen = 0;
    };
    const bool waehrend_bd = par.SpO2.Waehrend_BD_Messung;
    Stundenweise(
        oxi.Messwerte, [waehrend_bd](const Oxi_Messwert_Satz& p) { return Probe_Gueltig(p, waehrend_bd); },
        hinzu, schliessen);
    if (nur_spo2) {
        z.Anzahl = zaehler.Anzahl();
        z.Max_Dauer = zaehler.Max_Lauf() * int32_t(oxi.Abtastrate);
    }
}

} // namespace

void Stundenmittel_Berechnen(Ergebnis& e, const TAufnahme& bd, const TOxi_Aufnahme& oxi,
                             const Parameter& par) {
    e.Stunden_Zeilen.clear();
    e.SpO2_Stunden.clear();
    if (!bd.Messwerte.empty())
        BD_Stunden(e, bd, par);
    if (!oxi.Messwerte.empty())
        SpO2_Stunden(e, oxi, par);
}

} // namespace Auswertung::Intern
