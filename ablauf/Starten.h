#pragma once
// "Starten": programs the recorder for a new measuring period of the patient selected in the main window
// (TFenster::Auswahl), or of one chosen in the patient search when none is selected. Widget-free: questions
// and the wait window go through Oberflaeche, the windows through TFenster.
//
// The steps, in order: the database exists; a patient is selected; the recorder is found (Befehl.h) and
// its identity read (Rekorder::Kennung_Lesen); the configuration window; the connection check; erasing
// (asking first when the data were never read out, or their read-out was never stored: see
// Rekorder::Auslesungen); then the recorder is programmed with the record of what the window and the
// settings chose. After the configuration window (and the question to connect the recorder) and after
// the question before erasing, the recorder answering must still be the one read (Rekorder::Derselbe): a
// recorder swapped meanwhile ends the command with FEHLER/Rekorder_entfernt, nothing erased or written,
// a remembered read-out kept. Failures of the link and the recorder are
// thrown for the caller's error guard; no patient is selected any more, the status panels 0-3 are
// cleared and the serial port closed on every path. A failure while programming says that the recorder may be
// partly programmed.
//
// The patient (the one selected as the command starts, or the search's choice) is carried as a value to
// the programming. The configuration window's choice and the firmware answers are carried too and
// published once (Veroeffentlichen): when the recorder is programmed, before the program is idle again
// and the message that it was started; on any other path as the command ends, with what was chosen up
// to there.
#include "ablauf/Fenster.h"
#include "recorder/core/Auslesungen.h"
#include "recorder/core/HID_Daten.h"
#include "basis/core/Records.h"

#include <optional>

namespace Ablauf {

// The whole command, run in the program state Starten.
void Starten(Rekorder::TRekorder_Operationen& o, const TFenster& f);

// ---- the steps ---------------------------------------------------------------------------------------

// What a recorder is programmed with.
struct TProgrammierung {
    Definition::Patient_Satz Patient;
    Definition::BD_Konfiguration Konfiguration;
    Rekorder::TSpO2_Konfiguration SpO2;
    std::optional<bool> Akku; // the power supply: rechargeable pack, batteries, or none chosen

    // The patient, the configuration window's choice and the settings' power supply.
    static TProgrammierung Gewaehlt(const Definition::Patient_Satz& patient,
                                    const Rekorder::TKonfiguration_Wahl& wahl);
};

// What a start has chosen and read so far: what Veroeffentlichen publishes.
struct TStart {
    std::optional<Rekorder::TKonfiguration_Wahl> Wahl; // Aktuelle_Konfiguration, SpO2_Konfiguration
    std::optional<QByteArray> Firmware;                // Rekorder::Firmware_Version: the last answer
};

// The one place a start goes into the program-wide values: what it holds of them.
void Veroeffentlichen(const TStart& s);

// The configuration window, then the connection check; the erasing, of the recorder `kennung` only.
// The window's choice and the firmware answers go into `s`. True when the recorder is ready to be
// programmed (its memory erased).
bool Rekorder_Vorbereiten(Rekorder::TRekorder_Operationen& o, const TFenster& f,
                          const Rekorder::TKennung& kennung, TStart& s);

// Power supply, clock (the PC's time when it is written), configuration with the SpO2 settings, the
// patient.
void Rekorder_Programmieren(Rekorder::TRekorder_Operationen& o, const TProgrammierung& p);

} // namespace Ablauf
