#pragma once
// Files opened with a share mode, as several workstations use the same database directory.
//
// Linux enforces no share modes and lets an open file be deleted, so every open takes advisory
// open-file-description locks (F_OFD_SETLK, never blocking) that say what it does and what it denies
// others. They work on local disks and on shared network mounts. Four lock bytes far beyond any real
// file content stand for "opened for reading", "opened for writing", "denies reading" and "denies
// writing"; an open holds a shared lock on each byte that applies to it and then checks that no other
// open holds a byte it conflicts with. Because each open first takes its own bytes and then checks,
// two opens racing for conflicting modes never both succeed (both may fail; callers retry).
//
// Locks belong to the open file description, so two opens inside one process conflict exactly as two
// processes do, and closing one descriptor never drops the locks of another.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace DateiSperre {

enum class Zugriff : uint8_t {
    Lesen,          // read only
    Lesen_Schreiben // read and write
};

enum class Freigabe : uint8_t {
    Alles,     // others may read and write
    Nur_Lesen, // others may read, nobody else may write
    Keine      // exclusive: nobody else may open the file
};

enum class Anlegen : uint8_t {
    Nein,          // the file must exist
    Falls_Fehlend, // create it when missing (never truncates)
    Neu            // create it; fails with EEXIST when the name exists
};

// An open file with its share-mode locks; closing releases both. Move-only.
class Datei {
public:
    Datei() = default;
    ~Datei();
    Datei(Datei&& andere) noexcept;
    Datei& operator=(Datei&& andere) noexcept;
    Datei(const Datei&) = delete;
    Datei& operator=(const Datei&) = delete;

    // Opens the file. On failure the result is closed and Fehler() holds the errno;
    // a conflict with another open's share mode gives EWOULDBLOCK (Gesperrt()).
    // Zugriff::Lesen opens the descriptor read-only whatever the share mode, so an exclusive claim on a
    // file (a patient lock) never opens it for writing.
    static Datei Oeffnen(const QString& pfad, Zugriff zugriff, Freigabe freigabe,
                         Anlegen anlegen = Anlegen::Nein);

    bool Offen() const { return fd_ >= 0; }
    int Fehler() const { return fehler_; }
    bool Gesperrt() const;
    QString Fehlertext() const;
    int Handle() const { return fd_; }
    const QString& Pfad() const { return pfad_; }
    // After the file was renamed: the name it now has.
    void Pfad_Setzen(const QString& pfad) { pfad_ = pfad; }
    Zugriff Art() const { return zugriff_; }
    Freigabe Teilung() const { return freigabe_; }

    void Schliessen();

    // True when the path still names the file this descriptor has open (same device and inode):
    // the file was neither deleted nor replaced since it was opened.
    bool Ist_Noch_Am_Pfad() const;

    // Size in bytes; -1 on failure.
    int64_t Groesse() const;
    // The whole content from offset 0; empty optional on a read failure (errno in Fehler()).
    std::optional<QByteArray> Alles_Lesen();
    // Writes all bytes at the position; false on failure (errno in Fehler()).
    bool Schreiben_Bei(int64_t position, const QByteArray& daten);
    bool Kuerzen(int64_t laenge);
    // Flushes the content to the disk (fsync).
    bool Sync();

private:
    int fd_ = -1;
    int fehler_ = 0;
    QString pfad_;
    Zugriff zugriff_ = Zugriff::Lesen;
    Freigabe freigabe_ = Freigabe::Alles;
};

// Gives the file `von` the name `nach` only when no file has that name: never replaces one (another
// workstation may have created it meanwhile). False with errno set (EEXIST when the name is taken).
bool Umbenennen_Ohne_Ersetzen(const QString& von, const QString& nach);

// Flushes a directory's entries (after a create or a rename) to the disk.
bool Verzeichnis_Sync(const QString& verzeichnis);

// The system's text for an errno value.
QString Fehlertext(int fehler);

// The file system path of a text (local 8-bit encoding), for the system calls.
QByteArray Systempfad(const QString& pfad);

} // namespace DateiSperre
