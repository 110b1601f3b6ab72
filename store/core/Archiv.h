#pragma once
// Backup and restore of the whole database directory in one archive file of our own simple layout:
// a 123-byte header, then per file a 68-byte entry header (name, packed date-time, size, attributes)
// and the file's bytes, uncompressed.
#include "store/core/Fehler.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace Datenbank {

// target directory + "/KARDILON_" + date (program format) and time "hh:mm:ss" without "." and ":",
// joined by "_" + ".BAK".
QString Archiv_Name(const QString& zielverzeichnis, double jetzt, const QString& datumsformat);

struct Sicherung {
    QString Archiv;          // the archive's path
    QStringList Ausgelassen; // the files (paths) not in it, whose names an entry cannot hold
};
// Archives every regular file of the database directory into a new archive in the target directory
// (under the wait window); the store's temporaries are left out. Dead leftovers in both directories are
// removed first. A file is archived only under its own name as the restore brings it back: a name of
// more than 50 characters, with a character outside code page 1252 or a blank at either end, one the
// restore refuses, a second database spelling or a name an archived file has already (letter case
// ignored) leaves the file out; it is named in Ausgelassen, never stored cut. A failure leaves no archive
// behind and throws EDatei_Fehler (a file that cannot be read or the archive that cannot be written,
// with its path and reason) or EArchiv_Fehler (a patient's lock file held open by another workstation: a
// patient is open there).
Sicherung Datenbank_Exportieren(const QString& datenbank_verzeichnis, const QString& zielverzeichnis);

// Restores an archive into the database directory (under the wait window), all or nothing. Every entry
// is first written into a directory of its own and checked: the header must be the program's, every
// name a plain file name present once (letter case ignored; "KARDILON.DB" only in that spelling), the
// archive must restore at least one file, and its database must be one the program can load. Then
// every file that will be replaced is checked (write permission, open nowhere else) before the first
// one is replaced; a replacement that still fails puts back every file replaced before it. Files not
// in the archive stay as they are; temporaries of the store in the archive are not restored.
// When nothing was restored, EArchiv_Fehler carries the reason from the language file, ending with the
// note that the database directory was left as it was; when a failed replacement could not be put
// back, it names instead the directory that holds the replaced files.
void Datenbank_Importieren(const QString& archiv, const QString& datenbank_verzeichnis);

// The packed date-time of the directory search (date in the high word, time in the low word) and back;
// values before 1980 are packed as its first moment, values after 2107 as its last.
uint32_t Dos_Zeit(double datum_zeit);
// False for a packed value that is no valid date-time.
bool Dos_Zeit_Gueltig(uint32_t dos);
double Aus_Dos_Zeit(uint32_t dos);

} // namespace Datenbank
