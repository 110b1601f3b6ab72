#include "store/core/Reste.h"

#include "store/core/Aufnahmen.h"
#include "store/core/Fehler.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <csignal>
#include <unistd.h>

using DateiSperre::Datei;

namespace Datenbank {
namespace {

constexpr qint64 kAlte_Ruhe_s = 3600; // an old-style leftover must have been still this long

struct Rest {
    bool gueltig = false;
    bool alt = false; // old naming without the host
    QString host;
    qint64 pid = 0;
};

// The bases the store names its temporaries after: ".neu" files replace a file of the directory,
// the two others are the backup being written and the restore's directory.
bool Basis_Passt(const QString& basis, bool neu) {
    if (basis.isEmpty())
        return false;
    return neu || basis == QLatin1String("KARDILON.BAK") || basis == QLatin1String("Wiederherstellung");
}

Rest Zerlegen(const QString& name) {
    static const QRegularExpression kNeu(
        QStringLiteral("^~(.+)@([A-Za-z0-9-]+)\\.(\\d{1,10})\\.(\\d{1,10})(\\.neu)?$"));
    static const QRegularExpression kAlt(QStringLiteral("^~(.+)\\.(\\d{1,10})\\.(\\d{1,10})(\\.neu)?$"));
    static const QRegularExpression kExport(QStringLiteral("^~(.+)\\.(\\d{1,10})\\.neu$"));
    Rest r;
    QRegularExpressionMatch m = kNeu.match(name);
    if (m.hasMatch() && Basis_Passt(m.captured(1), m.capturedLength(5) > 0)) {
        r.gueltig = true;
        r.host = m.captured(2);
        r.pid = m.captured(3).toLongLong();
        return r;
    }
    m = kAlt.match(name);
    if (m.hasMatch() && Basis_Passt(m.captured(1), m.capturedLength(4) > 0)) {
        r.gueltig = true;
        r.alt = true;
        r.pid = m.captured(2).toLongLong();
        return r;
    }
    // the exports' former naming: without host and counter, only ever a replacing file
    m = kExport.match(name);
    if (m.hasMatch() && Basis_Passt(m.captured(1), true)) {
        r.gueltig = true;
        r.alt = true;
        r.pid = m.captured(2).toLongLong();
    }
    return r;
}

// A process id that cannot be one counts as alive: nothing is removed on a guess.
bool Prozess_Lebt(qint64 pid) {
    if (pid <= 0 || pid > 0x7FFFFFFF)
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

// True when nobody has the file open (we can open it exclusively).
bool Frei(const QString& pfad) {
    Datei d = Datei::Oeffnen(pfad, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine);
    return d.Offen();
}

// Every file below a leftover directory is free; juengste receives the latest change inside.
bool Verzeichnis_Frei(const QString& pfad, QDateTime& juengste) {
    juengste = QFileInfo(pfad).lastModified();
    QDirIterator it(pfad, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QFileInfo fi(f);
        if (fi.lastModified() > juengste)
            juengste = fi.lastModified();
        if (fi.isFile() && !Frei(f))
            return false;
    }
    return true;
}

} // namespace

bool Ist_Rest(const QString& name) {
    return Zerlegen(name).gueltig;
}

int Reste_Entfernen(const QString& verzeichnis) {
    int entfernt = 0;
    const QFileInfoList eintraege =
        QDir(verzeichnis)
            .entryInfoList({QStringLiteral("~*")}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                                       QDir::NoDotAndDotDot | QDir::NoSymLinks);
    const QDateTime grenze = QDateTime::currentDateTime().addSecs(-kAlte_Ruhe_s);
    for (const QFileInfo& fi : eintraege) {
        const Rest r = Zerlegen(fi.fileName());
        if (!r.gueltig || r.pid == qint64(::getpid()) || Prozess_Lebt(r.pid))
            continue;
        if (!r.alt && r.host != Rechnername())
            continue; // another workstation's
        const QString pfad = fi.absoluteFilePath();
        if (fi.isDir()) {
            QDateTime juengste;
            if (!Verzeichnis_Frei(pfad, juengste) || (r.alt && juengste > grenze))
                continue;
            if (QDir(pfad).removeRecursively())
                ++entfernt;
        } else {
            if (r.alt && fi.lastModified() > grenze)
                continue;
            // held exclusively while it goes, so no late writer can open it in between
            Datei d = Datei::Oeffnen(pfad, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine);
            if (d.Offen() && d.Ist_Noch_Am_Pfad() && ::unlink(DateiSperre::Systempfad(pfad).constData()) == 0)
                ++entfernt;
        }
    }
    if (entfernt > 0)
        DateiSperre::Verzeichnis_Sync(verzeichnis);
    return entfernt;
}

} // namespace Datenbank
