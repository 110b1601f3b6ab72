#pragma once
// The footer line every report page carries: the program and version, then the parts the current
// recording gives (recorder type and number, firmware, battery type, options, measuring intervals), each
// empty or starting with "| ".
#include "basis/core/Records.h"
#include "store/core/Aufnahmen.h"

#include <QString>

namespace Berichte {

// The line for a recording and its measuring configuration.
QString Fusszeile(const Definition::TAufnahme& aufnahme, const Definition::BD_Konfiguration& konfiguration);

// The text of measuring interval k: "<from> <to> <every> <pressure mmHg> " for an interval in use (its
// maximum pump pressure is not 0), empty otherwise.
QString Messintervall_Text(const Definition::BD_Konfig_Eintrag& eintrag);

// The line for the recording shown (its recording and configuration): the footer field of every report
// binding (Feldbindungen.h).
QString Fusszeile(const Datenbank::Offene_Aufnahme& aufnahme);

} // namespace Berichte
