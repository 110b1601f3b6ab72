#pragma once
// The request of the practice software, taken when the program becomes the active application: from the
// request file in the GDT directory to the command it asks for. Widget-free: messages and the wait
// window go through Oberflaeche, the main window and its commands through TFenster.
//
// Only while no command holds the main window's buttons, the program is idle (Programmzustand
// Leerlauf) and GDT operation is on. The request of the settings is fetched (Anfrage_Abholen: complete,
// read), its patient imported into the database (Importieren), the request deleted (Anfrage_Erledigt),
// the patient selected in the main window (TFenster::Auswahl_Setzen, which shows it), and then
//   6302  "Starten" runs for that patient (TFenster::Befehl_Starten),
//   6311  "Auswerten" opens the patient's recordings (TFenster::Befehl_Auswerten, given the start of the
//         recording asked for, 0 when the request names none),
//   6301  nothing further.
// A request is taken once: from the look to the end of the command it started, another activation
// reads nothing (kWenn_Frei), whether it comes while a message of the request is open (the program still
// idle) or while the command runs; the caller looks again when that has ended.
// Failures of the database or of reading the file pass to the caller's error display; the request then
// stays for the next activation.
//
// The file (gdt/Anfrage_Datei.h) is read only once it is complete; one that may still be being written
// is left for the next look, and the caller learns how long to wait. One shorter than its 8100 says is
// refused (GDT_Anfrage_unvollstaendig, naming the file) once it has stayed so for kUnvollstaendig_ms.
// A refused request is deleted at once. A request that is to be run is deleted once its patient is in
// the database and before its command starts, so a request whose import failed (the database in use
// elsewhere) stays to be tried again, and a newer request written while a started command runs is never
// deleted unread; nor is one written over it meanwhile. A request that cannot be deleted is reported once
// and not run again while it stays unchanged.
//
// Main thread only; the state of the looks is put back by Anfrage_Zuruecksetzen, registered with the one
// reset of program-wide state.
#include "ablauf/Fenster.h"
#include "gdt/Anfrage.h"
#include "gdt/Anfrage_Datei.h"
#include "basis/core/Records.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace Ablauf {

// Returned while the program is busy (a command holds the buttons, the program is not idle, or it is
// still inside the look that an earlier activation started): the caller looks again once the running
// command or that look has ended, so a request that came meanwhile is not left until the next activation.
constexpr int64_t kWenn_Frei = -1;

// The whole flow, for one activation. Returns 0; the milliseconds after which to look again when a
// request is there that may still be being written (the caller should then look again without waiting
// for the next activation); or kWenn_Frei.
int64_t GDT_Anfrage(const TFenster& f);

// ---- the steps ---------------------------------------------------------------------------------------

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
    std::optional<GDT::Anfrage> Gelesen;
    GDT::Dateistand Stand; // the file as read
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

struct Import_Ergebnis {
    bool Erfolg = false;
    // The patient as the database holds it (found, or as appended): the one selected for the command.
    Definition::Patient_Satz Patient;
    // 6311: the start of the recording asked for (a date alone at midnight); 0 when the request names
    // none or its date or time was not valid.
    double Aufnahme_Zeitpunkt = 0;
};

// Imports the request's patient into the database datei and returns it:
//   6302  an existing patient is taken as stored (the request's other fields are not taken over), a new
//         one is appended;
//   6311  the patient must exist (else FEHLER/GDT_Missing_Patient); the result's Aufnahme_Zeitpunkt is
//         the recording asked for, or 0 with a message when its date or time was not valid;
//   6301  a new patient is appended with the message GDT_Patientendaten_in_der_Datenbank; a known one
//         is left as stored.
// A new patient whose recordings would share another patient's file names is not appended
// (FEHLER/GDT_Praefix_belegt naming the ID and the other patient; no success). Failures of the database
// itself (locked, unreadable) are thrown to the caller.
Import_Ergebnis Importieren(const GDT::Anfrage& a, const QString& datenbank_datei);

// Back to the start state (registered with Globaler_Zustand).
void Anfrage_Zuruecksetzen();

// Test seam: removes the request file; 0 or an errno value. GDT::Datei_Entfernen unless a test sets it.
extern std::function<int(const QString& pfad)> Anfrage_Entfernen;

} // namespace Ablauf
