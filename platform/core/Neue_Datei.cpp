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

} // namespace

ESchreiben::ESchreiben(const QString& pfad, int fehler)
    : std::runtime_error((pfad + QStringLiteral(": ") + Fehlertext(fehler)).toStdString()), pfad_(pfad),
      fehler_(fehler) {}

std::optional<Kennung> Kennung_Von(const QString& pfad) {
    struct stat s {};
    if (::stat(Systempfad(pfad).constData(), &s) != 0)
        return std::nullopt;
    return Kennung{s.st_dev, s.st_ino};
}

std::optional<Kennung> Kennung_Von(const Datei& datei) {
    struct stat s {};
    if (!datei.Offen() || ::fstat(datei.Handle(), &s) != 0)
        return std::nullopt;
    return Kennung{s.st_dev, s.st_ino};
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
            ok = Umbenennen_Ohne_Ersetzen(pfad_, ziel_);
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
            ok = std::rename(Systempfad(pfad_).constData(), Systempfad(ziel_).constData()) == 0;
            break;
    }
    if (!ok)
        throw ESchreiben(ziel_, errno);
    pfad_.clear();
    Verzeichnis_Sync(Verzeichnis_Von(ziel_));
    datei_.Pfad_Setzen(ziel_);
    return true;
}

} // namespace DateiSperre
