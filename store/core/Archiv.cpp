#include "store/core/Archiv.h"

#include "platform/core/Bytes.h"
#include "platform/core/DateiSperre.h"
#include "platform/core/DatumZeit.h"
#include "platform/core/ShortString.h"
#include "shell/core/Oberflaeche.h"
#include "shell/core/Sprache.h"
#include "store/core/Datenbank.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using DateiSperre::Datei;
using DateiSperre::Freigabe;
using DateiSperre::Zugriff;

namespace Datenbank {
namespace {

constexpr qsizetype kKopf = 123;
constexpr qsizetype kEintrag = 68;
constexpr qsizetype kBlock = 1 << 20;

QByteArray Archiv_Kopf() {
    QByteArray b;
    Bytes::Schreiber s(b);
    ShortString<100> programm;
    programm.Setzen_Aufgefuellt(QStringLiteral("KardilonWin 8.1 english"));
    ShortString<10> version, datum;
    version.Setzen_Aufgefuellt(QStringLiteral("1.0"));
    datum.Setzen(QStringLiteral("06.07.2005"));
    programm.Schreiben(s);
    version.Schreiben(s);
    datum.Schreiben(s);
    return b;
}

struct Eintrag_Kopf {
    ShortString<50> Name;
    uint32_t Zeit = 0;
    uint32_t Groesse = 0;
    uint32_t Attribute = 0;
};

QByteArray Eintrag_Schreiben(const Eintrag_Kopf& e) {
    QByteArray b;
    Bytes::Schreiber s(b);
    e.Name.Schreiben(s);
    s.u8(0);
    s.u32(e.Zeit);
    s.u32(e.Groesse);
    s.u32(e.Attribute);
    s.u32(0);
    return b;
}

Eintrag_Kopf Eintrag_Lesen(const QByteArray& b) {
    Bytes::Leser l(b);
    Eintrag_Kopf e;
    e.Name.Lesen(l);
    l.u8();
    e.Zeit = l.u32();
    e.Groesse = l.u32();
    e.Attribute = l.u32();
    return e;
}

QString Warten_Text() {
    return Sprache::Text_Lesen(QStringLiteral("MELDUNG"),
                               QStringLiteral("Warten_Sie_bitte_einen_Augenblick"));
}

double Lokal(const QDateTime& zeit) {
    const QDateTime l = zeit.toLocalTime();
    const QTime t = l.time();
    return DatumZeit::Kodieren(l.date(), t.hour(), t.minute(), t.second(), t.msec());
}

bool Zeit_Setzen(const QString& pfad, double datum_zeit) {
    const QDate d = DatumZeit::Datum(datum_zeit);
    const int ms = DatumZeit::Ms_des_Tages(datum_zeit);
    const QDateTime zeit(d, QTime::fromMSecsSinceStartOfDay(ms), Qt::LocalTime);
    if (!zeit.isValid())
        return false;
    struct timespec t[2];
    t[0].tv_sec = t[1].tv_sec = time_t(zeit.toSecsSinceEpoch());
    t[0].tv_nsec = t[1].tv_nsec = 0;
    return ::utimensat(AT_FDCWD, DateiSperre::Systempfad(pfad).constData(), t, 0) == 0;
}

// A name an archive may restore: one plain file name, nothing that leaves the directory.
bool Name_Zulaessig(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1String("..")) || name.contains(QChar('/')) ||
        name.contains(QChar('\\')))
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return name != QLatin1String(".");
}

QString Hilfsname(const QString& verzeichnis, const QString& art) {
    static std::atomic<unsigned> zaehler{0};
    return verzeichnis + QStringLiteral("/~%1.%2.%3").arg(art).arg(::getpid()).arg(++zaehler);
}

// Removes a directory with its content when the guard ends.
struct Verzeichnis_Weg {
    QString pfad;
    ~Verzeichnis_Weg() {
        if (!pfad.isEmpty())
            QDir(pfad).removeRecursively();
    }
};

struct Datei_Weg {
    QString pfad;
    ~Datei_Weg() {
        if (!pfad.isEmpty())
            ::unlink(DateiSperre::Systempfad(pfad).constData());
    }
};

bool Kopieren(Datei& quelle, int64_t von, int64_t anzahl, Datei& ziel, int64_t nach) {
    while (anzahl > 0) {
        QByteArray block(qsizetype(std::min<int64_t>(anzahl, kBlock)), Qt::Uninitialized);
        ssize_t n = ::pread(quelle.Handle(), block.data(), size_t(block.size()), off_t(von));
        if (n <= 0)
            return false;
        block.truncate(qsizetype(n));
        if (!ziel.Schreiben_Bei(nach, block))
            return false;
        von += n;
        nach += n;
        anzahl -= n;
    }
    return true;
}

} // namespace

