#pragma once
// The steps the commands share: the database check and the evaluation window on a recording (also
// "Auswerten"), and for "Starten" and "Einlesen"
// the recorder search with its one retry and the end of a recorder command on every path.
#include "ablauf/Fenster.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "basis/core/Definition.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Ablauf {

// True when the database file exists (one replaced at another workstation is taken, and the user
// told); otherwise says so (with the file) and returns false.
bool Datenbank_Vorhanden();

// Prepares the link with the port of the settings (taken unless the port is open): it may have changed
// in the settings since the window was shown.
void Anschluss_Vorbereiten(Rekorder::TRekorder_Operationen& o);

// The recorder search with one retry after asking the user to connect it (frage_typ: the question's
// dialog type, which differs between the commands); a second search without a recorder throws
// (Rekorder::Keiner_Gefunden: the one chosen port not there, else ETimeOut).
// True when exactly one recorder was found.
bool Rekorder_Verbinden(Rekorder::TRekorder_Operationen& o, int frage_typ);

// The evaluation window on the recording `aufnahme` of the patient at `index` of the database, compared
// with `liste` when it was chosen there (TFenster::Auswertung_Oeffnen); its modal result. When it was
// cancelled, the activity panel shows again what it showed before and the firmware panel is cleared.
int Auswertung_Zeigen(const TFenster& f, Datenbank::Offene_Aufnahme aufnahme, int index,
                      const std::optional<TAufnahmenwahl>& liste = std::nullopt);

// The start and the end of a recorder command: the link prepared (Vorbereiten) and released at the
// start; at the end, on every path, a wait window an unanswered query left up closed, the link's end
// step taken (Beenden), the link released, no patient selected any more and the given status panels
// cleared.
class Befehl_Ende {
public:
    Befehl_Ende(Rekorder::TRekorder_Operationen& o, const TFenster& f, std::vector<Statusfeld::Feld> panels);
    ~Befehl_Ende();
    Befehl_Ende(const Befehl_Ende&) = delete;
    Befehl_Ende& operator=(const Befehl_Ende&) = delete;

    // True once the command was ended from outside while a window or question of it was open: the USB
    // recorder pulled out returns the program from the command's state (the one it began in) to idle.
    // The command then does nothing more.
    bool Beendet() const;

private:
    Rekorder::TRekorder_Operationen& o_;
    const TFenster& f_;
    std::vector<Statusfeld::Feld> panels_;
    Rekorder::TRekorder_Operationen::Befehl_Rahmen rahmen_;
    Definition::Zustand zustand_; // Programmzustand as the command began
};

} // namespace Ablauf
