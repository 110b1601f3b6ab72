#include "serial/CPort.h"

#include "platform/core/Schnittstellen.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace CPort {

// ---- settings objects ------------------------------------------------------------------------------

void TComBuffer::SetInputSize(int v) {
    if (v == input_)
        return;
    input_ = (v > 0 && v % 2) ? v - 1 : v;
    if (port_)
        port_->ApplyBufferSizes();
}

void TComBuffer::SetOutputSize(int v) {
    if (v == output_)
        return;
    output_ = (v > 0 && v % 2) ? v - 1 : v;
    if (port_)
        port_->ApplyBufferSizes();
}

namespace {
template <typename T> void Aendern(T& feld, T v, TCustomComPort* port) {
    if (feld == v)
        return;
    feld = v;
    if (port)
        port->ApplyLineSettings();
}
} // namespace

void TComParity::SetBits(TParityBits v) {
    Aendern(bits_, v, port_);
}
void TComParity::SetCheck(bool v) {
    Aendern(check_, v, port_);
}
void TComParity::SetReplace(bool v) {
    Aendern(replace_, v, port_);
}
void TComParity::SetReplaceChar(char v) {
    Aendern(replaceChar_, v, port_);
}

void TComTimeouts::Setzen(int i, int v) {
    if (werte_[i] == v)
        return;
    werte_[i] = v;
    if (port_)
        port_->ApplyTimeouts();
}

void TComFlowControl::Anwenden() {
    if (port_)
        port_->ApplyLineSettings();
}

TFlowControl TComFlowControl::FlowControl() const {
    if (rts_ == rtsHandshake && outCTS_ && !xonIn_ && !xonOut_)
        return fcHardware;
    if (rts_ == rtsDisable && !outCTS_ && xonIn_ && xonOut_)
        return fcSoftware;
    if (rts_ == rtsDisable && !outCTS_ && !xonIn_ && !xonOut_)
        return fcNone;
    return fcCustom;
}

void TComFlowControl::SetFlowControl(TFlowControl v) {
    if (v != fcCustom) {
        rts_ = rtsDisable;
        outCTS_ = xonIn_ = xonOut_ = false;
    }
    if (v == fcHardware) {
        rts_ = rtsHandshake;
        outCTS_ = true;
    } else if (v == fcSoftware) {
        xonIn_ = xonOut_ = true;
    }
    Anwenden();
}

void TComFlowControl::Assign(const TComFlowControl& q) {
    outCTS_ = q.outCTS_, outDSR_ = q.outDSR_, dtr_ = q.dtr_, rts_ = q.rts_, xonOut_ = q.xonOut_;
    xonIn_ = q.xonIn_, dsrSens_ = q.dsrSens_, txCont_ = q.txCont_, xonChar_ = q.xonChar_,
    xoffChar_ = q.xoffChar_;
}

// ---- the event watcher -----------------------------------------------------------------------------

TComThread::TComThread(TCustomComPort& port) : QObject(&port), port_(port) {
    notifier_ = new QSocketNotifier(port.Handle(), QSocketNotifier::Read, this);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { Bereit(); });
}

TComThread::~TComThread() {
    Stop();
}

void TComThread::Stop() {
    // only switched off here: the notifier may be the one whose signal is running
    aktiv_ = false;
    notifier_->setEnabled(false);
}

void TComThread::Bereit() {
    if (!aktiv_)
        return;
    if (!port_.events_.Contains(evRxChar) && !port_.events_.Contains(evError))
        return;
    try {
        if (port_.Aufgelegt()) {
            // the other end is gone: the descriptor stays readable for ever, so stop watching it
            Melden_Und_Stoppen();
            return;
        }
        if (port_.events_.Contains(evRxChar))
            port_.HandleRxChar();
        if (aktiv_ && port_.WaitingInputCount() > 0) {
            // bytes left in the driver (counted, not read): the descriptor stays readable, so look again
            // shortly instead of being woken at once for the same bytes
            notifier_->setEnabled(false);
            QTimer::singleShot(10, this, [this] {
                if (aktiv_)
                    notifier_->setEnabled(true);
            });
        }
    } catch (const EComPort&) {
        // a failing read of the line: no exception crosses the event loop; the port reports an I/O error
        // and is no longer watched (a waiting protocol then runs into its deadline)
        Melden_Und_Stoppen();
    }
}

