#pragma once
// Field tables: a record's byte layout written down once and used for reading, writing and sizing.
//
// A record lists its fields in byte order in one static member, handed the record (const for writing)
// and one visitor that it calls once with all fields:
//
//     template <class S, class F> static auto Felder(S& s, F&& f) { return f(s.Zeit, s.Systole, s.Text); }
//
// Feld_Lesen and Feld_Schreiben walk such a table over Bytes::Leser and Bytes::Schreiber, so reading and
// writing cannot drift apart; Groesse<T> adds the table's widths up at compile time, for a static check
// against the record's kGroesse. A field is one of
//   - uint8_t, uint16_t, uint32_t, int32_t or double: little-endian of exactly that width (bool, char,
//     long, int64_t and the like are refused at compile time: every width is one the layout names);
//   - std::array<uint8_t, N>: N raw bytes; std::array<T, N> of any other field: N fields in a row;
//   - a record with its own field table (nested in place);
//   - a type that reads and writes itself (Lesen(Leser&), Schreiben(Schreiber&) const, kGroesse bytes),
//     as ShortString does.
// The same visitor shape serves tables that are no record of their own (a file header whose count or
// version is passed beside the record): any function that calls f once with all fields.
#include "platform/core/Bytes.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Bytes {

template <class T> constexpr size_t Groesse_Von();

// The visitor that sizes a table: its result type carries the byte count (used only inside decltype).
struct Zaehlen {
    template <class... T> auto operator()(T&...) const {
        return std::integral_constant<size_t, (Groesse_Von<std::remove_const_t<T>>() + ... + size_t{0})>{};
    }
};

template <class T>
concept Mit_Feldern = requires(T& t) {
    T::Felder(t, Zaehlen{});
};

template <class T>
concept Selbst_Lesend = requires(T& t, const T& c, Leser& l, Schreiber& s) {
    t.Lesen(l);
    c.Schreiben(s);
    { T::kGroesse } -> std::convertible_to<size_t>;
};

namespace Felder_Detail {
template <class T> struct Ist_Array : std::false_type { using Element = void; };
template <class E, size_t N> struct Ist_Array<std::array<E, N>> : std::true_type {
    using Element = E;
    static constexpr size_t Anzahl = N;
};
template <class T>
constexpr bool Ganzzahl_Fest = std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t> ||
                               std::is_same_v<T, uint32_t> || std::is_same_v<T, int32_t>;
template <class> constexpr bool Kein_Feld = false;
} // namespace Felder_Detail

// The byte width of one field.
template <class T> constexpr size_t Groesse_Von() {
    using Detail = Felder_Detail::Ist_Array<T>;
    if constexpr (Felder_Detail::Ganzzahl_Fest<T>)
        return sizeof(T);
    else if constexpr (std::is_same_v<T, double>)
        return 8;
    else if constexpr (Detail::value)
        return Detail::Anzahl * Groesse_Von<typename Detail::Element>();
    else if constexpr (Mit_Feldern<T>)
        return decltype(T::Felder(std::declval<T&>(), Zaehlen{}))::value;
    else if constexpr (Selbst_Lesend<T>)
        return T::kGroesse;
    else {
        static_assert(Felder_Detail::Kein_Feld<T>, "no field of a byte layout");
        return 0;
    }
}
template <class T> constexpr size_t Groesse = Groesse_Von<T>();

template <class T> void Feld_Lesen(Leser& l, T& feld);
template <class T> void Feld_Schreiben(Schreiber& s, const T& feld);

// The visitors that read and write a table, field by field from left to right.
struct Lesen_Mit {
    Leser& l;
    template <class... T> void operator()(T&... felder) const { (Feld_Lesen(l, felder), ...); }
};
struct Schreiben_Mit {
    Schreiber& s;
    template <class... T> void operator()(const T&... felder) const { (Feld_Schreiben(s, felder), ...); }
};

template <class T> void Feld_Lesen(Leser& l, T& feld) {
    using Detail = Felder_Detail::Ist_Array<T>;
    if constexpr (std::is_same_v<T, uint8_t>)
        feld = l.u8();
    else if constexpr (std::is_same_v<T, uint16_t>)
        feld = l.u16();
    else if constexpr (std::is_same_v<T, uint32_t>)
        feld = l.u32();
    else if constexpr (std::is_same_v<T, int32_t>)
        feld = l.i32();
    else if constexpr (std::is_same_v<T, double>)
        feld = l.f64();
    else if constexpr (std::is_same_v<typename Detail::Element, uint8_t>)
        l.roh(feld);
    else if constexpr (Detail::value)
        for (auto& e : feld)
            Feld_Lesen(l, e);
    else if constexpr (Mit_Feldern<T>)
        T::Felder(feld, Lesen_Mit{l});
    else if constexpr (Selbst_Lesend<T>)
        feld.Lesen(l);
    else
        static_assert(Felder_Detail::Kein_Feld<T>, "no field of a byte layout");
}

template <class T> void Feld_Schreiben(Schreiber& s, const T& feld) {
    using Detail = Felder_Detail::Ist_Array<T>;
    if constexpr (std::is_same_v<T, uint8_t>)
        s.u8(feld);
    else if constexpr (std::is_same_v<T, uint16_t>)
        s.u16(feld);
    else if constexpr (std::is_same_v<T, uint32_t>)
        s.u32(feld);
    else if constexpr (std::is_same_v<T, int32_t>)
        s.i32(feld);
    else if constexpr (std::is_same_v<T, double>)
        s.f64(feld);
    else if constexpr (std::is_same_v<typename Detail::Element, uint8_t>)
        s.roh(feld);
    else if constexpr (Detail::value)
        for (const auto& e : feld)
            Feld_Schreiben(s, e);
    else if constexpr (Mit_Feldern<T>)
        T::Felder(feld, Schreiben_Mit{s});
    else if constexpr (Selbst_Lesend<T>)
        feld.Schreiben(s);
    else
        static_assert(Felder_Detail::Kein_Feld<T>, "no field of a byte layout");
}

} // namespace Bytes
