#pragma once
// "Einlesen": reads the recorder out, stores the recording of its patient and opens the evaluation on
// it. Widget-free: questions and the wait window go through Oberflaeche, the windows through TFenster.
//
// The steps, in order: the recorder is found (Befehl.h); it holds data; its patient block and identity
// are read (Rekorder::Kennung_Lesen, carried as a value to the download); a patient in the recorder is
// checked against the database (its file prefix against the other patients'), nothing added yet; a
// recorder read out before is read again only when the user says so; the downloads; for a recorder
// without a patient, the patient is chosen in the patient search now, with the measurements in hand;
// the patient is added to the database when new; the recording stored (Auslesung_Speichern.h); the
// evaluation opened on it.
//
// Every question of the command is answered before anything is added to the database or stored. After
// the question whether to read again, the recorder answering must still be the one read
// (Rekorder::Derselbe): a recorder swapped meanwhile ends the command with FEHLER/Rekorder_gewechselt
// or FEHLER/Rekorder_entfernt, nothing downloaded, added or stored, its remembered read-out kept. A
// recorder without a patient is read out before the user is asked for one, so the measurements stored
// for the patient chosen are those of the recorder the question was about, whatever is connected by the
// time the choice is made (two recorders without patient and device texts cannot be told apart by what
// they answer); nothing is asked of a recorder after the choice. The USB recorder pulled out while the
// question or the search is open ends the command (the program is idle again, Befehl_Ende::Beendet):
// after the question that is told as FEHLER/Rekorder_entfernt, the search tells it itself; nothing is
// stored, and the read-out stays remembered as not stored.
//
// What the command reads of the recorder (the search's firmware answer, the identity, the downloads and
// the queries after them) and the patient chosen are carried as values from the first query to the
// store; nothing published by an earlier command is read. What outlasts the command is published once:
// the configuration the main window holds for programming a recorder (TFenster::Konfiguration_Halten,
// which the configuration window builds on) becomes the stored recording's, as soon as the read-out is
// stored (Auslesung_Ablegen, Auslesung_Speichern.h) and before the evaluation opens, which takes the
// stored recording itself as a value (Datenbank::Offene_Aufnahme); when the command ends without one,
// only the measuring configuration the USB recorder's firmware answers brought becomes the held one. On
// its way the command writes only what must outlast it: the memory of the read-out not yet stored
// (Rekorder::Auslesungen), the patient added to the database and the recording's files; the USB link's
// download shows its progress in its own wait window ((0, 0) again once the download ends).
#include "ablauf/Fenster.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "basis/core/Records.h"
#include "store/core/Datenbank.h"

namespace Ablauf {

// The whole command, from the search to the evaluation, run in the program state Einlesen: the USB
// recorder's removal returns the program to idle, which ends the command (Befehl_Ende::Beendet). Failures
// of the link, the recorder and the store are thrown for the caller's error guard; the status panels 0-3
// are cleared on every path. The main window cannot be minimised from the start until the download has
// ended (the evaluation can be), and can again however the command ends.
void Einlesen(Rekorder::TRekorder_Operationen& o, const TFenster& f);

// ---- the steps before the storing --------------------------------------------------------------------
// Each takes and returns records and writes nothing program-wide.

// The patient of the recorder's patient block: its seven fields (Rekorder::Patientenfelder), padded.
Definition::Patient_Satz Patient_Aus_Rekorder(const Rekorder::Rekorder_Stammdaten_Satz& s);

// Refuses (Datenbank::Praefix_Pruefen) a patient new to the database whose recordings would share
// another patient's file names; writes nothing.
void Patient_Pruefen(const Definition::Patient_Satz& patient);

// The patient in the database: found by its ID, or added (its file prefix checked against the other
// patients' first) when new. The database's copy, with the file prefix "Patient_" + the cleaned ID,
// never the name the program held before.
Datenbank::Patient_Stelle Patient_Ablegen(Definition::Patient_Satz patient);

} // namespace Ablauf