uint32_t Dos_Zeit(double datum_zeit) {
    QDate d = DatumZeit::Datum(datum_zeit);
    int ms = DatumZeit::Ms_des_Tages(datum_zeit);
    if (d.year() < 1980)
        return (1u << 5 | 1u) << 16; // 01.01.1980 00:00:00, the earliest the form holds
    if (d.year() > 2107)
        d = QDate(2107, 12, 31), ms = 86'399'000;
    const int s = ms / 1000;
    const uint32_t datum = uint32_t((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    const uint32_t zeit = uint32_t((s / 3600) << 11 | (s / 60 % 60) << 5 | (s % 60) / 2);
    return datum << 16 | zeit;
}

bool Dos_Zeit_Gueltig(uint32_t dos) {
    const uint32_t datum = dos >> 16, zeit = dos & 0xFFFF;
    return QDate::isValid(int(datum >> 9) + 1980, int(datum >> 5 & 15), int(datum & 31)) &&
           (zeit >> 11) < 24 && (zeit >> 5 & 63) < 60 && (zeit & 31) < 30;
}

double Aus_Dos_Zeit(uint32_t dos) {
    const uint32_t datum = dos >> 16, zeit = dos & 0xFFFF;
    return DatumZeit::Kodieren(QDate(int(datum >> 9) + 1980, int(datum >> 5 & 15), int(datum & 31)),
                               int(zeit >> 11), int(zeit >> 5 & 63), int(zeit & 31) * 2);
}

QString Archiv_Name(const QString& zielverzeichnis, double jetzt, const QString& datumsformat) {
    QString stempel =
        DatumZeit::Datum_Text(jetzt, datumsformat.isEmpty() ? DatumZeit::kDateiDatum : datumsformat) +
        QChar(' ') + DatumZeit::Zeit_Text(jetzt, QStringLiteral("hh:mm:ss"));
    stempel.remove(QChar('.')).remove(QChar(':')).replace(QChar(' '), QChar('_'));
    return zielverzeichnis + QStringLiteral("/KARDILON_") + stempel + QStringLiteral(".BAK");
}

bool Datenbank_Exportieren(const QString& datenbank_verzeichnis, const QString& zielverzeichnis,
                           QString* archiv) {
    const QString name =
        Archiv_Name(zielverzeichnis, Lokal(QDateTime::currentDateTime()), Definition::Datumsformat_Text);
    Oberflaeche::Warten_Waehrend warten(Warten_Text());
    Oberflaeche::Nachrichten_Verarbeiten();

    const QFileInfoList dateien =
        QDir(datenbank_verzeichnis)
            .entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    if (dateien.isEmpty())
        return false;

    // The archive gets its name only when it is complete: a failed backup never looks like a good one.
    Datei_Weg neu{Hilfsname(zielverzeichnis, QStringLiteral("KARDILON.BAK"))};
    Datei ziel =
        Datei::Oeffnen(neu.pfad, Zugriff::Lesen_Schreiben, Freigabe::Keine, DateiSperre::Anlegen::Neu);
    if (!ziel.Offen() || !ziel.Schreiben_Bei(0, Archiv_Kopf()))
        return false;
    int64_t pos = kKopf;
    for (const QFileInfo& fi : dateien) {
        Datei quelle = Datei::Oeffnen(fi.absoluteFilePath(), Zugriff::Lesen, Freigabe::Alles);
        if (!quelle.Offen())
            return false;
        const int64_t groesse = quelle.Groesse();
        if (groesse < 0 || groesse > int64_t(UINT32_MAX))
            return false;
        Eintrag_Kopf e;
        e.Name.Setzen(fi.fileName());
        e.Zeit = Dos_Zeit(Lokal(fi.lastModified()));
        e.Groesse = uint32_t(groesse);
        e.Attribute = fi.isWritable() ? 0x20 : 0x21; // archive, and read-only when it is
        if (!ziel.Schreiben_Bei(pos, Eintrag_Schreiben(e)) ||
            !Kopieren(quelle, 0, groesse, ziel, pos + kEintrag))
            return false;
        // the content must be what the entry says, even if the file changed meanwhile
        if (quelle.Groesse() != groesse)
            return false;
        pos += kEintrag + groesse;
        Oberflaeche::Warten_Fortschritt();
        Oberflaeche::Nachrichten_Verarbeiten();
    }
    if (!ziel.Sync())
        return false;
    if (::rename(DateiSperre::Systempfad(neu.pfad).constData(), DateiSperre::Systempfad(name).constData()) !=
        0)
        return false;
    neu.pfad.clear();
    DateiSperre::Verzeichnis_Sync(zielverzeichnis);
    if (archiv)
        *archiv = name;
    return true;
}

bool Datenbank_Importieren(const QString& archiv, const QString& datenbank_verzeichnis) {
    if (archiv.isEmpty())
        return false;
    Oberflaeche::Warten_Waehrend warten(Warten_Text());
    Oberflaeche::Nachrichten_Verarbeiten();

    Datei quelle = Datei::Oeffnen(archiv, Zugriff::Lesen, Freigabe::Alles);
    if (!quelle.Offen())
        return false;
    const int64_t groesse = quelle.Groesse();
    if (groesse < kKopf)
        return false;

    // 1. every entry into a directory of our own
    Verzeichnis_Weg zwischen{Hilfsname(datenbank_verzeichnis, QStringLiteral("Wiederherstellung"))};
    if (!QDir().mkdir(zwischen.pfad)) {
        zwischen.pfad.clear();
        return false;
    }
    std::map<QString, uint32_t> eintraege; // name -> packed date-time; KARDILON.DB goes last
    int64_t pos = kKopf;
    while (pos < groesse) {
        if (groesse - pos < kEintrag)
            return false;
        QByteArray kopf(kEintrag, Qt::Uninitialized);
        if (::pread(quelle.Handle(), kopf.data(), size_t(kEintrag), off_t(pos)) != kEintrag)
            return false;
        const Eintrag_Kopf e = Eintrag_Lesen(kopf);
        const QString name = e.Name.Text().trimmed();
        if (!Name_Zulaessig(name) || !Dos_Zeit_Gueltig(e.Zeit) ||
            int64_t(e.Groesse) > groesse - pos - kEintrag)
            return false;
        Datei ziel = Datei::Oeffnen(zwischen.pfad + QChar('/') + name, Zugriff::Lesen_Schreiben,
                                    Freigabe::Keine, DateiSperre::Anlegen::Falls_Fehlend);
        if (!ziel.Offen() || !ziel.Kuerzen(0) || !Kopieren(quelle, pos + kEintrag, e.Groesse, ziel, 0) ||
            !ziel.Sync())
            return false;
        eintraege[name] = e.Zeit;
        pos += kEintrag + int64_t(e.Groesse);
        Oberflaeche::Warten_Fortschritt();
        Oberflaeche::Nachrichten_Verarbeiten();
    }
    for (const auto& [name, zeit] : eintraege)
        if (!Zeit_Setzen(zwischen.pfad + QChar('/') + name, Aus_Dos_Zeit(zeit)))
            return false;

    // 2. the whole archive was read: the files take their places, the database while nobody uses it
    const QString db = Datenbank_Datei(datenbank_verzeichnis);
    Datei db_gehalten;
    for (int versuch = 1; QFileInfo::exists(db); ++versuch) {
        db_gehalten = Datei::Oeffnen(db, Zugriff::Lesen, Freigabe::Keine);
        if (db_gehalten.Offen())
            break;
        if (!db_gehalten.Gesperrt() || versuch >= Sperre_Versuche)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(Sperre_Pause_ms));
    }
    std::vector<QString> reihenfolge;
    for (const auto& [name, zeit] : eintraege)
        if (name != QLatin1String("KARDILON.DB"))
            reihenfolge.push_back(name);
    if (eintraege.count(QStringLiteral("KARDILON.DB")))
        reihenfolge.push_back(QStringLiteral("KARDILON.DB"));
    for (const QString& name : reihenfolge) {
        const QString ziel = datenbank_verzeichnis + QChar('/') + name;
        Datei alt; // a file another workstation has open is not replaced under it
        if (name != QLatin1String("KARDILON.DB") && QFileInfo::exists(ziel)) {
            alt = Datei::Oeffnen(ziel, Zugriff::Lesen, Freigabe::Keine);
            if (!alt.Offen())
                return false;
        }
        if (::rename(DateiSperre::Systempfad(zwischen.pfad + QChar('/') + name).constData(),
                     DateiSperre::Systempfad(ziel).constData()) != 0)
            return false;
    }
    DateiSperre::Verzeichnis_Sync(datenbank_verzeichnis);
    return true;
}

} // namespace Datenbank
