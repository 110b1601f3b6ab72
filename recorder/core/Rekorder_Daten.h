#pragma once
// The records of what a recorder holds, as both links read and write it: the patient block with the one
// list of its seven fields, and the layout of the clock reply. Values only, nothing program-wide: the
// recorder operations return them (Verbindung.h) and the commands carry them as values.
#include "platform/core/ShortString.h"

#include <array>
#include <cstdint>

namespace Rekorder {

// The patient block as the recorder holds it; the fields match those of Definition::Patient_Satz.
struct Rekorder_Stammdaten_Satz {
    ShortString<10> ID;
    ShortString<28> Name;
    ShortString<28> Vorname;
    ShortString<10> Geburtsdatum;
    ShortString<1> Geschlecht;
    ShortString<10> Groesse;
    ShortString<10> Gewicht;
    bool operator==(const Rekorder_Stammdaten_Satz&) const = default;
};

// The seven patient fields in the order the recorder holds them (its block, the commands that write them
// and the replies that read them); Definition::Patient_Satz names them alike, so the one list serves both.
template <class S, class F> auto Patientenfelder(S& s, F&& f) {
    return f(s.ID, s.Name, s.Vorname, s.Geburtsdatum, s.Geschlecht, s.Groesse, s.Gewicht);
}

// Hands field `feld` of that list (0 ID .. 6 Gewicht) to g; any other number hands nothing.
template <class S, class G> void Patientenfeld(S& s, int feld, G&& g) {
    Patientenfelder(s, [&](auto&... f) {
        int i = 0;
        ((i++ == feld ? void(g(f)) : void()), ...);
    });
}

// The recorder holds no patient: its ID is ten 0xFF bytes (an erased recorder), or empty, or nothing but
// blanks, zero bytes and 0xFF, so a read-out never lands on a nameless patient.
bool Kein_Patient(const Rekorder_Stammdaten_Satz& s);

// Clock digits of the clock reply (each 0..9, units before tens).
namespace Uhrzeit_Stelle {
constexpr int Sekunden = 32, Minuten = 34, Stunden = 36, Zusatz = 38, Tag = 39, Monat = 41, Jahr = 43;
} // namespace Uhrzeit_Stelle

// The clock reply: 0-31 the configuration, 32-44 the clock digits.
using Uhrzeit_Antwort = std::array<uint8_t, 45>;

} // namespace Rekorder
