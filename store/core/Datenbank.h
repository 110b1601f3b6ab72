#pragma once
// The patient database KARDILON.DB: a header and the patients' records in the order they were added.
// The whole file is read whenever an up-to-date view is needed; a record is changed in place by its
// position, new ones are appended, and none is ever removed (deletion sets its flag).
//
// Several workstations may share the directory. Loading shares the file fully; a change or an append
// holds it exclusively for the moment of one write and retries briefly while another workstation has
// it open.
//
// Every open (load, find, change, append) is of the database this program showed at the path
// (Datenbankort.h): when its directory cannot be reached, or another database stands at the path,
// EDatenbank_Nicht_Verfuegbar is thrown and nothing is read or written.
#include "store/core/Fehler.h"
#include "store/core/Formate.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace Datenbank {

// How long a change or an append waits for the database: attempts and the pause between two.
extern int Sperre_Versuche;
extern int Sperre_Pause_ms;

// directory + "/KARDILON.DB"
QString Datenbank_Datei(const QString& verzeichnis);

// Creates the database with its sample patient when the file is missing or empty and returns that
// patient; creates the directory (one level) when needed. An existing
// database, and an empty file another workstation has open, are left alone: nothing is returned then.
// The database found (when none was seen at the path before) or created here is the one the program
// works with from now on.
// Throws EDatei_Fehler when no database can be made (the directory or the file cannot be written, or
// the name holds an empty file that was not ours to replace); never shows a message.
std::optional<Definition::Patient_Satz> Datenbank_Anlegen(const QString& verzeichnis);

// The file's patient records in file order, birth dates in the program's date format (empty when
// unreadable). A missing or unreadable file throws EDatei_Fehler, a damaged one EDatei_Beschaedigt.
std::vector<Definition::Patient_Satz> Datenbank_Laden(const QString& datei);

// A patient record with its position in the file (the only handle on a patient there).
struct Patient_Stelle {
    int Index = -1;
    Definition::Patient_Satz Patient;
};

// Reloads and returns the first active record whose trimmed ID equals the trimmed ID (letter case
// counts), as Datenbank_Laden gives it (birth date in the program's format); nothing without a hit.
// `liste`, when given, receives every record loaded, also when nothing was found.
[[nodiscard]] std::optional<Patient_Stelle>
Patient_Finden(const QString& datei, const QString& id,
               std::vector<Definition::Patient_Satz>* liste = nullptr);

// Change and append take the record to write and return it as stored (birth date in file form
// "DD.MM.YYYY") with its index; nothing program-wide changes. The whole database is read inside the
// exclusive hold and the record is written and flushed; `liste`, when given, receives what was read
// together with the written record, as Datenbank_Laden gives it (no second open is needed, so another
// workstation taking the database right after the write changes nothing).
// A return means the record is on the disk; every exception means that nothing was written (a failed
// write is undone before it is reported): EDatenbank_Gesperrt when the database stays in use
// elsewhere, EDatei_Fehler, EDatei_Beschaedigt, or the input exception named below.

// Writes `patient` over record `index` (its birth date turned from the program format into the file
// form; an empty one keeps the stored bytes). Only while that record, read inside the exclusive hold,
// is still active and holds the ID of `patient`: a record that another workstation deleted, or that
// holds another patient since a restore, throws EPatient_Geaendert.
Patient_Stelle Patient_Aendern(const QString& datei, int index, const Definition::Patient_Satz& patient,
                               std::vector<Definition::Patient_Satz>* liste = nullptr);

// Appends `patient` (birth date into file form; an unreadable one becomes 01.01.1900) as a new record.
// Inside the exclusive hold the ID is checked once more: when an active patient has it meanwhile,
// EIDExistError is thrown, when one has the same file prefix, EPraefix_Belegt; nothing is written then.
Patient_Stelle Patient_Anfuegen(const QString& datei, const Definition::Patient_Satz& patient,
                                std::vector<Definition::Patient_Satz>* liste = nullptr);

// Every path that adds a patient (the new-patient panel, the read-out, the GDT import) asks this
// before it appends: reloads, and throws EPraefix_Belegt naming the first active patient with another
// ID whose recordings would have the same file names ("Patient_" + cleaned ID), letter case ignored: on
// a case-insensitive share "Patient_k12_1.VEX" and "Patient_K12_1.VEX" are one file. A database that
// already holds two such patients keeps working: their recordings are numbered in one series and told
// apart by the patient copy each file carries.
void Praefix_Pruefen(const QString& datei, const QString& id);

// The index of the first active record with another ID but the same file prefix as `id`; -1 when none.
int Praefix_Gleicher_Patient(const std::vector<Definition::Patient_Satz>& liste, const QString& id);

// Test seam: called once a change or an append has written its record and released the database.
extern std::function<void()> Nach_Dem_Schreiben;

// A birth date text in file form "DD.MM.YYYY": read in the program's format, then in each offered
// format; 01.01.1900 when none fits.
QString Geburtsdatum_Dateiform(const QString& text);

// Back to the start state (tests).
void Datenbank_Zuruecksetzen();

} // namespace Datenbank

namespace Datenbank {
// Closes every file the store holds (recordings, patient lock) and puts all its state back to the
// start (tests).
void Zuruecksetzen();
} // namespace Datenbank
