#include "reports/core/Feldbindungen.h"

#include "evaluation/core/Regeln.h"
#include "platform/core/Format.h"
#include "reports/core/Druckbild.h"
#include "reports/core/Fusszeile.h"
#include "basis/core/Sprache.h"

#include "chart/Chart.h"

#include <functional>

namespace Berichte {

namespace {

using Bericht::TFeld;
using Bericht::TFeldart;
using Bericht::TWert;
using Formatierung::Format;

QString L(const char* abschnitt, const QString& schluessel) {
    return Sprache::Text_Lesen(QLatin1String(abschnitt), schluessel);
}
QString L(const char* abschnitt, const char* schluessel) {
    return L(abschnitt, QString::fromLatin1(schluessel));
}

// Fields and their values, declared in order.
struct Feldliste {
    std::vector<TFeld> Felder;
    std::vector<TWert> Werte;

    void T(const QString& name, const QString& text, int breite = 30) {
        Felder.push_back({name, TFeldart::Text, breite});
        Werte.push_back({text, nullptr});
    }
    void T(const char* name, const QString& text, int breite = 30) {
        Felder.push_back({QLatin1String(name), TFeldart::Text, breite});
        Werte.push_back({text, nullptr});
    }
    void M(const char* name, const QString& text) {
        Felder.push_back({QLatin1String(name), TFeldart::Memo, 0});
        Werte.push_back({text, nullptr});
    }
    void G(const char* name, std::shared_ptr<const Bericht::TBild> bild) {
        Felder.push_back({QLatin1String(name), TFeldart::Grafik, 0});
        Werte.push_back({QString(), std::move(bild)});
    }
};

const Auswertung::Ergebnis& E(const TAnzeige& a) {
    static const Auswertung::Ergebnis leer;
    return a.Ergebnis ? *a.Ergebnis : leer;
}

void Kopffelder(Feldliste& f, const TAnzeige& a) {
    static const char* const kKopf[] = {"Kopfzeile1", "Kopfzeile2", "Kopfzeile3",
                                        "Kopfzeile4", "Kopfzeile5", "Kopfzeile6"};
    for (size_t i = 0; i < 6; ++i)
        f.T(kKopf[i], a.Kopfzeilen[i]);
    f.T("Name", L("Form_Ausdruck", "Name"));
    f.T("ID", L("Form_Ausdruck", "ID"));
    f.T("Geburtsdatum", L("Form_Ausdruck", "Geburtsdatum"));
    f.T("Groesse", L("Form_Ausdruck", "Groesse"));
    f.T("Gewicht", L("Form_Ausdruck", "Gewicht"));
    f.T("Messung", L("Form_Ausdruck", "Messung"));
    const Definition::Patient_Satz leer;
    const Definition::Patient_Satz& p = a.Aufnahme ? a.Aufnahme->Patient : leer;
    f.T("Patient_Name", Format(QStringLiteral("%-s, %-s"), {p.Name.Getrimmt(), p.Vorname.Getrimmt()}));
    f.T("Patient_ID", Format(QStringLiteral("%10s"), {p.ID.Getrimmt()}));
    f.T("Patient_Geburtsdatum", Format(QStringLiteral("%10s"), {p.Geburtsdatum.Getrimmt()}));
    f.T("Patient_Groesse", Format(QStringLiteral("%10s cm"), {p.Groesse.Getrimmt()}));
    f.T("Patient_Gewicht", Format(QStringLiteral("%10s kg"), {p.Gewicht.Getrimmt()}));
    f.T("Patient_Messung", a.Aufnahme_Titel);
}

void Fussfelder(Feldliste& f, const TAnzeige& a) {
    f.T("Titel_Fusszeile", a.Aufnahme ? Fusszeile(*a.Aufnahme) : QString(), 90);
    f.T("Seite", L("Form_Ausdruck", "Seite"));
}

// The second title line: the recording's begin and end put into the kept title text, then its duration.
QString Titel2(const TAnzeige& a) {
    const Auswertung::Uebersicht_Texte& u = E(a).Uebersicht;
    return Texte_Einsetzen(L("Form_Ausdruck", "Titel2_Zusammenfassung"),
                           {u.Aufnahme_Beginn, u.Aufnahme_Ende}) +
           QStringLiteral(" | ") + L("Form_Auswertung", "Label_Aufnahme_Dauer") + QChar(' ') +
           u.Aufnahme_Dauer;
}

// A chart of the evaluation built for this report alone, in the print look, stacked with the other charts
// of its page.
std::shared_ptr<const Bericht::TBild> Bild(Diagramme::TDiagramm d, const TAnzeige& a, TSchema schema,
                                           const std::shared_ptr<const TStapel>& stapel) {
    TDrucklook look;
    look.Farbig = a.Farbig;
    look.Schrifthoehe = std::abs(a.Druck_Schrifthoehe);
    look.Schema = schema;
    return Druckbild(d, a.Diagrammquelle, look, stapel);
}

// ---- one-row bindings -------------------------------------------------------------------------------

class Einzeilig : public Bericht::TDatenverbindung {
public:
    explicit Einzeilig(Feldliste f) : f_(std::move(f)) {}
    std::vector<TFeld> Felder() const override { return f_.Felder; }
    TWert Wert(int feld) const override { return f_.Werte.at(static_cast<size_t>(feld)); }

private:
    Feldliste f_;
};

Feldliste Zusammenfassung(const TAnzeige& a) {
    const Auswertung::Ergebnis& e = E(a);
    const Auswertung::Analyse_Texte& an = e.Analyse;
    const Auswertung::Tagphase& t = e.Tagphase_Fenster;
    Feldliste f;
    Kopffelder(f, a);
    f.T("Titel1_Zusammenfassung", L("Form_Ausdruck", "Titel1_Zusammenfassung"));
    f.T("Titel2_Zusammenfassung", Titel2(a), 60);
    f.T("Gesamtzeit", L("Form_Ausdruck", "Gesamtzeit"));
    f.T("Tagphase", L("Form_Ausdruck", "Tagphase"));
    f.T("Tag_von_bis",
        Auswertung::Minuten_Text(t.Beginn) + QStringLiteral(" - ") + Auswertung::Minuten_Text(t.Ende));
    f.T("Nachtphase", L("Form_Ausdruck", "Nachtphase"));
    f.T("Nacht_von_bis", Auswertung::Minuten_Text(t.Nacht_Beginn() % 1440) + QStringLiteral(" - ") +
                             Auswertung::Minuten_Text((t.Beginn + 1439) % 1440));
    f.T("Tag_Nacht_Differenz", L("Form_Ausdruck", "Tag_Nacht_Differenz"));
    f.T("Blutdruck", L("Form_Ausdruck", "Blutdruck"));
    f.T("Gesamtzeit_Blutdruck", an.Gesamt.SysDia);
    f.T("Tagphase_Blutdruck", an.Tag.SysDia);
    f.T("Nachtphase_Blutdruck", an.Nacht.SysDia);
    f.T("TagNacht_Diff_Blutdruck", an.SysDia_Abweichung);
    f.T("HF", L("Form_Ausdruck", "HF"));
    f.T("Gesamtzeit_HF", an.Gesamt.HF);
    f.T("Tagphase_HF", an.Tag.HF);
    f.T("Nachtphase_HF", an.Nacht.HF);
    f.T("TagNacht_Diff_HF", an.HF_Abweichung);
    f.T("Anzahl_der_Messungen", L("Form_Ausdruck", "Anzahl_der_Messungen"));
    f.T("Gueltigen_Messungen", L("Form_Ausdruck", "Gueltigen_Messungen"));
    f.T("Gesamtzeit_Anzahl_der_Messungen", an.Gesamt.Anzahl);
    f.T("Tagphase_Anzahl_der_Messungen", an.Tag.Anzahl);
    f.T("Nachtphase_Anzahl_der_Messungen", an.Nacht.Anzahl);
    f.T("Grenzwerte", L("Form_Ausdruck", "Grenzwerte"));
    f.T("Tagphase_Grenzwert", an.Tag.GW);
    f.T("Nachtphase_Grenzwert", an.Nacht.GW);
    f.T("Systole_gr_Grenzwert", L("Form_Ausdruck", "Systole_gr_Grenzwerte"));
    f.T("Gesamt_Systole_gr_Grenzwert", an.Gesamt.Sys_Gr_GW);
    f.T("Tagphase_Systole_gr_Grenzwert", an.Tag.Sys_Gr_GW);
    f.T("Nachtphase_Systole_gr_Grenzwert", an.Nacht.Sys_Gr_GW);
    f.T("Diastole_gr_Grenzwert", L("Form_Ausdruck", "Diastole_gr_Grenzwerte"));
    f.T("Gesamt_Diastole_gr_Grenzwert", an.Gesamt.Dia_Gr_GW);
    f.T("Tagphase_Diastole_gr_Grenzwert", an.Tag.Dia_Gr_GW);
    f.T("Nachtphase_Diastole_gr_Grenzwert", an.Nacht.Dia_Gr_GW);
    f.T("Titel_Grafik_Einzelwerte", L("Form_Ausdruck", "Titel_Grafik_Einzelwerte"));
    using D = Diagramme::TDiagramm;
    const auto stapel = std::make_shared<const TStapel>();
    f.G("Grafik_SysDia", Bild(D::SysDia, a, TSchema::Einzelwerte, stapel));
    f.G("Grafik_HF", Bild(D::HF, a, TSchema::Einzelwerte, stapel));
    if (a.SpO2_Sichtbar)
        f.G("Grafik_SpO2", Bild(D::SpO, a, TSchema::Einzelwerte, stapel));
    f.T("Titel_Befund", L("Form_Ausdruck", "Titel_Befund"));
    f.M("Befund", a.Befund);
    Fussfelder(f, a);
    if (a.SpO2_Sichtbar) {
        const Auswertung::Entsaettigung_Zustand& z = e.Entsaettigung;
        f.T("SpO2", QStringLiteral("SpO2 [%]"));
        f.T("Gesamtzeit_SpO2", an.Gesamt.SpO2);
        f.T("Tagphase_SpO2", an.Tag.SpO2);
        f.T("Nachtphase_SpO2", an.Nacht.SpO2);
        f.T("TagNacht_Diff_SpO2", an.SpO2_Abweichung);
        f.T("Label_Anzahl_Entsaettigung", z.Label_Anzahl);
        f.T("Anzahl_Entsaettigung", z.Anzahl_Text);
        f.T("Label_Dauer_Max_Entsaettigung", z.Label_Dauer_Max);
        f.T("Dauer_Max_Entsaettigung", z.Dauer_Max_Text);
    }
    return f;
}

// The field names of one statistics block: the whole recording's or a phase's.
struct Statistikblock {
    const char* txt;    // values "Txt<txt>MinSys": empty for the whole recording, else the phase
    const char* label;  // labels "Label_<label>_Systole", titles "Titel_<label>_Minimum"
    const char* titel;  // the block's title field, captioned like the window's tab of its page
    const char* seite;  // that tab
    const char* anzahl; // the number of valid measurements
    bool zeiten;        // with the times of the lowest and highest pressures (the phases only)
};
constexpr Statistikblock kGesamt{
    "", "GSt", "Titel_Gesamtstatistik", "Seite_GesamtStatistik", "Txt_Erfolgreich", false};
constexpr Statistikblock kTag{
    "Tag", "Tag", "Titel_Statistik_Tagphase", "Seite_Statistik_Tagphase", "TxtTagErfolgreich", true};
constexpr Statistikblock kNacht{
    "Nacht", "Nacht", "Titel_Statistik_Nachtphase", "Seite_Statistik_Nachtphase", "TxtNachtErfolgreich",
    true};

// The blood-pressure statistics of one block: its title, the count, and minimum, mean, maximum and
// standard deviation of each quantity under their labels.
void Statistik(Feldliste& f, const Statistikblock& b, const Auswertung::Statistik_Texte& s) {
    const auto txt = [&b](const char* wert) {
        return QStringLiteral("Txt") + QLatin1String(b.txt) + QLatin1String(wert);
    };
    const auto beschriftung = [&b](const char* art, const char* was) {
        return QLatin1String(art) + QChar('_') + QLatin1String(b.label) + QChar('_') + QLatin1String(was);
    };
    const QString mmhg = QStringLiteral(" [mmHg]");
    f.T(b.titel, L("Form_Auswertung", b.seite));
    f.T(b.anzahl, s.N);
    f.T(beschriftung("Label", "Systole"), L("Form_Auswertung", "Label_Systole") + mmhg);
    f.T(beschriftung("Label", "Diastole"), L("Form_Auswertung", "Label_Diastole") + mmhg);
    f.T(beschriftung("Label", "MD"), L("Form_Auswertung", "Label_MD") + mmhg);
    f.T(beschriftung("Label", "HF"), L("Form_Auswertung", "Label_HF") + QStringLiteral(" [min-1]"));
    f.T(beschriftung("Titel", "Minimum"), L("Form_Auswertung", "Label_Min"));
    f.T(txt("MinSys"), s.Sys.Minimum);
    if (b.zeiten)
        f.T(txt("KlSysDatum"), s.Kl_Sys_Datum);
    f.T(txt("MinDia"), s.Dia.Minimum);
    if (b.zeiten)
        f.T(txt("KlDiaDatum"), s.Kl_Dia_Datum);
    f.T(txt("MinMD"), s.MD.Minimum);
    f.T(txt("MinHF"), s.HF.Minimum);
    f.T(beschriftung("Titel", "MW"), L("Form_Auswertung", "Label_Mittel"));
    f.T(txt("MWSys"), s.Sys.Mittelwert);
    f.T(txt("MWDia"), s.Dia.Mittelwert);
    f.T(txt("MWMD"), s.MD.Mittelwert);
    f.T(txt("MWHF"), s.HF.Mittelwert);
    f.T(beschriftung("Titel", "Maximum"), L("Form_Auswertung", "Label_Max"));
    f.T(txt("MaxSys"), s.Sys.Maximum);
    if (b.zeiten)
        f.T(txt("GrSysDatum"), s.Gr_Sys_Datum);
    f.T(txt("MaxDia"), s.Dia.Maximum);
    if (b.zeiten)
        f.T(txt("GrDiaDatum"), s.Gr_Dia_Datum);
    f.T(txt("MaxMD"), s.MD.Maximum);
    f.T(txt("MaxHF"), s.HF.Maximum);
    f.T(beschriftung("Titel", "SD"), L("Form_Auswertung", "Label_StdAbw"));
    f.T(txt("StdAbwSys"), s.Sys.StdAbw);
    f.T(txt("StdAbwDia"), s.Dia.StdAbw);
    f.T(txt("StdAbwMD"), s.MD.StdAbw);
    f.T(txt("StdAbwHF"), s.HF.StdAbw);
}

// The SpO2 statistics of one block.
void SpO2_Statistik(Feldliste& f, const Statistikblock& b, const Auswertung::Statistik_Texte& s) {
    const auto txt = [&b](const char* wert) {
        return QStringLiteral("Txt") + QLatin1String(b.txt) + QLatin1String(wert);
    };
    f.T(QStringLiteral("Label_") + QLatin1String(b.label) + QStringLiteral("_SpO2"),
        QStringLiteral("SpO2 [%]"));
    f.T(txt("MinSpO2"), s.SpO2.Minimum);
    f.T(txt("MWSpO2"), s.SpO2.Mittelwert);
    f.T(txt("MaxSpO2"), s.SpO2.Maximum);
    f.T(txt("StdAbwSpO2"), s.SpO2.StdAbw);
}

Feldliste Gesamtstatistik(const TAnzeige& a) {
    const Auswertung::Ergebnis& e = E(a);
    Feldliste f;
    Kopffelder(f, a);
    f.T("Titel_Statistik", L("Form_Einstellungen", "Ausdruck_Statistik"));
    f.T("Titel2_Gesamtstatistik", Titel2(a));
    Statistik(f, kGesamt, e.Texte_Gesamt);
    Statistik(f, kTag, e.Texte_Tag);
    Statistik(f, kNacht, e.Texte_Nacht);
    Fussfelder(f, a);
    SpO2_Statistik(f, kGesamt, e.Texte_Gesamt);
    SpO2_Statistik(f, kTag, e.Texte_Tag);
    SpO2_Statistik(f, kNacht, e.Texte_Nacht);
    return f;
}

Feldliste Grafik(const TAnzeige& a, bool stundenmittel) {
    using D = Diagramme::TDiagramm;
    const D sysdia = stundenmittel ? D::SysDia_StdMW : D::SysDia;
    const D hf = stundenmittel ? D::HF_StdMW : D::HF;
    const D spo = stundenmittel ? D::SpO_StdMW : D::SpO;
    const TSchema schema = stundenmittel ? TSchema::Stundenmittel : TSchema::Einzelwerte;
    const auto stapel = std::make_shared<const TStapel>();
    Feldliste f;
    Kopffelder(f, a);
    if (stundenmittel) {
        f.T("Titel_Grafik_Stundenmittelwerte", L("Form_Ausdruck", "Titel_Grafik_Stundenmittelwerte"));
        f.T("Titel_Grafik_Stundenmittelwerte2", Titel2(a));
        f.G("Grafik_Stundenmittelwerte_SysDia", Bild(sysdia, a, schema, stapel));
        f.G("Grafik_Stundenmittelwerte_HF", Bild(hf, a, schema, stapel));
        if (a.SpO2_Sichtbar)
            f.G("Grafik_Stundenmittelwerte_SpO2", Bild(spo, a, schema, stapel));
    } else {
        f.T("Titel_Grafik_Einzelwerte", L("Form_Ausdruck", "Titel_Grafik_Einzelwerte"));
        f.T("Titel_Grafik_Einzelwerte2", Titel2(a));
        f.G("Grafik_Einzelwerte_SysDia", Bild(sysdia, a, schema, stapel));
        f.G("Grafik_Einzelwerte_HF", Bild(hf, a, schema, stapel));
        if (a.SpO2_Sichtbar)
            f.G("Grafik_Einzelwerte_SpO2", Bild(spo, a, schema, stapel));
    }
    Fussfelder(f, a);
    return f;
}

Feldliste Histogramm(const TAnzeige& a, int phase) {
    const auto d = [phase](int groesse) {
        return static_cast<Diagramme::TDiagramm>(
            static_cast<int>(Diagramme::TDiagramm::Histogramm_Gesamt_Systole) + 3 * phase + groesse);
    };
    const auto stapel = std::make_shared<const TStapel>();
    Feldliste f;
    Kopffelder(f, a);
    f.T("Titel_Grafik_Histogramm",
        a.Seite_Histogramme + QStringLiteral(" / ") + a.Seite_Histogramme_Phasen[static_cast<size_t>(phase)]);
    f.T("Titel_Grafik_Histogramm2", Titel2(a));
    f.G("Grafik_Histogramm_Systole", Bild(d(0), a, TSchema::Einzelwerte, stapel));
    f.G("Grafik_Histogramm_Diastole", Bild(d(1), a, TSchema::Einzelwerte, stapel));
    f.G("Grafik_Histogramm_HF", Bild(d(2), a, TSchema::Einzelwerte, stapel));
    Fussfelder(f, a);
    return f;
}

// ---- table bindings ---------------------------------------------------------------------------------

// Leading and title fields, the value fields (the table's columns 0, 1, ... of the cursor row) and the
// trailing fields. The cursor is a row number of the table; row 0 is its title row and never a report
// row; Eof when it reaches RowCount.
class Tabellenbindung : public Bericht::TDatenverbindung {
public:
    using Zelle = std::function<QString(int spalte, int zeile)>;
    using Auslassen = std::function<bool(int zeile)>;