void TComThread::Melden_Und_Stoppen() {
    Stop();
    if (port_.OnError)
        port_.OnError(port_, TComErrors{ceIO});
}

// ---- the port ---------------------------------------------------------------------------------------

int Baud_Zahl(TBaudRate b, int custom) {
    static constexpr int kZahlen[] = {0,     110,   300,   600,   1200,  2400,   4800,   9600,
                                      14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
    return b == brCustom ? custom : kZahlen[b];
}

namespace {
speed_t Termios_Rate(int baud) {
    switch (baud) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        return B0; // a rate the tty layer does not offer
    }
}
} // namespace

TCustomComPort::TCustomComPort(QObject* owner) : QObject(owner) {}

TCustomComPort::~TCustomComPort() {
    Close();
}

void TCustomComPort::OpenPortHandle() {
    QString pfad = Schnittstellen::Pfad(port_);
    // an existing device only (never O_CREAT); no controlling terminal; I/O never blocks the main thread
    int fd = ::open(pfad.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EComPort(1, errno, pfad);
    if (!::isatty(fd)) {
        ::close(fd);
        throw EComPort(1, ENOTTY, pfad);
    }
    // no sharing: an exclusive lock on the open port, and the tty's own exclusive mode for programs that
    // take no lock
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        throw EComPort(1, e, pfad);
    }
    ::ioctl(fd, TIOCEXCL);
    handle_ = fd;
}

void TCustomComPort::ClosePortHandle() noexcept {
    int fd = std::exchange(handle_, -1);
    if (fd >= 0) {
        ::ioctl(fd, TIOCNXCL);
        ::close(fd);
    }
}

void TCustomComPort::Open() {
    if (connected_)
        return;
    Raise(OnBeforeOpen);
    OpenPortHandle();
    connected_ = true;
    try {
        ApplyAllSettings();
    } catch (...) {
        ClosePortHandle();
        connected_ = false;
        throw;
    }
    if (!events_.Empty())
        thread_ = new TComThread(*this);
    NotifyLinks(&TComLink::OnConnChange, true);
    Raise(OnAfterOpen);
    ReportSignalStates();
}

void TCustomComPort::Close() noexcept {
    if (!connected_)
        return;
    auto sicher = [](auto&& f) {
        try {
            f();
        } catch (...) {
        }
    };
    sicher([&] {
        NotifyLinks(&TComLink::OnCTSChange, false);
        NotifyLinks(&TComLink::OnDSRChange, false);
        NotifyLinks(&TComLink::OnRLSDChange, false);
        if (OnCTSChange)
            OnCTSChange(*this, false);
        if (OnDSRChange)
            OnDSRChange(*this, false);
        if (OnRLSDChange)
            OnRLSDChange(*this, false);
        Raise(OnBeforeClose);
    });
    if (thread_) {
        // the watcher may be the caller (a link closing the port from its receive callback): switch it
        // off now, free it once control is back in the event loop (or with the port)
        thread_->Stop();
        thread_->deleteLater();
        thread_ = nullptr;
    }
    ClosePortHandle();
    connected_ = false;
    sicher([&] {
        NotifyLinks(&TComLink::OnConnChange, false);
        Raise(OnAfterClose);
    });
}

void TCustomComPort::Neu_Oeffnen() {
    if (connected_) {
        Close();
        Open();
    }
}

void TCustomComPort::SetPort(const QString& name) {
    if (name == port_)
        return;
    port_ = name;
    Neu_Oeffnen();
}

