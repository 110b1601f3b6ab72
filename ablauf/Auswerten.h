#pragma once
// "Auswerten": opens the recordings of the patient selected in the main window (TFenster::Auswahl), or,
// with none selected, of each patient chosen in the patient search, one after the other; a recording the
// practice software asked for by its start is opened directly. Widget-free: messages and the wait window
// go through Oberflaeche, the windows through TFenster, the opening of a recording through Oeffnen.h.
//
// The steps, in order: the database exists (one replaced at another workstation is taken, and the user
// told); the selected patient is taken, or the search runs (TFenster::Auswertung_Suchen) and each of its
// choices takes the steps below while the search waits. For one patient (Patient_Auswerten): the patient
// is read anew from the database by its ID, after whatever window chose it; one no longer there is told
// (MELDUNG/Angeforderte_Patientendaten_nicht_vorhanden). The patient is locked against other
// workstations (one locked elsewhere is told) for as long as its recordings are listed or shown, so
// nothing read of them can change meanwhile; the start of each recording is read from its header
// (Koepfe_Lesen), and the files that cannot be read or carry another patient's ID are told once. The
// recording asked for (Angefordert) is opened directly and evaluated; a request that names none of
// the patient's recordings is told, with the time asked for, and the list shows them all. Otherwise the
// recordings list runs (TFenster::Aufnahmen_Zeigen): each recording chosen there is opened and evaluated
// (TFenster::Auswertung_Oeffnen) while the list waits, and for a patient chosen in the search the
// comparison offers the list's recordings.
//
// The patient whose recordings are listed is the selected one; none is selected once a recording asked
// for was evaluated, once the list is cancelled, or once the search is. Nothing program-wide is written
// here (the opening publishes what it opens); failures of the store pass to the caller's error guard
// (those of a recording chosen in the list to the list's, which stays), the wait window closed and the
// patient's lock released.
#include "ablauf/Fenster.h"
#include "basis/core/Records.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Ablauf {

// The whole command, run in the program state Auswerten_Patient (a patient selected) or Auswerten_Suche.
// aufnahme_zeitpunkt: the start of the recording the practice software asked for (0: none); only a
// selected patient's recordings are looked through for it.
void Auswerten(const TFenster& f, double aufnahme_zeitpunkt);

// ---- the steps ---------------------------------------------------------------------------------------

// One recording of the patient as its header gives it.
struct TKopf {
    int Nummer = 0;
    QString Datei; // without directory
    double Beginn = 0;
};

// The patient's recordings, read from their headers.
struct TKopfliste {
    std::vector<TKopf> Koepfe;
    QStringList Fehler;      // recordings that could not be read, with the reason
    QStringList Ausgelassen; // files of the patient's names left out as another patient's, with the ID
};

// Reads the start of every recording of the patient with this ID from its header, without opening any
// as the current recording. Messages are handled between two files, user input is not.
TKopfliste Koepfe_Lesen(const QString& id);

// The recording a requested start names: for a date alone (midnight) the latest start on that day (equal
// starts: the higher number); for a date with time the recording starting at that very moment (to the
// millisecond). Nothing when none matches.
std::optional<TKopf> Angefordert(const std::vector<TKopf>& koepfe, double zeitpunkt);

// The steps for one patient, as above: the recording asked for (aufnahme_zeitpunkt, 0: none) evaluated,
// or the recordings list with the recordings chosen there; aus_suche: the patient was chosen in the
// search, which waits behind the list.
void Patient_Auswerten(const TFenster& f, const QString& id, double aufnahme_zeitpunkt, bool aus_suche);

} // namespace Ablauf
