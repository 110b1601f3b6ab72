#include "platform/core/Schnittstellen.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Schnittstellen {
namespace {

// An on-board UART node exists for every possible port; only one with known hardware answers.
bool Uart_Vorhanden(const QString& pfad) {
    int fd = ::open(pfad.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info{};
    bool da = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return da;
}

} // namespace

bool Natuerlich_Kleiner(const QString& a, const QString& b) {
    // runs of digits compare by their value, everything else by character, ignoring case
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            QStringView za = QStringView(a).mid(i, ei - i), zb = QStringView(b).mid(j, ej - j);
            while (za.size() > 1 && za.front() == '0')
                za = za.mid(1);
            while (zb.size() > 1 && zb.front() == '0')
                zb = zb.mid(1);
            if (za.size() != zb.size())
                return za.size() < zb.size();
            if (int c = za.compare(zb); c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    return a.size() - i < b.size() - j;
}

std::vector<Port> Auflisten(const QString& dev) {
    std::vector<Port> ports;
    QDir d(dev);
    // device nodes are "system" entries; plain files stand in for them in tests
    const QStringList usb =
        d.entryList({QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")}, QDir::Files | QDir::System);
    for (const QString& n : usb)
        ports.push_back({n, d.filePath(n)});
    const QStringList uart = d.entryList({QStringLiteral("ttyS*")}, QDir::Files | QDir::System);
    for (const QString& n : uart)
        if (Uart_Vorhanden(d.filePath(n)))
            ports.push_back({n, d.filePath(n)});
    const QStringList extra = qEnvironmentVariable("KARDILON_SERIAL_PORTS").split(':', Qt::SkipEmptyParts);
    for (const QString& p : extra) {
        QFileInfo fi(p);
        if (fi.exists())
            ports.push_back({fi.absoluteFilePath(), fi.absoluteFilePath()});
    }
    std::sort(ports.begin(), ports.end(),
              [](const Port& a, const Port& b) { return Natuerlich_Kleiner(a.name, b.name); });
    ports.erase(std::unique(ports.begin(), ports.end(),
                            [](const Port& a, const Port& b) { return a.pfad == b.pfad; }),
                ports.end());
    return ports;
}

QString Pfad(const QString& name, const QString& dev) {
    if (name.startsWith('/'))
        return name;
    return dev + '/' + name;
}

} // namespace Schnittstellen
