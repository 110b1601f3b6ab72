#pragma once
// The serial recorder link: the port, the packet builder and the 100 ms watchdog as one widget-free
// object that the main window owns, the request/reply protocol on the line, and the recorder operations
// over it. Main thread only; every wait is a local event loop that lets the packet handler and the
// watchdog run, with its deadline on the program's monotonic clock (Uhr).
//
// Protocol: a command is STX code ETX; data a command announces follows the recorder's acknowledgement
// raw and is acknowledged once. A reply is STX data ETX CR. Replies of known length are cut by that
// length (their data may hold 03 0D), acknowledgements at ETX CR, the download at seven 0xFF and ETX CR.
// Before each command the port's input and the packet buffer are emptied, so a late reply to one command
// is never taken for the reply to the next. The download has no size limit: its wait is bounded by
// 10000 ms without a byte, not by the time since the command.
//
// Protokoll_Zustand: 26 idle, 9 reply processed, 8 timeout, 23 no reply to the firmware query (1000 ms),
// any other value the reply awaited. The watchdog acts only while a reply is awaited.
//
// Failures: no reply raises Definition::ETimeOut (the firmware query ends without one); a failure of the
// serial port raises Definition::EPortError with the port's own text (on Linux usually a missing
// permission on the device or a port held by another program); read-back differences raise
// EWrite_BDKonfig / EWrite_Stammdaten.
#include "platform/serial/CPort.h"
#include "platform/serial/ComDataPacket.h"
#include "recorder/core/Messdaten.h"
#include "shell/core/Records.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

class QEventLoop;

namespace Rekorder {

namespace Protokoll {
constexpr uint8_t Download = 0, Stammdaten = 1, Konfiguration = 2, Uhrzeit = 3, Firmware = 4, Datenstatus = 5,
                  Loeschstatus = 6, Auslesestatus = 7, Zeitablauf = 8, Verarbeitet = 9,
                  Quittung_Konfiguration = 11, Quittung_Uhrzeit = 12, Batterietyp = 14,
                  Quittung_Batterie = 15, Quittung_Stammdaten = 16, // 16..22 for the seven fields
    Keine_Antwort = 23, Geraetetyp = 24, Geraetenummer = 25, Leerlauf = 26;
constexpr int64_t Frist_ms = 3000, Frist_Firmware_ms = 1000, Frist_Download_ms = 10000;
} // namespace Protokoll

class TRekorder_Seriell : public QObject {
public:
    explicit TRekorder_Seriell(QObject* parent = nullptr);
    ~TRekorder_Seriell() override;

    CPort::TComPort ComPort;
    CPort::TComDataPacket DataPacket;
    QTimer Timer; // the watchdog, 100 ms

    uint8_t Protokoll_Zustand = Protokoll::Leerlauf;
    int64_t Sende_Zeitpunkt = 0; // Uhr::Jetzt_ms() when the command was sent (download: of the last byte)
    int64_t Antwort_Frist = Protokoll::Frist_ms;

    // Status panels 0-3 of the main window (3: firmware); set by the owner.
    std::function<void(int panel, const QString& text)> Status_Setzen;

    // ---- the port --------------------------------------------------------------------------------
    // The port as the settings store it (Einstellungen_Modell::Anschluss()), a name under /dev or a path.
    void Anschluss_Setzen(const QString& port);
    void Oeffnen();
    void Schliessen() noexcept;
    bool Offen() const { return ComPort.Connected(); }

    // ---- operations (each one request/reply exchange, or a write with its read-back) ----------------
    // Firmware query, the port probe: true when a version arrived (then status panel 3 shows it).
    bool Firmware_Lesen();
    bool Rekorder_Enthaelt_Daten();
    // True when the data were already read out.
    bool Rekorder_Ausgelesen();
    // True when the memory was erased.
    bool Rekorder_Loeschen();
    void Stammdaten_Lesen();
    // Writes the seven fields of the patient and reads them back.
    void Stammdaten_Schreiben(const Definition::Patient_Satz& patient);
    // akku: rechargeable pack (true) or batteries (false); none chosen: nothing is sent and the wait
    // ends with ETimeOut.
    void Batterietyp_Setzen(std::optional<bool> akku);
    void Batterietyp_Lesen();
    // Sets the recorder's clock to `jetzt` (the PC's time, taken once) and reads it back.
    void Uhrzeit_Setzen(const QDateTime& jetzt = QDateTime::currentDateTime());
    void Uhrzeit_Lesen();
    // Writes Definition::Aktuelle_Konfiguration and reads it back; the configuration held afterwards is
    // the one read back.
    void Konfiguration_Schreiben();
    void Konfiguration_Lesen();
    void Geraetetyp_Lesen();
    void Geraetenummer_Lesen();
    // Downloads the measurements under the wait window into Definition::Aktuelle_Aufnahme (kept as it
    // was when the recorder sends none); true when the recording holds measurements.
    bool Messwerte_Einlesen();

    // ---- the protocol ------------------------------------------------------------------------------
    void DataPacketPacket(const QByteArray& packet);
    void TimerTimer();
    void Antwort_Abwarten();
    void Statuszeile_Loeschen();

private:
    enum class Rahmen { Laenge, Quittung, Download };
    void Senden(uint8_t code, uint8_t zustand, int64_t frist, Rahmen rahmen, int laenge = 0);
    void Daten_Senden(uint8_t zustand, const QByteArray& daten);
    void Schreiben(const QByteArray& bytes);
    void Wecken();
    template <typename F> auto Portfehler_Zeigen(F&& f) -> decltype(f());

    QPointer<QEventLoop> schleife_;
    std::optional<Messdaten::Ergebnis> download_;
};

} // namespace Rekorder