void TCustomComPort::SetBaudRate(TBaudRate v) {
    Aendern(baudRate_, v, this);
}
void TCustomComPort::SetCustomBaudRate(int v) {
    Aendern(customBaudRate_, v, this);
}
void TCustomComPort::SetStopBits(TStopBits v) {
    Aendern(stopBits_, v, this);
}
void TCustomComPort::SetDataBits(TDataBits v) {
    Aendern(dataBits_, v, this);
}
void TCustomComPort::SetDiscardNull(bool v) {
    Aendern(discardNull_, v, this);
}
void TCustomComPort::SetEventChar(char v) {
    Aendern(eventChar_, v, this);
}

void TCustomComPort::SetSyncMethod(TSyncMethod v) {
    if (v == syncMethod_)
        return;
    if (connected_)
        throw EComPort(14);
    syncMethod_ = v;
}

void TCustomComPort::SetBuffer(const TComBuffer& v) {
    buffer_.Assign(v);
    ApplyBufferSizes();
}
void TCustomComPort::SetParity(const TComParity& v) {
    parity_.Assign(v);
    ApplyLineSettings();
}
void TCustomComPort::SetTimeouts(const TComTimeouts& v) {
    timeouts_.Assign(v);
    ApplyTimeouts();
}
void TCustomComPort::SetFlowControl(const TComFlowControl& v) {
    flowControl_.Assign(v);
    ApplyLineSettings();
}

void TCustomComPort::ApplyLineSettings() {
    if (!connected_)
        return;
    termios t{};
    if (::tcgetattr(handle_, &t) != 0)
        Fehlschlag(7, errno);
    // raw both ways: no line editing, echo, signals, CR/LF translation or byte stripping
    ::cfmakeraw(&t);
    speed_t rate = Termios_Rate(Baud_Zahl(baudRate_, customBaudRate_));
    if (rate == B0)
        throw EComPort(7, EINVAL);
    ::cfsetispeed(&t, rate);
    ::cfsetospeed(&t, rate);
    t.c_cflag &= ~tcflag_t(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS | HUPCL);
    t.c_cflag |= CLOCAL | CREAD;
    static constexpr tcflag_t kGroesse[] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= kGroesse[dataBits_];
    if (stopBits_ != sbOneStopBit)
        t.c_cflag |= CSTOPB;
    switch (parity_.Bits()) {
    case prNone:
        break;
    case prOdd:
        t.c_cflag |= PARENB | PARODD;
        break;
    case prEven:
        t.c_cflag |= PARENB;
        break;
    case prMark:
        t.c_cflag |= PARENB | PARODD | CMSPAR;
        break;
    case prSpace:
        t.c_cflag |= PARENB | CMSPAR;
        break;
    }
    t.c_iflag &= ~tcflag_t(INPCK | IXON | IXOFF | IXANY | IGNPAR | PARMRK);
    if (parity_.Check())
        t.c_iflag |= INPCK;
    if (flowControl_.OutCTSFlow() || flowControl_.ControlRTS() == rtsHandshake)
        t.c_cflag |= CRTSCTS;
    if (flowControl_.XonXoffOut())
        t.c_iflag |= IXON;
    if (flowControl_.XonXoffIn())
        t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = cc_t(flowControl_.XonChar());
    t.c_cc[VSTOP] = cc_t(flowControl_.XoffChar());
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(handle_, TCSANOW, &t) != 0)
        Fehlschlag(7, errno);
    // the modem lines as the settings ask; a pseudo-terminal has none, which is no error
    int dtr = TIOCM_DTR, rts = TIOCM_RTS;
    ::ioctl(handle_, flowControl_.ControlDTR() == dtrDisable ? TIOCMBIC : TIOCMBIS, &dtr);
    if (flowControl_.ControlRTS() != rtsHandshake)
        ::ioctl(handle_, flowControl_.ControlRTS() == rtsDisable ? TIOCMBIC : TIOCMBIS, &rts);
}

