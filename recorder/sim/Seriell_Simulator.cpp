#include "recorder/sim/Seriell_Simulator.h"

#include "platform/core/Uhr.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace Simulator {

namespace {
constexpr char STX = 0x02, ETX = 0x03, CR = 0x0D;

// Data announced by a command: its length (0: the command has none).
int Daten_Laenge(uint8_t code) {
    switch (code) {
    case 0x01:
        return 32;
    case 0x08:
        return 12;
    default:
        if (code >= 0x13 && code <= 0x19)
            return TRekorder_Modell::kFeld_Breite[size_t(code - 0x13)];
        return 0;
    }
}
} // namespace

TSeriell_Simulator::TSeriell_Simulator(TRekorder_Modell& modell, QObject* parent)
    : QObject(parent), modell_(modell) {
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("no pseudo-terminal available");
    termios t{};
    ::tcgetattr(slave_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave_, TCSANOW, &t);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    pfad_ = QString::fromLocal8Bit(name);
    notifier_ = std::make_unique<QSocketNotifier>(master_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Lesen(); });
    takt_.setTimerType(Qt::PreciseTimer);
    takt_.setInterval(1);
    connect(&takt_, &QTimer::timeout, this, [this] { Ausgeben(); });
    spaeter_takt_.setInterval(1);
    connect(&spaeter_takt_, &QTimer::timeout, this, [this] { Spaeter_Senden(); });
}

TSeriell_Simulator::~TSeriell_Simulator() {
    notifier_.reset();
    ::close(master_);
    ::close(slave_);
}

void TSeriell_Simulator::Protokoll_Leeren() {
    empfangen_.clear();
    gesendet_.clear();
    befehle_.clear();
}

void TSeriell_Simulator::Lesen() {
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
            break;
        eingang_.append(buf, n);
        empfangen_.append(buf, n);
    }
    Verarbeiten();
}

void TSeriell_Simulator::Verarbeiten() {
    for (;;) {
        if (erwartet_laenge_ > 0) {
            if (eingang_.size() < erwartet_laenge_)
                return;
            QByteArray daten = eingang_.left(erwartet_laenge_);
            eingang_.remove(0, erwartet_laenge_);
            uint8_t code = erwartet_code_;
            erwartet_laenge_ = 0;
            antwort_code_ = code;
            Daten(code, daten);
            continue;
        }
        // a command: STX code ETX; anything before an STX is noise
        qsizetype stx = eingang_.indexOf(STX);
        if (stx < 0) {
            eingang_.clear();
            return;
        }
        eingang_.remove(0, stx);
        if (eingang_.size() < 3)
            return;
        if (eingang_[2] != ETX) {
            eingang_.remove(0, 1);
            continue;
        }
        auto code = uint8_t(eingang_[1]);
        eingang_.remove(0, 3);
        befehle_.push_back(code);
        antwort_code_ = code;
        Befehl(code);
    }
}

void TSeriell_Simulator::Befehl(uint8_t code) {
    TRekorder_Modell& m = modell_;
    if (std::find(Stoerung.Stumm.begin(), Stoerung.Stumm.end(), code) != Stoerung.Stumm.end())
        return;
    if (int n = Daten_Laenge(code); n > 0) {
        erwartet_code_ = code;
        erwartet_laenge_ = n;
        Quittung();
        return;
    }
    switch (code) {
    case 0x02: {
        QByteArray b;
        Bytes::Schreiber s(b);
        m.Konfiguration.Schreiben(s);
        Antworten(b);
        break;
    }
    case 0x03:
        Antworten(m.Firmware.left(2));
        break;
    case 0x04: {
        QByteArray b;
        Bytes::Schreiber s(b);
        m.Konfiguration.Schreiben(s);
        Antworten(b + m.Uhrzeit_Ziffern());
        break;
    }
    case 0x05: {
        QByteArray b(1, STX);
        b += m.Download_Inhalt();
        b.append(ETX);
        b.append(CR);
        Einreihen(b);
        break;
    }
    case 0x06:
        Antworten(m.Datenstatus_Falsch.value_or(m.Hat_Daten()) ? QByteArray("\x01\x01", 2)
                                                               : QByteArray(2, '\0'));
        break;
    case 0x07:
        if (m.Loeschantwort_Falsch)
            Antworten(*m.Loeschantwort_Falsch);
        else
            Antworten(m.Speicher_Loeschen() ? QByteArray(2, '\0') : QByteArray("\x01\x01", 2));
        break;
    case 0x09:
        Antworten(QByteArray(1, char(m.Auslesestatus_Falsch.value_or(m.Ausgelesen ? 0 : 0xff))));
        break;
    case 0x10:
        m.Akku = true;
        Quittung();
        break;
    case 0x11:
        m.Akku = false;
        Quittung();
        break;
    case 0x12:
        Antworten(m.Akku ? QByteArray("\x01\x01", 2) : QByteArray(2, '\0'));
        break;
    case 0x20:
        Antworten(m.Stammdaten_Block());
        break;
    case 0x23:
        Antworten(m.Geraetenummer.left(5));
        break;
    case 0x25:
        Antworten(m.Geraetetyp.left(6));
        break;
    default:
        break; // unknown: no answer
    }
}

