#include "platform/core/DateiSperre.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace DateiSperre {
namespace {

// The four lock bytes, far beyond any real content (on network mounts a lock inside the data would
// block other readers).
constexpr off_t kBasis = off_t(1) << 62;
enum Byte : off_t { Liest = 0, Schreibt = 1, Verbietet_Lesen = 2, Verbietet_Schreiben = 3 };

bool Halten(int fd, off_t byte) {
    struct flock f {};
    f.l_type = F_RDLCK;
    f.l_whence = SEEK_SET;
    f.l_start = kBasis + byte;
    f.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &f) == 0;
}

// -1 on failure, 1 when another open holds the byte, 0 when it is free.
int Belegt(int fd, off_t byte) {
    struct flock f {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    f.l_start = kBasis + byte;
    f.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &f) != 0)
        return -1;
    return f.l_type == F_UNLCK ? 0 : 1;
}

} // namespace

QByteArray Systempfad(const QString& pfad) {
    return QFile::encodeName(pfad);
}

QString Fehlertext(int fehler) {
    return QString::fromLocal8Bit(std::strerror(fehler));
}

Datei::~Datei() {
    Schliessen();
}

Datei::Datei(Datei&& a) noexcept
    : fd_(std::exchange(a.fd_, -1)), fehler_(a.fehler_), pfad_(std::move(a.pfad_)), zugriff_(a.zugriff_),
      freigabe_(a.freigabe_) {}

Datei& Datei::operator=(Datei&& a) noexcept {
    if (this != &a) {
        Schliessen();
        fd_ = std::exchange(a.fd_, -1);
        fehler_ = a.fehler_;
        pfad_ = std::move(a.pfad_);
        zugriff_ = a.zugriff_;
        freigabe_ = a.freigabe_;
    }
    return *this;
}

bool Datei::Gesperrt() const {
    return fehler_ == EWOULDBLOCK || fehler_ == EAGAIN;
}

QString Datei::Fehlertext() const {
    return DateiSperre::Fehlertext(fehler_);
}

Datei Datei::Oeffnen(const QString& pfad, Zugriff zugriff, Freigabe freigabe, Anlegen anlegen) {
    Datei d;
    d.pfad_ = pfad;
    d.zugriff_ = zugriff;
    d.freigabe_ = freigabe;
    int flags = O_CLOEXEC | (zugriff == Zugriff::Lesen_Schreiben ? O_RDWR : O_RDONLY);
    if (anlegen == Anlegen::Falls_Fehlend)
        flags |= O_CREAT;
    else if (anlegen == Anlegen::Neu)
        flags |= O_CREAT | O_EXCL;
    int fd;
    do
        fd = ::open(Systempfad(pfad).constData(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        d.fehler_ = errno;
        return d;
    }
    d.fd_ = fd;

    const bool schreibt = zugriff == Zugriff::Lesen_Schreiben;
    const bool verbietet_schreiben = freigabe != Freigabe::Alles;
    const bool verbietet_lesen = freigabe == Freigabe::Keine;

    // First take our own bytes, then look for conflicting ones.
    bool ok = Halten(fd, Liest) && (!schreibt || Halten(fd, Schreibt)) &&
              (!verbietet_schreiben || Halten(fd, Verbietet_Schreiben)) &&
              (!verbietet_lesen || Halten(fd, Verbietet_Lesen));
    if (!ok) {
        d.fehler_ = errno == EAGAIN ? EWOULDBLOCK : errno;
        d.Schliessen();
        return d;
    }
    struct Pruefung {
        bool gilt;
        Byte byte;
    };
    const Pruefung pruefungen[] = {
        {true, Verbietet_Lesen},
        {schreibt, Verbietet_Schreiben},
        {verbietet_lesen, Liest},
        {verbietet_schreiben, Schreibt},
    };
    for (const Pruefung& p : pruefungen) {
        if (!p.gilt)
            continue;
        int b = Belegt(fd, p.byte);
        if (b != 0) {
            d.fehler_ = b > 0 ? EWOULDBLOCK : errno;
            d.Schliessen();
            return d;
        }
    }
    d.fehler_ = 0;
    return d;
}

void Datei::Schliessen() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool Datei::Ist_Noch_Am_Pfad() const {
    if (fd_ < 0)
        return false;
    struct stat offen {
    }, am_pfad{};
    if (::fstat(fd_, &offen) != 0 || ::stat(Systempfad(pfad_).constData(), &am_pfad) != 0)
        return false;
    return offen.st_dev == am_pfad.st_dev && offen.st_ino == am_pfad.st_ino;
}

int64_t Datei::Groesse() const {
    struct stat s {};
    if (fd_ < 0 || ::fstat(fd_, &s) != 0)
        return -1;
    return int64_t(s.st_size);
}

std::optional<QByteArray> Datei::Alles_Lesen() {
    if (fd_ < 0) {
        fehler_ = EBADF;
        return std::nullopt;
    }
    int64_t groesse = Groesse();
    QByteArray daten;
    daten.reserve(groesse > 0 ? qsizetype(groesse) : 0);
    char puffer[65536];
    off_t pos = 0;
    for (;;) {
        ssize_t n = ::pread(fd_, puffer, sizeof puffer, pos);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fehler_ = errno;
            return std::nullopt;
        }
        if (n == 0)
            break;
        daten.append(puffer, qsizetype(n));
        pos += n;
    }
    return daten;
}

bool Datei::Schreiben_Bei(int64_t position, const QByteArray& daten) {
    if (fd_ < 0) {
        fehler_ = EBADF;
        return false;
    }
    qsizetype geschrieben = 0;
    while (geschrieben < daten.size()) {
        ssize_t n = ::pwrite(fd_, daten.constData() + geschrieben, size_t(daten.size() - geschrieben),
                             off_t(position + geschrieben));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fehler_ = errno;
            return false;
        }
        geschrieben += n;
    }
    return true;
}

bool Datei::Kuerzen(int64_t laenge) {
    if (fd_ < 0 || ::ftruncate(fd_, off_t(laenge)) != 0) {
        fehler_ = fd_ < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

bool Datei::Sync() {
    if (fd_ < 0 || ::fsync(fd_) != 0) {
        fehler_ = fd_ < 0 ? EBADF : errno;
        return false;
    }
    return true;
}

bool Umbenennen_Ohne_Ersetzen(const QString& von, const QString& nach) {
    const QByteArray a = Systempfad(von), b = Systempfad(nach);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // a file system without the no-replace rename: a second name fails when the name is taken
    if (::link(a.constData(), b.constData()) != 0)
        return false;
    ::unlink(a.constData());
    return true;
}

bool Verzeichnis_Sync(const QString& verzeichnis) {
    int fd = ::open(Systempfad(verzeichnis).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems cannot sync a directory; that is no failure of the write itself.
    int r = ::fsync(fd);
    bool ok = r == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

} // namespace DateiSperre
