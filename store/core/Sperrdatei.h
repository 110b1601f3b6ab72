#pragma once
// Patient locks: while a patient is edited, deleted or evaluated, the lock file
// "PQ_<cleaned ID>.tmp" in the database directory is held open exclusively. Another workstation that
// reaches the same patient meanwhile cannot take it and gets a reduced operation. A process holds at
// most one patient lock at a time.
#include <QString>

namespace Datenbank {

constexpr int kSperre_Gehalten = 0;
constexpr int kSperre_Fremd = -2;

// The lock file of a patient ID in the database directory (Definition::Datenbank_Pfad).
QString Sperrdatei_Name(const QString& id);

// 0 = this process now holds the patient's lock; -2 = the patient is locked elsewhere (or the lock
// file cannot be made). A lock file left behind by a crash is taken over.
int Sperrdatei_Anlegen(const QString& id);

// Releases the held lock and deletes the lock file, but only the file this process holds: a lock
// file of another workstation is never deleted.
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
    int Ergebnis() const { return ergebnis_; }
    bool Gehalten() const { return ergebnis_ == kSperre_Gehalten; }

private:
    QString id_;
    int ergebnis_;
};

// Releases any held lock without deleting anything (tests).
void Sperre_Zuruecksetzen();

} // namespace Datenbank
