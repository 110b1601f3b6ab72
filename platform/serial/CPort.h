#pragma once
// The serial-port component: one serial line (a tty device such as /dev/ttyUSB0, or a pseudo-terminal)
// with its line settings, opened and closed on demand, written and read as raw bytes. Received bytes
// reach the main thread through a socket notifier on the port's descriptor (TComThread); the linked
// packet component (TComDataPacket, serial/ComDataPacket.h) cuts them into replies.
//
// The operations and where they are:
//   settings objects  TComBuffer, TComParity, TComTimeouts, TComFlowControl            -> here, CPort.cpp
//   port              Open, Close, Port, line settings, WriteString, ReadBuffer,
//                     WaitingInputCount, ClearInput, links, the receive path              -> here, CPort.cpp
//   settings store    StoreToRegistry/IniFile, LoadFromRegistry/IniFile over QSettings   ->
//   CPortEinstellungen.cpp errors            EComPort with its 23 texts, translated through gettext ("cport")
//   -> CPortFehler.cpp
//
// The line is raw both ways: every byte 0x00-0xFF passes unchanged (no echo, no line editing, no CR/LF
// translation, no signals, no software flow control unless asked for). A device path is never created:
// the port opens an existing device only, and holds it exclusively (an exclusive lock on the open port
// and the tty's exclusive mode), so a second opening, ours or another program's, fails with code 1.
// Closing invalidates the descriptor at once; writing to a closed port raises code 2 and writes nothing.
// A call that fails on an open port whose device went away says so (EComPort::Getrennt).
//
// Units: baud rates in bits per second, timeouts and sizes as the settings name them (ms, bytes).
// Everything runs on the main thread; the event "thread" is a notifier of the main thread's event loop,
// so no thread ever blocks on a hand-over. Refused operations throw EComPort and change nothing.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QSettings;
class QSocketNotifier;

namespace CPort {

enum TBaudRate {
    brCustom,
    br110,
    br300,
    br600,
    br1200,
    br2400,
    br4800,
    br9600,
    br14400,
    br19200,
    br38400,
    br56000,
    br57600,
    br115200,
    br128000,
    br256000
};
enum TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum TDataBits { dbFive, dbSix, dbSeven, dbEight };
enum TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum TDTRFlowControl { dtrDisable, dtrEnable, dtrHandshake };
enum TRTSFlowControl { rtsDisable, rtsEnable, rtsHandshake, rtsToggle };
enum TFlowControl { fcHardware, fcSoftware, fcNone, fcCustom };
enum TComEvent { evRxChar, evTxEmpty, evRxFlag, evRing, evBreak, evCTS, evDSR, evError, evRLSD, evRx80Full };
enum TComError { ceFrame, ceRxParity, ceOverrun, ceBreak, ceIO, ceMode, ceRxOver, ceTxFull };
enum TSyncMethod { smThreadSync, smWindowSync, smNone };
enum TStoredSetting { ssBasic, ssFlowControl, ssBuffer, ssTimeouts, ssParity, ssOthers };

// A set of enumeration values, one bit per value.
template <typename E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> l) {
        for (E e : l)
            bits_ |= 1u << e;
    }
    constexpr bool Contains(E e) const { return bits_ & (1u << e); }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr void Include(E e) { bits_ |= 1u << e; }
    constexpr uint32_t Bits() const { return bits_; }
    bool operator==(const TSet&) const = default;

private:
    uint32_t bits_ = 0;
};
using TComEvents = TSet<TComEvent>;
using TComErrors = TSet<TComError>;
using TStoredSettings = TSet<TStoredSetting>;
inline constexpr TComEvents kAlleEreignisse{evRxChar, evTxEmpty, evRxFlag, evRing, evBreak,
                                            evCTS,    evDSR,     evError,  evRLSD, evRx80Full};

// The modem signals of ReadSignals.
struct TComSignals {
    bool CTS = false, DSR = false, Ring = false, RLSD = false;
};

// The component's failure: ErrorCode 1..23 (texts in ComErrorText) and the system's error number of the
// failed call (errno; -1 when the failure was not a system call). The message is the translated text,
// followed by the system's own text when there is one. Getrennt: the open port's device went away (the
// line was hung up or its device node is gone: a USB serial adapter pulled, the other end of a
// pseudo-terminal closed), which is why the call failed.
class EComPort : public std::runtime_error {
public:
    EComPort(int code, int systemFehler = -1, const QString& zusatz = {}, bool getrennt = false);
    int ErrorCode() const { return code_; }
    int WindowsErrorCode() const { return system_; }
    const QString& Message() const { return meldung_; }
    bool Getrennt() const { return getrennt_; }

private:
    int code_;
    int system_;
    QString meldung_;
    bool getrennt_;
};

