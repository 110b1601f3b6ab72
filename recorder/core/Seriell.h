#pragma once
// The serial recorder link: the port, the packet builder and the 100 ms watchdog as one widget-free
// object that the recorder operations own (Rekorder_Operationen.h), the request/reply protocol on the line,
// and the recorder operations over it (Verbindung.h). Main thread only; every wait is
// Oberflaeche::Auf_Antwort_Warten (Warten::Bis, which lets the packet handler and the watchdog run and holds
// user input, with its deadline on the program's monotonic clock Uhr; the wait window shows when a reply
// keeps the program waiting).
//
// Protocol: a command is STX code ETX; data a command announces follows the recorder's acknowledgement
// raw and is acknowledged once. A reply is STX data ETX CR. Replies of known length are cut by that
// length (their data may hold 03 0D), acknowledgements and the patient block (text, which a recorder may
// send shorter) at ETX CR, the download at seven 0xFF and ETX CR.
// The download has no size limit: its wait is bounded by 10000 ms without a byte, not by the time since
// the command.
//
// A reply is taken only for the command just sent. The recorder answers one command after the other, so
// a reply that missed its limit may still come, ahead of the reply to the next command: after a command
// went unanswered, the next one is sent only once that late reply has come or its command's limit has
// passed a second time, and what came meanwhile is discarded. Before each command the port's input and
// the packet buffer are emptied. A reply of known length begins only at an STX that a whole frame of that
// length follows (ending with ETX CR): anything ahead of it (a reply of another length later still,
// noise) is discarded, never read as the start of this one.
//
// Protokoll_Zustand: 26 idle, 9 reply processed, 8 timeout, 23 no reply to the firmware query (1000 ms),
// any other value the reply awaited. The watchdog acts only while a reply is awaited, and its timer runs
// only then: it is started when a wait for a reply begins and stopped when that wait ends, however it
// ends, so an idle program is not woken by it.
//
// The port, the packet builder, the watchdog timer and the protocol state are the link's own: callers
// reach the port through the operations, Port and Vorbereiten (which puts the protocol back to idle),
// and stop the watchdog through Waechter_Anhalten; what they may look at is read-only.
//
// Failures: no reply raises Definition::ETimeOut (the firmware query ends without one); a failure of the
// serial port raises Definition::EPortError with the port's own text (on Linux usually a missing
// permission on the device or a port held by another program), or, when the port's device went away (a
// USB serial adapter pulled), with FEHLER/Anschluss_entfernt and the port's name; read-back differences
// raise EWrite_BDKonfig / EWrite_Stammdaten. A port whose device goes away while a reply is awaited
// (the port reports an input error and its device is gone) ends the wait at once with that failure, not
// with a timeout, and so does every operation after it until the port is opened again.
//
// Status bytes: the recorder counts as read out for every read-out status below 255 (255: not yet read
// out) and as erased for every delete reply but 01 01 (the erasing failed); a query that got no reply
// says neither. The clock read back may show the minute after the one written (a minute rolling over
// while the recorder is programmed).
#include "platform/serial/CPort.h"
#include "platform/serial/ComDataPacket.h"
#include "recorder/core/Messdaten.h"
#include "recorder/core/Verbindung.h"
#include "basis/core/Records.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>

namespace Rekorder {

namespace Protokoll {
constexpr uint8_t Download = 0, Stammdaten = 1, Konfiguration = 2, Uhrzeit = 3, Firmware = 4, Datenstatus = 5,
                  Loeschstatus = 6, Auslesestatus = 7, Zeitablauf = 8, Verarbeitet = 9,
                  Quittung_Konfiguration = 11, Quittung_Uhrzeit = 12, Batterietyp = 14,
                  Quittung_Batterie = 15, Quittung_Stammdaten = 16, // 16..22 for the seven fields
    Keine_Antwort = 23, Geraetetyp = 24, Geraetenummer = 25, Leerlauf = 26;
constexpr int64_t Frist_ms = 3000, Frist_Firmware_ms = 1000, Frist_Download_ms = 10000;
} // namespace Protokoll

class TRekorder_Seriell : public QObject, public TRekorder_Verbindung {
public:
    explicit TRekorder_Seriell(QObject* parent = nullptr);
    ~TRekorder_Seriell() override;

    // The status replies as they came, this link's own record of them (the operations answer from them):
    // has-data and erase two bytes each (00 00: no data; 01 01: not erased), read-out one byte (255: not
    // yet read out). Each is emptied as its query is sent, so a query without a reply leaves nothing of
    // an earlier one.
    struct TStatusantworten {
        QByteArray Datenstatus;
        QByteArray Loeschstatus;
        std::optional<uint8_t> Auslesestatus;
    };

    // ---- the port --------------------------------------------------------------------------------
    // The port as the settings store it (Einstellungen_Modell::Anschluss()), a name under /dev or a path.
    void Anschluss_Setzen(const QString& port);
    // The port taken (Anschluss_Setzen), open or not.
    QString Port() const { return com_port_.Port(); }
    void Oeffnen();
    void Schliessen() noexcept;
    bool Offen() const { return com_port_.Connected(); }

    // ---- the watchdog ------------------------------------------------------------------------------
    // The timer that runs TimerTimer during a wait: the link's own (100 ms) unless the owner hands over
    // another; null leaves the deadline to the wait's own look at the clock. The link starts and stops it;
    // the owner keeps its interval and lifetime.
    void Waechter_Setzen(QTimer* waechter);
    // The program ends: the watchdog's timer stops, also inside a wait.
    void Waechter_Anhalten();
    // Whether the watchdog's timer runs (only while a reply is awaited).
    bool Waechter_Laeuft() const { return waechter_ && waechter_->isActive(); }

