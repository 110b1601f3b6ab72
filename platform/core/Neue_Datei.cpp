#include "platform/core/Neue_Datei.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace DateiSperre {

std::function<void(const QString&)> Vor_Dem_Benennen;

namespace {

QString Verzeichnis_Von(const QString& pfad) {
    const int i = pfad.lastIndexOf(QChar('/'));
    return i < 0 ? QStringLiteral(".") : i == 0 ? QStringLiteral("/") : pfad.left(i);
}

// The rename of a named temporary: Neu never over a file of the name (false with errno EEXIST when
// taken), Ersetzen over it.
bool Umbenennen(const QString& von, const QString& nach, Neue_Datei::Benennung art) {
    if (art == Neue_Datei::Benennung::Neu)
        return Umbenennen_Ohne_Ersetzen(von, nach);
    return std::rename(Systempfad(von).constData(), Systempfad(nach).constData()) == 0;
}

Kennung Aus_Stat(const struct stat& s) {
    return Kennung{s.st_dev, s.st_ino, s.st_size, int64_t(s.st_mtim.tv_sec), long(s.st_mtim.tv_nsec)};
}

} // namespace

ESchreiben::ESchreiben(const QString& pfad, int fehler)
    : std::runtime_error((pfad + QStringLiteral(": ") + Fehlertext(fehler)).toStdString()), pfad_(pfad),
      fehler_(fehler) {}

std::optional<Kennung> Kennung_Von(const QString& pfad) {
    struct stat s {};
    if (::stat(Systempfad(pfad).constData(), &s) != 0)
        return std::nullopt;
    return Aus_Stat(s);
}

std::optional<Kennung> Kennung_Von(const Datei& datei) {
    struct stat s {};
    if (!datei.Offen() || ::fstat(datei.Handle(), &s) != 0)
        return std::nullopt;
    return Aus_Stat(s);
}

QString Rechnername() {
    static const QString name = [] {
        char puffer[256] = {};
        QString h;
        if (::gethostname(puffer, sizeof puffer - 1) == 0)
            h = QString::fromLocal8Bit(puffer).section(QChar('.'), 0, 0);
        QString r;
        for (QChar c : h)
            if ((c >= QChar('A') && c <= QChar('Z')) || (c >= QChar('a') && c <= QChar('z')) ||
                (c >= QChar('0') && c <= QChar('9')) || c == QChar('-'))
                r.append(c);
        return r.isEmpty() ? QStringLiteral("unbekannt") : r.left(40);
    }();
    return name;
}

QString Hilfsname(const QString& verzeichnis, const QString& basis, bool neu) {
    static std::atomic<unsigned> zaehler{0};
    return verzeichnis + QStringLiteral("/~%1@%2.%3.%4%5")
                             .arg(basis, Rechnername())
                             .arg(::getpid())
                             .arg(++zaehler)
                             .arg(neu ? QStringLiteral(".neu") : QString());
}

Neue_Datei::Neue_Datei(const QString& ziel, Zugriff zugriff, Freigabe freigabe) : ziel_(ziel) {
    const int i = ziel.lastIndexOf(QChar('/'));
    pfad_ = Hilfsname(i < 0 ? QStringLiteral(".") : ziel.left(i), ziel.mid(i + 1), true);
    datei_ = DateiSperre::Datei::Oeffnen(pfad_, zugriff, freigabe, Anlegen::Neu);
    if (!datei_.Offen()) {
        pfad_.clear();
        throw ESchreiben(ziel, datei_.Fehler());
    }
}

Neue_Datei::~Neue_Datei() {
    if (pfad_.isEmpty())
        return;
    datei_.Schliessen();
    ::unlink(Systempfad(pfad_).constData());
}

void Neue_Datei::Schreiben(const QByteArray& bytes) {
    if (!datei_.Kuerzen(0) || !datei_.Schreiben_Bei(0, bytes) || !datei_.Sync())
        throw ESchreiben(ziel_, datei_.Fehler());
}

void Neue_Datei::Sync() {
    if (!datei_.Sync())
        throw ESchreiben(ziel_, datei_.Fehler());
}

bool Neue_Datei::Benennen(Benennung art, std::optional<Kennung> erwartet) {
    if (pfad_.isEmpty())
        throw ESchreiben(ziel_, EBADF); // named already
    if (Vor_Dem_Benennen)
        Vor_Dem_Benennen(pfad_);
    bool ok = false;
    switch (art) {
        case Benennung::Neu:
            ok = Umbenennen(pfad_, ziel_, art);
            if (!ok && errno == EEXIST)
                return false;
            break;
        case Benennung::Ersetzen_Falls:
            if (Kennung_Von(ziel_) != erwartet)
                return false;
            if (!erwartet) { // there was no file: none may have come meanwhile
                ok = Umbenennen_Ohne_Ersetzen(pfad_, ziel_);
                if (!ok && errno == EEXIST)
                    return false;
                break;
            }
            [[fallthrough]];
        case Benennung::Ersetzen:
            ok = Umbenennen(pfad_, ziel_, Benennung::Ersetzen);
            break;
    }
    if (!ok)
        throw ESchreiben(ziel_, errno);
    pfad_.clear();
    Verzeichnis_Sync(Verzeichnis_Von(ziel_));
    datei_.Pfad_Setzen(ziel_);
    return true;
}

bool Einsetzen(const QString& fertig, const QString& ziel, Neue_Datei::Benennung art) {
    if (art == Neue_Datei::Benennung::Ersetzen_Falls)
        throw ESchreiben(ziel, EINVAL);
    {
        // the content first: a crash after the rename must not leave the name on a file still in the cache
        Datei d = Datei::Oeffnen(fertig, Zugriff::Lesen, Freigabe::Alles);
        if (!d.Offen() || !d.Sync())
            throw ESchreiben(ziel, d.Fehler());
    }
    if (Vor_Dem_Benennen)
        Vor_Dem_Benennen(fertig);
    if (!Umbenennen(fertig, ziel, art)) {
        if (art == Neue_Datei::Benennung::Neu && errno == EEXIST)
            return false;
        throw ESchreiben(ziel, errno);
    }
    Verzeichnis_Sync(Verzeichnis_Von(ziel));
    return true;
}

} // namespace DateiSperre
