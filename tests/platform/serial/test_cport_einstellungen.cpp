// Storing the port's settings and loading them back, through QSettings as registry key and INI file.
#include "serial/CPort.h"
#include "tests/support/Support.h"

#include <QSettings>
#include <gtest/gtest.h>

using namespace CPort;

TEST(ComPortSettings, BasicGroupWritesExactlyItsValues) {
    KwTest::TempDir dir;
    QSettings reg(dir.Datei("reg.ini"), QSettings::IniFormat);
    TComPort port;
    port.SetPort("ttyUSB3");
    port.StoreToRegistry(reg);
    EXPECT_EQ(reg.allKeys(),
              QStringList({"BaudRate", "DataBits", "FlowControl", "Parity", "Port", "StopBits"}));
    EXPECT_EQ(reg.value("BaudRate").toString(), "9600");
    EXPECT_EQ(reg.value("FlowControl").toString(), "None");
    EXPECT_EQ(reg.value("StopBits").toString(), "1");
}

TEST(ComPortSettings, EveryGroupSurvivesStoreAndLoad) {
    KwTest::TempDir dir;
    TComPort quelle;
    quelle.setObjectName("ComPort");
    quelle.SetStoredSettings({ssBasic, ssFlowControl, ssBuffer, ssTimeouts, ssParity, ssOthers});
    quelle.SetBaudRate(brCustom);
    quelle.SetCustomBaudRate(4321);
    quelle.SetStopBits(sbTwoStopBits);
    quelle.SetDataBits(dbSeven);
    quelle.SetEventChar(0);
    quelle.SetDiscardNull(true);
    quelle.Parity().SetBits(prMark);
    quelle.Parity().SetCheck(true);
    quelle.Parity().SetReplaceChar(' ');
    quelle.Buffer().SetInputSize(2048);
    quelle.Timeouts().SetWriteTotalConstant(77);
    quelle.FlowControl().SetControlDTR(dtrHandshake);
    quelle.FlowControl().SetXonChar('A');
    {
        QSettings ini(dir.Datei("port.ini"), QSettings::IniFormat);
        quelle.StoreToIniFile(ini);
        QSettings reg(dir.Datei("reg.ini"), QSettings::IniFormat);
        quelle.StoreToRegistry(reg);
        EXPECT_EQ(ini.value("ComPort/EventChar").toString(), "#0");
        EXPECT_EQ(ini.value("ComPort/Parity.ReplaceChar").toString(), "#32");
        EXPECT_EQ(ini.value("ComPort/FlowControl.XonChar").toString(), "A");
        EXPECT_EQ(ini.value("ComPort/DiscardNull").toString(), "Yes");
    }
    for (bool ini : {true, false}) {
        SCOPED_TRACE(ini ? "ini" : "registry");
        TComPort ziel;
        ziel.setObjectName("ComPort");
        ziel.SetStoredSettings(quelle.StoredSettings());
        QSettings s(dir.Datei(ini ? "port.ini" : "reg.ini"), QSettings::IniFormat);
        ini ? ziel.LoadFromIniFile(s) : ziel.LoadFromRegistry(s);
        EXPECT_EQ(ziel.BaudRate(), brCustom);
        EXPECT_EQ(ziel.CustomBaudRate(), 4321);
        EXPECT_EQ(ziel.StopBits(), sbTwoStopBits);
        EXPECT_EQ(ziel.DataBits(), dbSeven);
        EXPECT_EQ(ziel.EventChar(), 0);
        EXPECT_TRUE(ziel.DiscardNull());
        EXPECT_EQ(ziel.Parity().Bits(), prMark);
        EXPECT_TRUE(ziel.Parity().Check());
        EXPECT_EQ(ziel.Parity().ReplaceChar(), ' ');
        EXPECT_EQ(ziel.Buffer().InputSize(), 2048);
        EXPECT_EQ(ziel.Timeouts().WriteTotalConstant(), 77);
        EXPECT_EQ(ziel.FlowControl().ControlDTR(), dtrHandshake);
        EXPECT_EQ(ziel.FlowControl().XonChar(), 'A');
    }
}

TEST(ComPortSettings, NamesMatchWithoutCaseAndUnknownOnesFallBack) {
    KwTest::TempDir dir;
    QSettings reg(dir.Datei("reg.ini"), QSettings::IniFormat);
    struct {
        const char* text;
        TBaudRate erwartet;
    } faelle[] = {{"9600", br9600}, {"custom", brCustom}, {"abc", br9600}, {"115200", br115200}};
    for (auto f : faelle) {
        reg.setValue("BaudRate", f.text);
        reg.setValue("CustomBaudRate", 9600);
        TComPort port;
        port.LoadFromRegistry(reg);
        EXPECT_EQ(port.BaudRate(), f.erwartet) << f.text;
    }
    // a missing text in the registry reads empty: the port name becomes empty
    TComPort port;
    QSettings leer(dir.Datei("leer.ini"), QSettings::IniFormat);
    port.LoadFromRegistry(leer);
    EXPECT_EQ(port.Port(), "");
    EXPECT_EQ(port.Parity().Bits(), prNone);
}

TEST(ComPortSettings, AnIniFileWithoutTheSectionChangesNothingButTheCustomRate) {
    KwTest::TempDir dir;
    QSettings ini(dir.Datei("leer.ini"), QSettings::IniFormat);
    TComPort port;
    port.setObjectName("ComPort");
    port.SetStoredSettings({ssBasic, ssFlowControl, ssBuffer, ssTimeouts, ssParity, ssOthers});
    port.SetPort("ttyS4");
    port.SetBaudRate(brCustom);
    port.SetCustomBaudRate(1234);
    port.SetDataBits(dbSix);
    port.Timeouts().SetReadInterval(5);
    port.LoadFromIniFile(ini);
    EXPECT_EQ(port.Port(), "ttyS4");
    EXPECT_EQ(port.BaudRate(), brCustom);
    EXPECT_EQ(port.CustomBaudRate(), 9600);
    EXPECT_EQ(port.DataBits(), dbSix);
    EXPECT_EQ(port.Timeouts().ReadInterval(), 5);
}
