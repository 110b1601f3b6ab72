#pragma once
// Finding the recorder, on top of the recorder operations (Rekorder_Operationen.h). Widget-free:
// questions go through Oberflaeche, the ports and the search mode come from the settings
// (Einstellungen_Modell).
//
// Search: the open USB recorder counts as found at once. Otherwise, as the settings say, all listed
// ports, the two chosen ports, or the one chosen port are probed with the firmware query; exactly one
// answering recorder is found and its port stays open. A port another program holds or that may not be
// opened is skipped by the scan over several ports; the single chosen port reports it as a port error.
// A successful search fixes the transport of the running command (over USB the recorder open) with the
// firmware answer of the recorder found (TRekorder_Operationen::Gefunden), which the command carries on;
// the search itself publishes nothing, beyond the status panels.
#include "recorder/core/Rekorder_Operationen.h"

#include <QString>
#include <QStringList>

namespace Rekorder {

// The answer of a search: exactly one recorder found, none, the user asked to search again (one pass
// only), or the user gave up with several recorders.
enum class Suche { Gefunden, Keiner, Nochmal, Aufgegeben };

// Whether the port (a settings name or a device path) exists. A port held by another program or without
// permission counts only when besetzt_zaehlt is set.
bool Schnittstelle_Vorhanden(const QString& name, bool besetzt_zaehlt);

// Suche::Gefunden, Keiner or Aufgegeben (the user gave up with several recorders). Status panel 4 shows
// the port found, or nothing (also when opening a port fails); with USB it keeps its text, and the USB
// recorder is asked for its firmware, which status panel 3 shows as after a serial probe.
Suche Rekorder_Suchen(TRekorder_Operationen& o);
// One pass over the candidates: Gefunden, Keiner, Nochmal (the user asked to search again) or Aufgegeben.
// A device given twice (by the same name or two names of it) is probed once.
Suche Rekorder_Suchen_Liste(TRekorder_Operationen& o, const QStringList& kandidaten);

// The failure of a command whose search found no recorder, also after the user was asked to connect it:
// when the settings choose one port and that port is not there, EPortError with FEHLER/Anschluss_fehlt
// and the port's name; otherwise ETimeOut.
[[noreturn]] void Keiner_Gefunden();

} // namespace Rekorder
