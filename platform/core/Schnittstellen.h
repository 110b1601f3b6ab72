#pragma once
// The serial ports of this machine: USB serial adapters (ttyUSB*, ttyACM*) and on-board UARTs (ttyS*,
// only those a real UART answers for). The environment variable KARDILON_SERIAL_PORTS adds further
// device paths, separated by ':' (for example pseudo-terminals in tests).
#include <QString>
#include <QStringList>

namespace Schnittstellen {

struct Port {
    QString name; // shown and stored: the device's base name, e.g. "ttyUSB0"
    QString pfad; // the device path, e.g. "/dev/ttyUSB0"
};

// The ports found, naturally sorted by name (ttyS2 before ttyS10).
std::vector<Port> Auflisten(const QString& dev = QStringLiteral("/dev"));

// The device path of a port name as stored in the settings; a name that is already a path stays.
QString Pfad(const QString& name, const QString& dev = QStringLiteral("/dev"));

// Natural order of port names.
bool Natuerlich_Kleiner(const QString& a, const QString& b);

} // namespace Schnittstellen
