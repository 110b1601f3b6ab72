#pragma once
// The recording files beside the database: one blood-pressure file "<prefix>_<n>.VEX" per recording
// and, when the recorder delivered SpO2 samples, "<prefix>_<n>.SPO", where prefix is "Patient_" and
// the cleaned patient ID. A .VEX carries its own copy of the patient record, the measuring
// configuration, the measurements and the findings text.
//
// What it does: names and lists the recordings of a patient, reads a recording's header for a list
// without opening it as a recording, opens, reads, creates, rewrites and closes the current recording
// and the comparison recording, loads and writes the .SPO beside them, and deletes a recording.
//
// The current recording stays open from opening (or storing) until it is closed: read/write while
// others may only read it, or read-only when another workstation writes it. The comparison recording
// has a slot of its own. Every rewrite goes to a new file in the same directory that is flushed to the
// disk and then renamed over the old one, so a failure at any point leaves the old file whole.
//
// Records in, records out: the writes take the record they write (the recording, the samples) and the
// reads and loads hand back the record read, with the file names a caller needs (the PDF name of an
// opened or stored recording). Nothing here writes a program-wide slot. The recording open for
// evaluation is one value (Offene_Aufnahme), which its opening builds from these reads and a save writes
// back through the current slot. What the store keeps itself is only what guards its own files: the open
// slots, their file dates, which .SPO was loaded and the findings stream last read (so a rewrite goes
// only into the files that were opened and keeps the stream).
#include "basis/core/Records.h"
#include "basis/core/Vorgaben.h"
#include "store/core/Fehler.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace Datenbank {

// ---- naming ----------------------------------------------------------------------------------------

// Trims the text and removes every character that cannot stand in a file name of ours: / \ > < * ? " | : ;
// and control characters. A patient ID cleaned this way never names a path outside the directory.
QString Dateiname_Bereinigen(const QString& text);

// "Patient_" + the cleaned ID.
QString Patient_Praefix(const QString& id);

// The recording number of a file name "<praefix>_<digits>.VEX" (letter case ignored); nothing for any
// other name, so "Patient_7_x.VEX" and "Patient_7_2_1.VEX" are no recordings of patient "7".
std::optional<int> Aufnahmenummer(const QString& dateiname, const QString& praefix);

struct Aufnahme_Eintrag {
    int Nummer;
    QString Pfad; // directory + "/" + file name of the .VEX
};
// The recordings of a prefix in a directory, by rising number. The one matcher behind numbering,
// listing, deleting and the comparison list.
std::vector<Aufnahme_Eintrag> Aufnahmen_Auflisten(const QString& verzeichnis, const QString& praefix);

// The recordings of one patient: those of the patient's prefix whose stored patient copy carries the
// patient's own ID (trimmed, letter case counts). Two patients whose IDs differ only in characters a
// file name drops share a prefix; each sees only the files stored for them. A file whose patient copy
// cannot be read stays in the list, so that reading it reports the damage.
std::vector<Aufnahme_Eintrag> Aufnahmen_Des_Patienten(const QString& verzeichnis, const QString& id);

// A file of the patient's prefix that Aufnahmen_Des_Patienten leaves out, and the ID (trimmed) its
// patient copy carries.
struct Fremde_Aufnahme {
    QString Pfad;
    QString ID;
};
// As above, with the files of the prefix it leaves out, by rising number, for the list to name them.
std::vector<Aufnahme_Eintrag> Aufnahmen_Des_Patienten(const QString& verzeichnis, const QString& id,
                                                      std::vector<Fremde_Aufnahme>& ausgelassen);

// True when the recording file's patient copy carries the ID, or cannot be read at all.
bool Aufnahme_Gehoert_Zu(const QString& pfad, const QString& id);

// The highest recording number of directory + "/" + prefix; -1 when there is none.
int Letzte_Aufnahmenummer(const QString& praefix_pfad);

// The .VEX path with its extension replaced by ".SPO" (letter case ignored).
QString SpO2_Pfad(const QString& vex_pfad);

// The earlier of the file's creation and last-write time as local date-time; 0 when not found.
double Dateidatum_Ermitteln(const QString& datei);

// ---- a recording as the store writes and reads it ----------------------------------------------------
struct Aufnahme_Daten {
    Definition::Patient_Satz Patient; // the file's own copy of the patient record
    Definition::TAufnahme Aufnahme;
    Definition::BD_Konfiguration Konfiguration;
    QString Befund; // findings text, lines separated by "\n"
    // Writing only: the time of the recording's first SpO2 sample, which format 3 stores as the start
    // when there is no measurement. Reading leaves it empty.
    std::optional<double> SpO2_Beginn;
};

