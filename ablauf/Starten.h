#pragma once
// "Starten": programs the recorder for a new measuring period of the patient selected in the main window
// (TFenster::Auswahl), or of one chosen in the patient search when none is selected. Widget-free: questions
// and the wait window go through Oberflaeche, the windows through TFenster.
//
// The steps, in order: the database exists; a patient is selected, or chosen in the search; the
// recorder is found (Befehl.h) and its identity read (Rekorder::Kennung_Lesen); the configuration window,
// run for that recorder (its link and firmware); the connection check; erasing (asking first when the
// data were never read out, or their read-out was never stored: see Rekorder::Auslesungen); then the
// recorder is programmed with the patient and what the window chose (TProgrammierung). After the
// configuration window (and the question to connect the recorder) and after the question before
// erasing, the recorder answering must still be the one read (Rekorder::Derselbe): a recorder swapped
// meanwhile ends the command with FEHLER/Rekorder_gewechselt, or FEHLER/Rekorder_entfernt when none
// answers, nothing erased or written, a remembered read-out kept. Failures of the link and the recorder
// are thrown for the caller's error guard; the status panels 0-3 are cleared and the serial port closed
// on every path. A failure while programming says that the recorder may be partly programmed.
//
// The patient (the one the main window has selected as the command starts, or the search's choice) is
// carried as a value to the programming. The configuration window runs on the configuration the main
// window holds (TFenster::Gehaltene_Konfiguration); its choice is carried too and published once, as the
// held configuration (Veroeffentlichen): when the recorder is programmed, before the program is idle
// again and the message that it was started; on any other path as the command ends, with what was chosen
// up to there. Nothing the recorder answers is published, and no patient is selected any more once the
// command ends.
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
    Rekorder::TSpO2_Konfiguration SpO2; // sent to the USB recorder only
    // The power supply: rechargeable pack, batteries, or none chosen (refused where the recorder takes
    // one, FEHLER/Stromversorgung_nicht_gewaehlt; the USB recorder takes none).
    std::optional<bool> Akku;

    // The patient and the configuration window's choice: the configuration, the SpO2 settings and the
    // power supply as the window's buttons chose it (they show the settings' choice as the window opens).
    static TProgrammierung Gewaehlt(const Definition::Patient_Satz& patient,
                                    const Rekorder::TKonfiguration_Wahl& wahl);
};

// What a start has chosen so far: what Veroeffentlichen publishes.
struct TStart {
    std::optional<Rekorder::TKonfiguration_Wahl> Wahl; // its configuration: the held one afterwards
};

// The one place a start hands on what outlasts it: the configuration chosen, which the main window holds
// from then on (TFenster::Konfiguration_Halten); nothing when none was chosen.
void Veroeffentlichen(const TStart& s, const TFenster& f);

// The configuration window for the recorder `kennung` on the held configuration, then the connection
// check; the erasing, of that recorder only. The window's choice goes into `s`. True when the recorder is
// ready to be programmed (its memory erased).
bool Rekorder_Vorbereiten(Rekorder::TRekorder_Operationen& o, const TFenster& f,
                          const Rekorder::TKennung& kennung, TStart& s);

// Power supply, clock (the PC's time when it is written), configuration with the SpO2 settings (these
// over USB only), the patient.
void Rekorder_Programmieren(Rekorder::TRekorder_Operationen& o, const TProgrammierung& p);

} // namespace Ablauf
