#pragma once
// What the main window does with a request of the practice software when the program becomes the
// active application: without a window of its own, the commands it starts reached through functions the
// main window passes in.
//
// Only while the program is idle (Programmzustand Leerlauf) and GDT operation is on. The request of the
// settings is fetched (Anfrage_Datei.h: complete, read), its patient imported into the database, the
// request deleted, the patient selected in the main window (which shows it), and then
//   6302  "Starten" runs for that patient,
//   6311  "Auswerten" opens the patient's recordings (given the start of the recording asked for, 0
//         when the request names none),
//   6301  nothing further.
// A request is taken once: from the look to the end of the command it started, another activation
// reads nothing (kWenn_Frei), whether it comes while a message of the request is open (the program still
// idle) or while the command runs; the caller looks again when that has ended.
// Failures of the database or of reading the file pass to the caller's error display; the request then
// stays for the next activation.
#include "basis/core/Records.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace GDT {

struct Befehle {
    std::function<void()> Starten;
    std::function<void(double aufnahme_zeitpunkt)> Auswerten;
    std::function<void(const Definition::Patient_Satz& patient)> Auswahl_Setzen;
};

// Returned while the program is busy (not idle, or still inside the look that an earlier activation
// started): the caller looks again once the running command or that look has ended, so a request that
// came meanwhile is not left until the next activation.
constexpr int64_t kWenn_Frei = -1;

// Returns 0; the milliseconds after which to look again when a request is there that may still be being
// written (the caller should then look again without waiting for the next activation); or kWenn_Frei.
int64_t Anwendung_Aktiviert(const Befehle& befehle);

} // namespace GDT
