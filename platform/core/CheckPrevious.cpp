#include "platform/core/CheckPrevious.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstanz, "kw.instanz", QtWarningMsg)

namespace CheckPrevious {
namespace {

constexpr char kAnfrage[] = "RAISE\n";
constexpr char kAntwort[] = "OK\n";

sockaddr_un Adresse(const QByteArray& pfad) {
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (pfad.size() >= qsizetype(sizeof(a.sun_path)))
        throw std::runtime_error("socket path too long: " + pfad.toStdString());
    std::memcpy(a.sun_path, pfad.constData(), size_t(pfad.size()));
    return a;
}

// Waits up to ms for fd to become readable (or writable).
bool Warten(int fd, short ereignis, int ms) {
    pollfd p{fd, ereignis, 0};
    int r;
    do {
        r = ::poll(&p, 1, ms);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

QByteArray Lesen(int fd, int ms) {
    QByteArray gelesen;
    char puffer[64];
    while (!gelesen.contains('\n') && gelesen.size() < 64 && Warten(fd, POLLIN, ms)) {
        ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n <= 0)
            break;
        gelesen.append(puffer, n);
    }
    return gelesen;
}

void Schreiben(int fd, const char* text) {
    size_t laenge = std::strlen(text);
    while (laenge > 0) {
        ssize_t n = ::send(fd, text, laenge, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        laenge -= size_t(n);
    }
}

} // namespace

QString Laufzeit_Verzeichnis() {
    QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!laufzeit.isEmpty() && QDir(laufzeit).exists())
        return laufzeit;
    QString eigenes = QDir::tempPath() + QStringLiteral("/kardilonwin-%1").arg(::getuid());
    QByteArray pfad = QFile::encodeName(eigenes);
    if (::mkdir(pfad.constData(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create " + pfad.toStdString() + ": " + std::strerror(errno));
    struct stat st {};
    if (::lstat(pfad.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        throw std::runtime_error(pfad.toStdString() + " is not a private directory of this user");
    return eigenes;
}

QString Block_Name(const QString& programm_pfad) {
    QByteArray kennung =
        QCryptographicHash::hash(QDir::cleanPath(programm_pfad).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QStringLiteral("KardilonWin-") + QString::fromLatin1(kennung);
}

Instanz::Instanz(const QString& programm_pfad, const QString& verzeichnis)
    : basis_(verzeichnis + QLatin1Char('/') + Block_Name(programm_pfad)) {}

Instanz::~Instanz() {
    melder_.reset();
    if (server_ >= 0) {
        // remove the socket only while it is still ours (a later copy may have taken the name over)
        QByteArray pfad = QFile::encodeName(basis_ + QStringLiteral(".sock"));
        struct stat st {};
        if (::stat(pfad.constData(), &st) == 0 && st.st_ino == server_inode_)
            ::unlink(pfad.constData());
        ::close(server_);
    }
    if (sperre_ >= 0)
        ::close(sperre_); // releases the lock: this copy is counted out
}

bool Instanz::Vorherige_Instanz_Pruefen(int grenze) {
    for (int platz = 0; platz < grenze && sperre_ < 0; ++platz) {
        QByteArray pfad = QFile::encodeName(basis_ + QStringLiteral(".%1.lock").arg(platz));
        int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            throw std::runtime_error("cannot open " + pfad.toStdString() + ": " + std::strerror(errno));
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            sperre_ = fd;
        } else {
            int fehler = errno;
            ::close(fd);
            if (fehler != EWOULDBLOCK)
                throw std::runtime_error("cannot lock " + pfad.toStdString() + ": " + std::strerror(fehler));
        }
    }
    if (sperre_ >= 0) {
        Server_Starten();
        qCInfo(lcInstanz) << "counted in:" << basis_;
        return false;
    }
    bool beantwortet = Anfrage_Senden();
    qCInfo(lcInstanz) << "another copy runs; raise request" << (beantwortet ? "answered" : "not answered");
    return true;
}

void Instanz::Server_Starten() {
    QByteArray pfad = QFile::encodeName(basis_ + QStringLiteral(".sock"));
    sockaddr_un a = Adresse(pfad);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        throw std::runtime_error(std::string("cannot create a socket: ") + std::strerror(errno));
    // a socket file left by a copy that ended without cleaning up is taken over
    ::unlink(pfad.constData());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 8) != 0) {
        int fehler = errno;
        ::close(fd);
        throw std::runtime_error("cannot listen on " + pfad.toStdString() + ": " + std::strerror(fehler));
    }
    struct stat st {};
    if (::stat(pfad.constData(), &st) == 0)
        server_inode_ = st.st_ino;
    server_ = fd;
    melder_ = std::make_unique<QSocketNotifier>(server_, QSocketNotifier::Read);
    QObject::connect(melder_.get(), &QSocketNotifier::activated, melder_.get(),
                     [this] { Anfrage_Annehmen(); });
}

void Instanz::Anfrage_Annehmen() {
    for (;;) {
        int verbindung = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC);
        if (verbindung < 0)
            return; // nothing more waiting
        QByteArray anfrage = Lesen(verbindung, 500);
        if (anfrage == kAnfrage) {
            Schreiben(verbindung, kAntwort);
            ::close(verbindung);
            qCInfo(lcInstanz) << "raise request received";
            if (nach_vorne_)
                nach_vorne_();
        } else {
            ::close(verbindung);
        }
    }
}

bool Instanz::Anfrage_Senden() const {
    QByteArray pfad = QFile::encodeName(basis_ + QStringLiteral(".sock"));
    sockaddr_un a = Adresse(pfad);
    // the running copy binds its socket right after taking its lock; give it a moment
    for (int versuch = 0; versuch < 20; ++versuch) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            Schreiben(fd, kAnfrage);
            bool ok = Lesen(fd, 3000) == kAntwort;
            ::close(fd);
            return ok;
        }
        ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

} // namespace CheckPrevious
