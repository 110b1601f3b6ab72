#pragma once
// The request file in the GDT directory as a file: finding it, reading it whole with its state,
// deciding whether it is complete, deleting it. When it is looked at, what is shown, when it is refused,
// imported or deleted, is the request's flow (ablauf/GDT_Anfrage.h).
//
// The practice software may still be writing the file when the program looks. A file is read only
// once it has stayed unchanged (size and modification time) for kRuhe_ms:
//   - measured by the program's monotonic clock (platform/core/Uhr.h) from the first look that saw it
//     in its present state, and
//   - when its size equals the size its field 8100 gives, also by its modification time against the
//     wall clock (a file time from a server whose clock runs differently is trusted only for a file
//     that is complete by its own count).
// So a file longer than its 8100 says, or without one (practice programs often write it wrong), is
// still read, two seconds after it stopped changing. A file shorter than its 8100 says may be cut off
// while it is written: it is never read; looked at every kRuhe_ms while it may still grow, it is to be
// refused once it has stayed unchanged for kUnvollstaendig_ms by the monotonic clock alone.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace GDT {

constexpr int64_t kRuhe_ms = 2000;
constexpr int64_t kUnvollstaendig_ms = 10'000;

// What one look saw of the file.
struct Dateistand {
    QString Pfad;
    qint64 Groesse = -1;
    qint64 Geaendert_ms = 0; // modification time, ms since the epoch
    std::optional<qint64> Satzlaenge_8100;
    bool operator==(const Dateistand&) const = default;
};

// The state the looks have seen so far and the monotonic time of the first look that saw it.
struct Beobachtung {
    std::optional<Dateistand> Stand;
    int64_t Seit_ms = 0;
};

// The file is shorter than its field 8100 gives.
bool Zu_Kurz(const Dateistand& stand);

// Milliseconds still to wait before the file may be read (or, when it is Zu_Kurz, before it is looked at
// again or refused); 0: read or refuse it now. uhr_ms is the monotonic clock, wanduhr_ms the wall clock
// (ms since the epoch). Records a changed state in b.
int64_t Noch_Warten_ms(const Dateistand& jetzt, Beobachtung& b, int64_t uhr_ms, int64_t wanduhr_ms);

// The file of that name in the directory (the request; the answer too): directory + "/" + name, whatever
// the letter case of the name on disk (the exact spelling first, else the first match in name order).
// Empty when there is none.
QString Datei_Suchen(const QString& verzeichnis, const QString& name);

// The request file as one look read it.
struct Datei_Inhalt {
    QByteArray Bytes;
    Dateistand Stand;      // its size and time as read, and the 8100 of its content
    QByteArray Pruefsumme; // of its content
};

// Reads the file at pfad whole, with its size and modification time as read (shared with a writer).
// A file that cannot be opened or read throws Datenbank::EDatei_Fehler.
Datei_Inhalt Datei_Lesen(const QString& pfad);

// The file at stand.Pfad is still there, of the size and modification time in stand.
bool Unveraendert(const Dateistand& stand);

// Removes the file: 0 or an errno value.
int Datei_Entfernen(const QString& pfad);

} // namespace GDT
