#include "evaluation/core/Intern.h"
#include "platform/core/DatumZeit.h"

namespace Auswertung::Intern {

namespace {

// The open clock-hour bucket. A value belongs to it while its time is not later than the bucket's end, so
// a value exactly at a full hour still belongs to the hour before; a later value opens the bucket of its
// own clock hour.
struct Eimer {
    int64_t beginn = 0, ende = 0;
    void Oeffnen(int64_t ms) {
        beginn = Stunde_Ms(ms);
        ende = beginn + kMsProStunde;
    }
};

QString Zeit_Text(const Eimer& s, const Parameter& par) {
    const double b = DatumZeit::Aus_Millisekunden(s.beginn), en = DatumZeit::Aus_Millisekunden(s.ende);
    const QString von = DatumZeit::Datum_Text(b, par.Datumsformat) + QStringLiteral("   ") +
                        DatumZeit::Zeit_Text(b, par.Zeitformat);
    return F("%16s - %5s", {von, DatumZeit::Zeit_Text(en, par.Zeitformat)}, par);
}

void BD_Stunden(Ergebnis& e, const TAufnahme& bd, const Parameter& par) {
    Eimer s;
    s.Oeffnen(DatumZeit::Millisekunden(bd.Messwerte.front().Zeit));
    int64_t sys = 0, dia = 0, hf = 0, md = 0;
    int32_t n = 0;
    auto schliessen = [&] {
        if (n == 0)
            return;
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
    };
    for (const Messwert_Satz& m : bd.Messwerte) {
        if (!Messung_Erfolgreich(m))
            continue;
        const int64_t ms = DatumZeit::Millisekunden(m.Zeit);
        if (ms > s.ende) {
            schliessen();
            sys = dia = hf = md = 0;
            n = 0;
            s.Oeffnen(ms);
        }
        sys += m.Systole;
        dia += m.Diastole;
        hf += m.HF;
        md += m.MD;
        ++n;
    }
    schliessen();
}

void SpO2_Stunden(Ergebnis& e, const TOxi_Aufnahme& oxi, const Parameter& par) {
    const bool nur_spo2 = e.Aufnahme_Art == Art::Nur_SpO2;
    Entsaettigung_Zustand& z = e.Entsaettigung;
    Entsaettigung_Zaehler zaehler(z.Schwelle, z.Min_Laenge);
    Eimer s;
    s.Oeffnen(DatumZeit::Millisekunden(oxi.Messwerte.front().Zeit));
    int64_t puls = 0, spo2 = 0;
    int32_t n = 0, entsaettigungen = 0;
    double letzte_zeit = 0;

    auto schliessen = [&] {
        if (n == 0)
            return;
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
    };

    const auto& proben = oxi.Messwerte;
    for (size_t j = 0; j < proben.size(); ++j) {
        const Oxi_Messwert_Satz& p = proben[j];
        if (!Probe_Gueltig(p, par.SpO2.Waehrend_BD_Messung))
            continue;
        const int64_t ms = DatumZeit::Millisekunden(p.Zeit);
        if (ms > s.ende) {
            schliessen();
            puls = spo2 = 0;
            n = entsaettigungen = 0;
            s.Oeffnen(ms);
        }
        puls += Puls_Wert(p.Puls);
        spo2 += p.SpO2;
        ++n;
        letzte_zeit = p.Zeit;
        if (nur_spo2 && zaehler.Schritt(p.SpO2)) {
            ++entsaettigungen;
            z.Enden.push_back(static_cast<int32_t>(j));
        }
    }
    schliessen();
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
