#pragma once
// The recorder operations the commands use: the link of the running command (Verbindung.h), the USB
// link while the USB recorder is open (HID::HID_Geraet() above 0), the serial link otherwise. Callers
// never choose the transport.
//
// The one recorder link of the program: it owns the serial link (port, packet builder and watchdog), so
// the serial details stay behind it; the steps around a command go through Vorbereiten and Beenden.
//
// One command, one link: a command fixes its link when the recorder is found (Befehl_Rahmen,
// Festlegen) and every later step of it goes the same way. When the USB recorder goes away in the
// middle, the step that finds it gone ends the command with FEHLER/Rekorder_entfernt, or
// FEHLER/Rekorder_gewechselt when another USB recorder was opened in its place meanwhile; nothing ever
// falls back to a serial port that was not opened for this command. The same recorder plugged in again
// during a question is opened under another number: the command goes on with it once it was read again
// and found to be the same (Derselbe, Wieder_Eingesteckt). Outside a command each operation takes the
// link in force at its call.
//
// Beyond the links: no power supply chosen is told as such (FEHLER/Stromversorgung_nicht_gewaehlt), not
// as a timeout, on a recorder that takes one.
//
// Main thread. Failures: ETimeOut, EWrite_BDKonfig, EWrite_Stammdaten, EPortError, and
// Definition::Exception with the texts named above.
#include "basis/core/Definition.h"
#include "recorder/core/HID_Operationen.h"
#include "recorder/core/Seriell.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace Rekorder {

class TRekorder_Operationen : public TRekorder_Verbindung {
public:
    TRekorder_Operationen();

    // The serial link with its watchdog, owned here: the recorder search probes ports over it.
    TRekorder_Seriell& Seriell() { return seriell_; }
    // The USB link to whichever USB recorder is open now, also one open in place of the command's: to
    // read who it is (Derselbe, Auslesungen.h).
    TRekorder_USB& USB() { return usb_; }

    // The link a step takes now: the one fixed for the command, else the USB link while the USB
    // recorder is open. FEHLER/Rekorder_entfernt when the command's recorder has gone away.
    TRekorder_Verbindung& Verbindung() const;
    // Fixes the link of the running command to the one in force now (over USB: to the recorder open
    // now); `gefunden` is the firmware answer with which the search found the recorder.
    void Festlegen(const TFirmware& gefunden = {});
    void Freigeben() {
        fest_ = nullptr;
        gefunden_ = {};
    }
    // The command's USB recorder, pulled out and plugged in again, is open under another number and was
    // read again and found to be the same (Derselbe): the command goes on with it, in the program state it
    // had when its link was fixed (the removal returned the program to idle).
    void Wieder_Eingesteckt();
    // The firmware answer with which the search found the running command's recorder; empty outside a
    // command.
    const TFirmware& Gefunden() const { return gefunden_; }
    bool Festgelegt() const { return fest_ != nullptr; }

    // Fixes nothing by itself; releases the link fixed during the command on every path out.
    class Befehl_Rahmen {
    public:
        explicit Befehl_Rahmen(TRekorder_Operationen& o) : o_(o) { o_.Freigeben(); }
        ~Befehl_Rahmen() { o_.Freigeben(); }
        Befehl_Rahmen(const Befehl_Rahmen&) = delete;
        Befehl_Rahmen& operator=(const Befehl_Rahmen&) = delete;

    private:
        TRekorder_Operationen& o_;
    };

    // Status_Setzen (inherited): the main window's status panels (the firmware, the connection).

    // ---- the operations of the link in force (Verbindung.h) -----------------------------------------
    Transport Weg() const override { return Verbindung().Weg(); }
    TAuslesung_Art Auslesung() const override { return Verbindung().Auslesung(); }
    // False once the recorder of the running command has gone away.
    bool Vorhanden() const override;
    bool Stromversorgung_Einstellbar() const override { return Verbindung().Stromversorgung_Einstellbar(); }
    [[nodiscard]] TFirmware Firmware_Lesen() override;
    bool Rekorder_Enthaelt_Daten() override { return Verbindung().Rekorder_Enthaelt_Daten(); }
    bool Rekorder_Ausgelesen() override { return Verbindung().Rekorder_Ausgelesen(); }
    bool Rekorder_Loeschen() override { return Verbindung().Rekorder_Loeschen(); }
    [[nodiscard]] std::optional<Rekorder_Stammdaten_Satz> Stammdaten_Lesen() override {
        return Verbindung().Stammdaten_Lesen();
    }
    void Stammdaten_Schreiben(const Definition::Patient_Satz& patient) override {
        Verbindung().Stammdaten_Schreiben(patient);
    }
    // akku: the power supply chosen in the configuration window; nothing chosen is refused where the
    // recorder takes one.
    void Batterietyp_Setzen(std::optional<bool> akku) override;
    [[nodiscard]] QByteArray Batterietyp_Lesen() override { return Verbindung().Batterietyp_Lesen(); }
    void Uhrzeit_Setzen(const QDateTime& jetzt = QDateTime::currentDateTime()) override {
        Verbindung().Uhrzeit_Setzen(jetzt);
    }
    [[nodiscard]] std::optional<Uhrzeit_Antwort> Uhrzeit_Lesen() override {
        return Verbindung().Uhrzeit_Lesen();
    }
    void Konfiguration_Schreiben(const Definition::BD_Konfiguration& konfiguration,
                                 const TSpO2_Konfiguration& spo2) override {
        Verbindung().Konfiguration_Schreiben(konfiguration, spo2);
    }
    [[nodiscard]] std::optional<Definition::BD_Konfiguration> Konfiguration_Lesen() override {
        return Verbindung().Konfiguration_Lesen();
    }
    [[nodiscard]] std::optional<TGeraetetexte> Geraetetyp_Lesen() override {
        return Verbindung().Geraetetyp_Lesen();
    }
    [[nodiscard]] std::optional<QByteArray> Geraetenummer_Lesen() override {
        return Verbindung().Geraetenummer_Lesen();
    }
    [[nodiscard]] std::optional<TGeraeteinfo> Geraeteinfo_Lesen() override {
        return Verbindung().Geraeteinfo_Lesen();
    }
    [[nodiscard]] TDownload Messwerte_Einlesen(bool spo2_fehlt_melden,
                                               const TSpO2_Konfiguration& spo2) override {
        return Verbindung().Messwerte_Einlesen(spo2_fehlt_melden, spo2);
    }
    // The protocol idle and the port taken go to the serial link whichever link is in force (a search
    // probes ports over it); the opening to the link in force.
    void Vorbereiten(const QString& anschluss = {}, bool oeffnen = false) override;
    // The serial port closed, whichever link the command took.
    void Beenden() noexcept override {
        seriell_.Beenden();
        usb_.Beenden();
    }

private:
    mutable TRekorder_Seriell seriell_; // handed out by Verbindung(), which only chooses
    mutable TRekorder_USB usb_; // handed out by Verbindung(), which only chooses
    TRekorder_Verbindung* fest_ = nullptr;
    int32_t fest_geraet_ = 0; // the USB recorder the command's link was fixed to (HID::HID_Geraet())
    Definition::Zustand fest_zustand_ = Definition::Zustand::Anlauf; // Programmzustand when it was fixed
    TFirmware gefunden_;
};

} // namespace Rekorder
