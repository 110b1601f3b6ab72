#pragma once
// The character sets of GDT records. The practice software names the set of a request in field 9206:
//   "1"  the GDT standard's 7-bit code (DIN 66003): ASCII with [ \ ] { | } ~ standing for Ä Ö Ü ä ö ü ß;
//        bytes above 0x7F are read as code page 437
//   "2"  code page 437 (the "OEM" set of the settings)
//   "3"  code page 1252 (the "ANSI" set of the settings)
// Records without 9206, and our own answers, use the set chosen in the settings.
//
// Pure functions over bytes and texts. Code page 437 comes from the system's iconv; code page 1252 is
// the program's own encoder (platform/core/Cp1252.h). All three sets are one byte per character, so a
// text's length is its byte count once encoded.
#include <QByteArray>
#include <QString>

namespace GDT {

enum class Zeichensatz { DIN_66003, CP437, CP1252 };

// Bytes to text. Every byte gives one character; a byte code page 1252 leaves undefined gives U+FFFD.
QString Dekodieren(const QByteArray& bytes, Zeichensatz satz);

// Text to bytes. A character the set cannot hold becomes '?', one byte for every UTF-16 unit, so the
// byte count always equals the text's length.
QByteArray Kodieren(const QString& text, Zeichensatz satz);

// The set of a record: from its field 9206 ("1", "2", "3"); any other non-empty value leaves the bytes
// as code page 1252 (blanks around the value do not count); without the field the settings decide
// (OEM button: code page 437).
Zeichensatz Zeichensatz_Fuer(const QString& wert_9206, bool einstellung_oem);

} // namespace GDT