void TCustomComPort::ApplyTimeouts() {
    // the write deadline is taken from Timeouts at each write; reads never wait
    if (connected_ && handle_ < 0)
        throw EComPort(8, EBADF);
}

void TCustomComPort::ApplyBufferSizes() {
    // the tty layer sizes its queues itself; nothing to apply beyond a valid descriptor
    if (connected_ && handle_ < 0)
        throw EComPort(9, EBADF);
}

void TCustomComPort::ApplyAllSettings() {
    ApplyBufferSizes();
    ApplyLineSettings();
    ApplyTimeouts();
}

int TCustomComPort::WriteString(const QByteArray& s) {
    if (s.isEmpty())
        return 0;
    return WriteBuffer(s.constData(), int(s.size()));
}

int TCustomComPort::WriteBuffer(const char* buffer, int count) {
    if (count <= 0)
        return 0;
    if (handle_ < 0)
        throw EComPort(2, EBADF);
    NotifyLinks(&TComLink::OnTxState, true);
    using Uhr = std::chrono::steady_clock;
    int64_t mult = timeouts_.WriteTotalMultiplier(), konst = timeouts_.WriteTotalConstant();
    bool begrenzt = mult > 0 || konst > 0;
    auto frist = Uhr::now() +
                 std::chrono::milliseconds(std::max<int64_t>(0, mult) * count + std::max<int64_t>(0, konst));
    int geschrieben = 0;
    while (geschrieben < count) {
        ssize_t n = ::write(handle_, buffer + geschrieben, size_t(count - geschrieben));
        if (n > 0) {
            geschrieben += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            Fehlschlag(2, errno);
        int warten = -1;
        if (begrenzt) {
            auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - Uhr::now()).count();
            if (rest <= 0)
                break; // the write deadline passed: fewer bytes, no error
            warten = int(std::min<int64_t>(rest, 1000));
        }
        pollfd p{handle_, POLLOUT, 0};
        if (::poll(&p, 1, warten) < 0 && errno != EINTR)
            Fehlschlag(2, errno);
        if (p.revents & (POLLERR | POLLNVAL))
            Fehlschlag(2, EIO);
    }
    for (TComLink* l : links_)
        if (l->OnTxBuf)
            l->OnTxBuf(*this, buffer, geschrieben);
    return geschrieben;
}

int TCustomComPort::ReadBuffer(char* buffer, int count) {
    if (handle_ < 0)
        throw EComPort(3, EBADF);
    int gelesen = 0;
    while (gelesen < count) {
        ssize_t n = ::read(handle_, buffer + gelesen, size_t(count - gelesen));
        if (n > 0) {
            gelesen += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || errno == EAGAIN || errno == EIO)
            break; // nothing more has arrived (EIO: the other end of a pseudo-terminal is closed)
        Fehlschlag(3, errno);
    }
    if (discardNull_)
        gelesen = int(std::remove(buffer, buffer + gelesen, '\0') - buffer);
    if (WaitingInputCount() == 0)
        NotifyLinks(&TComLink::OnRxState, false);
    return gelesen;
}

int TCustomComPort::WaitingInputCount() {
    int n = 0;
    if (handle_ < 0)
        throw EComPort(10, EBADF);
    if (::ioctl(handle_, FIONREAD, &n) != 0)
        Fehlschlag(10, errno);
    return n;
}

void TCustomComPort::ClearInput() {
    if (handle_ < 0)
        throw EComPort(5, EBADF);
    if (::tcflush(handle_, TCIFLUSH) != 0)
        Fehlschlag(5, errno);
}

TComErrors TCustomComPort::ReadLineErrors() {
    // the tty layer reports line errors in the data (or drops the bytes); no error word to read
    if (handle_ < 0)
        throw EComPort(10, EBADF);
    return {};
}

