#pragma once
// Temporary files and directories of the store, and the leftovers that a killed process leaves of
// them. Every rewrite, backup, restore and database creation first works on a temporary beside its
// target whose name says whose it is:
//
//     "~" + base + "@" + host + "." + pid + "." + counter [+ ".neu"]
//
// (host = this computer's name, letters, digits and "-" only). Releases before this naming left
// "~" + base + "." + pid + "." + counter [+ ".neu"] without the host.
//
// A leftover is removed only when it is surely dead: named with this host and a process that no
// longer runs here, and no open of it exists anywhere (a live writer holds its temporary open with a
// share mode). One of another workstation is never touched. An old-style name, which cannot tell the
// workstation, is removed only when in addition nothing of it was changed for an hour.
#include "platform/core/DateiSperre.h"

#include <QString>

namespace Datenbank {

// A new temporary name in the directory for the base name (for example "Patient_7_1.VEX" or
// "KARDILON.BAK"); `neu` adds ".neu" (a file that is to replace the base).
QString Hilfsname(const QString& verzeichnis, const QString& basis, bool neu);

// True when the file name is one of our temporaries (either naming, any host, live or not). A backup
// never takes one, a restore never brings one back.
bool Ist_Rest(const QString& name);

// Removes the dead leftovers in the directory (see above); returns how many went.
int Reste_Entfernen(const QString& verzeichnis);

// This computer's name as the temporaries carry it.
QString Rechnername();

// A file written whole under a temporary name beside its target, flushed, and only then given the
// target's name: a crash at any moment leaves at most a leftover, never part of a file under a real
// name. Until it is named the guard removes the temporary on every path out. The open file (with its
// share mode) stays open through the rename, so no other open can slip in between.
class Neue_Datei {
public:
    // Throws EDatei_Fehler (naming the target) when the temporary cannot be made.
    Neue_Datei(const QString& ziel, DateiSperre::Zugriff zugriff, DateiSperre::Freigabe freigabe);
    ~Neue_Datei();
    Neue_Datei(const Neue_Datei&) = delete;
    Neue_Datei& operator=(const Neue_Datei&) = delete;

    DateiSperre::Datei& Datei() { return datei_; }

    // Writes the content from the start (anything an earlier try wrote is cut) and flushes it; throws
    // EDatei_Fehler naming `ziel`.
    void Schreiben(const QString& ziel, const QByteArray& bytes);
    // Gives the written file the name `ziel` (calls the test seam Vor_Dem_Ersetzen first). ersetzen:
    // over a file of that name; otherwise never, and false when the name is taken. Other failures throw
    // EDatei_Fehler. Once named, Datei() is the file at `ziel`.
    bool Benennen(const QString& ziel, bool ersetzen);

private:
    QString pfad_; // the temporary; empty once named
    DateiSperre::Datei datei_;
};

} // namespace Datenbank