    Tabellenbindung(Feldliste vorne, QStringList werte, Feldliste hinten, int zeilen, Zelle zelle,
                    Auslassen auslassen)
        : vorne_(std::move(vorne)), werte_(std::move(werte)), hinten_(std::move(hinten)), zeilen_(zeilen),
          zelle_(std::move(zelle)), auslassen_(std::move(auslassen)) {}

    std::vector<TFeld> Felder() const override {
        std::vector<TFeld> f = vorne_.Felder;
        for (const QString& w : werte_)
            f.push_back({w, TFeldart::Text, 30});
        f.insert(f.end(), hinten_.Felder.begin(), hinten_.Felder.end());
        return f;
    }
    TWert Wert(int feld) const override {
        const auto vorn = static_cast<int>(vorne_.Werte.size());
        if (feld < vorn)
            return vorne_.Werte.at(static_cast<size_t>(feld));
        feld -= vorn;
        if (feld < werte_.size())
            return {zeile_ >= 1 && zeile_ < zeilen_ ? zelle_(feld, zeile_) : QString(), nullptr};
        return hinten_.Werte.at(static_cast<size_t>(feld - werte_.size()));
    }
    bool Ist_Tabelle() const override { return true; }
    void First() override {
        zeile_ = 1;
        Ueberspringen();
    }
    void Next() override {
        if (zeile_ < zeilen_)
            ++zeile_;
        Ueberspringen();
    }
    bool Eof() const override { return zeile_ >= zeilen_; }
    long long Marke() const override { return zeile_; }
    void Zur_Marke(long long m) override { zeile_ = static_cast<int>(std::clamp<long long>(m, 0, zeilen_)); }

private:
    void Ueberspringen() {
        if (auslassen_)
            while (zeile_ < zeilen_ && auslassen_(zeile_))
                ++zeile_;
    }

