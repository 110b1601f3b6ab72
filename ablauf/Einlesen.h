#pragma once
// "Einlesen": reads the recorder out, stores the recording of its patient and opens the evaluation on
// it. Widget-free: questions and the wait window go through Oberflaeche, the windows through TFenster.
//
// The steps, in order: the recorder is found (Befehl.h); it holds data; its patient block and identity
// are read (Rekorder::Kennung_Lesen, carried as a value to the download); a patient in the recorder is
// checked against the database (its file prefix against the other patients'), nothing added yet; a
// recorder read out before is read again only when the user says so; the downloads; for a recorder
// without a patient, the patient is chosen in the patient search now, with the measurements in hand;
// the patient is added to the database when new; the recording stored; the evaluation opened on it.
//
// Every question of the command is answered before anything is added to the database or stored. After
// the question whether to read again, the recorder answering must still be the one read
// (Rekorder::Derselbe): a recorder swapped meanwhile ends the command with FEHLER/Rekorder_gewechselt
// or FEHLER/Rekorder_entfernt, nothing downloaded, added or stored, its remembered read-out kept. A
// recorder without a patient is read out before the user is asked for one, so the measurements stored
// for the patient chosen are those of the recorder the question was about, whatever is connected by the
// time the choice is made (two recorders without patient and device texts cannot be told apart by what
// they answer); nothing is asked of a recorder after the choice. The USB recorder pulled out while the
// question or the search is open ends the command (the program is idle again, Befehl_Ende::Beendet):
// after the question that is told as FEHLER/Rekorder_entfernt, the search tells it itself; nothing is
// stored, and the read-out stays remembered as not stored.
//
// Storing (Herunterladen_Und_Speichern): the download of the recorder found, the recording's header
// (title, version line, configuration line with the device texts of the recorder's identity) and the
// new recording's files.
//
// The recording takes the next number after the patient's highest one ("Patient_<ID>_<n>.VEX", the .SPO
// beside it when samples came), created exclusively by the store, so an existing recording is never
// overwritten. Either both files are stored whole or neither is left behind: a failure of either write
// removes what this read-out created and passes the store's error (which names the file) on.
//
// Once the downloads are complete the recording is stored: a query after them that fails (the battery
// type, the serial configuration, the USB identity texts, the USB configuration refresh) costs only what
// it would have added, and the result names what is missing. The same holds for a USB SpO2 download that
// fails after a complete blood-pressure download: the measurements are stored without any sample.
// The read-out is remembered as not stored (Rekorder::Auslesungen) from the start of the download until
// everything the recorder held is stored.
//
// The values a read-out starts from (as published once the recorder is found), the firmware answer, the
// patient block and the patient chosen are carried as values from the first query to the store; the
// program-wide values are written once: with the stored read-out (Veroeffentlichen) before the
// evaluation opens, or, when the command ends before that, the firmware answer and the patient block
// the recorder gave up to there (Rekorder::Uebernehmen) as it ends. The stored recording itself is no
// program-wide value: it is handed to the evaluation as the open recording (Datenbank::Offene_Aufnahme).
#include "ablauf/Fenster.h"
#include "recorder/core/Auslesungen.h"
#include "recorder/core/HID_Daten.h"
#include "recorder/core/Rekorder_Daten.h"
#include "basis/core/Records.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Ablauf {

// The whole command, from the search to the evaluation, run in the program state Einlesen (the USB link
// takes the configuration that comes with its firmware answer only then). Failures of the link, the
// recorder and the store are thrown for the caller's error guard; the status panels 0-3 are cleared on
// every path.
void Einlesen(Rekorder::TRekorder_Operationen& o, const TFenster& f);

// ---- the steps --------------------------------------------------------------------------------------
// Each takes and returns records; only Veroeffentlichen writes the program-wide values.

// The patient of the recorder's patient block.
Definition::Patient_Satz Patient_Aus_Rekorder(const Rekorder::Rekorder_Stammdaten_Satz& s);

// Refuses (Datenbank::Praefix_Pruefen) a patient new to the database whose recordings would share
// another patient's file names; writes nothing.
void Patient_Pruefen(const Definition::Patient_Satz& patient);

// The patient in the database: found by its ID, or added (its file prefix checked against the other
// patients' first) when new. The database's copy, with the file prefix "Patient_" + the cleaned ID,
// never the name the program held before.
Datenbank::Patient_Stelle Patient_Ablegen(Definition::Patient_Satz patient);

// The recorder's values a read-out's recording takes: as the download begins (the firmware and device
// texts of the recorder's identity and what its firmware answer brought, the rest as published when the
// command began), then as the queries after the download changed them.
struct TRekorderwerte {
    QByteArray Firmware;      // Rekorder::Firmware_Version
    QByteArray Batterietyp;   // Rekorder::Batterietyp_Text
    QByteArray Geraetetyp;    // Rekorder::Geraetetyp_Text: the identity's, blank when it has none
    QByteArray Geraetenummer; // Rekorder::Geraetenummer_Text: likewise
    Definition::BD_Konfiguration Konfiguration;        // Definition::Aktuelle_Konfiguration
    std::optional<Rekorder::TSpO2_Konfiguration> SpO2; // SpO2 settings a firmware answer brought
    // Rekorder::SpO2_Konfiguration: the settings the samples are read with.
    Rekorder::TSpO2_Konfiguration SpO2_Einstellungen;
    Rekorder::TGeraeteinfo Geraeteinfo; // Rekorder::Geraeteinfo
    // Rekorder::Rekorder_Stammdaten: the identity's patient block.
    std::optional<Rekorder::Rekorder_Stammdaten_Satz> Stammdaten;