// The error text of a code (1..23) as translated when the texts were loaded.
QString ComErrorText(int code);
// (Re)loads the 23 texts through gettext, text domain "cport", catalogues under <program dir>/locale
// (or the given directory). Runs by itself before the first error; tests call it after changing language.
void ComErrorTexts_Laden(const QString& katalog_verzeichnis = {});

class TCustomComPort;

// ---- settings objects (copied field by field with Assign; each change takes effect on an open port) ----
class TComBuffer {
public:
    explicit TComBuffer(TCustomComPort* port) : port_(port) {}
    int InputSize() const { return input_; }
    int OutputSize() const { return output_; }
    void SetInputSize(int v);
    void SetOutputSize(int v);
    void Assign(const TComBuffer& q) { input_ = q.input_, output_ = q.output_; }

private:
    TCustomComPort* port_;
    int input_ = 1024, output_ = 1024;
};

class TComParity {
public:
    explicit TComParity(TCustomComPort* port) : port_(port) {}
    TParityBits Bits() const { return bits_; }
    bool Check() const { return check_; }
    bool Replace() const { return replace_; }
    char ReplaceChar() const { return replaceChar_; }
    void SetBits(TParityBits v);
    void SetCheck(bool v);
    void SetReplace(bool v);
    void SetReplaceChar(char v);
    void Assign(const TComParity& q) {
        bits_ = q.bits_, check_ = q.check_, replace_ = q.replace_, replaceChar_ = q.replaceChar_;
    }

private:
    TCustomComPort* port_;
    TParityBits bits_ = prNone;
    bool check_ = false, replace_ = false;
    char replaceChar_ = 0;
};

// -1 stands for "no limit" (all bits set). ReadInterval -1 with read totals 0 (the defaults) makes a
// read return at once with what has arrived; a write may take WriteTotalMultiplier ms per byte plus
// WriteTotalConstant ms (both 0: no limit) and then ends with the bytes written so far.
class TComTimeouts {
public:
    explicit TComTimeouts(TCustomComPort* port) : port_(port) {}
    int ReadInterval() const { return werte_[0]; }
    int ReadTotalMultiplier() const { return werte_[1]; }
    int ReadTotalConstant() const { return werte_[2]; }
    int WriteTotalMultiplier() const { return werte_[3]; }
    int WriteTotalConstant() const { return werte_[4]; }
    void SetReadInterval(int v) { Setzen(0, v); }
    void SetReadTotalMultiplier(int v) { Setzen(1, v); }
    void SetReadTotalConstant(int v) { Setzen(2, v); }
    void SetWriteTotalMultiplier(int v) { Setzen(3, v); }
    void SetWriteTotalConstant(int v) { Setzen(4, v); }
    void Assign(const TComTimeouts& q) { std::copy(q.werte_, q.werte_ + 5, werte_); }

private:
    void Setzen(int i, int v);
    TCustomComPort* port_;
    int werte_[5] = {-1, 0, 0, 100, 1000};
};

class TComFlowControl {
public:
    explicit TComFlowControl(TCustomComPort* port) : port_(port) {}
    bool OutCTSFlow() const { return outCTS_; }
    bool OutDSRFlow() const { return outDSR_; }
    TDTRFlowControl ControlDTR() const { return dtr_; }
    TRTSFlowControl ControlRTS() const { return rts_; }
    bool XonXoffOut() const { return xonOut_; }
    bool XonXoffIn() const { return xonIn_; }
    bool DSRSensitivity() const { return dsrSens_; }
    bool TxContinueOnXoff() const { return txCont_; }
    char XonChar() const { return xonChar_; }
    char XoffChar() const { return xoffChar_; }
    void SetOutCTSFlow(bool v) { Setzen(outCTS_, v); }
    void SetOutDSRFlow(bool v) { Setzen(outDSR_, v); }
    void SetControlDTR(TDTRFlowControl v) { Setzen(dtr_, v); }
    void SetControlRTS(TRTSFlowControl v) { Setzen(rts_, v); }
    void SetXonXoffOut(bool v) { Setzen(xonOut_, v); }
    void SetXonXoffIn(bool v) { Setzen(xonIn_, v); }
    void SetDSRSensitivity(bool v) { Setzen(dsrSens_, v); }
    void SetTxContinueOnXoff(bool v) { Setzen(txCont_, v); }
    void SetXonChar(char v) { Setzen(xonChar_, v); }
    void SetXoffChar(char v) { Setzen(xoffChar_, v); }
    // The derived combination of RTS handshake, CTS flow and Xon/Xoff.
    TFlowControl FlowControl() const;
    void SetFlowControl(TFlowControl v);
    void Assign(const TComFlowControl& q);

private:
    template <typename T> void Setzen(T& feld, T v) {
        if (feld != v) {
            feld = v;
            Anwenden();
        }
    }
    void Anwenden();
    TCustomComPort* port_;
    bool outCTS_ = false, outDSR_ = false;
    TDTRFlowControl dtr_ = dtrDisable;
    TRTSFlowControl rts_ = rtsDisable;
    bool xonOut_ = false, xonIn_ = false, dsrSens_ = false, txCont_ = false;
    char xonChar_ = 17, xoffChar_ = 19;
};

