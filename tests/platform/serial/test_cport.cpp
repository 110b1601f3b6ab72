// The serial-port component against a pseudo-terminal: opening, line settings, every byte value both
// ways, the write deadline, a port opened twice, closing, and the error texts in both languages.
#include "PtyPaar.h"
#include "serial/CPort.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QFile>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <termios.h>

using namespace CPort;
using KwTest::PtyPaar;

namespace {

QByteArray Alle_Bytewerte() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

struct Protokoll {
    QStringList ereignisse;
    void Anhaengen(TCustomComPort& p) {
        p.OnBeforeOpen = [this](TCustomComPort&) { ereignisse << "BeforeOpen"; };
        p.OnAfterOpen = [this](TCustomComPort&) { ereignisse << "AfterOpen"; };
        p.OnBeforeClose = [this](TCustomComPort&) { ereignisse << "BeforeClose"; };
        p.OnAfterClose = [this](TCustomComPort&) { ereignisse << "AfterClose"; };
    }
};

} // namespace

TEST(ComPort, OpensAPseudoTerminalRawAtTheLineSettingsAndClosesAtOnce) {
    PtyPaar pty;
    Protokoll p; // outlives the port, whose destruction closes it
    TComPort port;
    p.Anhaengen(port);
    port.SetPort(pty.Pfad());
    port.Open();
    ASSERT_TRUE(port.Connected());
    termios t{};
    ASSERT_EQ(::tcgetattr(port.Handle(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | IXON | IXOFF | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);

    // a changed setting takes effect on the open port at once
    port.SetBaudRate(br19200);
    port.SetStopBits(sbTwoStopBits);
    ASSERT_EQ(::tcgetattr(port.Handle(), &t), 0);
    EXPECT_EQ(::cfgetospeed(&t), speed_t(B19200));
    EXPECT_EQ(t.c_cflag & CSTOPB, tcflag_t(CSTOPB));
    // what the line refuses (a pseudo-terminal has no parity) raises code 7 with the system's error
    try {
        port.Parity().SetBits(prEven);
        FAIL() << "parity accepted";
    } catch (const EComPort& e) {
        EXPECT_EQ(e.ErrorCode(), 7);
        EXPECT_EQ(e.WindowsErrorCode(), EINVAL);
    }

    port.Open(); // already open: nothing
    port.Close();
    EXPECT_FALSE(port.Connected());
    EXPECT_EQ(port.Handle(), -1);
    port.Close(); // already closed: nothing
    EXPECT_EQ(p.ereignisse, QStringList({"BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose"}));
}

TEST(ComPort, PassesEveryByteValueUnchangedBothWays) {
    PtyPaar pty;
    TComPort port;
    port.SetPort(pty.Pfad());
    QByteArray empfangen;
    TComLink link;
    link.OnRxBuf = [&](TCustomComPort&, const char* b, int n) { empfangen.append(b, n); };
    port.RegisterLink(&link);
    port.Open();

    QByteArray alle = Alle_Bytewerte();
    EXPECT_EQ(port.WriteString(alle), 256);
    EXPECT_EQ(pty.Lesen(256), alle);

    pty.Schreiben(alle);
    ASSERT_TRUE(KwTest::Warten_Bis([&] { return empfangen.size() >= 256; }));
    EXPECT_EQ(empfangen, alle);
    port.UnregisterLink(&link);
}

TEST(ComPort, WithoutAReadingLinkReportsTheCountOrReadsItself) {
    PtyPaar pty;
    TComPort port;
    port.SetPort(pty.Pfad());
    int gezaehlt = 0;
    QByteArray gelesen;
    port.OnRxChar = [&](TCustomComPort&, int n) { gezaehlt = n; };
    port.OnRxBuf = [&](TCustomComPort&, const char* b, int n) { gelesen.append(b, n); };
    port.Open();
    pty.Schreiben("abc");
    ASSERT_TRUE(KwTest::Warten_Bis([&] { return gezaehlt == 3; }));
    EXPECT_TRUE(gelesen.isEmpty());
    EXPECT_EQ(port.WaitingInputCount(), 3);
    char buf[8];
    EXPECT_EQ(port.ReadBuffer(buf, 8), 3);

    port.SetReportRxCharCount(false);
    pty.Schreiben("xyz");
    ASSERT_TRUE(KwTest::Warten_Bis([&] { return gelesen == "xyz"; }));
}

TEST(ComPort, AnotherPortNameReopensAndWithoutEventsOnlyExplicitReadsReceive) {
    PtyPaar erste, zweite;
    Protokoll p;
    TComPort port;
    p.Anhaengen(port);
    port.SetPort(erste.Pfad());
    port.SetEvents({});
    int gemeldet = 0;
    port.OnRxChar = [&](TCustomComPort&, int) { ++gemeldet; };
    port.Open();
    port.SetPort(erste.Pfad()); // the same name: nothing
    port.SetPort(zweite.Pfad());
    EXPECT_TRUE(port.Connected());
    EXPECT_EQ(p.ereignisse, QStringList({"BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose", "BeforeOpen",
                                         "AfterOpen"}));
    // the first line is free again, and the port now serves the second
    TComPort andere;
    andere.SetPort(erste.Pfad());
    EXPECT_NO_THROW(andere.Open());
    zweite.Schreiben("xyz");
    KwTest::Warten_Bis([] { return false; }, 50);
    EXPECT_EQ(gemeldet, 0); // no watcher without events
    char buf[8];
    EXPECT_EQ(port.ReadBuffer(buf, 8), 3);
    EXPECT_EQ(QByteArray(buf, 3), "xyz");
}

TEST(ComPort, APortOpenedTwiceOrMissingRaisesCodeOneAndStaysClosed) {
    PtyPaar pty;
    Protokoll p;
    TComPort erster, zweiter;
    erster.SetPort(pty.Pfad());
    zweiter.SetPort(pty.Pfad());
    erster.Open();
    p.Anhaengen(zweiter);
    try {
        zweiter.Open();
        FAIL() << "second open succeeded";
    } catch (const EComPort& e) {
        EXPECT_EQ(e.ErrorCode(), 1);
        EXPECT_EQ(e.WindowsErrorCode(), EBUSY);
    }
    EXPECT_FALSE(zweiter.Connected());
    EXPECT_EQ(p.ereignisse, QStringList({"BeforeOpen"}));

    // a path that does not exist is never created
    KwTest::TempDir dir;
    TComPort fehlt;
    fehlt.SetPort(dir.Datei("ttyFEHLT"));
    try {
        fehlt.Open();
        FAIL() << "missing port opened";
    } catch (const EComPort& e) {
        EXPECT_EQ(e.ErrorCode(), 1);
        EXPECT_EQ(e.WindowsErrorCode(), ENOENT);
    }
    EXPECT_FALSE(QFile::exists(dir.Datei("ttyFEHLT")));

    // a file that is no terminal is refused as well
    QFile datei(dir.Datei("datei"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    fehlt.SetPort(dir.Datei("datei"));
    EXPECT_THROW(fehlt.Open(), EComPort);
    EXPECT_FALSE(fehlt.Connected());
}

TEST(ComPort, AWriteToAReaderThatNeverReadsEndsAtTheDeadlineWithFewerBytes) {
    PtyPaar pty;
    TComPort port;
    port.SetPort(pty.Pfad());
    port.Timeouts().SetWriteTotalMultiplier(0);
    port.Timeouts().SetWriteTotalConstant(100);
    port.Open();
    QByteArray viel(1 << 20, 'x');
    int n = port.WriteString(viel);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, viel.size());
}

TEST(ComPort, NothingIsWrittenToAClosedPortAndItsDescriptorIsGone) {
    PtyPaar pty;
    TComPort port;
    port.SetPort(pty.Pfad());
    port.Open();
    int fd = port.Handle();
    port.Close();
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1); // the number is free, and the port no longer holds it
    try {
        port.WriteString("\x02\x03\x03");
        FAIL() << "write to a closed port";
    } catch (const EComPort& e) {
        EXPECT_EQ(e.ErrorCode(), 2);
    }
    EXPECT_TRUE(pty.Lesen(3, 50).isEmpty());
    EXPECT_EQ(port.WriteString(QByteArray()), 0);
}

TEST(ComPort, AHungUpLineIsReportedOnceAndNotWatchedFurther) {
    PtyPaar pty;
    TComPort port;
    port.SetPort(pty.Pfad());
    int fehler = 0;
    port.OnError = [&](TCustomComPort&, TComErrors e) {
        if (e.Contains(ceIO))
            ++fehler;
    };
    port.Open();
    pty.Master_Schliessen();
    ASSERT_TRUE(KwTest::Warten_Bis([&] { return fehler == 1; }));
    KwTest::Warten_Bis([] { return false; }, 50);
    EXPECT_EQ(fehler, 1);
}

// A port whose device went away (a USB serial adapter pulled; here the other end of the pseudo-terminal
// closed, which hangs the line up and removes its node) fails each further operation with its own code
// and says that the device is gone; a failure of a port whose device is still there does not.
TEST(ComPort, AFailureOnAPortWhoseDeviceWentAwaySaysItIsGone) {
    PtyPaar pty;
    TComPort port;
    port.SetPort(pty.Pfad());
    port.Open();
    const struct {
        const char* was;
        int code;
        std::function<void()> tun;
    } faelle[] = {
        {"emptying the input", 5, [&] { port.ClearInput(); }},
        {"writing", 2, [&] { port.WriteString("\x02\x03\x03"); }},
        {"counting the input", 10, [&] { port.WaitingInputCount(); }},
    };
    for (const auto& f : faelle)
        EXPECT_NO_THROW(f.tun()) << f.was;

    pty.Master_Schliessen();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        try {
            f.tun();
            ADD_FAILURE() << "no failure";
        } catch (const EComPort& e) {
            EXPECT_EQ(e.ErrorCode(), f.code);
            EXPECT_TRUE(e.Getrennt());
        }
    }

    // closed by its owner: the device is not gone
    port.Close();
    try {
        port.WriteString("x");
        FAIL() << "written to a closed port";
    } catch (const EComPort& e) {
        EXPECT_EQ(e.ErrorCode(), 2);
        EXPECT_FALSE(e.Getrennt());
    }
}

TEST(ComPort, SettingsObjectsAndLinksFollowTheirRules) {
    TComPort port;
    port.Buffer().SetInputSize(1025);
    EXPECT_EQ(port.Buffer().InputSize(), 1024);
    port.FlowControl().SetFlowControl(fcHardware);
    EXPECT_EQ(port.FlowControl().ControlRTS(), rtsHandshake);
    EXPECT_EQ(port.FlowControl().FlowControl(), fcHardware);
    port.FlowControl().SetControlDTR(dtrEnable);
    port.FlowControl().SetFlowControl(fcNone);
    EXPECT_FALSE(port.FlowControl().OutCTSFlow());
    EXPECT_EQ(port.FlowControl().FlowControl(), fcNone);
    port.FlowControl().SetXonXoffIn(true);
    EXPECT_EQ(port.FlowControl().FlowControl(), fcCustom);

    TComLink link;
    port.RegisterLink(&link);
    EXPECT_FALSE(port.HasReadingLink());
    try {
        port.RegisterLink(&link);
        FAIL();
    } catch (const EComPort& e) {
        EXPECT_EQ(e.ErrorCode(), 18);
        EXPECT_EQ(e.WindowsErrorCode(), -1);
        EXPECT_EQ(e.Message(), "Link (un)registration failed");
    }
    port.UnregisterLink(&link);
    EXPECT_THROW(port.UnregisterLink(&link), EComPort);

    PtyPaar pty;
    port.SetPort(pty.Pfad());
    port.Open();
    port.SetSyncMethod(smThreadSync); // unchanged: allowed while open
    try {
        port.SetSyncMethod(smNone);
        FAIL();
    } catch (const EComPort& e) {
        EXPECT_EQ(e.ErrorCode(), 14);
    }
    // a rate the tty layer does not offer is refused and leaves the port closed on opening
    port.Close();
    port.SetBaudRate(br14400);
    EXPECT_THROW(port.Open(), EComPort);
    EXPECT_FALSE(port.Connected());
}

TEST(ComPort, ErrorTextsComeThroughGettextInBothLanguages) {
    QString katalog = QStringLiteral(KW_BINARY_DIR "/bin/locale");
    ASSERT_TRUE(QFile::exists(katalog + "/de/LC_MESSAGES/cport.mo"));
    const char* vorher = std::getenv("LANGUAGE");
    std::string alt = vorher ? vorher : "";
    std::string locale_alt = std::setlocale(LC_MESSAGES, nullptr);
    std::setlocale(LC_MESSAGES, "C.UTF-8");

    ::setenv("LANGUAGE", "de", 1);
    ComErrorTexts_Laden(katalog);
    EXPECT_EQ(ComErrorText(1), QString::fromUtf8("Serielle Schnittstelle kann nicht geöffnet werden"));
    EXPECT_EQ(ComErrorText(23), "Fehler in der Registrierung");
    EXPECT_TRUE(EComPort(14).Message().startsWith("Eigenschaft kann"));

    ::setenv("LANGUAGE", "en", 1);
    ComErrorTexts_Laden(katalog);
    EXPECT_EQ(ComErrorText(1), "Unable to open com port");
    EXPECT_EQ(ComErrorText(22), "A component is linked to OnRxBuf event");
    EXPECT_TRUE(ComErrorText(0).isEmpty());
    EXPECT_TRUE(ComErrorText(24).isEmpty());

    if (vorher)
        ::setenv("LANGUAGE", alt.c_str(), 1);
    else
        ::unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, locale_alt.c_str());
    ComErrorTexts_Laden(katalog);
}
