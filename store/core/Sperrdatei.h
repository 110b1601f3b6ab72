#pragma once
// Patient locks: while a patient is edited, deleted or evaluated, the lock file
// "PQ_<cleaned ID>.tmp" in the database directory is held open exclusively. Another workstation that
// reaches the same patient meanwhile cannot take it and gets a reduced operation. A process holds at
// most one patient lock at a time.
#include <QString>

namespace Datenbank {

// What reaching for a patient's lock gave. Fremd and Nicht_Moeglich are answers, not failures: the
// patient is then shown or handled as locked, with the message Sperre_Meldung gives.
enum class Sperre_Art {
    Gehalten,       // this process now holds the patient's lock
    Fremd,          // the patient is locked elsewhere
    Nicht_Moeglich, // the lock file cannot be made at all (a write-protected or unreachable database
                    // directory): the patient is treated as locked, but nobody else holds it
};
struct Sperre_Ergebnis {
    Sperre_Art Art = Sperre_Art::Gehalten;
    int Fehler = 0; // with Nicht_Moeglich: the system's error number (errno)
};

// The lock file of a patient ID in the database directory (Einstellungen_Modell::Datenbank_Verzeichnis()).
QString Sperrdatei_Name(const QString& id);

// Reaches for the patient's lock. A lock file left behind by a crash is taken over. Two workstations
// that reach for the same free patient at the same moment may both be refused by the share-mode
// check; each then tries again after a short pause of its own, so one of them gets the lock.
Sperre_Ergebnis Sperrdatei_Anlegen(const QString& id);

// What the user is told when Sperrdatei_Anlegen gave `ergebnis` (Fremd or Nicht_Moeglich) for the
// patient.
QString Sperre_Meldung(const Sperre_Ergebnis& ergebnis, const QString& id);

// Releases the held lock and deletes the lock file, but only the file this process holds: a lock
// file of another workstation is never deleted. A lock file this process created in a race it lost
// is removed too, once nobody holds it.
void Sperrdatei_Loeschen(const QString& id);

// True while this process holds a patient lock.
bool Sperre_Gehalten();

// Takes a patient's lock for the lifetime of the guard and releases it on every path out.
class Sperre_Waehrend {
public:
    explicit Sperre_Waehrend(const QString& id) : id_(id), ergebnis_(Sperrdatei_Anlegen(id)) {}
    ~Sperre_Waehrend() { Sperrdatei_Loeschen(id_); }
    Sperre_Waehrend(const Sperre_Waehrend&) = delete;
    Sperre_Waehrend& operator=(const Sperre_Waehrend&) = delete;
    Sperre_Art Ergebnis() const { return ergebnis_.Art; }
    bool Gehalten() const { return ergebnis_.Art == Sperre_Art::Gehalten; }
    QString Meldung() const { return Sperre_Meldung(ergebnis_, id_); }

private:
    QString id_;
    Sperre_Ergebnis ergebnis_;
};

// Releases any held lock without deleting anything (tests).
void Sperre_Zuruecksetzen();

} // namespace Datenbank
