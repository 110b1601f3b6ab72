#include "hid/HidSocket.h"
#include "hid/Lesebereit.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace Hid {
namespace {

constexpr int kTakt_ms = 20; // how often the serving threads look whether they should stop

bool Adresse(const QString& pfad, sockaddr_un& a) {
    const QByteArray p = QFile::encodeName(pfad);
    std::memset(&a, 0, sizeof a);
    a.sun_family = AF_UNIX;
    if (size_t(p.size()) >= sizeof a.sun_path)
        return false;
    std::memcpy(a.sun_path, p.constData(), size_t(p.size()));
    return true;
}


// Sends all bytes; false when the peer is gone.
bool Alles_Senden(int fd, const uint8_t* daten, size_t n) {
    while (n > 0) {
        const ssize_t r = ::send(fd, daten, n, MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        daten += r;
        n -= size_t(r);
    }
    return true;
}

// Reads whole reports from a stream socket: 1 = one report, 0 = none within the time (or, with a
// wake-up counter, the counter was raised), -1 = closed.
class TLeser {
public:
    explicit TLeser(int fd, int wecker = -1) : fd_(fd), wecker_(wecker) {}
    int Lesen(TBericht& ziel, int warte_ms) {
        for (;;) {
            if (puffer_.size() >= kBerichtLaenge) {
                std::copy(puffer_.begin(), puffer_.begin() + kBerichtLaenge, ziel.begin());
                puffer_.erase(puffer_.begin(), puffer_.begin() + kBerichtLaenge);
                return 1;
            }
            switch (Warten_Auf_Daten(fd_, wecker_, warte_ms)) {
                case Bereit::Zeit:
                case Bereit::Geweckt:
                    return 0;
                case Bereit::Getrennt:
                case Bereit::Fehler:
                    return -1;
                case Bereit::Daten:
                    break;
            }
            uint8_t block[4096];
            const ssize_t n = ::recv(fd_, block, sizeof block, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return -1;
            puffer_.insert(puffer_.end(), block, block + n);
        }
    }

private:
    int fd_;
    int wecker_;
    std::vector<uint8_t> puffer_;
};

class TGeraet_Socket : public TGeraet {
public:
    TGeraet_Socket(int fd, int wecker) : fd_(fd), wecker_(wecker), leser_(fd, wecker) {}
    ~TGeraet_Socket() override {
        ::close(fd_);
        ::close(wecker_);
    }
    bool Schreiben(const TBericht& b) override { return Alles_Senden(fd_, b.data(), b.size()); }
    int Lesen(TBericht& ziel, int warte_ms) override { return leser_.Lesen(ziel, warte_ms); }
    void Unterbrechen() override { Wecken(wecker_); }

private:
    int fd_;
    int wecker_; // eventfd: raised to interrupt a read
    TLeser leser_;
};

// Wakes when the socket file is made or removed in its folder (inotify on the folder). Blind once the
// folder itself is removed or moved.
class TSocket_Monitor : public TMonitor {
public:
    static std::unique_ptr<TMonitor> Machen(const QString& pfad, TAenderung aenderung) {
        const QFileInfo info(pfad);
        const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd < 0)
            return nullptr;
        constexpr uint32_t kMaske =
            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
        if (::inotify_add_watch(fd, QFile::encodeName(info.absolutePath()).constData(), kMaske) < 0) {
            ::close(fd);
            return nullptr;
        }
        return std::unique_ptr<TMonitor>(
            new TSocket_Monitor(fd, QFile::encodeName(info.fileName()), std::move(aenderung)));
    }
    ~TSocket_Monitor() override {
        melder_.setEnabled(false);
        ::close(fd_);
    }
    bool Sieht() const override { return !blind_; }

private:
    TSocket_Monitor(int fd, QByteArray name, TAenderung aenderung)
        : fd_(fd), name_(std::move(name)), aenderung_(std::move(aenderung)),
          melder_(fd, QSocketNotifier::Read) {
        connect(&melder_, &QSocketNotifier::activated, this, [this] { Empfangen(); });
    }

    void Empfangen() {
        alignas(inotify_event) char puffer[4096];
        bool geaendert = false;
        for (;;) {
            const ssize_t n = ::read(fd_, puffer, sizeof puffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            for (ssize_t i = 0; i + ssize_t(sizeof(inotify_event)) <= n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(puffer + i);
                if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                    blind_ = true; // the folder went: the socket with it
                    geaendert = true;
                } else if (e->mask & IN_Q_OVERFLOW) {
                    geaendert = true;
                } else if (e->len > 0 && name_ == e->name) {
                    geaendert = true;
                }
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        if (blind_)
            melder_.setEnabled(false);
        if (geaendert)
            aenderung_();
    }

    int fd_;
    QByteArray name_;
    TAenderung aenderung_;
    QSocketNotifier melder_;
    bool blind_ = false;
};

class TBackend_Socket : public TBackend {
public:
    TBackend_Socket(QString pfad, uint16_t vid, uint16_t pid) : geraet_{std::move(pfad), vid, pid} {}

    std::vector<TGeraete_Beschreibung> Aufzaehlen() override {
        struct stat st {};
        if (::stat(QFile::encodeName(geraet_.pfad).constData(), &st) == 0 && S_ISSOCK(st.st_mode))
            return {geraet_};
        return {};
    }

    std::unique_ptr<TGeraet> Oeffnen(const TGeraete_Beschreibung& g) override {
        sockaddr_un a;
        if (!(g == geraet_) || !Adresse(g.pfad, a))
            return nullptr;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return nullptr;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            return nullptr;
        }
        const int wecker = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wecker < 0) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<TGeraet_Socket>(fd, wecker);
    }

    std::unique_ptr<TMonitor> Beobachten(TAenderung aenderung) override {
        return TSocket_Monitor::Machen(geraet_.pfad, std::move(aenderung));
    }

private:
    TGeraete_Beschreibung geraet_;
};

} // namespace

std::shared_ptr<TBackend> Socket_Backend(const QString& pfad, uint16_t vendor_id, uint16_t product_id) {
    return std::make_shared<TBackend_Socket>(pfad, vendor_id, product_id);
}

TSocket_Bruecke::TSocket_Bruecke(std::shared_ptr<TBackend> backend, TGeraete_Beschreibung geraet,
                                 const QString& pfad)
    : backend_(std::move(backend)), geraet_(std::move(geraet)), pfad_(pfad) {
    // Bound beside its path and moved there once it listens: whoever sees the file can connect.
    sockaddr_un a, vorlaeufig;
    if (!Adresse(pfad, a) || !Adresse(pfad + QLatin1Char('~'), vorlaeufig))
        throw std::runtime_error("socket path too long");
    ::unlink(vorlaeufig.sun_path);
    lauscher_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (lauscher_ < 0 ||
        ::bind(lauscher_, reinterpret_cast<sockaddr*>(&vorlaeufig), sizeof vorlaeufig) != 0 ||
        ::listen(lauscher_, 1) != 0 || ::rename(vorlaeufig.sun_path, a.sun_path) != 0) {
        const std::string grund = std::strerror(errno);
        if (lauscher_ >= 0) {
            ::close(lauscher_);
            ::unlink(vorlaeufig.sun_path);
        }
        throw std::runtime_error("cannot serve on " + pfad.toStdString() + ": " + grund);
    }
    dienst_ = std::thread(&TSocket_Bruecke::Dienen, this);
}

TSocket_Bruecke::~TSocket_Bruecke() {
    ende_ = true;
    dienst_.join();
    ::close(lauscher_);
    ::unlink(QFile::encodeName(pfad_).constData());
}

void TSocket_Bruecke::Dienen() {
    while (!ende_) {
        pollfd p{lauscher_, POLLIN, 0};
        if (::poll(&p, 1, kTakt_ms) <= 0)
            continue;
        const int client = ::accept4(lauscher_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Verbindung(client);
        ::close(client);
    }
}

void TSocket_Bruecke::Verbindung(int client) {
    std::unique_ptr<TGeraet> geraet = backend_->Oeffnen(geraet_);
    if (!geraet)
        return;
    std::atomic<bool> vorbei{false};
    // device -> program
    std::thread hinaus([&] {
        TBericht b{};
        while (!vorbei && !ende_) {
            const int r = geraet->Lesen(b, kTakt_ms);
            if (r < 0 || (r > 0 && !Alles_Senden(client, b.data(), b.size())))
                break;
        }
        vorbei = true;
        ::shutdown(client, SHUT_RDWR); // the program sees the device go
    });
    // program -> device
    TLeser leser(client);
    TBericht b{};
    while (!vorbei && !ende_) {
        const int r = leser.Lesen(b, kTakt_ms);
        if (r < 0 || (r > 0 && !geraet->Schreiben(b)))
            break;
    }
    vorbei = true;
    hinaus.join();
}

} // namespace Hid
