#include "evaluation/core/Tabellen.h"

#include "evaluation/core/Intern.h"
#include "platform/core/DatumZeit.h"
#include "basis/core/Sprache.h"

#include <algorithm>

namespace Auswertung {

using Intern::F;

Spaltenplan Spalten_Einzelwerte(Art art) {
    Spaltenplan s;
    switch (art) {
    case Art::BD_Mit_SpO2:
        s = {0, 1, 2, 3, 4, 5, 6, 7, 8, -1, 9};
        break;
    case Art::Nur_SpO2:
        s = {0, -1, -1, -1, 1, 2, 3, 4, 5, -1, 6};
        break;
    case Art::Nur_BD:
    case Art::Leer:
        s = {0, 1, 2, 3, 4, -1, -1, 5, 6, -1, 7};
        break;
    }
    return s;
}

Spaltenplan Spalten_Stundenmittel(Art art) {
    Spaltenplan s;
    switch (art) {
    case Art::BD_Mit_SpO2:
        s = {0, 1, 2, 3, 4, 5, 6, -1, -1, 7, 8};
        break;
    case Art::Nur_SpO2:
        s = {0, -1, -1, -1, 1, 2, 3, -1, -1, 4, 5};
        break;
    case Art::Nur_BD:
    case Art::Leer:
        s = {0, 1, 2, 3, 4, -1, -1, -1, -1, 5, 6};
        break;
    }
    return s;
}

namespace {

QString Text(const QString& abschnitt, const QString& schluessel) {
    return Sprache::Text_Lesen(abschnitt, schluessel);
}

constexpr uint16_t kAngezeigte_Bits = 0xFF83; // status bits 2..6 (0x007C) are never shown

bool Mit_BD(Art a) {
    return a == Art::Nur_BD || a == Art::BD_Mit_SpO2;
}

// Time of day with seconds in the pattern's manner ("hh:mm" and "hh:mm am/pm").
QString Zeit_Mit_Sekunden(double zeit, const QString& muster) {
    const int s = DatumZeit::Ms_des_Tages(zeit) / 1000;
    const int std = s / 3600, min = (s / 60) % 60, sek = s % 60;
    if (muster.contains(QStringLiteral("am/pm"), Qt::CaseInsensitive))
        return QString::asprintf("%02d:%02d:%02d %s", std % 12 == 0 ? 12 : std % 12, min, sek,
                                 std < 12 ? "am" : "pm");
    return QString::asprintf("%02d:%02d:%02d", std, min, sek);
}

void Zeile_Anhaengen(QString& zelle, const QString& text) {
    if (!zelle.isEmpty())
        zelle += QStringLiteral("\r\n");
    zelle += text;
}

// Seconds of the day of a date-time (the recorder writes whole seconds).
int Sekunde_des_Tages(double zeit) {
    return DatumZeit::Ms_des_Tages(zeit) / 1000;
}

// Whether a time of day lies in a programmed interval from hour von at hh:00:00 to hour bis at hh:59:59;
// an interval whose start is not below its end wraps midnight.
bool Im_Intervall(int sekunde, const Definition::BD_Konfig_Eintrag& e) {
    const int von = e.Von * 3600, bis = e.Bis * 3600 + 3599;
    if (von < bis)
        return von <= sekunde && sekunde <= bis;
    return sekunde >= von || sekunde <= bis;
}

// The title of a column of either table; the two-line titles of heart rate and SpO2 (with "Min..Max")
// belong to the single values of a combined recording.
QString Titelzeile(const Spaltenplan& s, const Tabellen_Texte& t, int spalte, bool min_max) {
    if (spalte == s.Zeit)
        return t.Zeit;
    if (spalte == s.Systole)
        return t.Systole;
    if (spalte == s.Diastole)
        return t.Diastole;
    if (spalte == s.MD)
        return t.MD;
    if (spalte == s.HF)
        return min_max ? t.HF + QStringLiteral("\r\nMin..Max") : t.HF;
    if (spalte == s.SpO2)
        return min_max ? QStringLiteral("SpO2 [%]\r\nMin..Max") : QStringLiteral("SpO2 [%]");
    if (spalte == s.Entsaettigung)
        return t.Entsaettigung;
    if (spalte == s.Fehler)
        return t.Fehler;
    if (spalte == s.Bemerkungen)
        return t.Bemerkungen;
    if (spalte == s.Anzahl)
        return t.Anzahl;
    return {};
}

} // namespace

Tabellen_Texte Tabellen_Texte::Aus_Sprachdatei() {
    Tabellen_Texte t;
    t.Zeit = Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"),
                                 QStringLiteral("Tabelle_EinzelWerte_Titel_Zeit"));
    t.Systole = Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"), QStringLiteral("Label_Systole")) +
                QStringLiteral(" [mmHg]");
    t.Diastole = Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"), QStringLiteral("Label_Diastole")) +
                 QStringLiteral(" [mmHg]");
    t.MD = Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"), QStringLiteral("Label_MD")) +
           QStringLiteral(" [mmHg]");
    t.HF = Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"), QStringLiteral("Label_HF")) +
           QStringLiteral(" [min-1]");
    t.Entsaettigung =
        Sprache::Text_Lesen(QStringLiteral("Entsaettigung_SPO2"), QStringLiteral("Entsaettigung"));
    t.Fehler = Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"),
                                   QStringLiteral("Tabelle_EinzelWerte_Titel_Fehler"));
    t.Bemerkungen = Sprache::Text_Lesen(QStringLiteral("Form_Ausdruck"), QStringLiteral("Titel_Bemerkungen"));
    t.Anzahl = Sprache::Text_Lesen(QStringLiteral("Form_Auswertung"), QStringLiteral("Label_Anzahl"));
    for (int i = 0; i < 30; ++i)
        t.Messfehler[static_cast<size_t>(i)] =
            Text(QStringLiteral("Fehlermeldung"), QString::asprintf("E%02d", i));
    for (int b = 0; b < 15; ++b)
        t.SpO2_Fehler[static_cast<size_t>(b)] =
            Text(QStringLiteral("Fehlermeldung_SpO2"), QString::asprintf("C%02d", 1 << b));
    return t;
}

