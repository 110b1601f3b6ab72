#pragma once
// The recorder operations over USB, as the main window runs them when the USB recorder is open
// (HID_Geraet above 0); the serial recorder has its own. Nothing written over USB is read back: a value
// counts as written when the recorder acknowledges its command. Main thread.
#include "recorder/core/Messdaten.h"

#include <QDateTime>

namespace HID {

// Firmware_Version := empty, then 0x0A (which also refreshes the has-data and read-out flags). True when
// the recorder answered.
bool Firmware_Lesen();
// From the last 0x0A answer.
bool Rekorder_Enthaelt_Daten();
bool Rekorder_Ausgelesen();
bool Rekorder_Loeschen();
void Stammdaten_Lesen();
// EWrite_Stammdaten when a field is not acknowledged.
void Stammdaten_Schreiben();
// The USB recorder reports no battery type: Batterietyp_Text := empty.
void Batterietyp_Lesen();
// EWrite_BDKonfig when the clock command is not acknowledged.
void Uhrzeit_Setzen(const QDateTime& jetzt = QDateTime::currentDateTime());
// The measuring configuration, then the SpO2 settings; EWrite_BDKonfig when either is not acknowledged.
void Konfiguration_Schreiben();
// 0x28: both device texts.
void Geraetetyp_Lesen();

// The read-out: the blood-pressure download through the download parser into Aktuelle_Aufnahme (its
// measurements are replaced when the stream holds data), then the SpO2 download into
// Aktuelle_Oxi_Aufnahme. Returns the parse result; the caller shows the messages for its series with a
// bad date. ETimeOut when either download fails: the recordings then hold no part of this read-out.
Messdaten::Ergebnis Messwerte_Einlesen();
// Its two steps: the blood-pressure download, parsed (no recording touched; ETimeOut when it fails), and
// the SpO2 download into Aktuelle_Oxi_Aufnahme (ETimeOut when it fails or no recorder is open; the
// recording is then unchanged).
Messdaten::Ergebnis Blutdruck_Einlesen();
void SpO2_Einlesen();

} // namespace HID
