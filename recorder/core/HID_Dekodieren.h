#pragma once
// The USB recorder's reports, without any I/O: the output report of every command, the acceptance
// rule for input reports, and the decoders of the answers. Pure functions over 65-byte reports
// (byte 0 the command code, bytes 1-64 the data); the caller publishes what they return.
#include "platform/hid/HidBackend.h"
#include "recorder/core/Antworten.h"
#include "recorder/core/HID_Daten.h"
#include "basis/core/Records.h"

#include <QByteArray>
#include <QDateTime>
#include <cstdint>

namespace HID {

using Hid::TBericht;

namespace Code {
constexpr uint8_t Konfiguration_Schreiben = 0x01;
constexpr uint8_t SpO2_Einstellungen_Schreiben = 0x03;
constexpr uint8_t SpO2_Daten_Lesen = 0x05;
constexpr uint8_t Blutdruck_Daten_Lesen = 0x06;
constexpr uint8_t Speicher_Loeschen = 0x07;
constexpr uint8_t Uhrzeit_Setzen = 0x08;
constexpr uint8_t Konfiguration_Lesen = 0x0A;
constexpr uint8_t Geraeteinfo_Lesen = 0x0B;
constexpr uint8_t Stammdaten_ID =
    0x13; // 0x13-0x19: ID, Name, Vorname, Geburtsdatum, Geschlecht, Groesse, Gewicht
constexpr uint8_t Stammdaten_Gewicht = 0x19;
constexpr uint8_t Stammdaten_Lesen = 0x20;
constexpr uint8_t Geraetetyp_Lesen = 0x28;
constexpr uint8_t Hoechster = 0x28; // reports with a higher code are never accepted
} // namespace Code

constexpr int kStammdaten_Teile = 7;

// An input report answers the command whose code is in byte 0 of the output report when its own
// byte 0 repeats that code (never above 0x28).
inline bool Angenommen(const TBericht& eingabe, uint8_t befehl) {
    return eingabe[0] == befehl && eingabe[0] <= Code::Hoechster;
}

// ---- output reports ------------------------------------------------------------------------------
// All 65 bytes 0 but the code.
TBericht Befehl(uint8_t code);
// 0x01: bytes 1-32 the configuration, each entry as Von, Bis, Messabstand, Optionen, Festwert,
// Rekorder_Byte, MaxPumpdruck, Endbyte.
TBericht Konfiguration_Bericht(const Definition::BD_Konfiguration& k);
// 0x03: SpO_Von, SpO_Bis, Abtastrate high byte, low byte, Mit_BD.
TBericht SpO2_Einstellungen_Bericht(const Rekorder::TSpO2_Konfiguration& s);
// 0x08: the date and time as digit values 0..9, units before tens (seconds, minutes, hours, day, 1,
// month, 1, year modulo 100).
TBericht Uhrzeit_Bericht(const QDateTime& jetzt);
// 0x13-0x19: the patient's field as stored, blank-padded to the field's width.
TBericht Stammdaten_Feld_Bericht(uint8_t code, const Definition::Patient_Satz& p);

// ---- answers -------------------------------------------------------------------------------------
// Answer to 0x0A.
struct TKonfiguration_Antwort {
    QByteArray Firmware_Version; // bytes 7 and 8
    QByteArray Datenstatus;      // "\1\1" the recorder holds data, "\0\0" none
    uint8_t Auslesestatus = 0;   // 255 already read out (byte 58 not 0), 0 not yet
    Rekorder::TSpO2_Konfiguration SpO2;
    Definition::BD_Konfiguration Konfiguration;
};
TKonfiguration_Antwort Konfiguration_Auswerten(const TBericht& b);

// Answer to 0x0B: the texts up to their first 0 byte, at most 17 and 10 characters.
Rekorder::TGeraeteinfo Geraeteinfo_Auswerten(const TBericht& b);

// Part `teil` (1..7) of the answers to 0x20: the text up to the first 0 byte, cut to that field's width.
QByteArray Stammdaten_Teil_Auswerten(const TBericht& b, int teil);

// Answer to 0x28: exactly bytes 1-10 and 12-21, zero bytes included.
struct TGeraetetyp_Antwort {
    QByteArray Geraetetyp_Text;
    QByteArray Geraetenummer_Text;
};
TGeraetetyp_Antwort Geraetetyp_Auswerten(const TBericht& b);

} // namespace HID