    Feldliste vorne_;
    QStringList werte_;
    Feldliste hinten_;
    int zeilen_ = 1;
    Zelle zelle_;
    Auslassen auslassen_;
    int zeile_ = 1;
};

Feldliste Legende(const TAnzeige& a) {
    Feldliste f;
    Fussfelder(f, a);
    f.T("Manuelle_Messung", QStringLiteral("+ : ") + L("Neue_Texte", "Manuelle_Messung"), 50);
    f.T("NachtPhase", QStringLiteral("* : ") + L("Form_Auswertung", "Label_Nachtphase"), 50);
    f.T("Manuell_TagNacht_Umschaltung",
        QStringLiteral("# : ") + L("Neue_Texte", "Manuell_TagNacht_Umschaltung"), 50);
    return f;
}

std::shared_ptr<Bericht::TDatenverbindung> Einzelwerte(const TAnzeige& a) {
    Feldliste vorne;
    Kopffelder(vorne, a);
    const TTabellenart art = Tabellenart(a);
    const QString sys = L("Form_Ausdruck", "Titel_Systole"), dia = L("Form_Ausdruck", "Titel_Diastole"),
                  md = L("Form_Auswertung", "Label_MD"), hf = L("Form_Auswertung", "Label_HF"),
                  ent = L("Entsaettigung_SpO2", "Entsaettigung");
    QStringList werte;
    if (art != TTabellenart::Keine) {
        vorne.T("Titel_Einzelmessungen", L("Form_Ausdruck", "Titel_Einzelmessungen"));
        vorne.T("Titel_Zeit", L("Form_Ausdruck", "Titel_Zeit"));
        if (art != TTabellenart::SpO2) {
            vorne.T("Titel_Systole", sys);
            vorne.T("Titel_Diastole", dia);
            vorne.T("Titel_Mitteldruck", md);
        }
        vorne.T("Titel_Herzfrequenz", hf);
        if (art != TTabellenart::Blutdruck) {
            vorne.T("Titel_SpO2", QStringLiteral("SpO2"));
            vorne.T("Titel_Entsaettigung", ent);
        }
        vorne.T("Titel_Fehler", L("Form_Ausdruck", "Titel_Fehler"));
        vorne.T("Titel_Bemerkungen", L("Form_Ausdruck", "Titel_Bemerkungen"));
        switch (art) {
        case TTabellenart::Beide:
            werte = {"Zeit", "Systole",       "Diastole", "Mitteldruck", "Herzfrequenz",
                     "SpO2", "Entsaettigung", "Fehler",   "Bemerkungen"};
            break;
        case TTabellenart::Blutdruck:
            werte = {"Zeit", "Systole", "Diastole", "Mitteldruck", "Herzfrequenz", "Fehler", "Bemerkungen"};
            break;
        case TTabellenart::SpO2:
            werte = {"Zeit", "Herzfrequenz", "SpO2", "Entsaettigung", "Fehler", "Bemerkungen"};
            break;
        case TTabellenart::Keine:
            break;
        }
    }
    const Auswertung::Einzelwerte_Tabelle* t = a.Einzelwerte;
    const int zeilen = t && !werte.isEmpty() ? t->RowCount() : 1;
    Tabellenbindung::Auslassen auslassen;
    if (!a.Mit_Fehlmessungen && t) {
        if (art == TTabellenart::SpO2 && a.Aufnahme) {
            // an error row (a sample without SpO2 that carries a status); a reading with a module code
            // is a reading
            const Definition::TOxi_Aufnahme* oxi = &a.Aufnahme->Proben;
            auslassen = [t, oxi](int z) {
                const int32_t i = t->Index(z);
                return i >= 0 && i < oxi->Anzahl() &&
                       !Auswertung::Probe_Liefert_Werte(oxi->Messwerte[static_cast<size_t>(i)]);
            };
        } else if (art != TTabellenart::SpO2 && a.Aufnahme) {
            const Definition::TAufnahme* bd = &a.Aufnahme->Aufnahme;
            auslassen = [t, bd](int z) {
                const int32_t i = t->Index(z);
                return i >= 0 && i < bd->Anzahl() &&
                       !Auswertung::Messung_Erfolgreich(bd->Messwerte[static_cast<size_t>(i)]);
            };
        }
    }
    return std::make_shared<Tabellenbindung>(
        std::move(vorne), werte, Legende(a), zeilen,
        [t](int s, int z) { return t ? t->Cells(s, z) : QString(); }, std::move(auslassen));
}

std::shared_ptr<Bericht::TDatenverbindung> Stundenmittelwerte(const TAnzeige& a) {
    Feldliste vorne;
    Kopffelder(vorne, a);
    const TTabellenart art = Tabellenart(a);
    QStringList werte;
    if (art != TTabellenart::Keine) {
        vorne.T("Titel_Stundenmittelwerte", L("Form_Ausdruck", "Titel_Stundenmittelwerte"));
        vorne.T("Titel_MW_Zeit", L("Form_Ausdruck", "Titel_Zeit"));
        if (art != TTabellenart::SpO2) {
            vorne.T("Titel_MW_Systole", L("Form_Ausdruck", "Titel_Systole"));
            vorne.T("Titel_MW_Diastole", L("Form_Ausdruck", "Titel_Diastole"));
            vorne.T("Titel_MW_Mitteldruck", L("Form_Auswertung", "Label_MD"));
        }
        vorne.T("Titel_MW_Herzfrequenz", L("Form_Auswertung", "Label_HF"));
        if (art != TTabellenart::Blutdruck) {
            vorne.T("Titel_MW_SpO2", QStringLiteral("SpO2"));
            vorne.T("Entsaettigung", L("Entsaettigung_SpO2", "Entsaettigung"));
        }
        vorne.T("Titel_MW_Anzahl", L("Form_Ausdruck", "Titel_MW_Anzahl"));
        switch (art) {
        case TTabellenart::Beide:
            werte = {"MW_Zeit",         "MW_Systole", "MW_Diastole",      "MW_Mitteldruck",
                     "MW_Herzfrequenz", "MW_SpO2",    "MW_Entsaettigung", "MW_Anzahl"};
            break;
        case TTabellenart::Blutdruck:
            werte = {"MW_Zeit",        "MW_Systole",      "MW_Diastole",
                     "MW_Mitteldruck", "MW_Herzfrequenz", "MW_Anzahl"};
            break;
        case TTabellenart::SpO2:
            werte = {"MW_Zeit", "MW_Herzfrequenz", "MW_SpO2", "MW_Entsaettigung", "MW_Anzahl"};
            break;
        case TTabellenart::Keine:
            break;
        }
    }
    Feldliste hinten;
    Fussfelder(hinten, a);
    const Auswertung::Stundenmittel_Tabelle* t = a.Stundenmittelwerte;
    const int zeilen = t && !werte.isEmpty() ? t->RowCount() : 1;
    return std::make_shared<Tabellenbindung>(
        std::move(vorne), werte, std::move(hinten), zeilen,
        [t](int s, int z) { return t ? t->Cells(s, z) : QString(); }, nullptr);
}

struct Eintrag {
    const char* Bericht;
    const char* Bindung;
};
const Eintrag kBindungen[] = {
    {"ReportZusammenfassung", "RvZusammenfassung"},
    {"ReportTabelleEinzelwerte", "RvTabelleEinzelwerte"},
    {"ReportStundenmittelwerte", "RvTabelleStundenmittelwerte"},
    {"ReportGrafikEinzelwerte", "RvGrafikEinzelwerte"},
    {"ReportGrafikStundenmittelwerte", "RvGrafikStundenmittelwerte"},
    {"ReportGesamtstatistik", "RvGesamtStatistik"},
    {"ReportHistogrammGesamt", "RvHistogrammGesamt"},
    {"ReportHistogrammTagphase", "RvHistogrammTagphase"},
    {"ReportHistogrammNachtphase", "RvHistogrammNachtphase"},
};

} // namespace

TTabellenart Tabellenart(const TAnzeige& a) {
    const int bd = a.Aufnahme ? a.Aufnahme->Aufnahme.Anzahl() : 0;
    const int oxi = a.Aufnahme ? a.Aufnahme->Proben.Anzahl() : 0;
    if (bd > 0)
        return oxi > 0 ? TTabellenart::Beide : TTabellenart::Blutdruck;
    return oxi > 0 ? TTabellenart::SpO2 : TTabellenart::Keine;
}

QString Bindungsname(const QString& bericht) {
    for (const Eintrag& e : kBindungen)
        if (bericht == QLatin1String(e.Bericht))
            return QLatin1String(e.Bindung);
    return {};
}

std::shared_ptr<Bericht::TDatenverbindung> Bindung_Erstellen(const QString& v, const TAnzeige& a) {
    if (v == QLatin1String("RvZusammenfassung"))
        return std::make_shared<Einzeilig>(Zusammenfassung(a));
    if (v == QLatin1String("RvTabelleEinzelwerte"))
        return Einzelwerte(a);
    if (v == QLatin1String("RvTabelleStundenmittelwerte"))
        return Stundenmittelwerte(a);
    if (v == QLatin1String("RvGrafikEinzelwerte"))
        return std::make_shared<Einzeilig>(Grafik(a, false));
    if (v == QLatin1String("RvGrafikStundenmittelwerte"))
        return std::make_shared<Einzeilig>(Grafik(a, true));
    if (v == QLatin1String("RvGesamtStatistik"))
        return std::make_shared<Einzeilig>(Gesamtstatistik(a));
    if (v == QLatin1String("RvHistogrammGesamt"))
        return std::make_shared<Einzeilig>(Histogramm(a, 0));
    if (v == QLatin1String("RvHistogrammTagphase"))
        return std::make_shared<Einzeilig>(Histogramm(a, 1));
    if (v == QLatin1String("RvHistogrammNachtphase"))
        return std::make_shared<Einzeilig>(Histogramm(a, 2));
    return nullptr;
}

QString Texte_Einsetzen(const QString& text, const QStringList& argumente) {
    QString ergebnis;
    qsizetype n = 0, pos = 0;
    for (;;) {
        const qsizetype p = text.indexOf(QStringLiteral("%s"), pos);
        if (p < 0 || n >= argumente.size())
            break;
        ergebnis += QStringView(text).mid(pos, p - pos);
        ergebnis += argumente.at(n++);
        pos = p + 2;
    }
    return ergebnis + text.mid(pos);
}

} // namespace Berichte
