#pragma once
// The recorder operations the commands use, each written once for both kinds of recorder: over USB
// while the USB recorder is open (HID_Geraet above 0), over the serial link otherwise. Callers never
// choose the transport.
//
// One command, one transport: a command fixes the transport when the recorder is found (Befehl_Rahmen,
// Festlegen) and every later step of it goes the same way. When the USB recorder goes away in the middle,
// the step that finds it gone ends the command with FEHLER/Rekorder_entfernt; nothing ever falls back
// to a serial port that was not opened for this command. Outside a command each operation takes the
// transport in force at its call.
//
// Decisions beyond the plain protocol:
//   - "already read out" only for the status that says so (serial 0, USB 1); any other value counts as
//     not read out, so unread measurements are never erased without the user's yes;
//   - the memory counts as erased only on the reply that says so (serial 00 00, USB the acknowledged
//     command); "failed" and any malformed reply are a failure;
//   - the clock read back may show the minute after the one written (a minute rolling over while the
//     recorder is programmed);
//   - no power supply chosen is told as such (FEHLER/Stromversorgung_nicht_gewaehlt), not as a timeout.
//
// Main thread. Failures: ETimeOut, EWrite_BDKonfig, EWrite_Stammdaten, EPortError, and
// Definition::Exception with the texts named above.
#include "recorder/core/Seriell.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace Rekorder {

enum class Transport { Seriell, USB };

class TRekorder_Operationen {
public:
    explicit TRekorder_Operationen(TRekorder_Seriell& seriell) : seriell_(seriell) {}

    TRekorder_Seriell& Seriell() { return seriell_; }

    // The transport a step takes now: the one fixed for the command, else USB when open.
    Transport Weg() const;
    // Fixes the transport of the running command to the one in force now.
    void Festlegen();
    void Freigeben() { fest_.reset(); }
    bool Festgelegt() const { return fest_.has_value(); }

    // Fixes nothing by itself; releases the transport fixed during the command on every path out.
    class Befehl_Rahmen {
    public:
        explicit Befehl_Rahmen(TRekorder_Operationen& o) : o_(o) { o_.Freigeben(); }
        ~Befehl_Rahmen() { o_.Freigeben(); }
        Befehl_Rahmen(const Befehl_Rahmen&) = delete;
        Befehl_Rahmen& operator=(const Befehl_Rahmen&) = delete;

    private:
        TRekorder_Operationen& o_;
    };

    // Status panels 0-4 of the main window (3 firmware, 4 the connection).
    std::function<void(int panel, const QString& text)> Status_Setzen;

    // ---- the operations ------------------------------------------------------------------------------
    // True when a version arrived (serial) / the recorder answered (USB); status panel 3 shows it.
    bool Firmware_Lesen();
    bool Rekorder_Enthaelt_Daten();
    bool Rekorder_Ausgelesen();
    bool Rekorder_Loeschen();
    void Stammdaten_Lesen();
    // The fields of Aktueller_Patient.
    void Stammdaten_Schreiben();
    // akku: the configuration's power supply (true rechargeable, false battery, none chosen); serial only.
    void Batterietyp_Setzen(std::optional<bool> akku);
    void Batterietyp_Lesen();
    void Uhrzeit_Setzen(const QDateTime& jetzt = QDateTime::currentDateTime());
    void Uhrzeit_Lesen();
    void Konfiguration_Schreiben();
    void Konfiguration_Lesen();
    void Geraetetyp_Lesen();
    void Geraetenummer_Lesen();
    // The download into Aktuelle_Aufnahme (and over USB Aktuelle_Oxi_Aufnahme); true when it brought
    // measurements or samples. A download whose measurements do not match their count is refused
    // (FEHLER/Messdaten_unvollstaendig). Over USB a failing SpO2 download after a complete blood-pressure
    // download with measurements fails the whole download, unless the caller passes spo2_fehlt: it then
    // keeps the measurements without any sample and gets the failure's text there (empty when whole).
    bool Messwerte_Einlesen(QString* spo2_fehlt = nullptr);

    void Statuszeile_Loeschen(); // panels 0-3

private:
    // Runs a USB step; a failure after the recorder went away becomes FEHLER/Rekorder_entfernt.
    template <typename F> auto USB(F&& f) -> decltype(f());

    TRekorder_Seriell& seriell_;
    std::optional<Transport> fest_;
};

// The power supply the configuration chose (settings): nothing when neither is chosen.
std::optional<bool> Gewaehlte_Stromversorgung();

} // namespace Rekorder
