#include "platform/core/Austausch.h"

#include "platform/core/DateiSperre.h"
#include "platform/core/Neue_Datei.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace DateiSperre {

namespace {

bool Umbenennen(const QString& von, const QString& nach) {
    return std::rename(Systempfad(von).constData(), Systempfad(nach).constData()) == 0;
}

bool Vorhanden(const QString& pfad) {
    struct stat s {};
    return ::lstat(Systempfad(pfad).constData(), &s) == 0;
}

} // namespace

Austausch::Austausch(QString verzeichnis, QString ablage)
    : verzeichnis_(std::move(verzeichnis)), ablage_(std::move(ablage)) {}

int Austausch::Ersetzen(const QString& neu, const QString& name) {
    Schritt schritt{verzeichnis_ + QChar('/') + name, QString()};
    try {
        if (Vor_Dem_Benennen)
            Vor_Dem_Benennen(neu);
    } catch (...) {
        return EIO;
    }
    bool beiseite = false; // the old file was moved away rather than given a second name
    if (Vorhanden(schritt.ziel)) {
        schritt.alt = ablage_ + QChar('/') + name;
        if (::link(Systempfad(schritt.ziel).constData(), Systempfad(schritt.alt).constData()) != 0) {
            if (!Umbenennen(schritt.ziel, schritt.alt))
                return errno;
            beiseite = true;
        }
    }
    if (!Umbenennen(neu, schritt.ziel)) {
        const int fehler = errno;
        if (beiseite)
            Umbenennen(schritt.alt, schritt.ziel);
        return fehler;
    }
    schritte_.push_back(std::move(schritt));
    return 0;
}

bool Austausch::Zuruecklegen() {
    bool ok = true;
    for (auto it = schritte_.rbegin(); it != schritte_.rend(); ++it) {
        if (it->alt.isEmpty())
            ok = ::unlink(Systempfad(it->ziel).constData()) == 0 && ok;
        else
            ok = Umbenennen(it->alt, it->ziel) && ok;
    }
    schritte_.clear();
    Verzeichnis_Sync(verzeichnis_);
    return ok;
}

void Austausch::Abschliessen() {
    Verzeichnis_Sync(verzeichnis_);
}

} // namespace DateiSperre
