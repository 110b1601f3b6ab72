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

// Why the lines of a record cannot be told apart for sure, and the field where it shows.
struct Zeilenfehler {
    enum class Art {
        Umbruch,  // a CR or LF inside the field's line, or a line end inside its value: a piece without
                  // length and field follows, or the field's length reaches to the end of a later line
        Laenge,   // the field's line length does not fit those of the other lines
        Kein_Satz // the file does not begin with a line of length and field
    };
    Art Grund = Art::Kein_Satz;
    QString Feld; // the four digits of the field; empty for Kein_Satz
    bool operator==(const Zeilenfehler&) const = default;
};

// A record read from a file's bytes.
struct Satz {
    QStringList Zeilen;
    Zeichensatz Satz_Zeichensatz = Zeichensatz::CP1252;
    // The first place where the lines do not fit together; empty when they do.
    std::optional<Zeilenfehler> Fehler;
};

// Splits the bytes into lines and decodes them in the record's character set (field 9206, else the
// settings' choice). A UTF-8 byte-order mark at the start and Ctrl-Z at the end are no part of the record.
//
// The file's own line end is CR LF where the file holds one, else LF, else CR: it always ends a line,
// whatever a line's length says, and never stays inside a value. A lone CR or LF (one that is not the
// file's line end) ends a line only where the line's three-digit length ends the line right there.
// Writers often count every length off by the same amount (without the line end, or one or two too many):
// the lengths are read with the addition the file's lines share (the length less the line's bytes without
// its line end: 2 by the standard, 0 to 4 tolerated), the one with which every line fits: it begins with
// three digits of length and four of field, and its length is its bytes plus the addition (where a lone CR
// or LF ends the line, also one less: a writer that counts the one byte written). The standard's addition
// is tried first; a lone CR or LF right before the file's line end is rather taken for the end of its line
// (CR CR LF) than left in the value, where either reading fits.
//
// Fehler names the first line where no addition fits (read with the one most lines share), or the first
// line that holds a CR or LF left inside it; then nothing of the record should be taken. Empty lines hold no
// field and need no length; a last line without line end counts.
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
