#include "platform/core/Schnittstellen.h"
#include "tests/support/Support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
void Anlegen(const QString& pfad) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

TEST(Schnittstellen, ListsAdaptersNaturallySortedAndSkipsDeadUarts) {
    KwTest::TempDir dev;
    for (const char* n : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "tty0", "sda"})
        Anlegen(dev.Datei(n));
    KwTest::TempDir extra;
    Anlegen(extra.Datei("pts7"));
    qputenv("KARDILON_SERIAL_PORTS", (extra.Datei("pts7") + ":" + extra.Datei("fehlt")).toLocal8Bit());
    auto ports = Schnittstellen::Auflisten(dev.Pfad());
    qunsetenv("KARDILON_SERIAL_PORTS");
    QStringList namen;
    for (const auto& p : ports)
        namen << p.name;
    // plain files stand in for the UART nodes: no UART answers, so none is listed
    ASSERT_EQ(namen, QStringList({extra.Datei("pts7"), "ttyACM0", "ttyUSB2", "ttyUSB10"}));
    EXPECT_EQ(ports[2].pfad, dev.Datei("ttyUSB2"));
    EXPECT_EQ(Schnittstellen::Pfad("ttyUSB2"), "/dev/ttyUSB2");
    EXPECT_EQ(Schnittstellen::Pfad("/dev/pts/3"), "/dev/pts/3");
}