struct Gelesene_Aufnahme {
    Aufnahme_Daten Daten; // Befund empty when it was skipped
    bool Befund_Gelesen = false;
    double Beginn = 0; // the first measurement's time, or the stored start when there is none
};

// The header of the recording file at the path (recording without findings, patient copy,
// configuration, start), read without opening it as the current or the comparison recording: for the
// lists of a patient's recordings. A file being written elsewhere is read all the same. A file that
// cannot be opened or read throws EDatei_Fehler, a damaged one EDatei_Beschaedigt.
[[nodiscard]] Gelesene_Aufnahme Aufnahme_Kopf_Lesen(const QString& pfad);

// ---- current and comparison recording --------------------------------------------------------------

// The file name (without directory) of the recording's PDF: the first ".VEX" replaced by ".PDF",
// letter case ignored.
QString PDF_Name(const QString& vex_pfad);

struct Geoeffnet {
    // true: opened read/write (others may read); false: opened read-only because another workstation
    // writes it.
    bool Schreibbar = false;
    // The current recording opened read/write: the name its PDF report takes (PDF_Name); else empty.
    QString PDF_Datei;
};
// Opens the file into the current (comparison) slot. A file that cannot be opened at all throws
// EDatei_Fehler. Any file still open in the slot is closed first.
Geoeffnet Aufnahme_Oeffnen(const QString& pfad);
Geoeffnet Vergleichsaufnahme_Oeffnen(const QString& pfad);

// Reads the open current (comparison) recording, with its findings text unless skipped; the comparison
// never reads the findings. Nothing program-wide changes: the caller publishes what it takes. A damaged
// file throws EDatei_Beschaedigt.
[[nodiscard]] Gelesene_Aufnahme Aufnahme_Lesen(bool befund_ueberspringen);
[[nodiscard]] Gelesene_Aufnahme Vergleichsaufnahme_Lesen();

void Aufnahme_Schliessen();
void Vergleichsaufnahme_Schliessen();

bool Aufnahme_Offen();
bool Aufnahme_Schreibbar();
QString Aufnahme_Pfad(); // path of the open current recording; empty when none

// ---- the recording open for evaluation ------------------------------------------------------------
// One recording as the evaluation holds it from its opening to its end: what was read of it (or stored
// by a read-out), its samples and which files it is. The opening of a recording and the read-out build
// it; the evaluation window takes it for its run, edits it, saves it (Aufnahme_Neu_Schreiben) and hands
// it to every output; it goes when the run ends. The file itself stays open in the current slot while
// the value lives (so another workstation sees it in use), and a save writes through that slot. Its
// samples' file is the .SPO beside it (SpO2_Pfad of Vex), whether or not one was there.
struct Offene_Aufnahme {
    Definition::Patient_Satz Patient; // the file's own copy of the patient record
    Definition::TAufnahme Aufnahme;
    Definition::BD_Konfiguration Konfiguration; // the measuring configuration the recording was made with
    QString Befund;                             // findings text, lines separated by "\n"
    Definition::TOxi_Aufnahme Proben;           // the .SPO's samples; none without a readable .SPO
    QString Vex;                                // the recording's path: the file open in the current slot
    QString Pdf;                                // the name its PDF report takes when writable; else empty
    bool Schreibbar = false;                    // false: read-only, another workstation writes it

    // The record a save writes: patient copy, recording, configuration and findings, and the time of
    // the first sample (the start of a recording without measurements).
    Aufnahme_Daten Daten() const;

    // The recording at `vex` as it was opened into the current slot (`offen`) and read with its
    // findings (`gelesen`, whose recording is moved in); no samples yet.
    static Offene_Aufnahme Gelesen(const QString& vex, const Geoeffnet& offen, Gelesene_Aufnahme gelesen);
};

struct Gespeicherte_Aufnahme {
    QString Pfad;                     // the file actually created
    Definition::Patient_Satz Patient; // the patient copy as stored: birth date in file form, Dateiname
    QString PDF_Datei;                // the name its PDF report takes (PDF_Name of Pfad)
};
// Creates a new recording of the record and keeps it open read/write. The patient copy's birth date is
// stored as "DD.MM.YYYY". The file is created exclusively: when the name (or its .SPO) exists already,
// the next free number is taken and the copy's Dateiname follows it. An existing recording is never
// overwritten.
Gespeicherte_Aufnahme Aufnahme_Speichern(const QString& pfad, const Aufnahme_Daten& daten);