QString SpO2_Fehlertext(uint16_t status, const Tabellen_Texte& texte) {
    QString text;
    for (int b = 0; b < 15; ++b) {
        if (!(status & (1u << b)))
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(" / ");
        text += texte.SpO2_Fehler[static_cast<size_t>(b)];
    }
    return text;
}

QString Messung_Marke(const Messwert_Satz& m, const BD_Konfiguration& konfig) {
    const auto& e = konfig.Eintrag;
    const bool zwei_intervalle =
        e[0].MaxPumpdruck != 0 && e[1].MaxPumpdruck != 0 && e[2].MaxPumpdruck == 0 && e[3].MaxPumpdruck == 0;
    const int s = Sekunde_des_Tages(m.Zeit);
    switch (m.Phase_Code) {
    case 0:
        return zwei_intervalle && !Im_Intervall(s, e[0]) ? QStringLiteral("#  ") : QStringLiteral("   ");
    case 1:
        return zwei_intervalle && !Im_Intervall(s, e[1]) ? QStringLiteral("#* ") : QStringLiteral("*  ");
    case 10:
        return zwei_intervalle && !Im_Intervall(s, e[0]) ? QStringLiteral("#+ ") : QStringLiteral("+  ");
    case 11:
        return zwei_intervalle && !Im_Intervall(s, e[1]) ? QStringLiteral("#*+") : QStringLiteral("*+ ");
    default:
        return QStringLiteral("   ");
    }
}

// ---- single values ----------------------------------------------------------------------------------

