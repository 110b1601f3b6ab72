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
// (under the wait window). True when every file was archived; otherwise no archive is left behind.
// archiv (optional) receives the archive's path.
bool Datenbank_Exportieren(const QString& datenbank_verzeichnis, const QString& zielverzeichnis,
                           QString* archiv = nullptr);

// Restores an archive into the database directory (under the wait window). Every entry is first
// written into a directory of its own; only when the whole archive was read do the files replace those
// of the same name. Entry names must be plain file names. Files not in the archive stay as they are.
bool Datenbank_Importieren(const QString& archiv, const QString& datenbank_verzeichnis);

// The packed date-time of the directory search (date in the high word, time in the low word) and back.
uint32_t Dos_Zeit(double datum_zeit);
// Empty optional for a packed value that is no valid date-time.
bool Dos_Zeit_Gueltig(uint32_t dos);
double Aus_Dos_Zeit(uint32_t dos);

} // namespace Datenbank
