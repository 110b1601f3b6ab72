#pragma once
// The simulated recorder on a serial line: serves the master side of a pseudo-terminal, so the program
// opens the slave side (Pfad()) as it would open a real port. Commands are STX code ETX; replies STX data
// ETX CR; data announced by a command follows its acknowledgement raw. Runs in the event loop of the
// thread that created it (a socket notifier on the master side, a timer for pacing and late replies).
//
// Fault switches (Stoerung) act on every reply while set; Baud paces the replies like a real line.
// Replies leave in the order of their commands, late ones included.
#include "recorder/sim/Rekorder_Modell.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace Simulator {

struct TStoerungen {
    bool Keine_Antwort = false; // commands are received, nothing is answered
    int Verspaetung_ms = 0;     // every reply leaves this much later (on the program's clock, Uhr)
    bool Muell = false;         // noise in place of every reply
    bool Muell_Davor = false;   // noise before every reply, the reply whole after it
    bool Abgeschnitten = false; // every reply cut in half
    std::vector<uint8_t> Stumm; // these commands are received and never answered (e.g. 0x12, the battery)
    // The replies to these commands leave this much later still (e.g. {0x12, 3500}: the battery reply
    // 3.5 s late). The recorder answers in order: a reply to a later command waits behind a late one.
    std::vector<std::pair<uint8_t, int>> Verspaetet;
};

class TSeriell_Simulator : public QObject {
public:
    explicit TSeriell_Simulator(TRekorder_Modell& modell, QObject* parent = nullptr);
    ~TSeriell_Simulator() override;

    // The slave side's device path, for the program's port setting (KARDILON_SERIAL_PORTS).
    const QString& Pfad() const { return pfad_; }

    TStoerungen Stoerung;
    // 0: replies as fast as the pseudo-terminal takes them; else the line rate (10 bits a byte).
    int Baud = 0;

    // Every byte received from the program, and the command codes in order.
    const QByteArray& Empfangen() const { return empfangen_; }
    const std::vector<uint8_t>& Befehle() const { return befehle_; }
    // Every reply byte handed to the line.
    const QByteArray& Gesendet() const { return gesendet_; }
    void Protokoll_Leeren();
    // True while reply bytes wait to be sent.
    bool Sendet() const { return !ausgang_.isEmpty() || !spaeter_.empty(); }

private:
    void Lesen();
    void Verarbeiten();
    void Befehl(uint8_t code);
    void Daten(uint8_t code, const QByteArray& daten);
    void Antworten(const QByteArray& daten);
    void Quittung() { Antworten({}); }
    void Einreihen(const QByteArray& bytes);
    void Senden(const QByteArray& bytes);
    void Spaeter_Senden();
    void Ausgeben();

    TRekorder_Modell& modell_;
    int master_ = -1;
    int slave_ = -1; // held open so the line stays up while the program has the port closed
    QString pfad_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QByteArray eingang_;
    uint8_t erwartet_code_ = 0; // a command whose data is awaited
    uint8_t antwort_code_ = 0;  // the command being answered
    int erwartet_laenge_ = 0;
    QByteArray empfangen_, gesendet_;
    std::vector<uint8_t> befehle_;
    QByteArray ausgang_;
    QTimer takt_;
    QTimer spaeter_takt_;
    std::vector<std::pair<int64_t, QByteArray>> spaeter_; // late replies and when they are due
    QElapsedTimer seit_;
    int64_t gesendet_seit_ = 0;
};

} // namespace Simulator
