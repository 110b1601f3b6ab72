#pragma once
// The byte layouts of the store's files, as pure functions from bytes to records and back: the
// patient database KARDILON.DB, the recording files (.VEX) and the SpO2 files (.SPO). Readers check
// every count against the data before anything is allocated and throw EFormat on data that does not
// fit the layout; they never hand out a half-filled record.
#include "platform/core/Felder.h"
#include "platform/core/ShortString.h"
#include "basis/core/Records.h"
#include "store/core/Befund.h"

#include <QByteArray>
#include <QDate>
#include <vector>

namespace Datenbank {

// ---- KARDILON.DB -------------------------------------------------------------------------------------
struct TDatenbank_Kopf {
    static constexpr size_t kGroesse = 253;
    ShortString<30> Name;
    ShortString<20> Version;
    ShortString<200> Fueller;

    template <class S, class F> static auto Felder(S& s, F&& f) { return f(s.Name, s.Version, s.Fueller); }
    bool operator==(const TDatenbank_Kopf&) const = default;
};
static_assert(Bytes::Groesse<TDatenbank_Kopf> == TDatenbank_Kopf::kGroesse);

// The header a new database gets: "KARDILON", "1.0" and the filler, each blank-padded.
TDatenbank_Kopf Datenbank_Kopf_Neu();
// The sample patient of a new database.
Definition::Patient_Satz Musterpatient();

struct Datenbank_Inhalt {
    TDatenbank_Kopf Kopf;
    std::vector<Definition::Patient_Satz> Patienten; // file order, deleted ones included
};
// A database holds its header and at least one whole record, and nothing after the last record.
Datenbank_Inhalt Datenbank_Dekodieren(const QByteArray& daten);
QByteArray Datenbank_Kodieren(const Datenbank_Inhalt& inhalt);
constexpr int64_t Datensatz_Position(int64_t index) {
    return int64_t(TDatenbank_Kopf::kGroesse) + int64_t(Definition::Patient_Satz::kGroesse) * index;
}

// ---- recording file (.VEX) ---------------------------------------------------------------------------
struct Aufnahme_Inhalt {
    Definition::TAufnahme Aufnahme;
    Definition::Patient_Satz Patient;
    Definition::BD_Konfiguration Konfiguration;
    // The bytes after the measurements: the findings stream (empty when there are none).
    Befund_Strom Befund;
    // True when bytes follow the measurements that are no readable findings stream; they are kept in
    // Befund.Roh so that a rewrite with an unchanged (empty) findings text keeps them.
    bool Befund_Unlesbar = false;
};

// Reads a recording. The measurements' dates are repaired against the file date (0 or below: no repair).
Aufnahme_Inhalt Aufnahme_Dekodieren(const QByteArray& daten, double dateidatum);

// Writes a recording in format 2 or 3 (chosen by the first character of Versions_Zeile; a "1" is
// written as "2.0"). beginn is the start stored by format 3.
QByteArray Aufnahme_Kodieren(const Definition::TAufnahme& aufnahme, const Definition::Patient_Satz& patient,
                             const Definition::BD_Konfiguration& konfiguration, double beginn,
                             const QByteArray& befund);

// A measurement's date moved into the file's year when the two lie 10 or more years apart (into the
// year before when the file's month lies before the measurement's). A date that cannot exist in the
// target year (29 February) and an unusable time are kept as they are.
double Jahr_Reparieren(double zeit, const QDate& dateidatum);

// ---- SpO2 file (.SPO) --------------------------------------------------------------------------------
constexpr size_t kSpO2_Kopf = 155;
constexpr size_t kSpO2_Kopf_Alt = 80;
Definition::TOxi_Aufnahme SpO2_Dekodieren(const QByteArray& daten);
QByteArray SpO2_Kodieren(const Definition::TOxi_Aufnahme& oxi);
// Baseline outside 80..100 -> 96, fluctuation above 10 -> 4, desaturation outside 10..30 s -> 10.
void SpO2_Parameter_Reparieren(Definition::TOxi_Aufnahme& oxi);

} // namespace Datenbank