// ---- links: other components that follow the port and take its received bytes ----------------------
struct TComLink {
    using TBoolCb = std::function<void(TCustomComPort& sender, bool onOff)>;
    using TBufCb = std::function<void(TCustomComPort& sender, const char* buffer, int count)>;
    using TCb = std::function<void(TCustomComPort& sender)>;
    TBoolCb OnConnChange;
    TBufCb OnRxBuf; // a link with OnRxBuf takes the received bytes
    TBufCb OnTxBuf;
    TCb OnTxEmpty;
    TCb OnRxFlag;
    TBoolCb OnCTSChange;
    TBoolCb OnDSRChange;
    TBoolCb OnRLSDChange;
    TCb OnRing;
    TBoolCb OnTxState;
    TBoolCb OnRxState;
};

// The port's event watcher: exists while the port is open with a non-empty Events set and hands the
// descriptor's readiness to the port's handlers on the main thread.
class TComThread : public QObject {
public:
    explicit TComThread(TCustomComPort& port);
    ~TComThread() override;
    void Stop();

private:
    void Bereit();
    void Melden_Und_Stoppen();
    TCustomComPort& port_;
    QSocketNotifier* notifier_; // child
    bool aktiv_ = true;
};

class TCustomComPort : public QObject {
public:
    using TNotifyEvent = std::function<void(TCustomComPort& sender)>;
    using TRxCharEvent = std::function<void(TCustomComPort& sender, int count)>;
    using TRxBufEvent = std::function<void(TCustomComPort& sender, const char* buffer, int count)>;
    using TOnOffEvent = std::function<void(TCustomComPort& sender, bool onOff)>;
    using TComErrorEvent = std::function<void(TCustomComPort& sender, TComErrors errors)>;

    explicit TCustomComPort(QObject* owner = nullptr);
    ~TCustomComPort() override;
    TCustomComPort(const TCustomComPort&) = delete;
    TCustomComPort& operator=(const TCustomComPort&) = delete;

    // ---- opening and closing -------------------------------------------------------------------
    void Open();
    void Close() noexcept;
    bool Connected() const { return connected_; }
    void SetConnected(bool v) { v ? Open() : Close(); }
    int Handle() const { return handle_; } // -1 while closed

    // ---- settings ------------------------------------------------------------------------------
    // A port name as the settings store it ("ttyUSB0" under /dev) or a device path.
    const QString& Port() const { return port_; }
    void SetPort(const QString& name);
    TBaudRate BaudRate() const { return baudRate_; }
    void SetBaudRate(TBaudRate v);
    int CustomBaudRate() const { return customBaudRate_; }
    void SetCustomBaudRate(int v);
    TStopBits StopBits() const { return stopBits_; }
    void SetStopBits(TStopBits v);
    TDataBits DataBits() const { return dataBits_; }
    void SetDataBits(TDataBits v);
    bool DiscardNull() const { return discardNull_; }
    void SetDiscardNull(bool v);
    char EventChar() const { return eventChar_; }
    void SetEventChar(char v);
    TComEvents Events() const { return events_; }
    void SetEvents(TComEvents v) { events_ = v; }
    TSyncMethod SyncMethod() const { return syncMethod_; }
    void SetSyncMethod(TSyncMethod v);
    TStoredSettings StoredSettings() const { return storedSettings_; }
    void SetStoredSettings(TStoredSettings v) { storedSettings_ = v; }
    bool ReportRxCharCount() const { return reportRxCharCount_; }
    void SetReportRxCharCount(bool v) { reportRxCharCount_ = v; }
    TComBuffer& Buffer() { return buffer_; }
    TComParity& Parity() { return parity_; }
    TComTimeouts& Timeouts() { return timeouts_; }
    TComFlowControl& FlowControl() { return flowControl_; }
    const TComBuffer& Buffer() const { return buffer_; }
    const TComParity& Parity() const { return parity_; }
    const TComTimeouts& Timeouts() const { return timeouts_; }
    const TComFlowControl& FlowControl() const { return flowControl_; }
    void SetBuffer(const TComBuffer& v);
    void SetParity(const TComParity& v);
    void SetTimeouts(const TComTimeouts& v);
    void SetFlowControl(const TComFlowControl& v);