void TSeriell_Simulator::Daten(uint8_t code, const QByteArray& d) {
    TRekorder_Modell& m = modell_;
    if (code == 0x01) {
        QByteArray b = d;
        Bytes::Leser l(b);
        m.Konfiguration.Lesen(l);
    } else if (code == 0x08) {
        auto z = [&](int i) { return int(uint8_t(d[i])) + 10 * int(uint8_t(d[i + 1])); };
        // minutes, hours; day, 1, month, 0, year
        m.Uhr_Stellen(z(0), z(2), z(4), z(7), z(10));
    } else {
        m.Stammdaten_Feld_Setzen(code - 0x13, d);
    }
    Quittung();
}

void TSeriell_Simulator::Antworten(const QByteArray& daten) {
    QByteArray b(1, STX);
    b += daten;
    b.append(ETX);
    b.append(CR);
    Einreihen(b);
}

void TSeriell_Simulator::Einreihen(const QByteArray& bytes) {
    const TStoerungen& s = Stoerung;
    if (s.Keine_Antwort)
        return;
    QByteArray b = bytes;
    if (s.Muell)
        b = QByteArray(b.size(), '\x55');
    if (s.Abgeschnitten)
        b = b.left(b.size() / 2);
    if (s.Muell_Davor)
        b.prepend("\x55\x03\x0d\xff\x55", 5);
    int verspaetung = s.Verspaetung_ms;
    for (const auto& [code, ms] : s.Verspaetet)
        if (code == antwort_code_)
            verspaetung += ms;
    if (verspaetung > 0 || !spaeter_.empty()) {
        // due on the program's clock, so a test's fake clock decides when a late reply leaves; never
        // before a reply to an earlier command
        int64_t faellig = Uhr::Jetzt_ms() + verspaetung;
        if (!spaeter_.empty())
            faellig = std::max(faellig, spaeter_.back().first);
        spaeter_.push_back({faellig, b});
        if (!spaeter_takt_.isActive())
            spaeter_takt_.start();
        return;
    }
    Senden(b);
}

void TSeriell_Simulator::Senden(const QByteArray& b) {
    if (ausgang_.isEmpty()) {
        seit_.start();
        gesendet_seit_ = 0;
    }
    ausgang_ += b;
    Ausgeben();
}

void TSeriell_Simulator::Spaeter_Senden() {
    int64_t jetzt = Uhr::Jetzt_ms();
    while (!spaeter_.empty() && spaeter_.front().first <= jetzt) {
        QByteArray b = std::move(spaeter_.front().second);
        spaeter_.erase(spaeter_.begin());
        Senden(b);
    }
    if (spaeter_.empty())
        spaeter_takt_.stop();
}

void TSeriell_Simulator::Ausgeben() {
    qsizetype faellig = ausgang_.size();
    if (Baud > 0) {
        // bytes due since the transmission began, at 10 bits a byte
        int64_t bis_jetzt = seit_.nsecsElapsed() * Baud / 10 / 1'000'000'000;
        faellig =
            qsizetype(std::min<int64_t>(ausgang_.size(), std::max<int64_t>(0, bis_jetzt - gesendet_seit_)));
    }
    if (faellig > 0) {
        ssize_t n = ::write(master_, ausgang_.constData(), size_t(faellig));
        if (n > 0) {
            gesendet_.append(ausgang_.constData(), n);
            ausgang_.remove(0, n);
            gesendet_seit_ += n;
        }
    }
    if (ausgang_.isEmpty())
        takt_.stop();
    else if (!takt_.isActive())
        takt_.start();
}

} // namespace Simulator