Einzelwerte_Tabelle::Einzelwerte_Tabelle(const TAufnahme& bd, const TOxi_Aufnahme& oxi,
                                         const BD_Konfiguration& konfig, const Ergebnis& e,
                                         const Parameter& par, const Tabellen_Texte& texte)
    : bd_(&bd), oxi_(&oxi), konfig_(&konfig), e_(&e), par_(par), texte_(texte),
      spalten_(Spalten_Einzelwerte(e.Aufnahme_Art)), art_(e.Aufnahme_Art) {
    if (Mit_BD(art_)) {
        zeilen_.resize(bd.Messwerte.size());
        for (size_t i = 0; i < zeilen_.size(); ++i)
            zeilen_[i] = static_cast<int32_t>(i);
        return;
    }
    if (art_ != Art::Nur_SpO2)
        return;
    // Rows: every used, unmarked sample that gives values, and every sample without SpO2 that carries a
    // status; others have none.
    const auto& proben = oxi.Messwerte;
    const uint16_t waehrend = par.SpO2.Waehrend_BD_Messung;
    zeilen_.reserve(proben.size());
    std::vector<int64_t> zeit_ms; // of the value rows, for the hour counts
    std::vector<int32_t> wert_zeile;
    for (size_t j = 0; j < proben.size(); ++j) {
        const Oxi_Messwert_Satz& p = proben[j];
        if (!Probe_Benutzt(p, waehrend) || Probe_Markiert(p))
            continue;
        if (Probe_Liefert_Werte(p)) {
            zeit_ms.push_back(DatumZeit::Millisekunden(p.Zeit));
            wert_zeile.push_back(static_cast<int32_t>(zeilen_.size() + 1));
        } else if (!(p.SpO2 == 0 && p.Status != 0)) {
            continue;
        }
        zeilen_.push_back(static_cast<int32_t>(j));
    }
    // '+' at the samples where a desaturation was counted
    const auto& enden = e.Entsaettigung.Enden;
    for (int32_t ende : enden) {
        auto it = std::lower_bound(zeilen_.begin(), zeilen_.end(), ende);
        if (it != zeilen_.end() && *it == ende)
            entsaettigung_.push_back({static_cast<int32_t>(it - zeilen_.begin()) + 1, 0});
    }
    // the hour's count at its last valid sample (the event's time), in place of a '+'
    for (const Entsaettigung_Ereignis& ev : e.Entsaettigung.Ereignisse) {
        const int64_t t = DatumZeit::Millisekunden(ev.Zeit);
        auto it = std::upper_bound(zeit_ms.begin(), zeit_ms.end(), t);
        if (it == zeit_ms.begin())
            continue;
        const int32_t zeile = wert_zeile[static_cast<size_t>(it - zeit_ms.begin() - 1)];
        auto z = std::find_if(entsaettigung_.begin(), entsaettigung_.end(),
                              [&](const Entsaettigung_Zelle& c) { return c.zeile == zeile; });
        if (z != entsaettigung_.end())
            z->anzahl = ev.Anzahl;
        else
            entsaettigung_.push_back({zeile, ev.Anzahl});
    }
    std::sort(entsaettigung_.begin(), entsaettigung_.end(),
              [](const Entsaettigung_Zelle& a, const Entsaettigung_Zelle& b) { return a.zeile < b.zeile; });
}

QString Einzelwerte_Tabelle::Cells(int spalte, int zeile) const {
    if (spalte < 0 || spalte >= ColCount() || zeile < 0 || zeile >= RowCount())
        return {};
    if (zeile == 0)
        return Titelzeile(spalten_, texte_, spalte, art_ == Art::BD_Mit_SpO2);
    // records changed under the table (read anew, a measurement deleted) give empty cells until the
    // table is made again, never a read outside them
    const size_t i = static_cast<size_t>(zeilen_[static_cast<size_t>(zeile - 1)]);
    if (Mit_BD(art_))
        return i < bd_->Messwerte.size() ? BD_Zelle(spalte, i) : QString();
    return i < oxi_->Messwerte.size() ? SpO2_Zelle(spalte, zeile) : QString();
}

QString Einzelwerte_Tabelle::BD_Zelle(int spalte, size_t i) const {
    const Messwert_Satz& m = bd_->Messwerte[i];
    const bool ok = Messung_Erfolgreich(m);
    const bool mit_proben = !oxi_->Messwerte.empty() && i < e_->SpO2_Intervalle.size();
    const SpO2_Intervall* iv = mit_proben ? &e_->SpO2_Intervalle[i] : nullptr;
    const Spaltenplan& s = spalten_;
    const QString keine = QStringLiteral("------");
    auto zahl = [&](int v) { return F("%10.0d", {v}, par_); };

    if (spalte == s.Zeit)
        return DatumZeit::Datum_Text(m.Zeit, par_.Datumsformat) + QStringLiteral("   ") +
               DatumZeit::Zeit_Text(m.Zeit, par_.Zeitformat) + Messung_Marke(m, *konfig_);
    if (spalte == s.Systole)
        return ok ? zahl(m.Systole) : keine;
    if (spalte == s.Diastole)
        return ok ? zahl(m.Diastole) : keine;
    if (spalte == s.MD)
        return ok ? zahl(m.MD) : keine;
    if (spalte == s.HF) {
        if (iv && iv->Werte)
            return iv->Puls_Text;
        if (ok)
            return zahl(m.HF);
        return iv ? QString() : keine;
    }
    if (spalte == s.SpO2)
        return iv ? iv->SpO2_Text : QString();
    if (spalte == s.Entsaettigung)
        return iv ? iv->Entsaettigung_Text : QString();
    if (spalte == s.Fehler || spalte == s.Bemerkungen) {
        const bool fehler = spalte == s.Fehler;
        QString zelle;
        if (fehler) {
            if (!ok)
                zelle = F("E %2.2d", {int(m.Diastole)}, par_);
        } else {
            zelle = m.Bemerkung.Text().trimmed();
            if (!ok && zelle.isEmpty() && m.Diastole < texte_.Messfehler.size())
                zelle = texte_.Messfehler[m.Diastole];
        }
        if (iv)
            for (int32_t code : iv->Fehlercodes)
                if (code & kAngezeigte_Bits)
                    Zeile_Anhaengen(zelle, fehler ? F("C %2.2d", {code}, par_)
                                                  : SpO2_Fehlertext(static_cast<uint16_t>(code), texte_));
        return zelle;
    }
    return {};
}

