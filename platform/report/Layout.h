#pragma once
// The layout file: page geometry, the page header and footer every page carries, and the named reports.
//
// Our own JSON text (UTF-8), lengths in millimetres, font sizes in points:
//   { "format": "kardilon-layout", "version": 1,
//     "seite": { "breite": 210, "hoehe": 297, "links": 15, "rechts": 15, "oben": 12, "unten": 12 },
//     "kopf": [ bands ], "fuss": [ bands ],
//     "berichte": [ { "name": "ReportX", "verbindung": "RvX", "baender": [ bands ] }, ... ] }
// A band is one of
//   { "art": "zeile", "zellen": [ cells ] }                  one line of cells (as high as its tallest cell)
//   { "art": "tabelle", "kopf": [ cells ], "zellen": [ cells ] }  title row on every page, one line of cells
//                                                            per row of the connection
//   { "art": "memo", "feld": "Befund", "groesse": 10 }        a text that flows across pages
//   { "art": "bild", "feld": "Grafik", "hoehe": 70 }          a picture the full width of the page area
//   { "art": "abstand", "hoehe": 4 }  or  { "art": "linie" }
// and a cell { "feld": "Name" } (the field's value), { "text": "literal" } or { "seitenzahl": true },
// each with optional "breite" (mm; 0 or absent: the rest of the line), "ausrichtung" ("links", "rechts",
// "mitte"), "fett" (bool) and "groesse" (points). Header and footer take their fields from the
// connection of the report on the page. Unknown keys are refused, so a misspelt key never goes unnoticed.
#include "platform/report/Bericht.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace Bericht {

enum class TAusrichtung { Links, Rechts, Mitte };

struct TZelle {
    QString Feld;            // the field's value, or
    QString Text;            // a literal text, or
    bool Seitenzahl = false; // the page number
    double Breite = 0;       // points; 0: the rest of the line
    TAusrichtung Ausrichtung = TAusrichtung::Links;
    bool Fett = false;
    double Groesse = 9; // points
};

enum class TBandart { Zeile, Tabelle, Memo, Bild, Abstand, Linie };

struct TBand {
    TBandart Art = TBandart::Zeile;
    std::vector<TZelle> Zellen; // Zeile: the cells; Tabelle: the cells of a row
    std::vector<TZelle> Kopf;   // Tabelle: the title row (empty or one cell per column)
    QString Feld;               // Memo, Bild
    double Hoehe = 0;           // Bild, Abstand: points
    double Groesse = 9;         // Memo: points
};

struct TSeitenformat {
    double Breite = 595.2756, Hoehe = 841.8898;                  // points (A4)
    double Links = 42.52, Rechts = 42.52, Oben = 34, Unten = 34; // margins, points
};

struct TBerichtsvorlage {
    QString Name;
    QString Verbindung;
    std::vector<TBand> Baender;
};

struct TProjekt {
    TSeitenformat Seite;
    std::vector<TBand> Kopf, Fuss;
    std::vector<TBerichtsvorlage> Berichte;

    // The report of that name; nullptr when the file has none.
    const TBerichtsvorlage* Bericht(const QString& name) const;
};

// Reads a layout file's content. Refuses with ELayout_Fehler: text that is no JSON object, another format
// or version, a missing or wrongly typed key, an unknown key or band kind, lengths that are not finite
// or leave no room on the page, two reports of one name.
TProjekt Layout_Lesen(const QByteArray& inhalt);

// Reads the file; a file that is missing or cannot be read is refused with ELayout_Fehler as well.
TProjekt Layout_Laden(const QString& pfad);

} // namespace Bericht
