#pragma once
// The serial recorder's replies and the data the serial commands send, as pure functions over bytes:
// no port, window or global inside. A reply is the whole packet as received: STX, the data, ETX CR.
//
// Replies of a known length are cut by that length (their data may hold 03 0D: a configuration
// 03:00-13:59, a 13-minute interval); a reply of another length or without its frame is a bad reply and
// decodes to nothing, never to half a value. The patient block is text and ends at its ETX CR: a block
// shorter than its 97 bytes gives the fields it holds (a field it cuts short, and those after it empty).
#include "recorder/core/Rekorder_Daten.h"
#include "basis/core/Records.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <array>
#include <cstdint>
#include <optional>

namespace Antworten {

inline constexpr char STX = 0x02, ETX = 0x03, CR = 0x0D;

// Total packet lengths (STX + data + ETX CR) of the replies of known length.
namespace Laenge {
constexpr int Konfiguration = 35;
constexpr int Uhrzeit = 48;
constexpr int Stammdaten = 100; // a whole block; a shorter one is taken too
constexpr int Zwei_Zeichen = 5; // firmware, has-data, delete result, battery type
constexpr int Auslesestatus = 4;
constexpr int Geraetetyp = 9;
constexpr int Geraetenummer = 8;
} // namespace Laenge

// The command: STX, code, ETX.
QByteArray Befehl(uint8_t code);

// The data of a reply of known length, or nothing when the packet has another length or no frame.
std::optional<QByteArray> Daten(QByteArrayView paket, int laenge);
// An acknowledgement: any framed packet.
bool Quittung(QByteArrayView paket);

std::optional<Definition::BD_Konfiguration> Konfiguration(QByteArrayView paket);
std::optional<std::array<uint8_t, 45>> Uhrzeit(QByteArrayView paket);
// The patient block of any framed packet: each field from its place in the 97 bytes, as far as the
// packet holds it; bytes past the 97 are not looked at.
std::optional<Rekorder::Rekorder_Stammdaten_Satz> Stammdaten(QByteArrayView paket);
// The two-character replies (firmware, has-data, delete result, battery type).
std::optional<QByteArray> Zwei_Zeichen(QByteArrayView paket);
std::optional<uint8_t> Auslesestatus(QByteArrayView paket);
std::optional<QByteArray> Geraetetyp(QByteArrayView paket);
std::optional<QByteArray> Geraetenummer(QByteArrayView paket);

// ---- data the commands send after the recorder's acknowledgement ----------------------------------
// The configuration as four 8-byte entries: entry 1 with its options, entries 2-4 with options 0, every
// end byte 0.
QByteArray Konfiguration_Daten(const Definition::BD_Konfiguration& k);
// The configuration the recorder holds after Konfiguration_Daten (what the read-back must return).
Definition::BD_Konfiguration Konfiguration_Wie_Gesendet(const Definition::BD_Konfiguration& k);
// The clock: 4 bytes (minutes, hours) and 8 bytes (day, 1, month, 0, year), digit values 0..9, units first.
QByteArray Uhrzeit_Daten(const QDateTime& zeit);
// Whether the clock digits read back show the minute, hour, day, month and year of `zeit`.
bool Uhrzeit_Stimmt(const std::array<uint8_t, 45>& block, const QDateTime& zeit);
// One patient field, trimmed and blank-padded to its width (10, 28, 28, 10, 1, 10, 10 for the codes
// 0x13 .. 0x19), in code page 1252.
QByteArray Stammdaten_Feld(const Definition::Patient_Satz& p, int feld);
// The trimmed field `feld` (0..6) of a patient block, as compared after writing.
QString Stammdaten_Feld_Text(const Rekorder::Rekorder_Stammdaten_Satz& s, int feld);
QString Patient_Feld_Text(const Definition::Patient_Satz& p, int feld);
inline constexpr int kFeld_Breite[7] = {10, 28, 28, 10, 1, 10, 10};

} // namespace Antworten
