#include "store/core/Datenbankort.h"

#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "store/core/Datenbank.h"
#include "store/core/Fehler.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace Datenbank {
namespace {

struct Dateikennung {
    uint64_t geraet = 0;
    uint64_t knoten = 0;
    std::optional<std::pair<int64_t, uint32_t>> geboren; // seconds and nanoseconds
    bool leer = false;                                    // a file of 0 bytes

    bool Gleich(const Dateikennung& b) const {
        if (geboren && b.geboren)
            return knoten == b.knoten && *geboren == *b.geboren;
        return geraet == b.geraet && knoten == b.knoten;
    }
};

// The database shown at a path and the directory it was shown in (none when it could not be read).
struct Ort {
    Dateikennung datei;
    std::optional<Dateikennung> verzeichnis;
};

// database file (absolute, cleaned) -> the database shown there
std::map<QString, Ort> bekannte;

QString Schluessel(const QString& datei) {
    return QDir::cleanPath(QFileInfo(datei).absoluteFilePath());
}

// statx on a path (fd = AT_FDCWD) or on an open descriptor (empty path); errno on failure.
std::optional<Dateikennung> Kennung(int fd, const QByteArray& pfad) {
    struct statx s {};
    const int flags = pfad.isEmpty() ? AT_EMPTY_PATH : 0;
    if (::statx(fd, pfad.constData(), flags, STATX_INO | STATX_BTIME | STATX_SIZE | STATX_TYPE, &s) != 0)
        return std::nullopt;
    Dateikennung k;
    k.geraet = (uint64_t(s.stx_dev_major) << 32) | s.stx_dev_minor;
    k.knoten = s.stx_ino;
    k.leer = S_ISREG(s.stx_mode) && s.stx_size == 0;
    if ((s.stx_mask & STATX_BTIME) && (s.stx_btime.tv_sec != 0 || s.stx_btime.tv_nsec != 0))
        k.geboren = std::pair<int64_t, uint32_t>(s.stx_btime.tv_sec, s.stx_btime.tv_nsec);
    return k;
}

QString Verzeichnis_Von(const QString& datei) {
    return QFileInfo(datei).absolutePath();
}

std::optional<Dateikennung> Verzeichnis_Kennung(const QString& datei) {
    return Kennung(AT_FDCWD, DateiSperre::Systempfad(Verzeichnis_Von(datei)));
}

// The file at the path is missing: is the directory there, and is it the one the database was shown in?
Ort_Zustand Ohne_Datei(const QString& datei, int fehler) {
    if (fehler != ENOENT || !QFileInfo(Verzeichnis_Von(datei)).isDir())
        return Ort_Zustand::Nicht_Erreichbar;
    const auto platz = bekannte.find(Schluessel(datei));
    if (platz != bekannte.end() && platz->second.verzeichnis) {
        const std::optional<Dateikennung> jetzt = Verzeichnis_Kennung(datei);
        if (!jetzt || !platz->second.verzeichnis->Gleich(*jetzt))
            return Ort_Zustand::Nicht_Erreichbar;
    }
    return Ort_Zustand::Fehlt;
}

Ort_Zustand Vergleichen(const QString& datei, const Dateikennung& jetzt) {
    const QString schluessel = Schluessel(datei);
    const auto platz = bekannte.find(schluessel);
    if (platz == bekannte.end()) {
        bekannte.emplace(schluessel, Ort{jetzt, Verzeichnis_Kennung(datei)});
        return Ort_Zustand::Da;
    }
    return platz->second.datei.Gleich(jetzt) ? Ort_Zustand::Da : Ort_Zustand::Ersetzt;
}

} // namespace

Ort_Zustand Ort_Pruefen(const QString& datei) {
    const std::optional<Dateikennung> jetzt = Kennung(AT_FDCWD, DateiSperre::Systempfad(datei));
    if (!jetzt)
        return Ohne_Datei(datei, errno);
    if (jetzt->leer)
        return Ohne_Datei(datei, ENOENT);
    return Vergleichen(datei, *jetzt);
}

Ort_Zustand Ort_Pruefen(const QString& datei, const DateiSperre::Datei& offen) {
    const std::optional<Dateikennung> jetzt = Kennung(offen.Handle(), QByteArray());
    if (!jetzt)
        return Ort_Zustand::Nicht_Erreichbar;
    if (jetzt->leer)
        return Ohne_Datei(datei, ENOENT);
    return Vergleichen(datei, *jetzt);
}

QString Ort_Meldung(Ort_Zustand zustand, const QString& datei) {
    switch (zustand) {
    case Ort_Zustand::Da:
        return QString();
    case Ort_Zustand::Fehlt:
        return Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QStringLiteral("Datenbank_nicht_vorhanden")) +
               QStringLiteral("\r\n") + datei;
    case Ort_Zustand::Nicht_Erreichbar:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"),
                                   QStringLiteral("Datenbankverzeichnis_nicht_erreichbar")) +
               QStringLiteral("\r\n") + QDir::toNativeSeparators(Verzeichnis_Von(datei));
    case Ort_Zustand::Ersetzt:
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Datenbank_ersetzt1")) +
               QStringLiteral("\r\n") + QDir::toNativeSeparators(datei) + QStringLiteral("\r\n") +
               Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Datenbank_ersetzt2"));
    }
    return QString();
}

void Ort_Sicherstellen(const QString& datei) {
    if (const Ort_Zustand z = Ort_Pruefen(datei); z != Ort_Zustand::Da)
        throw EDatenbank_Nicht_Verfuegbar::Neu(z, datei);
}

void Verzeichnis_Sicherstellen(const QString& verzeichnis) {
    const QString datei = Datenbank_Datei(verzeichnis);
    if (bekannte.count(Schluessel(datei)) != 0)
        Ort_Sicherstellen(datei);
}

void Ort_Uebernehmen(const QString& datei) {
    const std::optional<Dateikennung> jetzt = Kennung(AT_FDCWD, DateiSperre::Systempfad(datei));
    if (jetzt && !jetzt->leer)
        bekannte[Schluessel(datei)] = Ort{*jetzt, Verzeichnis_Kennung(datei)};
}

Ort_Zustand Ort_Fuer_Befehl(const QString& datei) {
    if (const Ort_Zustand z = Ort_Pruefen(datei); z != Ort_Zustand::Ersetzt)
        return z;
    Ort_Uebernehmen(datei);
    if (const Ort_Zustand z = Ort_Pruefen(datei); z != Ort_Zustand::Da)
        return z; // gone again meanwhile
    Oberflaeche::Dialog_Anzeigen(
        Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QStringLiteral("Datenbank_ersetzt_uebernommen")) +
            QStringLiteral("\r\n") + QDir::toNativeSeparators(datei),
        Oberflaeche::Information, Oberflaeche::Tasten::OK);
    return Ort_Zustand::Da;
}

void Orte_Vergessen() {
    bekannte.clear();
}

} // namespace Datenbank
