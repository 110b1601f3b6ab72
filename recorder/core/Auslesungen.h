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
// A recorder's identity (TKennung::Schluessel) is what can be read before its memory is touched: the
// transport, its device type and number where it has them (USB; serial from firmware 14 on) and the
// patient ID its memory holds.
// Device texts that are unknown on either side (older firmware, or the recorder did not give them) match
// any: such a recorder shares its identity with every other one of the same patient, which errs on the
// side of asking. Forgetting takes only the identity itself.
//
// Main thread. Nothing here throws: a store that cannot be read or written leaves the running memory.
#include "recorder/core/Rekorder_Operationen.h"

#include <QString>

namespace Rekorder {

// Who the recorder is, as read before anything of it is touched. A command carries it as a value from
// that first read to what it does to the recorder (download, store, erase, write) and reads the recorder
// again after every question or window it shows (Derselbe): a recorder swapped meanwhile ends the
// command before anything is done to it or for it.
struct TKennung {
    bool Gelesen = false; // false: no recorder was read (it is remembered as nothing, and is no recorder)
    Transport Weg = Transport::Seriell;
    // USB: the number the recorder was opened under (HID::HID_Geraet()). It tells only that the recorder
    // stayed open: plugged in again, the same recorder is opened under another number.
    int32_t Geraet = 0;
    TFirmware Firmware;                  // the firmware answer read before
    Rekorder_Stammdaten_Satz Stammdaten; // its patient block; empty when no whole block arrived
    // The device type and number; blank when the recorder has none (older serial firmware) or did not
    // give them, never another recorder's.
    QByteArray Geraetetyp;
    QByteArray Geraetenummer;
    bool Texte_Fehlen = false; // it has the device texts but did not give them

    // The identity a read-out of it is remembered under (Auslesungen): the transport, the device texts
    // and the patient ID of its block; empty when no recorder was read.
    QString Schluessel() const;
};

// Reads the patient block and, where the recorder has them (USB; serial from firmware 14 on), the device
// type and number. `firmware`: the firmware answer read before (the search's, or over USB the query
// that brings the has-data flags). Failures of the device-text queries are not passed on: they leave
// the texts blank and set Texte_Fehlen, as does a device number of zero bytes only (none given). Writes
// nothing program-wide.
TKennung Kennung_Lesen(TRekorder_Verbindung& o, const TFirmware& firmware);

// Whether the recorder answering now is the one `k` was read from: its firmware, patient block and device
// texts are read again and must be those of `k`. On the link `k` was read over (the serial port, or the
// USB recorder opened then, still open) device texts one of the two reads did not get are not compared.
// A USB recorder opened since (the same one pulled out and plugged in again gets another number) must
// give them all: the command then goes on with it (TRekorder_Operationen::Wieder_Eingesteckt); one that
// gives no device number now cannot be told from another recorder of the same patient and is not the
// same. A recorder that no longer answers is not the same.
bool Derselbe(TRekorder_Operationen& o, const TKennung& k);
// Derselbe, or the command ends: FEHLER/Rekorder_gewechselt when another recorder answers in its place,
// FEHLER/Rekorder_entfernt when none does (or none that can be told: see Derselbe).
void Derselbe_Pruefen(TRekorder_Operationen& o, const TKennung& k);

namespace Auslesungen {

// True when a read-out of this recorder (or of one it cannot be told from) began and nothing stored all
// it held since.
bool Offen(const QString& kennung);
// True when no read-out is remembered at all (the start sequence then reads no identity).
bool Keine();
// Remembers a read-out whose download begins now; an empty identity is not remembered. True when the
// identity was not remembered before (a download that then brings nothing forgets it again, Erledigt:
// there is nothing to store, and a read-out remembered from before stays).
bool Merken(const QString& kennung);
// Forgets it: everything the recorder held is stored, or its memory was erased.
void Erledigt(const QString& kennung);

} // namespace Auslesungen

} // namespace Rekorder