    // The line settings in force (termios) are built from the fields above; each raises on failure.
    void ApplyLineSettings();
    void ApplyTimeouts();
    void ApplyBufferSizes();
    void ApplyAllSettings();

    // ---- I/O -----------------------------------------------------------------------------------
    // Writes the bytes; returns the count written, fewer when the write deadline passed first.
    int WriteString(const QByteArray& s);
    int WriteBuffer(const char* buffer, int count);
    // Reads at most count bytes that have arrived; returns at once.
    int ReadBuffer(char* buffer, int count);
    // Bytes waiting in the driver's input queue.
    int WaitingInputCount();
    // Throws away what the driver holds for reading (code 5 on failure).
    void ClearInput();
    TComErrors ReadLineErrors();
    TComSignals ReadSignals();

    // ---- settings store (QSettings as the registry key or the INI file) --------------------------
    // The registry forms use the settings object's current group; the INI forms a group named after the
    // component (objectName()).
    void StoreToRegistry(QSettings& reg);
    void StoreToIniFile(QSettings& ini);
    void LoadFromRegistry(QSettings& reg);
    void LoadFromIniFile(QSettings& ini);

    // ---- links ---------------------------------------------------------------------------------
    void RegisterLink(TComLink* link);
    void UnregisterLink(TComLink* link);
    bool HasReadingLink() const { return hasReadingLink_; }

    // ---- events --------------------------------------------------------------------------------
    TRxCharEvent OnRxChar;
    TRxBufEvent OnRxBuf;
    TNotifyEvent OnTxEmpty, OnBreak, OnRing, OnRxFlag, OnRx80Full;
    TOnOffEvent OnCTSChange, OnDSRChange, OnRLSDChange;
    TComErrorEvent OnError;
    TNotifyEvent OnAfterOpen, OnAfterClose, OnBeforeOpen, OnBeforeClose;

    // The receive path (the event watcher calls it when the descriptor is readable).
    void HandleRxChar();
    // Whether the open port's device went away: the line hung up, or its path no longer names the device
    // it was opened by (a USB serial adapter pulled). False while closed. An input error (OnError with
    // ceIO, after which the port is no longer watched) on such a port is its removal.
    bool Getrennt();

protected:
    virtual void OpenPortHandle();
    virtual void ClosePortHandle() noexcept;

private:
    friend class TComThread;
    void Raise(const TNotifyEvent& e) {
        if (e)
            e(*this);
    }
    void NotifyLinks(TComLink::TBoolCb TComLink::*cb, bool onOff);
    void ReportSignalStates();
    bool Aufgelegt(); // the line has hung up (the other end of a pseudo-terminal closed)
    // The failure of a call on the port (code, errno), saying whether its device went away.
    [[noreturn]] void Fehlschlag(int code, int fehler);
    void Neu_Oeffnen();

    QPointer<TComThread> thread_; // child while open
    int handle_ = -1;
    std::vector<TComLink*> links_;
    bool reportRxCharCount_ = true;
    bool hasReadingLink_ = false;
    bool connected_ = false;
    TBaudRate baudRate_ = br9600;
    int customBaudRate_ = 9600;
    QString port_ = QStringLiteral("COM1");
    TStopBits stopBits_ = sbOneStopBit;
    TDataBits dataBits_ = dbEight;
    bool discardNull_ = false;
    char eventChar_ = 0;
    TComEvents events_ = kAlleEreignisse;
    TComBuffer buffer_{this};
    TComParity parity_{this};
    TComTimeouts timeouts_{this};
    TComFlowControl flowControl_{this};
    TSyncMethod syncMethod_ = smThreadSync;
    TStoredSettings storedSettings_{ssBasic};
};

// The port as the program holds it; publishes the properties and adds nothing.
class TComPort : public TCustomComPort {
public:
    using TCustomComPort::TCustomComPort;
};

// The bits per second of a baud-rate value (CustomBaudRate for brCustom).
int Baud_Zahl(TBaudRate b, int custom);

} // namespace CPort