    // The values as published now: what a command starts from, read once as it begins.
    static TRekorderwerte Veroeffentlicht();
    // The firmware, device texts and patient block of `kennung` (nothing of one not read), the
    // configuration and SpO2 settings its firmware answer brought, the other values those of `vorher`.
    static TRekorderwerte Gehalten(const Rekorder::TKennung& kennung, TRekorderwerte vorher);
};

// One read-out: what the download brought and the recorder's values after the queries that follow it.
struct TAuslesung {
    std::vector<Definition::Messwert_Satz> Messwerte;
    std::optional<Definition::TOxi_Aufnahme> Proben; // the samples, when their download was whole
    QString SpO2_Fehlt;                              // why samples the recorder holds are missing
    QByteArray Version;                              // the link's recording version ("2.0", "3.0")
    QByteArray Firmware_Beim_Download;               // the firmware the version line names
    TRekorderwerte Werte;
    QStringList Fehlt; // what the recording lacks, one language text each

    bool Leer() const { return Messwerte.empty() && (!Proben || Proben->Messwerte.empty()); }
};

// The download (the samples read with the SpO2 settings of `gehalten`), each series with a bad start
// date told as the download is over, then the queries after it (battery type, configuration, and where
// the link asks for it the firmware and identity again), each costing only its own value when it fails.
// The read-out is remembered as not stored (kennung, Rekorder::Auslesungen) before the download begins.
TAuslesung Herunterladen(Rekorder::TRekorder_Operationen& o, const QString& kennung, TRekorderwerte gehalten);

// The recording as it is stored: title, version line (the link's version, the firmware at the
// download, the battery type), the configuration line (day phase of the settings, device type and
// number, options of entry 1), the measurements, the configuration, the patient copy under the file
// name `name`, no findings; the start of a recording without measurements is its first sample's.
Datenbank::Aufnahme_Daten Aufnahme_Bilden(const TAuslesung& a, Definition::Patient_Satz patient,
                                          const QString& name);

// The samples the download brought (none when none came).
Definition::TOxi_Aufnahme Proben_Bilden(const TAuslesung& a);
// What the .SPO takes beside the samples: the recorder's identity texts, the SpO2 settings of the
// program's settings.
Datenbank::SpO2_Vorgaben Vorgaben(const TAuslesung& a);

struct TGespeichert {
    QString Vex;                      // the .VEX created, open as the current recording
    QString Spo;                      // the .SPO beside it; empty without samples
    Definition::Patient_Satz Patient; // the patient copy as stored
    Definition::TOxi_Aufnahme Proben; // the samples as stored (with the .SPO's settings)
};
// Stores the recording and its samples under the next free number from `vex` on: both files whole or
// neither (a failure of either write removes what this created and passes the store's error on).
TGespeichert Speichern(const QString& vex, const Datenbank::Aufnahme_Daten& d, const Definition::TOxi_Aufnahme& proben,
                       const Datenbank::SpO2_Vorgaben& vorgaben);

// The stored read-out as the open recording the evaluation takes: the recording as built, the patient
// copy and the samples as stored, no findings, its files (the PDF name of the .VEX), writable.
// The recording and the samples are moved into it.
Datenbank::Offene_Aufnahme Offene_Aufnahme(Datenbank::Aufnahme_Daten d, TGespeichert g);

// The one place a stored read-out goes into the program-wide values: the patient copy as the current
// patient, the configuration and the recorder's values (with its device texts and patient block).
void Veroeffentlichen(const TAuslesung& a, const Datenbank::Offene_Aufnahme& offen);

struct Ergebnis {
    // The new .VEX, which stays open as the current recording (the caller closes it); empty when the
    // recorder delivered no measurements and no samples.
    QString vex;
    // What the stored recording lacks, one language text each, for the message after storing.
    QStringList fehlt;
    // The patient copy as stored.
    Definition::Patient_Satz patient;
    // The recording stored, for the evaluation (Offene_Aufnahme); empty with vex.
    Datenbank::Offene_Aufnahme aufnahme;
};

// Builds, stores under "Patient_<cleaned ID>_<next number>.VEX" and publishes the read-out `a` for the
// patient (as the database holds it); nothing when it is empty. kennung: the identity the read-out is
// remembered under (TKennung::Schluessel), forgotten once everything the recorder held is stored.
Ergebnis Auslesung_Ablegen(const TAuslesung& a, const Definition::Patient_Satz& patient, const QString& kennung);

// The storing steps in order for the patient (as the database holds it): downloads, builds, stores
// under "Patient_<cleaned ID>_<next number>.VEX" and publishes. kennung: the recorder's identity
// (Rekorder::Kennung_Lesen); one not read (TKennung{}) remembers nothing and gives no device texts.
// vorher: the values published as the command began (TRekorderwerte::Veroeffentlicht). The read-out is
// remembered as stored once everything the recorder held is.
Ergebnis Herunterladen_Und_Speichern(Rekorder::TRekorder_Operationen& o,
                                     const Definition::Patient_Satz& patient,
                                     const Rekorder::TKennung& kennung, const TRekorderwerte& vorher);

} // namespace Ablauf
