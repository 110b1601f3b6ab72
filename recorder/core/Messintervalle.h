#pragma once
// The measuring intervals of a new measuring period as the configuration window edits them, without the
// window: how many measurements a row gives, whether the chosen rows cover the day, and the recorder's
// configuration entries filled from them. Pure functions.
//
// Hours are whole hours 0..23; a row runs from hh:00 of its start to hh:59 of its end and wraps around
// midnight when its end lies before its start (22-5 is 22:00-05:59). A row whose start follows its end
// directly (6-5) covers the whole day.
#include "basis/core/Records.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace Messintervalle {

constexpr int kMax_Messungen = 200; // more need the user's yes
constexpr int kMax_Pumpdruck = 280;
constexpr int kMin_Pumpdruck_Alt = 200; // serial recorders below firmware 14, and the USB recorder
constexpr int kMin_Pumpdruck_Neu = 180; // serial recorders from firmware 14
constexpr int kFirmware_Mit_Optionen = 14;

struct Zeile {
    int Von = 0;         // start hour
    int Bis = 0;         // end hour
    int Messabstand = 0; // minutes between two measurements
    int Pumpdruck = 0;   // maximum pump pressure, mmHg
};

// Minutes a row covers: (end + 1 - start) hours, wrapping around midnight; 0 for the whole day.
int Intervall_Minuten(int von, int bis);
// Measurements of a row in 24 hours: minutes div spacing, 1440 div spacing for the whole day.
int Anzahl(int von, int bis, int messabstand);

enum class Abdeckung { Lueckenlos, Luecke, Ueberlappung };
// Whether the rows follow each other around the day. An hour that two rows cover is an overlap (it wins
// over a gap elsewhere); an hour that none covers is a gap, so 06-21 with 22-23 leaves 00:00-05:59
// uncovered: a gap, never an overlap. Rows that cover every hour once are walked as a ring from row 1, the
// last followed by row 1 again: a row that does not start where the one before it ends is a gap between
// those two, so rows given out of order (06-11, 18-05, 12-17) ask about a gap too. One row is continuous
// only when it covers the whole day.
Abdeckung Pruefen(const std::vector<Zeile>& zeilen);

// The serial recorder's firmware number from its two-character version; 0 (an old firmware) for a text
// that is not a number.
int Firmware_Nummer(const QByteArray& version);

// Fills the four entries from the used rows (entry k from row k; unused entries zero). Every field but
// Rekorder_Byte is set. Entry 1 takes the options; the pressure is sent halved and never below
// min_pumpdruck (a pressure below the recorder's minimum is raised to it).
void Eintraege_Fuellen(Definition::BD_Konfiguration& k, const std::vector<Zeile>& zeilen, uint8_t optionen,
                       int min_pumpdruck);

// Options of entry 1 from the window's two option boxes: 0 with both ticked, +1 when the key-lock box
// (Taste_TagNacht_Aktivieren) is not ticked, +2 when the result box (Messergebnis_anzeigen) is not ticked.
uint8_t Optionen(bool tastensperre_box, bool messergebnis_box);

} // namespace Messintervalle
