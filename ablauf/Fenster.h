#pragma once
// What the flows ask of the windows, one call each, and nothing more: the flows never see a widget. The
// program fills these in once its windows exist (app/Ablauffenster.cpp); tests put in their own.
// A window that lets the user choose returns the choice, or, where it stays open for the next one (the
// patient search of "Auswerten", the recordings list), hands each choice to the flow's step while it
// waits; the flow carries it and publishes it itself. Main thread.
#include "recorder/core/Auslesungen.h"
#include "recorder/core/Verbindung.h"
#include "basis/core/Records.h"
#include "store/core/Aufnahmen.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace Ablauf {

// What the recordings list of a patient shows.
struct TAufnahmenliste {
    Definition::Patient_Satz Patient; // the database's record, shown read-only
    QStringList Eintraege;            // one Aufnahmeliste::Eintrag per recording, newest first
    // The patient was chosen in the patient search, which waits behind the list and comes back after it.
    bool Aus_Suche = false;
};

// A recording chosen in the recordings list: the list's entries as it shows them at the choice (those
// deleted from it meanwhile gone) and the row chosen.
struct TAufnahmenwahl {
    QStringList Eintraege;
    int Gewaehlt = -1;
};

struct TFenster {
    // The main window's status panels (Statusfeld): read, set, or set to a text of section MELDUNG that
    // follows a change of language. The patient's two panels show the selection (below).
    std::function<QString(int panel)> Status;
    // The main window's minimise box: taken away (false) and given back (true).
    std::function<void(bool erlaubt)> Minimieren_Erlauben;
    std::function<void(Statusfeld::Feld panel, const QString& text)> Status_Setzen;
    std::function<void(Statusfeld::Feld panel, const char* schluessel)> Status_Meldung_Setzen;
    // The main window's selected patient (TForm_Main::Auswahl), which its status panels show: read, or
    // set (nothing: none selected).
    std::function<std::optional<Definition::Patient_Satz>()> Auswahl;
    std::function<void(const std::optional<Definition::Patient_Satz>&)> Auswahl_Setzen;
    // The patient search window: the patient chosen (the database's record); nothing when cancelled,
    // when the program closes meanwhile, or when the USB recorder's removal ended the command (the
    // search has said so).
    std::function<std::optional<Definition::Patient_Satz>()> Patient_Suchen;
    // The patient search window for evaluating: each patient chosen there calls `auswerten` with the
    // patient's ID, the search waiting meanwhile, until the search is left; its modal result (cancel, or
    // 0 when the program closes).
    std::function<int(const std::function<void(const QString& id)>& auswerten)> Auswertung_Suchen;
    // The recordings list of a patient: each recording chosen there calls `auswerten` with the choice,
    // the list waiting meanwhile, until the list is left; its modal result (cancel, or 0 when the
    // program closes).
    std::function<int(const TAufnahmenliste& liste,
                      const std::function<void(const TAufnahmenwahl& wahl)>& auswerten)>
        Aufnahmen_Zeigen;
    // The main window's patient choice: the search with its status panels (the activity while it runs)
    // and the selection (the patient chosen; none when cancelled); the patient chosen, nothing when none
    // was.
    std::function<std::optional<Definition::Patient_Satz>()> Patient_Auswaehlen;
    // The measuring configuration the main window holds for programming a recorder
    // (TForm_Main::Gehaltene_Konfiguration): read, or set (once by a flow, as it publishes).
    std::function<Definition::BD_Konfiguration()> Gehaltene_Konfiguration;
    std::function<void(const Definition::BD_Konfiguration&)> Konfiguration_Halten;
    // The recorder's configuration window before programming the recorder `rekorder` (who it is and the
    // link it was read over), built on the held configuration `gehalten`: its result and what it filled in.
    std::function<Rekorder::TKonfiguration_Lauf(const Rekorder::TKennung& rekorder,
                                                const Definition::BD_Konfiguration& gehalten)>
        Konfiguration;
    // The evaluation window's opening on a recording (open in the store's current slot, of the patient at
    // this index of the database), which it takes for its run; a recordings list it was chosen from
    // waits hidden behind it. The comparison offers `liste`, the recordings list of a patient chosen in
    // the search, with the chosen recording as its first date; without it, the patient's other
    // recordings. Its modal result.
    std::function<int(Datenbank::Offene_Aufnahme aufnahme, int index,
                      const std::optional<TAufnahmenwahl>& liste)>
        Auswertung_Oeffnen;

    // What the practice software's request (GDT_Anfrage.h) asks of the main window. Whether its command
    // buttons are on: no command holds them (the settings page holds them while the program stays idle).
    std::function<bool()> Befehle_Frei;
    // The main window's commands, each in its command frame as its button runs it, for the patient
    // selected: "Starten"; "Auswerten", given the start of the recording asked for (0: none).
    std::function<void()> Befehl_Starten;
    std::function<void(double aufnahme_zeitpunkt)> Befehl_Auswerten;
};

} // namespace Ablauf