    // ---- what the protocol is at (read-only) -------------------------------------------------------
    uint8_t Protokoll_Zustand() const { return zustand_; }
    // Uhr::Jetzt_ms() when the last command was sent (download: when its last byte came).
    int64_t Sende_Zeitpunkt() const { return sende_zeitpunkt_; }
    const TStatusantworten& Statusantworten() const { return status_; }

    // ---- operations (Verbindung.h) -----------------------------------------------------------------
    Transport Weg() const override { return Transport::Seriell; }
    TAuslesung_Art Auslesung() const override {
        return {.Version = "2.0",
                .Status_Mit_Firmware = false,
                .Batterietyp = true,
                .Konfiguration_Lesbar = true,
                .Nachlesen = false};
    }
    bool Vorhanden() const override { return true; }
    bool Stromversorgung_Einstellbar() const override { return true; }
    // The firmware query is the port probe: no reply ends it after 1000 ms without an exception.
    TFirmware Firmware_Lesen() override;
    bool Rekorder_Enthaelt_Daten() override;
    bool Rekorder_Ausgelesen() override;
    bool Rekorder_Loeschen() override;
    std::optional<Rekorder_Stammdaten_Satz> Stammdaten_Lesen() override;
    // Writes the seven fields and reads them back.
    void Stammdaten_Schreiben(const Definition::Patient_Satz& patient) override;
    // None chosen: nothing is sent and the wait ends with ETimeOut. Then reads the battery type.
    void Batterietyp_Setzen(std::optional<bool> akku) override;
    QByteArray Batterietyp_Lesen() override;
    // Reads the clock back and compares it.
    void Uhrzeit_Setzen(const QDateTime& jetzt = QDateTime::currentDateTime()) override;
    std::optional<Uhrzeit_Antwort> Uhrzeit_Lesen() override;
    // Reads the configuration back and compares it; the SpO2 settings are not sent.
    void Konfiguration_Schreiben(const Definition::BD_Konfiguration& konfiguration,
                                 const TSpO2_Konfiguration& spo2) override;
    std::optional<Definition::BD_Konfiguration> Konfiguration_Lesen() override;
    std::optional<TGeraetetexte> Geraetetyp_Lesen() override;
    std::optional<QByteArray> Geraetenummer_Lesen() override;
    // Measurements only: no samples, SpO2_Fehlt empty; the SpO2 settings are not used.
    TDownload Messwerte_Einlesen(bool spo2_fehlt_melden = false,
                                 const TSpO2_Konfiguration& spo2 = {}) override;
    void Vorbereiten(const QString& anschluss = {}, bool oeffnen = false) override;
    void Beenden() noexcept override { Schliessen(); }

    // ---- the protocol's handlers ----------------------------------------------------------------------
    // What the packet builder hands on (a packet framed) and what the watchdog's timer runs.
    void DataPacketPacket(const QByteArray& packet);
    void TimerTimer();

private:
    enum class Rahmen { Laenge, Quittung, Download };
    // Waits for the reply of the command sent, then puts the protocol back to idle.
    void Antwort_Abwarten();
    void Senden(uint8_t code, uint8_t zustand, int64_t frist, Rahmen rahmen, int laenge = 0);
    // Waits for the late reply of a command that went unanswered (see the header), discarding it.
    void Nachzuegler_Abwarten();
    // FEHLER/Anschluss_entfernt with the port's name, as EPortError.
    [[noreturn]] void Getrennt_Melden() const;
    void Daten_Senden(uint8_t zustand, const QByteArray& daten);
    void Schreiben(const QByteArray& bytes);
    void Uhrzeit_Schreiben_Und_Vergleichen(const QDateTime& jetzt, Uhrzeit_Antwort& gelesen);
    template <typename F> auto Portfehler_Zeigen(F&& f) -> decltype(f());

    // The reply taken for the command sent last; emptied when the next one is sent.
    struct Antwort {
        std::optional<Messdaten::Ergebnis> Download;
        std::optional<Rekorder_Stammdaten_Satz> Stammdaten;
        std::optional<Definition::BD_Konfiguration> Konfiguration;
        std::optional<Uhrzeit_Antwort> Uhrzeit;
        std::optional<QByteArray> Text; // firmware, battery type, device type or number
    };
    CPort::TComPort com_port_;
    CPort::TComDataPacket data_packet_;
    QTimer timer_;               // the link's own watchdog timer
    QTimer* waechter_ = nullptr; // the watchdog's timer in use (Waechter_Setzen)
    QMetaObject::Connection waechter_verbindung_;
    uint8_t zustand_ = Protokoll::Leerlauf;
    int64_t sende_zeitpunkt_ = 0;
    int64_t antwort_frist_ = Protokoll::Frist_ms;
    TStatusantworten status_;
    Antwort antwort_;
    int laenge_ = 0; // the length of the reply awaited when it is cut by its length, else 0
    // Until when a late reply to the last command, which went unanswered, is waited for before the next
    // command; whether a packet came that nobody waited for since that command was sent.
    std::optional<int64_t> nachzuegler_bis_;
    bool unerwartet_gekommen_ = false;
    // The open port's device went away (its input failed and the device is gone); false again once
    // the port is closed or opened anew.
    bool getrennt_ = false;
};

} // namespace Rekorder