// Writes the open current recording anew from the record (replacing the file as a whole). Only while
// its path still leads to the file that was opened, as it stood then (the same file, size and
// modification time): a file replaced, moved, deleted or written in place meanwhile (by another program
// or workstation, or a database directory swapped during a network outage) throws EAufnahme_Ersetzt
// and nothing is written. The file this writes is what the next save compares with.
void Aufnahme_Neu_Schreiben(const Aufnahme_Daten& daten);
// The open recording saved: its record written as above into its file, which must be the one open in
// the current slot (read/write); any other throws EDatei_Fehler and nothing is written.
void Aufnahme_Neu_Schreiben(const Offene_Aufnahme& offen);

// Loads the recording's .SPO into the record `oxi` (its samples replaced; Mit_BD and Laufzeit, which
// no file stores, kept) and returns it: for the current recording with its parameters repaired, and
// remembered as the .SPO a rewrite may replace; for the comparison as stored. A recording without one
// is no failure: Keine, and the record comes back without samples. A file that cannot be opened or read
// throws EDatei_Fehler, a damaged one EDatei_Beschaedigt.
enum class SpO2_Datei { Geladen, Keine };
struct SpO2_Geladen {
    SpO2_Datei Datei = SpO2_Datei::Keine;
    Definition::TOxi_Aufnahme Oxi;
};
[[nodiscard]] SpO2_Geladen SpO2_Laden(const QString& vex_pfad, Definition::TOxi_Aufnahme oxi = {});
[[nodiscard]] SpO2_Geladen Vergleich_SpO2_Laden(const QString& vex_pfad, Definition::TOxi_Aufnahme oxi = {});

// What a new .SPO takes from the recorder and the settings.
struct SpO2_Vorgaben {
    QString Text_A; // the recorder's identity texts
    QString Text_B;
    uint8_t Basislinie = Vorgaben::Oxi_Basislinie;
    uint8_t Schwankung = Vorgaben::Oxi_Schwankung;
    uint8_t Dauer_Entsaettigung = Vorgaben::Oxi_Dauer_Entsaettigung;
    bool Waehrend_BD_Messung = false;
};
// Creates the .SPO of a new recording from the record with the settings applied (only when it holds
// samples); never overwrites an existing file. Returns the record as stored (unchanged without samples).
// The .SPO of the recording open in the current slot (just stored) is remembered as the .SPO a rewrite
// may replace, as written here (or, without samples, none).
Definition::TOxi_Aufnahme SpO2_Speichern(const QString& pfad, const Definition::TOxi_Aufnahme& oxi,
                                         const SpO2_Vorgaben& vorgaben);
// Writes the .SPO anew from the record as held (the identity texts stay those of the record) and
// returns the record as stored (its version line set). For the open current recording's .SPO, only
// while the recording's path still leads to the opened file and the .SPO is the one that was loaded or
// stored, unchanged since (or, when there was none, still none): otherwise EAufnahme_Ersetzt and
// nothing is written. The file this writes is what the next rewrite compares with.
Definition::TOxi_Aufnahme SpO2_Neu_Schreiben(const QString& pfad, Definition::TOxi_Aufnahme oxi);

// Deletes a recording's .VEX and then its .SPO (whose absence is no error). While another workstation
// has the recording open, or a file is write-protected, nothing is deleted and
// EAufnahme_Nicht_Geloescht names the .VEX; when the .SPO stays behind, it names the .SPO.
void Aufnahme_Loeschen(const QString& vex_pfad);

// Closes the current recording when the guard goes out of scope, on every path.
class Aufnahme_Schliessen_Am_Ende {
public:
    Aufnahme_Schliessen_Am_Ende() = default;
    ~Aufnahme_Schliessen_Am_Ende() { Aufnahme_Schliessen(); }
    Aufnahme_Schliessen_Am_Ende(const Aufnahme_Schliessen_Am_Ende&) = delete;
    Aufnahme_Schliessen_Am_Ende& operator=(const Aufnahme_Schliessen_Am_Ende&) = delete;
};
class Vergleichsaufnahme_Schliessen_Am_Ende {
public:
    Vergleichsaufnahme_Schliessen_Am_Ende() = default;
    ~Vergleichsaufnahme_Schliessen_Am_Ende() { Vergleichsaufnahme_Schliessen(); }
    Vergleichsaufnahme_Schliessen_Am_Ende(const Vergleichsaufnahme_Schliessen_Am_Ende&) = delete;
    Vergleichsaufnahme_Schliessen_Am_Ende& operator=(const Vergleichsaufnahme_Schliessen_Am_Ende&) = delete;
};

// Closes both slots and empties the store's recording state (tests).
void Aufnahmen_Zuruecksetzen();

// Test seam: called with the new file's path just before it takes its target's name (every file
// written through DateiSperre::Neue_Datei, each file of a restore).
inline std::function<void(const QString&)>& Vor_Dem_Ersetzen = DateiSperre::Vor_Dem_Benennen;

} // namespace Datenbank