TComSignals TCustomComPort::ReadSignals() {
    int bits = 0;
    if (handle_ < 0 || ::ioctl(handle_, TIOCMGET, &bits) != 0) {
        if (OnError)
            OnError(*this, TComErrors{ceBreak});
        return {};
    }
    return {(bits & TIOCM_CTS) != 0, (bits & TIOCM_DSR) != 0, (bits & TIOCM_RI) != 0, (bits & TIOCM_CD) != 0};
}

bool TCustomComPort::Aufgelegt() {
    pollfd p{handle_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL))
        return true;
    char c;
    ssize_t n = ::read(handle_, &c, 0);
    return n < 0 && errno == EIO;
}

bool TCustomComPort::Getrennt() {
    if (handle_ < 0)
        return false;
    if (Aufgelegt())
        return true;
    // the node it was opened by is gone, or names another device now
    struct stat offen = {};
    struct stat jetzt = {};
    if (::fstat(handle_, &offen) != 0)
        return false;
    if (::stat(Schnittstellen::Pfad(port_).toLocal8Bit().constData(), &jetzt) != 0)
        return errno == ENOENT || errno == ENODEV || errno == ENXIO;
    return jetzt.st_rdev != offen.st_rdev;
}

void TCustomComPort::Fehlschlag(int code, int fehler) {
    throw EComPort(code, fehler, {}, Getrennt());
}

void TCustomComPort::ReportSignalStates() {
    if (!OnCTSChange && !OnDSRChange && !OnRLSDChange && !OnError &&
        std::none_of(links_.begin(), links_.end(),
                     [](TComLink* l) { return l->OnCTSChange || l->OnDSRChange || l->OnRLSDChange; }))
        return; // nobody listens: do not ask the line
    TComSignals s = ReadSignals();
    NotifyLinks(&TComLink::OnCTSChange, s.CTS);
    if (OnCTSChange)
        OnCTSChange(*this, s.CTS);
    NotifyLinks(&TComLink::OnDSRChange, s.DSR);
    if (OnDSRChange)
        OnDSRChange(*this, s.DSR);
    NotifyLinks(&TComLink::OnRLSDChange, s.RLSD);
    if (OnRLSDChange)
        OnRLSDChange(*this, s.RLSD);
}

void TCustomComPort::HandleRxChar() {
    int count = WaitingInputCount();
    if (count > 0)
        NotifyLinks(&TComLink::OnRxState, true);
    if (count < 1)
        return;
    bool lesen = hasReadingLink_ || !reportRxCharCount_;
    if (lesen) {
        QByteArray puffer(count, Qt::Uninitialized);
        int n = ReadBuffer(puffer.data(), count);
        if (OnRxBuf)
            OnRxBuf(*this, puffer.constData(), n);
        // a copy of the list: a callback may unregister its link
        std::vector<TComLink*> links = links_;
        for (TComLink* l : links)
            if (l->OnRxBuf && std::find(links_.begin(), links_.end(), l) != links_.end())
                l->OnRxBuf(*this, puffer.constData(), n);
        return;
    }
    if (OnRxChar)
        OnRxChar(*this, count);
}

void TCustomComPort::RegisterLink(TComLink* link) {
    if (!link || std::find(links_.begin(), links_.end(), link) != links_.end())
        throw EComPort(18);
    links_.push_back(link);
    hasReadingLink_ = std::any_of(links_.begin(), links_.end(), [](TComLink* l) { return bool(l->OnRxBuf); });
}

void TCustomComPort::UnregisterLink(TComLink* link) {
    auto it = std::find(links_.begin(), links_.end(), link);
    if (it == links_.end())
        throw EComPort(18);
    links_.erase(it);
    hasReadingLink_ = std::any_of(links_.begin(), links_.end(), [](TComLink* l) { return bool(l->OnRxBuf); });
}

void TCustomComPort::NotifyLinks(TComLink::TBoolCb TComLink::*cb, bool onOff) {
    std::vector<TComLink*> links = links_;
    for (TComLink* l : links)
        if (l->*cb)
            (l->*cb)(*this, onOff);
}

} // namespace CPort
