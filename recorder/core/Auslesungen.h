#pragma once
// Read-outs whose data this program has not stored. A recorder marks itself read out once its download
// has been sent, whether or not the recording was stored afterwards; the start sequence would then erase
// it without a question. So a read-out is remembered, per recorder, from the moment its download begins
// until a read-out of that recorder stores everything it holds; while it is remembered the start sequence
// asks before erasing, as for data never read out, and "Einlesen" does not call the recorder read out.
//
// The memory lives in the program's settings store (Einstellungen_Speicher::Oeffnen(), value
// "Offene_Auslesungen", a list of identities), so it survives a restart of the program, and in the
// running program as well, so it holds even when the store cannot be written.
//
// A recorder's identity is what can be read before its memory is touched: the transport, its device
// type and number where it has them (USB; serial from firmware 14 on) and the patient ID its memory holds.
// Device texts that are unknown on either side (older firmware, or the recorder did not give them) match
// any: such a recorder shares its identity with every other one of the same patient, which errs on the
// side of asking. Forgetting takes only the identity itself.
//
// Main thread. Nothing here throws: a store that cannot be read or written leaves the running memory.
#include "recorder/core/Rekorder_Operationen.h"

#include <QString>

namespace Rekorder {

// Reads the device type and number where the recorder has them, then returns its identity (the patient
// block, Rekorder_Stammdaten, was read before). A recorder that has the texts but does not give them
// leaves both blank, never another recorder's, and sets *texte_fehlen; failures of these queries are not
// passed on. A recorder without them (older serial firmware) keeps the texts held and is not asked.
QString Kennung_Lesen(TRekorder_Operationen& o, bool* texte_fehlen = nullptr);

namespace Auslesungen {

// True when a read-out of this recorder (or of one it cannot be told from) began and nothing stored all
// it held since.
bool Offen(const QString& kennung);
// True when no read-out is remembered at all (the start sequence then reads no identity).
bool Keine();
// Remembers a read-out whose download begins now; an empty identity is not remembered.
void Merken(const QString& kennung);
// Forgets it: everything the recorder held is stored, or its memory was erased.
void Erledigt(const QString& kennung);

} // namespace Auslesungen

} // namespace Rekorder
