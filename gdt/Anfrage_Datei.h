#pragma once
// The request file in the GDT directory: finding it, deciding whether it is complete, reading and
// deleting it, and importing its patient into the database.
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
// while it is written: it is never read; looked at every kRuhe_ms while it may still grow, it is refused
// (GDT_Anfrage_unvollstaendig, naming the file) once it has stayed unchanged for kUnvollstaendig_ms by
// the monotonic clock alone. A file that is not ready is left for the next look; the caller learns how
// long to wait.
//
// A refused request is deleted at once. A request that is to be run is deleted once its patient is in
// the database and before its command starts (Anfrage_Erledigt), so a request whose import failed (the
// database in use elsewhere) stays to be tried again, and a newer request written while a started
// command runs is never deleted unread; nor is one written over it meanwhile. A request that cannot be
// deleted is reported once and not run again while it stays unchanged.
//
// Main thread only; the unit state is put back by Anfrage_Zuruecksetzen, registered with the one reset of
// program-wide state.
#include "gdt/Anfrage.h"

#include <QString>
#include <cstdint>
#include <functional>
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

enum class Abholung_Art {
    Keine,          // no request in the directory
    Wartet,         // may still be being written; look again after Warten_ms
    Schon_Gemeldet, // could not be deleted before and is unchanged: not run again
    Abgelehnt,      // refused (by its content, or shorter than its 8100 says and no longer growing):
                    // its message has been shown, the file deleted
    Bereit          // read: import it, then Anfrage_Erledigt, then run it
};

struct Abholung {
    Abholung_Art Art = Abholung_Art::Keine;
    int64_t Warten_ms = 0;
    QString Pfad;
    std::optional<Anfrage> Gelesen;
    Dateistand Stand;      // the file as read
    QByteArray Pruefsumme; // of its content
};

// One look for the request of the settings (GDT directory and request name): finds it, checks that it
// is complete and reads it. Refused requests (cut off, unknown record type, missing or too long patient
// number, missing surname, a control character) show their message and are deleted. A file that cannot be
// read throws Datenbank::EDatei_Fehler and stays for the next look.
Abholung Anfrage_Abholen(const QString& verzeichnis, const QString& name, bool einstellung_oem,
                         const QString& datumsformat);

// Deletes the request read by ab, unless the file has changed since (then it is a new request, left for
// the next look). One that cannot be deleted is reported (GDT_Anfrage_nicht_loeschbar) and remembered,
// so that file, unchanged, is not run again.
void Anfrage_Erledigt(const Abholung& ab);

// ---- import into the database ----------------------------------------------------------------------

struct Import_Ergebnis {
    bool Erfolg = false;
    QString ID;          // the stored 10-character field, blank-padded
    QString Status_Name; // "surname, first name", as the status bar's first panel shows it
    QString Status_ID;   // the trimmed ID, as its second panel shows it
    // The patient as the database holds it (found, or as appended): the one selected for the command.
    Definition::Patient_Satz Patient;
    // 6311: the start of the recording asked for (a date alone at midnight); 0 when the request names
    // none or its date or time was not valid.
    double Aufnahme_Zeitpunkt = 0;
};

// Imports the request's patient into the database datei and returns it:
//   6302  an existing patient is taken as stored (the request's other fields are not taken over), a new
//         one is appended;
//   6311  the patient must exist (else EMissingPatient's message); the result's Aufnahme_Zeitpunkt is
//         the recording asked for, or 0 with a message when its date or time was not valid;
//   6301  a new patient is appended with the message GDT_Patientendaten_in_der_Datenbank; a known one
//         is left as stored.
// A new patient whose recordings would share another patient's file names is not appended
// (EKennung_Praefix_Belegt's message naming the ID; no success). Failures of the database itself
// (locked, unreadable) are thrown to the caller.
Import_Ergebnis Importieren(const Anfrage& a, const QString& datenbank_datei);

// Back to the start state (registered with Globaler_Zustand).
void Anfrage_Zuruecksetzen();

// Test seam: removes the request file; 0 or an errno value. The system's unlink unless a test sets it.
extern std::function<int(const QString& pfad)> Anfrage_Entfernen;

} // namespace GDT
