#pragma once
// What the flows ask of the windows, one call each, and nothing more: the flows never see a widget. The
// program fills these in once its windows exist (app/Rekorder_Befehle.cpp); tests put in their own.
// A window that lets the user choose returns the choice; the flow carries it and publishes it itself.
// Main thread.
#include "recorder/core/Auslesungen.h"
#include "recorder/core/Verbindung.h"
#include "basis/core/Records.h"
#include "store/core/Aufnahmen.h"

#include <QString>
#include <functional>
#include <optional>

namespace Ablauf {

struct TFenster {
    // The main window's status panels (Statusfeld): read, set, or set to a text of section MELDUNG that
    // follows a change of language. The patient's two panels show the selection (below).
    std::function<QString(int panel)> Status;
    std::function<void(int panel, const QString& text)> Status_Setzen;
    std::function<void(int panel, const char* schluessel)> Status_Meldung_Setzen;
    // The main window's selected patient (TForm_Main::Auswahl), which its status panels show: read, or
    // set (nothing: none selected).
    std::function<std::optional<Definition::Patient_Satz>()> Auswahl;
    std::function<void(const std::optional<Definition::Patient_Satz>&)> Auswahl_Setzen;
    // The patient search window: the patient chosen (the database's record); nothing when cancelled,
    // when the program closes meanwhile, or when the USB recorder's removal ended the command (the
    // search has said so).
    std::function<std::optional<Definition::Patient_Satz>()> Patient_Suchen;
    // The main window's patient choice: the search with its status panels (the activity while it runs,
    // the patient's panels cleared when cancelled); the patient chosen, nothing when none was.
    std::function<std::optional<Definition::Patient_Satz>()> Patient_Auswaehlen;
    // The recorder's configuration window before programming the recorder `rekorder` (who it is and the
    // link it was read over): its result and what it filled in.
    std::function<Rekorder::TKonfiguration_Lauf(const Rekorder::TKennung& rekorder)> Konfiguration;
    // The evaluation's opening routine on the recording just stored (open in the store's current slot,
    // of the patient at this index of the database), which it takes for its run; its modal result.
    std::function<int(Datenbank::Offene_Aufnahme aufnahme, int index)> Auswertung_Oeffnen;
};

} // namespace Ablauf
