#pragma once
// A request of the practice software read from its bytes: the record type, the patient's master data in
// the form of a patient record, and for a request to show data the recording asked for.
//
// Fields read (values as they stand after the character set was decoded):
//   8000 record type       6302 new examination, 6311 show data, 6301 master data
//   3000 patient number    required, at most 10 characters (blanks around it do not count)
//   3101 surname           required; 3102 first name (28 characters each)
//   3103 birth date        ddmmyyyy; empty in the record when it is no valid date
//   3622 height, 3623 weight (10 characters each), 3110 sex (first character)
//   6200, 6201             6311 only: date ddmmyyyy and time hhmmss of the recording asked for (a time
//                          without a date is ignored)
//   8432, 8439             6311 only: kept, not used
//   8100                   the record's size as the sender gave it (often wrong; only reported)
// Blanks after the record type, a date or a time do not count (writers pad values with them).
// None of the fields that reach the patient record (3000, 3101, 3102, 3103, 3110, 3622, 3623) may hold a
// control character, not even where only a part of the value is kept. The record's lines must fit
// together (GDT_Satz.h: none holds a CR or LF inside it, every line has its length and field, and the
// lengths all count the same way), and 8000, 8100 and 3000 may each appear once only: a line hidden in a
// value would be read in place of the real one.
//
// Pure: no file, window or global.
#include "gdt/GDT_Fehler.h"
#include "gdt/GDT_Satz.h"
#include "basis/core/Records.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace GDT {

// The longest patient number a patient record holds.
constexpr qsizetype kMax_Kennung = 10;

struct Anfrage {
    Satzart Art = Satzart::Unbekannt;
    QString Satzart_Text; // field 8000
    Zeichensatz Satz_Zeichensatz = Zeichensatz::CP1252;
    std::optional<qint64> Satzlaenge_8100; // empty when the field is missing or no number
    qint64 Dateigroesse = 0;

    // The request's master data: ID, names, birth date in the program's date format, sex, height,
    // weight, file prefix "Patient_" + cleaned ID, both flags 0 and the standard filler.
    Definition::Patient_Satz Patient;

    // 6311: the recording asked for. 0 when the request names none (the recordings list is shown);
    // a date alone gives its midnight (any recording of that day).
    double Aufnahme_Zeitpunkt = 0;
    bool Nur_Datum = false;
    // 6200 or 6201 was given but is no valid date or time: reported, the recordings list is shown.
    bool Zeitpunkt_Ungueltig = false;
    QString Text_6200, Text_6201, Text_8432, Text_8439;
};

// Reads a request. datumsformat is the program's date format for the birth date.
// Throws, in this order of checks (all GDT_Fehler.h):
//   - where the lines do not fit together, the field named: ESteuerzeichen for a CR or LF inside its line
//     or a line end inside its value (by ESteuerzeichen::Neu for a field that reaches the patient record,
//     else by Zeilenumbruch), EZeilen_Unklar::Zeilenlaenge for a length that does not fit the other
//     lines'; EUnknown with no record type when the file does not begin with a line;
//   - EZeilen_Unklar::Feld_Doppelt for a second 8000, 8100 or 3000;
//   - EUnknown (record type), EMissingKennung, ESteuerzeichen (a control character in a field that
//     reaches the patient record, the first such field named), EKennung_Zu_Lang, EMissingName.
Anfrage Anfrage_Lesen(const QByteArray& bytes, bool einstellung_oem, const QString& datumsformat);

// A date ddmmyyyy or a time hhmmss of a GDT field: exactly 8 or 6 digits that form a valid date or
// time of day. The date as a date-time at midnight, the time as a fraction of a day.
std::optional<double> GDT_Datum(const QString& ddmmyyyy);
std::optional<double> GDT_Zeit(const QString& hhmmss);

} // namespace GDT
