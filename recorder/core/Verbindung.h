#pragma once
// The recorder link as the commands see it: the recorder operations, each one request/reply exchange
// (or a write with what follows it), written once here and implemented by the serial link
// (TRekorder_Seriell, Seriell.h) and the USB link (TRekorder_USB, HID_Operationen.h). A command takes
// one link when it finds the recorder and keeps it to its end (Rekorder_Operationen.h); nothing below
// this interface asks which kind of recorder it talks to.
//
// Results go to the recorder's result values (Rekorder_Daten.h) and the shared records, as each
// operation says. Both links wait for their replies with Warten::Bis: timers and device notices run,
// user input waits. Main thread.
//
// Failures: no reply raises Definition::ETimeOut (the serial firmware query, the port probe, ends
// without one); a value written that is not taken raises EWrite_BDKonfig / EWrite_Stammdaten; a link's
// own device failures are told by each link.
#include "recorder/core/Messdaten.h"
#include "basis/core/Records.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace Rekorder {

enum class Transport { Seriell, USB };

class TRekorder_Verbindung {
public:
    virtual ~TRekorder_Verbindung() = default;

    // Status panels of the main window (0-3; 3: firmware); set by the owner.
    std::function<void(int panel, const QString& text)> Status_Setzen;
    // Clears panels 0-3.
    void Statuszeile_Loeschen();

    virtual Transport Weg() const = 0;
    // False once the recorder this link was opened for has gone away.
    virtual bool Vorhanden() const = 0;
    // Whether the recorder takes a power-supply type (Batterietyp_Setzen sends anything).
    virtual bool Stromversorgung_Einstellbar() const = 0;

    // The operations with a body here are those a recorder may lack: without the command they do
    // nothing and leave every value as it is.
    //
    // Firmware_Version := empty, then the query; status panel 3 shows a version that arrived. True when
    // a version arrived (serial) / the recorder answered (USB).
    virtual bool Firmware_Lesen() = 0;
    virtual bool Rekorder_Enthaelt_Daten() = 0;
    // True only for the status that says "read out"; any other value counts as not read out, so unread
    // measurements are never erased without the user's yes.
    virtual bool Rekorder_Ausgelesen() = 0;
    // True only on the reply that says the memory was erased.
    virtual bool Rekorder_Loeschen() = 0;
    virtual void Stammdaten_Lesen() = 0;
    // Writes the seven fields of the patient.
    virtual void Stammdaten_Schreiben(const Definition::Patient_Satz& patient) = 0;
    // akku: rechargeable pack (true) or batteries (false).
    virtual void Batterietyp_Setzen(std::optional<bool> akku) { (void)akku; }
    virtual void Batterietyp_Lesen() = 0;
    // Sets the recorder's clock to `jetzt` (the PC's time, taken once).
    virtual void Uhrzeit_Setzen(const QDateTime& jetzt) = 0;
    virtual void Uhrzeit_Lesen() {}
    // Writes Definition::Aktuelle_Konfiguration (USB: then the SpO2 settings).
    virtual void Konfiguration_Schreiben() = 0;
    virtual void Konfiguration_Lesen() {}
    virtual void Geraetetyp_Lesen() = 0;
    virtual void Geraetenummer_Lesen() {}
    // The download under the wait window into Aktuelle_Aufnahme (USB also Aktuelle_Oxi_Aufnahme);
    // true when it brought measurements or samples. A download whose measurements do not match their
    // count is refused (FEHLER/Messdaten_unvollstaendig). spo2_fehlt: see TRekorder_USB.
    virtual bool Messwerte_Einlesen(QString* spo2_fehlt) = 0;

protected:
    // Status panel 3 := "FW: " and the version, when one arrived.
    void Firmware_Zeigen();
};

// The steps both links take around a download.
namespace Download {
// The wait window's text while the measurements are read.
QString Wartetext();
// Refuses a download whose measurements do not match their count.
void Vollstaendig_Pruefen(const Messdaten::Ergebnis& e);
// Puts the measurements into Aktuelle_Aufnahme (kept as it was when the recorder sent none), then tells
// each series with a bad start date.
void Uebernehmen(Messdaten::Ergebnis&& e);
} // namespace Download

} // namespace Rekorder
