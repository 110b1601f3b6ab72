#pragma once
// GDT records: the text files through which the program exchanges data with the practice software.
// One field per line:
//   characters 1-3  line length, three digits: the whole line's bytes including these digits and the
//                   closing CR LF (content + 5)
//   characters 4-7  field identifier, four digits (8000 record type, 3000 patient number, ...)
//   characters 8-   the field's value
//   CR LF
// Field 8100 holds the whole record's size in bytes. A record is kept in memory as its lines (without
// line ends) after the character set was decoded (Ascii2Ansi.h).
//
// Pure functions: no file, window or global.
#include "gdt/Ascii2Ansi.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace GDT {

// Longest content a line can hold: its length must fit three digits.
constexpr qsizetype kMax_Inhalt = 999 - 5;

// The complete line for a content (field identifier + value): Format("%3.3d", length + 5) + content.
// A content longer than kMax_Inhalt throws std::length_error (its length would not fit the prefix).
QString GDT_Zeile(const QString& inhalt);
inline QString GDT_Zeile(const char* feld, const QString& wert) {
    return GDT_Zeile(QLatin1String(feld) + wert);
}

// The value (characters 8 to the end, unchanged) of the first line whose characters 4-7 are the field
// identifier; empty when no line has it.
QString GDT_Feld_Lesen(const QStringList& satz, const QString& feld);
// The same, telling an absent field from an empty value.
std::optional<QString> GDT_Feld_Suchen(const QStringList& satz, const QString& feld);

// The record's size in bytes: every line with its CR LF.
qint64 GDT_Satzlaenge(const QStringList& satz);
// The size the record's field 8100 gives; empty when the field is missing or holds no number.
std::optional<qint64> GDT_Satzlaenge_8100(const QStringList& satz);

// A record read from a file's bytes.
struct Satz {
    QStringList Zeilen;
    Zeichensatz Satz_Zeichensatz = Zeichensatz::CP1252;
};

// Splits the bytes into lines and decodes them in the record's character set (field 9206, else the
// settings' choice). A line ends
//   - where its three-digit length ends it at a CR or LF: the length counted with CR LF as the standard
//     counts, or with the one byte of the line end there (so a file whose lines end in LF alone, or in CR
//     alone, is read line by line, and so is a line ending in LF alone among CR LF lines); a length that
//     reaches past a line end keeps that line end in the field;
//   - else at the file's own line end: CR LF in a file that holds one, else LF, else CR;
//   - a last line without line end counts.
// Any other CR or LF stays in its line (Anfrage.h refuses such a request).
Satz Satz_Lesen(const QByteArray& bytes, bool einstellung_oem);

// The file bytes of a record: every line encoded and followed by CR LF.
QByteArray Satz_Bytes(const QStringList& zeilen, Zeichensatz satz);

// Record types of requests.
enum class Satzart { Unbekannt = -1, Neue_Untersuchung = 0, Daten_Zeigen = 1, Stammdaten = 2 };

// 6302 new examination, 6311 show data, 6301 master data; anything else (the empty text included) is
// Unbekannt.
Satzart Satzart_Aus_Text(const QString& satzart_8000);

// The request and answer file names of the settings name the same file (the directory's names are
// compared without regard to letter case, as the request is looked up); such settings are refused.
bool Dateinamen_Gleich(const QString& empfangen, const QString& senden);

} // namespace GDT
