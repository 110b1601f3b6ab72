#pragma once
// The USB recorder's commands: one sender per command, each building its output report from what it is
// given, sending it and returning the decoded answer. Main thread.
//
// Every sender returns false (a reader: nothing) without an open recorder (0x03: true) or when the
// write fails, true (the answer) on an accepted answer, and raises ETimeOut when the answer does not come
// (HID.h). An answer is returned only when it is complete.
#include "recorder/core/HID.h"
#include "recorder/core/HID_Daten.h"
#include "recorder/core/HID_Dekodieren.h"
#include "recorder/core/Rekorder_Daten.h"
#include "basis/core/Records.h"

#include <QByteArray>
#include <QDateTime>
#include <optional>

namespace HID {

bool HID_Konfiguration_Schreiben(const Definition::BD_Konfiguration& konfiguration); // 0x01
// 0x03; true without a recorder.
bool HID_SpO2_Einstellungen_Schreiben(const Rekorder::TSpO2_Konfiguration& spo2);
bool HID_Speicher_Loeschen();                                                   // 0x07
bool HID_Uhrzeit_Setzen(const QDateTime& jetzt = QDateTime::currentDateTime()); // 0x08
// 0x0A: firmware, has-data and read-out flags (the USB link keeps them from the answer it got,
// HID_Operationen.h), the SpO2 settings and the measuring configuration.
std::optional<TKonfiguration_Antwort> HID_Konfiguration_Lesen();
std::optional<Rekorder::TGeraeteinfo> HID_Geraeteinfo_Lesen(); // 0x0B
// 0x13-0x19: one field of the patient.
bool HID_Stammdaten_Feld_Schreiben(uint8_t code, const Definition::Patient_Satz& patient);
// 0x13 .. 0x19 in order, stopping at the first that fails; the result of the last one sent.
bool HID_Stammdaten_Schreiben(const Definition::Patient_Satz& patient);
std::optional<Rekorder::Rekorder_Stammdaten_Satz> HID_Stammdaten_Lesen(); // 0x20: seven answers
std::optional<TGeraetetyp_Antwort> HID_Geraetetyp_Lesen();                // 0x28: both device texts

// 0x06: the blood-pressure download as the serial download stream; empty without a recorder.
// A failed write or a download that ends without its end report raises ETimeOut: no part of a
// download ever passes for a whole one.
QByteArray HID_Blutdruck_Daten_Lesen();
// 0x05: the SpO2 download taken with the settings `spo2` (Oxi_Aufnahme_Fuellen into a fresh record),
// its progress handed to the wait window as each report is decoded (Oberflaeche::Warten_SpO2_Fortschritt);
// nothing without a recorder. A failed write or a download cut off before its end report raises ETimeOut.
std::optional<Definition::TOxi_Aufnahme> HID_SpO2_Daten_Lesen(const Rekorder::TSpO2_Konfiguration& spo2);

} // namespace HID
