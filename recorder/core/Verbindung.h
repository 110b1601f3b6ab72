#pragma once
// The recorder link as the commands see it: the recorder operations, each one request/reply exchange
// (or a write with what follows it), written once here and implemented by the serial link
// (TRekorder_Seriell, Seriell.h) and the USB link (TRekorder_USB, HID_Operationen.h). A command takes
// one link when it finds the recorder and keeps it to its end (Rekorder_Operationen.h); nothing below
// this interface asks which kind of recorder it talks to.
//
// Every read operation returns what it read, as a value (Rekorder_Daten.h, HID_Daten.h); no operation
// writes a program-wide value, and the USB SpO2 download hands its progress to the wait window
// (Oberflaeche::Warten_SpO2_Fortschritt). The commands carry what they got to where it is used and
// publish what the rest of the program reads once, as they end (the flows in ablauf/). The has-data,
// read-out and erase replies stay each link's own record, the operations answering from them as true or
// false. Both links wait for their replies with Oberflaeche::Auf_Antwort_Warten: timers and device
// notices run, user input waits, and a reply that keeps the program waiting brings up the wait window,
// which an unanswered one leaves up until the message that reports it. Main thread.
//
// Failures: no reply raises Definition::ETimeOut (the serial firmware query, the port probe, ends
// without one); a value written that is not taken raises EWrite_BDKonfig / EWrite_Stammdaten; a link's
// own device failures are told by each link.
#include "recorder/core/HID_Daten.h"
#include "recorder/core/Messdaten.h"
#include "recorder/core/Rekorder_Daten.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Records.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace Rekorder {

enum class Transport { Seriell, USB };

// The answer to the firmware query.
struct TFirmware {
    // Serial: a version arrived; USB: the recorder answered.
    bool Beantwortet = false;
    QByteArray Version; // empty when none arrived
    // USB: the recorder's measuring configuration and SpO2 settings, which come with the answer.
    std::optional<Definition::BD_Konfiguration> Konfiguration;
    std::optional<TSpO2_Konfiguration> SpO2;
};

// The device texts: the device type, and the device number where the same answer brings it (USB).
struct TGeraetetexte {
    QByteArray Typ;
    std::optional<QByteArray> Nummer;
};

// What the recorder is to measure in a new measuring period: the configuration window's choice, which
// Konfiguration_Schreiben writes.
struct TKonfiguration_Wahl {
    Definition::BD_Konfiguration Konfiguration;
    TSpO2_Konfiguration SpO2; // USB; none over the serial link, which sends none
    // The power supply chosen: true rechargeable, false battery, nothing when neither was.
    std::optional<bool> Akku;
};

// A run of the configuration window: its modal result (1 start, 2 cancel, 0 the program closes) and
// what it filled in at its last "Starten", also when a question after it kept the window open and the
// run then ended otherwise: that fill is the held configuration afterwards, as the window's choice
// always has been. Nothing when "Starten" was never pressed.
struct TKonfiguration_Lauf {
    int Ergebnis = 0;
    std::optional<TKonfiguration_Wahl> Wahl;
};

// What a download brought.
struct TDownload {
    // The measurements; none when the recorder sent no measurement data (what is held stays).
    std::optional<std::vector<Definition::Messwert_Satz>> Messwerte;
    // USB: the samples with their interval and SpO2 settings, when their download was whole.
    std::optional<Definition::TOxi_Aufnahme> Proben;
    // USB: the failure of the SpO2 download that the caller let pass (its text); the held samples are
    // then dropped. Empty when whole.
    QString SpO2_Fehlt;
    // The series whose start date was bad (their numbers from 1, in the download's order): their
    // measurements are taken; the caller tells each (Download::Serie_Fehlerhaft) once the download is over.
    std::vector<int> Fehlerhafte_Serien;
    // The bytes of data the recorder sent past the series it announced, which are not taken (0: none);
    // the caller tells them (Download::Weitere_Daten) with the recording stored.
    int Weitere_Bytes = 0;

    // Neither measurements nor samples.
    bool Leer() const;
};

// How a recording read out over a link is stored, and what the read-out asks beyond the download.
struct TAuslesung_Art {
    // The recording's version line: "2.0" serial, "3.0" USB.
    QByteArray Version;
    // The has-data and read-out flags come with the firmware query: it is asked before them.
    bool Status_Mit_Firmware = false;
    // The recorder reports a battery type: a read-out without one says so.
    bool Batterietyp = false;
    // The configuration is read after the download: a failed query leaves the recording none.
    bool Konfiguration_Lesbar = false;
    // After the download the firmware query (with the configuration and SpO2 settings) and the identity
    // query are asked again.
    bool Nachlesen = false;
};

class TRekorder_Verbindung {
public:
    virtual ~TRekorder_Verbindung() = default;

    // The main window's status panels (the firmware); set by the owner.
    std::function<void(Statusfeld::Feld panel, const QString& text)> Status_Setzen;
    // Clears the panels of the patient, the activity and the firmware.
    void Statuszeile_Loeschen();

