#pragma once
// The USB recorder transport: finds and opens the recorder (vendor ID 0x16C0, product ID 0x0A13)
// through the HID access layer, reads every input report as it arrives, and lets the main thread send
// a command and wait for its answer.
//
// Receiving: one reader thread reads each input report as soon as it arrives (the kernel keeps only
// 64 waiting reports and drops new ones when they are not fetched) and hands it to the main thread.
// The main thread decodes, and only while a command or download is waiting for it; other reports are
// dropped. So nothing is ever decoded into a record the main thread is using, the reader thread never
// blocks on anything but the device, and no record is shared between threads. The reader's read waits
// without a limit: the thread wakes for a report, a failed device, closing (HID_Schliessen) or the end
// (HID_Finalisierung), never merely to look, so an idle open recorder costs no wake-ups.
//
// Acceptance: an input report answers the waiting command when its byte 0 repeats the command's code
// (never above 0x28). Waiting ends with ETimeOut after 5000 ms without an accepted report (measured on
// the monotonic clock Uhr), at once when the recorder is removed or closed; the wait is
// Oberflaeche::Auf_Antwort_Warten (Warten::Bis, which handles events but holds user input; the wait window
// shows when the answer keeps the program waiting).
//
// A recorder whose device fails (the reader's read gives -1) is taken for removed: its removal is told to
// the receivers of the device notices at once, and whatever is plugged in at its place is told as arrived
// (Hid::Geraet_Ausgefallen), also when the device watcher saw no change (its node replaced between two
// looks); it is closed here when no receiver did.
//
// HID_Geraet() is above 0 while the recorder is open; everything here runs on the main thread except
// the reader thread itself.
#include "platform/hid/Hid.h"
#include "recorder/core/HID_Dekodieren.h"

#include <cstdint>
#include <functional>

namespace HID {

constexpr uint32_t kVendor_ID = 0x16C0;
constexpr uint32_t kProdukt_ID = 0x0A13;
constexpr int64_t kAntwort_Frist_ms = 5000;

// Start-up of the unit: no recorder open (HID_Geraet() 0) and the reader thread runs (until
// HID_Finalisierung).
void HID_Initialisierung();
// Shut-down: the reader thread ends; an open recorder is closed.
void HID_Finalisierung();

// Opens the recorder when none is open: the device number it was opened under (HID_Geraet()),
// returned; 0 when none was found or one is open already (which stays open).
int32_t HID_Oeffnen();
// Closes the recorder; HID_Geraet() is 0 again. A command that is waiting ends with ETimeOut.
void HID_Schliessen();
// The number the open recorder was opened under (above 0); 0 while none is open. A recorder pulled out
// and plugged in again is opened under another number.
int32_t HID_Geraet();

// Notices of the recorder coming and going, on the main thread. Notices of other HID devices are not
// passed on.
using TGeraete_Meldung = std::function<void(Hid::Ereignis ereignis, const QString& pfad)>;
int32_t HID_Anmelden(TGeraete_Meldung meldung);
int32_t HID_Abmelden();
// The device path of the open recorder (to tell which recorder a removal notice names); empty if none.
QString HID_Pfad();

// ---- commands -------------------------------------------------------------------------------------
// Gets each accepted report of the waiting command; returns true when the answer is complete.
using TAuswerter = std::function<bool(const TBericht& eingabe)>;

// Sends one command and waits for its answer: false without an open recorder or when the write fails
// (nothing is waited for then); true once the evaluator reports the answer complete; ETimeOut when
// the wait runs out or the recorder goes away.
bool Befehl_Senden(const TBericht& ausgabe, const TAuswerter& auswerter);

// Waits for the answer of the command sent last (see Befehl_Senden): true, or ETimeOut.
bool HID_Antwort_Abwarten();

// For tests: reports decoded (accepted) and reports dropped since the reader thread started.
struct TZaehler {
    uint64_t angenommen = 0;
    uint64_t verworfen = 0;
};
TZaehler Zaehler();

} // namespace HID
