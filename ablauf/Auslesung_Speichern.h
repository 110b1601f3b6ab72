#pragma once
// Storing a read-out of "Einlesen" (Einlesen.h): the download of the recorder found and the queries after
// it, the recording's header (title, version line, configuration line with the device texts of the
// recorder's identity) and the new recording's files; "Einlesen" publishes the stored read-out.
// Widget-free: the wait window and the messages of the download go through Oberflaeche. The command
// takes two calls of it: Herunterladen, then, once the patient is known, Auslesung_Ablegen, which builds
// and stores the recording.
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
// The recorder's values go from the command's own reads (TRekorderwerte::Gelesen) through the download
// into the recording; nothing here reads a program-wide value but the settings (day phase, SpO2
// evaluation settings) and the database path, and writes none but the memory of read-outs not stored
// (Rekorder::Auslesungen); the USB download hands its progress to its wait window ((0, 0) again once the
// download ends).
#include "recorder/core/Auslesungen.h"
#include "recorder/core/HID_Daten.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "basis/core/Records.h"
#include "store/core/Aufnahmen.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace Ablauf {

// The recorder's values a read-out's recording takes: as the download begins those the command read of
// the recorder, then as the queries after the download changed them.
struct TRekorderwerte {
    QByteArray Firmware;      // the firmware version
    QByteArray Batterietyp;   // the battery type's two raw bytes; empty from a recorder that reports none
    QByteArray Geraetetyp;    // the identity's device type, blank when it has none
    QByteArray Geraetenummer; // likewise its device number
    Definition::BD_Konfiguration Konfiguration; // the recorder's measuring configuration; empty when unknown
    Rekorder::TSpO2_Konfiguration SpO2;         // the SpO2 settings the samples are read with (USB)
    // The USB recorder's identity texts for the .SPO, as the query after the downloads gave them.
    Rekorder::TGeraeteinfo Geraeteinfo = Rekorder::TGeraeteinfo::Vorbelegung();

    // The values as the download begins: the firmware and device texts of the recorder's identity
    // `kennung`, the configuration and SpO2 settings of its firmware answer, or where that brought none
    // (USB: the answer did not come) those of the answer the search found it with (`gefunden`).
    static TRekorderwerte Gelesen(const Rekorder::TKennung& kennung, const Rekorder::TFirmware& gefunden);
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

// The download (the samples read with the SpO2 settings of `werte`), each series with a bad start date
// told as the download is over, data the recorder sent past the series it announced named in Fehlt (told
// with the recording stored), then the queries after it (battery type, configuration, and where the
// link asks for it the firmware and identity again), each costing only its own value when it fails. The
// read-out is remembered as not stored (kennung, Rekorder::Auslesungen) before the download begins, and
// forgotten again when the download brought nothing (unless it was remembered before this read-out).
TAuslesung Herunterladen(Rekorder::TRekorder_Operationen& o, const QString& kennung, TRekorderwerte werte);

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
    Definition::Patient_Satz Patient; // the patient copy as stored
    Definition::TOxi_Aufnahme Proben; // the samples as stored (with the .SPO's settings)
};
// Stores the recording and its samples under the next free number from `vex` on: both files whole or
// neither (a failure of either write removes what this created and passes the store's error on).
TGespeichert Speichern(const QString& vex, const Datenbank::Aufnahme_Daten& d,
                       const Definition::TOxi_Aufnahme& proben, const Datenbank::SpO2_Vorgaben& vorgaben);

// The stored read-out as the open recording the evaluation takes: the recording as built, the patient
// copy and the samples as stored, no findings, its files (the PDF name of the .VEX), writable.
// The recording and the samples are moved into it.
Datenbank::Offene_Aufnahme Offene_Aufnahme(Datenbank::Aufnahme_Daten d, TGespeichert g);

struct Ergebnis {
    // The recording stored, for the evaluation (Offene_Aufnahme): its .VEX stays open as the current
    // recording (the caller closes it). Empty (no Vex) when the recorder delivered no measurements and no
    // samples.
    Datenbank::Offene_Aufnahme aufnahme;
    // What the stored recording lacks, one language text each, for the message after storing.
    QStringList fehlt;
};

// Builds and stores under "Patient_<cleaned ID>_<next number>.VEX" the read-out `a` for the patient (as
// the database holds it); nothing when it is empty. kennung: the identity the read-out is
// remembered under (TKennung::Schluessel), forgotten once everything the recorder held is stored.
Ergebnis Auslesung_Ablegen(const TAuslesung& a, const Definition::Patient_Satz& patient,
                           const QString& kennung);

} // namespace Ablauf