    virtual Transport Weg() const = 0;
    virtual TAuslesung_Art Auslesung() const = 0;
    // False once the recorder this link was opened for has gone away.
    virtual bool Vorhanden() const = 0;
    // Whether the recorder takes a power-supply type (Batterietyp_Setzen sends anything).
    virtual bool Stromversorgung_Einstellbar() const = 0;

    // The operations with a body here are those a recorder may lack: without the command they send
    // nothing and answer "nothing" (an empty optional), so what the caller holds stays.
    //
    // The firmware query; the firmware's status panel shows a version that arrived. TFirmware::Version is
    // empty when none arrived.
    [[nodiscard]] virtual TFirmware Firmware_Lesen() = 0;
    virtual bool Rekorder_Enthaelt_Daten() = 0;
    // True for every status but the one that says "not yet read out" (serial 255, USB 0); false when
    // no status came. (A read-out this program began but never stored is remembered apart, Auslesungen.h.)
    virtual bool Rekorder_Ausgelesen() = 0;
    // True unless the reply says the erasing failed (serial 01 01) or no reply came.
    virtual bool Rekorder_Loeschen() = 0;
    // The patient block; nothing when no whole block arrived without a failure (USB).
    [[nodiscard]] virtual std::optional<Rekorder_Stammdaten_Satz> Stammdaten_Lesen() = 0;
    // Writes the seven fields of the patient.
    virtual void Stammdaten_Schreiben(const Definition::Patient_Satz& patient) = 0;
    // akku: rechargeable pack (true) or batteries (false).
    virtual void Batterietyp_Setzen(std::optional<bool> akku) { (void)akku; }
    // The battery type's two raw bytes; empty from a recorder that reports none.
    [[nodiscard]] virtual QByteArray Batterietyp_Lesen() = 0;
    // Sets the recorder's clock to `jetzt` (the PC's time, taken once).
    virtual void Uhrzeit_Setzen(const QDateTime& jetzt) = 0;
    [[nodiscard]] virtual std::optional<Uhrzeit_Antwort> Uhrzeit_Lesen() { return std::nullopt; }
    // Writes the measuring configuration (USB: then the SpO2 settings).
    virtual void Konfiguration_Schreiben(const Definition::BD_Konfiguration& konfiguration,
                                         const TSpO2_Konfiguration& spo2) = 0;
    [[nodiscard]] virtual std::optional<Definition::BD_Konfiguration> Konfiguration_Lesen() {
        return std::nullopt;
    }
    // Nothing when the recorder gave no answer (USB).
    [[nodiscard]] virtual std::optional<TGeraetetexte> Geraetetyp_Lesen() = 0;
    [[nodiscard]] virtual std::optional<QByteArray> Geraetenummer_Lesen() { return std::nullopt; }
    // The recorder's identity (USB); nothing without an answer or from a recorder that has none.
    [[nodiscard]] virtual std::optional<TGeraeteinfo> Geraeteinfo_Lesen() { return std::nullopt; }
    // The download under the wait window. A download that ends before the series its count announces,
    // or whose data lie only past them, is refused (FEHLER/Messdaten_unvollstaendig); data past the
    // series announced are left out and counted (TDownload::Weitere_Bytes). spo2_fehlt_melden: see
    // TRekorder_USB. spo2: the SpO2 settings the samples are read with (USB: the recorder's, from its
    // firmware answer).
    [[nodiscard]] virtual TDownload Messwerte_Einlesen(bool spo2_fehlt_melden,
                                                       const TSpO2_Konfiguration& spo2) = 0;

    // The steps around a command that only the serial link takes; empty over USB.
    //
    // Before the command's exchanges: the protocol idle; `anschluss` (the settings' port; empty: none)
    // taken unless the port is open; with `oeffnen` the port opened unless it is open.
    virtual void Vorbereiten(const QString& anschluss = {}, bool oeffnen = false) {
        (void)anschluss;
        (void)oeffnen;
    }
    // The end of the command, on every path: the port closed.
    virtual void Beenden() noexcept {}

protected:
    // The firmware's status panel := "FW: " and the version, when one arrived.
    void Firmware_Zeigen(const QByteArray& version);
};

// The steps both links take around a download.
namespace Download {
// The wait window's text while the measurements are read.
QString Wartetext();
// Refuses a download whose measurements do not match their count.
void Vollstaendig_Pruefen(const Messdaten::Ergebnis& e);
// The download's measurements into d (none when the recorder sent none), with the series that had a bad
// start date.
void Messwerte(TDownload& d, Messdaten::Ergebnis&& e);
// The message for the series `reihe` with a bad start date (FEHLER/Fehler_in_Messintervall).
QString Serie_Fehlerhaft(int reihe);
// What a recording stored lacks when the recorder sent `bytes` bytes past the series it announced
// (MELDUNG/Ohne_Weitere_Daten, for the list of MELDUNG/Aufnahme_gespeichert_ohne).
QString Weitere_Daten(int bytes);
} // namespace Download

} // namespace Rekorder
