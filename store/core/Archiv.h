#pragma once
// Backup and restore of the whole database directory in one archive file of our own simple layout:
// a 123-byte header, then per file a 68-byte entry header (name, packed date-time, size, attributes)
// and the file's bytes, uncompressed.
#include <QString>
#include <cstdint>

namespace Datenbank {

// target directory + "/KARDILON_" + date (program format) and time "hh:mm:ss" without "." and ":",
// joined by "_" + ".BAK".
QString Archiv_Name(const QString& zielverzeichnis, double jetzt, const QString& datumsformat);

// Archives every regular file of the database directory into a new archive in the target directory
// (under the wait window); the store's temporaries are left out. True when every file was archived;
// otherwise no archive is left behind. Dead leftovers in both directories are removed first.
// archiv (optional) receives the archive's path; grund (optional) receives, on failure, the reason
// from the language file with the file it concerns (a patient's lock file held open by another
// workstation says that a patient is open there).
bool Datenbank_Exportieren(const QString& datenbank_verzeichnis, const QString& zielverzeichnis,
                           QString* archiv = nullptr, QString* grund = nullptr);

// Restores an archive into the database directory (under the wait window), all or nothing. Every entry
// is first written into a directory of its own and checked: the header must be the program's, every
// name a plain file name present once (letter case ignored; "KARDILON.DB" only in that spelling), the
// archive must restore at least one file, and its database must be one the program can load. Then
// every file that will be replaced is checked (write permission, open nowhere else) before the first
// one is replaced; a replacement that still fails puts back every file replaced before it. Files not
// in the archive stay as they are; temporaries of the store in the archive are not restored.
// False when nothing was restored; grund (optional) then receives the reason from the language file,
// ending with the note that the database directory was left as it was.
bool Datenbank_Importieren(const QString& archiv, const QString& datenbank_verzeichnis,
                           QString* grund = nullptr);

// The packed date-time of the directory search (date in the high word, time in the low word) and back.
uint32_t Dos_Zeit(double datum_zeit);
// Empty optional for a packed value that is no valid date-time.
bool Dos_Zeit_Gueltig(uint32_t dos);
double Aus_Dos_Zeit(uint32_t dos);

} // namespace Datenbank
