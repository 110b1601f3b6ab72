#pragma once
// Which database a path leads to, measured against the one this program showed there.
//
// The database directory is mostly a network share that several workstations use. While the share is
// away, the directory may be missing, or another workstation may create a new, empty database at its
// path; when the share comes back, the real one is there again. A running program must neither show
// anything from such a stand-in nor write into it: a patient added there would never reach the real
// database.
//
// So the store remembers, per database path, which file it found there first (at the start-up's
// check, or at the first load), with the directory it lay in, and compares every later open of the
// database, and every recording read or written beside it, against that file. A database this program
// itself created or restored there takes the place of the remembered one; so does one that another
// workstation put there (a restore, or a database created anew), but only once a command starts
// (Ort_Fuer_Befehl): the windows of a command never write what they loaded from one database into
// another. Nothing is remembered across runs: a new start takes the database at the path as it finds it.
//
// The directory tells a database deleted from the directory shown (missing) from an empty directory in
// its place, mostly the mount point of a share that is not mounted (not reached).
//
// An empty file at the path (a creation killed before its first byte) is no database: it counts as no
// file, and is never remembered or taken as the database shown.
//
// A file or directory is told by its inode number and its birth time where the file system keeps one
// (so a network share mounted anew, which may change the device number, still counts as the same),
// else by its device and inode number.
//
// Main thread only.
#include "platform/core/DateiSperre.h"

#include <QString>
#include <cstdint>

namespace Datenbank {

enum class Ort_Zustand : uint8_t {
    Da,    // the database shown before (or the first one found at this path)
    Fehlt, // the directory is there (the one shown before, if one was), the database file is not
    // the directory is not there, cannot be read, or is another one than the database was shown in (a
    // network drive not connected, or the empty mount point of a share that is not mounted)
    Nicht_Erreichbar,
    Ersetzt, // another file stands at the path than the database shown before
};

// The state of the database file `datei` (directory + "/KARDILON.DB"). The first database found at a
// path is remembered as the one shown there.
Ort_Zustand Ort_Pruefen(const QString& datei);

// The same for a database file just opened at `datei`: compares the open file itself, so nothing can
// slip in between the check and the reading.
Ort_Zustand Ort_Pruefen(const QString& datei, const DateiSperre::Datei& offen);

// The message for a state other than Da (with the path); empty for Da.
QString Ort_Meldung(Ort_Zustand zustand, const QString& datei);

// Throws EDatenbank_Nicht_Verfuegbar unless the database file is Da.
void Ort_Sicherstellen(const QString& datei);

// For a recording file in `verzeichnis`: throws EDatenbank_Nicht_Verfuegbar when a database was shown
// from this directory and the directory no longer leads to it. A directory without a database shown
// from it (an export directory, a recording opened from elsewhere) is not checked.
void Verzeichnis_Sicherstellen(const QString& verzeichnis);

// The database now at the path is the one this program works with (it created or restored it there).
void Ort_Uebernehmen(const QString& datei);

// The start of a command, when no window shows anything loaded from the database: a database that took
// the place of the one shown before becomes the one the program works with, and the user is told so
// (an information with the path). Returns the state the command meets, never Ersetzt.
Ort_Zustand Ort_Fuer_Befehl(const QString& datei);

// Forgets every remembered database (tests).
void Orte_Vergessen();

} // namespace Datenbank