QString Einzelwerte_Tabelle::SpO2_Zelle(int spalte, int zeile) const {
    const Oxi_Messwert_Satz& p =
        oxi_->Messwerte[static_cast<size_t>(zeilen_[static_cast<size_t>(zeile - 1)])];
    const bool wert = Probe_Liefert_Werte(p);
    const Spaltenplan& s = spalten_;
    const QString keine = QStringLiteral("------");
    if (spalte == s.Zeit)
        return DatumZeit::Datum_Text(p.Zeit, par_.Datumsformat) + QStringLiteral("   ") +
               Zeit_Mit_Sekunden(p.Zeit, par_.Zeitformat);
    if (spalte == s.HF)
        return wert ? F("%10.0d", {int(Puls_Wert(p.Puls))}, par_) : keine;
    if (spalte == s.SpO2)
        return wert ? F("%10.0d", {int(p.SpO2)}, par_) : keine;
    if (spalte == s.Entsaettigung) {
        if (!wert)
            return keine;
        auto it = std::lower_bound(entsaettigung_.begin(), entsaettigung_.end(), zeile,
                                   [](const Entsaettigung_Zelle& c, int z) { return c.zeile < z; });
        if (it == entsaettigung_.end() || it->zeile != zeile)
            return {};
        return it->anzahl > 0 ? F("%d", {it->anzahl}, par_) : QStringLiteral("+");
    }
    if (spalte == s.Fehler || spalte == s.Bemerkungen) {
        const bool zeigen = !wert || (p.Status != 0 && p.Status != 0x8800 && p.Status != 0x8900 &&
                                      (p.Status & kAngezeigte_Bits) != 0);
        if (!zeigen)
            return {};
        return spalte == s.Fehler ? F("C%2.2d", {int(p.Status)}, par_) : SpO2_Fehlertext(p.Status, texte_);
    }
    return {};
}

// ---- hourly means -----------------------------------------------------------------------------------

Stundenmittel_Tabelle::Stundenmittel_Tabelle(const Ergebnis& e, const Tabellen_Texte& texte)
    : e_(&e), texte_(texte), spalten_(Spalten_Stundenmittel(e.Aufnahme_Art)), art_(e.Aufnahme_Art) {}

QString Stundenmittel_Tabelle::Cells(int spalte, int zeile) const {
    if (!e_ || spalte < 0 || spalte >= ColCount() || zeile < 0 || zeile >= RowCount())
        return {};
    const Spaltenplan& s = spalten_;
    if (zeile == 0)
        return Titelzeile(s, texte_, spalte, false);
    const Stunden_Zeile& z = e_->Stunden_Zeilen[static_cast<size_t>(zeile - 1)];
    if (spalte == s.Zeit)
        return z.Zeit_Text;
    if (spalte == s.Systole)
        return z.Systole_Text;
    if (spalte == s.Diastole)
        return z.Diastole_Text;
    if (spalte == s.MD)
        return z.MD_Text;
    if (spalte == s.HF)
        return z.HF_Text;
    if (spalte == s.SpO2)
        return z.SpO2_Text;
    if (spalte == s.Entsaettigung)
        return z.Entsaettigung_Text;
    if (spalte == s.Anzahl)
        return z.Anzahl_Text;
    return {};
}

} // namespace Auswertung
