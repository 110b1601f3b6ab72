#pragma once
// Single instance: the running copies of one program file count themselves in through locks on files in
// the user's runtime directory. The kernel drops a lock when its process ends, however it ends, so a
// crashed copy never locks the program out. A start that finds the limit reached asks the copy that
// counted itself in last, through a local socket, to bring its window to the front, and ends.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace CheckPrevious {

// The per-user directory of the lock and socket files: $XDG_RUNTIME_DIR, else a private directory
// in the temporary directory.
QString Laufzeit_Verzeichnis();

// The name shared by all copies of one program file: taken from its full path.
QString Block_Name(const QString& programm_pfad);

class Instanz {
public:
    // programm_pfad: full path of the program file; verzeichnis: where the lock and socket files lie.
    explicit Instanz(const QString& programm_pfad, const QString& verzeichnis = Laufzeit_Verzeichnis());
    ~Instanz(); // counts this copy out
    Instanz(const Instanz&) = delete;
    Instanz& operator=(const Instanz&) = delete;

    // true: limit copies already run; the last of them was asked to come forward and this start must
    // end. false: this copy is counted in and goes on.
    bool Vorherige_Instanz_Pruefen(int grenze);

    // What a later start's request does in this copy (restore and raise the main window). It runs from
    // the event loop and must not throw.
    void Nach_Vorne_Setzen(std::function<void()> f) { nach_vorne_ = std::move(f); }

    bool Instanz_Eingetragen() const { return sperre_ >= 0; }

private:
    void Server_Starten();
    void Anfrage_Annehmen();
    bool Anfrage_Senden() const;

    QString basis_;
    int sperre_ = -1;
    int server_ = -1;
    unsigned long server_inode_ = 0;
    std::unique_ptr<QSocketNotifier> melder_;
    std::function<void()> nach_vorne_;
};

} // namespace CheckPrevious
