#pragma once
// The two tables of an evaluation as texts: the single values (one row per measurement, or per shown SpO2
// sample of an SpO2-only recording) and the hourly means, laid out for the kind of recording. The
// evaluation window shows exactly these cells; the reports and exports read the same ones.
//
// Row 0 is the title row. Cells are made when asked for, so a table of 86,400 samples costs one index
// per row; the records and the result the table was made from must outlive it. When the records change
// the table is made again; until then rows beyond the records are empty.
#include "evaluation/core/Auswertung.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace Auswertung {

using Definition::BD_Konfiguration;

// Column numbers of a table layout; -1 where the layout has no such column.
struct Spaltenplan {
    int Zeit = 0, Systole = -1, Diastole = -1, MD = -1, HF = -1, SpO2 = -1, Entsaettigung = -1, Fehler = -1,
        Bemerkungen = -1, Anzahl = -1;
    int Anzahl_Spalten = 0;
};

// A recording with neither measurements nor samples takes the blood-pressure layout.
Spaltenplan Spalten_Einzelwerte(Art art);
Spaltenplan Spalten_Stundenmittel(Art art);

// Language texts of the tables.
struct Tabellen_Texte {
    QString Zeit, Systole, Diastole, MD, HF, Entsaettigung, Fehler, Bemerkungen, Anzahl;
    std::array<QString, 30> Messfehler;  // E00..E29: a failed measurement's error number
    std::array<QString, 15> SpO2_Fehler; // C01, C02, C04 .. C16384: one per status bit 0..14

    static Tabellen_Texte Aus_Sprachdatei();
};

// The texts of the set bits 0..14 of an SpO2 status word, joined by " / ".
QString SpO2_Fehlertext(uint16_t status, const Tabellen_Texte& texte);

// The mark after the time of a measurement: "*" night, "+" manual, "#" outside the programmed interval of
// its phase code when exactly the first two measuring intervals are programmed.
QString Messung_Marke(const Messwert_Satz& m, const BD_Konfiguration& konfig);

class Einzelwerte_Tabelle {
public:
    Einzelwerte_Tabelle() = default;
    Einzelwerte_Tabelle(const TAufnahme& bd, const TOxi_Aufnahme& oxi, const BD_Konfiguration& konfig,
                        const Ergebnis& e, const Parameter& par, const Tabellen_Texte& texte);

    const Spaltenplan& Spalten() const { return spalten_; }
    int RowCount() const { return 1 + static_cast<int>(zeilen_.size()); }
    int ColCount() const { return spalten_.Anzahl_Spalten; }
    // Text of a cell; line breaks are CR LF. Empty outside the table.
    QString Cells(int spalte, int zeile) const;
    // The measurement (blood-pressure kinds) or sample (SpO2 only) a data row shows.
    int32_t Index(int zeile) const { return zeilen_.at(static_cast<size_t>(zeile - 1)); }

private:
    QString BD_Zelle(int spalte, size_t i) const;
    QString SpO2_Zelle(int spalte, int zeile) const;

    const TAufnahme* bd_ = nullptr;
    const TOxi_Aufnahme* oxi_ = nullptr;
    const BD_Konfiguration* konfig_ = nullptr;
    const Ergebnis* e_ = nullptr;
    Parameter par_;
    Tabellen_Texte texte_;
    Spaltenplan spalten_;
    Art art_ = Art::Leer;
    std::vector<int32_t> zeilen_;
    // SpO2 only: the desaturation cell of the rows that have one: '+' where a desaturation was counted,
    // the hour's count at the last valid sample of an hour with desaturations.
    struct Entsaettigung_Zelle {
        int32_t zeile;
        int32_t anzahl; // 0: "+"
    };
    std::vector<Entsaettigung_Zelle> entsaettigung_;
};

class Stundenmittel_Tabelle {
public:
    Stundenmittel_Tabelle() = default;
    Stundenmittel_Tabelle(const Ergebnis& e, const Tabellen_Texte& texte);

    const Spaltenplan& Spalten() const { return spalten_; }
    int RowCount() const { return 1 + static_cast<int>(e_ ? e_->Stunden_Zeilen.size() : 0); }
    int ColCount() const { return spalten_.Anzahl_Spalten; }
    QString Cells(int spalte, int zeile) const;

private:
    const Ergebnis* e_ = nullptr;
    Tabellen_Texte texte_;
    Spaltenplan spalten_;
    Art art_ = Art::Leer;
};

} // namespace Auswertung
