#pragma once
// The one way a file of this program is written: whole under a temporary name beside its target,
// flushed to the disk, and only then given the target's name. A crash at any moment leaves at most a
// temporary, never part of a file under a real name, and an older file of the name stays whole until
// the new one replaces it.
//
// The temporary is named
//
//     "~" + base + "@" + host + "." + pid + "." + counter + ".neu"
//
// (base = the target's file name, host = this computer's name, letters, digits and "-" only), so the
// leftover cleanup of a shared directory can tell whose it is and whether its writer still lives.
//
// A file that another routine wrote whole under such a temporary name (Hilfsname) is put in place the
// same way by Einsetzen.
//
// Naming the written file (Benennen) is one of three:
//  - Neu: only when no file has the name. Another workstation may have created it meanwhile; that
//    file is never replaced and Benennen says so (false).
//  - Ersetzen: over a file of the name, or under it when there is none.
//  - Ersetzen_Falls: over the file the caller opened, and only while the name still leads to it as it
//    was (the same device and inode, size and modification time: Kennung), or still to no file when
//    there was none. When another workstation replaced, moved, created or wrote it meanwhile nothing is
//    named and Benennen says so (false). The check
//    runs right before the rename; a rename by another host in between cannot be excluded by any
//    local file system call.
// Every name given is followed by a flush of the directory. Until the file is named, the writer
// removes the temporary on every path out (failure, exception, destruction); the open file with its
// share mode stays open through the rename, so no other open can slip in between, and afterwards
// Datei() is the file at the target.
//
// Failures throw ESchreiben naming the target and the system's reason; the target is then as it was.
// Single-threaded use per object; any thread.
#include "platform/core/DateiSperre.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sys/types.h>

namespace DateiSperre {

// A file could not be written or named: which target, and the system's error number (errno).
class ESchreiben : public std::runtime_error {
public:
    ESchreiben(const QString& pfad, int fehler);
    const QString& Pfad() const { return pfad_; }
    int Fehler() const { return fehler_; }

private:
    QString pfad_;
    int fehler_;
};

// Which file a path leads to, or an open file is, and how it stood: a file written in place (the same
// file with new content) has another size or modification time, so it no longer equals a Kennung taken
// before.
struct Kennung {
    dev_t geraet;
    ino_t knoten;
    off_t groesse;
    int64_t geaendert_s; // modification time: seconds and nanoseconds
    long geaendert_ns;
    bool operator==(const Kennung&) const = default;
};
// No value when the path leads to no file (or the descriptor is closed).
std::optional<Kennung> Kennung_Von(const QString& pfad);
std::optional<Kennung> Kennung_Von(const Datei& datei);

// This computer's name as the temporaries carry it.
QString Rechnername();

// A new temporary name in the directory for the base name (for example "Patient_7_1.VEX" or
// "KARDILON.BAK"); `neu` adds ".neu" (a file that is to replace or take the base's name).
QString Hilfsname(const QString& verzeichnis, const QString& basis, bool neu);

// Test seam: called with the temporary's path just before it takes the target's name.
extern std::function<void(const QString&)> Vor_Dem_Benennen;

class Neue_Datei {
public:
    enum class Benennung : uint8_t { Neu, Ersetzen, Ersetzen_Falls };

    // Creates the temporary for `ziel` with the given access and share mode; throws ESchreiben when
    // it cannot be made.
    Neue_Datei(const QString& ziel, Zugriff zugriff, Freigabe freigabe);
    ~Neue_Datei();
    Neue_Datei(const Neue_Datei&) = delete;
    Neue_Datei& operator=(const Neue_Datei&) = delete;

    // The open temporary (for content written piece by piece), after Benennen the file at the target.
    DateiSperre::Datei& Datei() { return datei_; }
    const QString& Ziel() const { return ziel_; }

    // Writes the content from the start (anything an earlier try wrote is cut) and flushes it.
    void Schreiben(const QByteArray& bytes);
    // Flushes what was written through Datei().
    void Sync();

    // Gives the written file the target's name as described above (calls Vor_Dem_Benennen first).
    // `erwartet` is only read for Ersetzen_Falls: the file the caller opened as it stood then, no value
    // when there was none. False when Neu finds the name taken or Ersetzen_Falls finds another file; the
    // temporary then stays, so a caller may try another name with Ziel_Setzen.
    bool Benennen(Benennung art, std::optional<Kennung> erwartet = std::nullopt);

    // Another target for the same temporary (the next free name of a series).
    void Ziel_Setzen(const QString& ziel) { ziel_ = ziel; }

private:
    QString ziel_;
    QString pfad_; // the temporary; empty once named
    DateiSperre::Datei datei_;
};

// Puts a file that was written whole under a temporary name beside `ziel` in place: flushes its content
// to the disk, gives it the target's name as Neue_Datei::Benennen does for Neu or Ersetzen (Ersetzen_Falls
// is not taken here) and flushes the directory. False when Neu finds the name taken; the file then stays
// under its temporary name. Throws ESchreiben naming the target otherwise; the target is then as it was.
bool Einsetzen(const QString& fertig, const QString& ziel, Neue_Datei::Benennung art);

} // namespace DateiSperre
