#pragma once
// The USB recorder's commands: one sender per command, each building its output report, sending it
// and publishing the decoded answer into the recorder link's result values (Rekorder_Daten.h,
// HID_Daten.h) and the shared records. Main thread.
//
// Every sender returns false without an open recorder (0x03: true) or when the write fails, true on an
// accepted answer, and raises ETimeOut when the answer does not come (HID.h). An answer is published
// only when it is complete; a command that ends early leaves the values as they were.
#include "recorder/core/HID.h"
#include "basis/core/Records.h"

#include <QByteArray>
#include <QDateTime>

namespace HID {

bool HID_Konfiguration_Schreiben();      // 0x01: Aktuelle_Konfiguration
bool HID_SpO2_Einstellungen_Schreiben(); // 0x03: SpO2_Konfiguration; true without a recorder
bool HID_Speicher_Loeschen();            // 0x07
bool HID_Uhrzeit_Setzen(const QDateTime& jetzt = QDateTime::currentDateTime()); // 0x08
// 0x0A: Firmware_Version, Datenstatus, Auslesestatus; while reading the recorder out (Programmzustand 2)
// also SpO2_Konfiguration and Aktuelle_Konfiguration.
bool HID_Konfiguration_Lesen();
bool HID_Geraeteinfo_Lesen(); // 0x0B: Geraeteinfo (preset first)
// 0x13-0x19: one field of the patient.
bool HID_Stammdaten_Feld_Schreiben(uint8_t code, const Definition::Patient_Satz& patient);
// 0x13 .. 0x19 in order, stopping at the first that fails; the result of the last one sent.
bool HID_Stammdaten_Schreiben(const Definition::Patient_Satz& patient);
bool HID_Stammdaten_Lesen(); // 0x20: seven answers into Rekorder_Stammdaten
bool HID_Geraetetyp_Lesen(); // 0x28: Geraetetyp_Text and Geraetenummer_Text

// 0x06: the blood-pressure download as the serial download stream; empty without a recorder.
// A failed write or a download that ends without its end report raises ETimeOut: no part of a
// download ever passes for a whole one.
QByteArray HID_Blutdruck_Daten_Lesen();
// 0x05: the SpO2 download into Aktuelle_Oxi_Aufnahme, with SpO2_Fortschritt_Max/Pos for the wait
// window; false without a recorder. The recording is replaced only when the end report arrived;
// a failed write or a cut-off download raises ETimeOut.
bool HID_SpO2_Daten_Lesen();

} // namespace HID
