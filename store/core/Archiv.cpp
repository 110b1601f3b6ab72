#include "store/core/Archiv.h"

#include "platform/core/Austausch.h"
#include "platform/core/Bytes.h"
#include "platform/core/DateiSperre.h"
#include "platform/core/DatumZeit.h"
#include "platform/core/Felder.h"
#include "platform/core/ShortString.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Reste.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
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
    uint8_t Luecke = 0; // 0 in what we write; not used on restore
    uint32_t Zeit = 0;
    uint32_t Groesse = 0;
    uint32_t Attribute = 0;
    uint32_t Reserve = 0; // 0 in what we write; not used on restore

    template <class S, class F> static auto Felder(S& s, F&& f) {
        return f(s.Name, s.Luecke, s.Zeit, s.Groesse, s.Attribute, s.Reserve);
    }
};
static_assert(Bytes::Groesse<Eintrag_Kopf> == kEintrag);

QByteArray Eintrag_Schreiben(const Eintrag_Kopf& e) {
    QByteArray b;
    Bytes::Schreiber s(b);
    Bytes::Feld_Schreiben(s, e);
    return b;
}

Eintrag_Kopf Eintrag_Lesen(const QByteArray& b) {
    Bytes::Leser l(b);
    Eintrag_Kopf e;
    Bytes::Feld_Lesen(l, e);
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

const QString kDatenbank_Name = QStringLiteral("KARDILON.DB");

// A name an archive may restore: one plain file name, nothing that leaves the directory.
bool Name_Zulaessig(const QString& name) {
    if (name.isEmpty() || name.contains(QChar('/')) || name.contains(QChar('\\')))
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return name != QLatin1String(".") && name != QLatin1String("..");
}

// The names of one archive's files as the restore takes them: a plain file name, once where letter
// case is ignored (a share may ignore it), the database only in its own spelling. The backup asks
// before it stores a file and the restore for every entry, so a backup holds only what its restore
// brings back.
class Archivnamen {
public:
    enum class Urteil { Gut, Ungueltig, Zweite_Datenbank, Doppelt };

    // Takes the name in when it is good.
    Urteil Aufnehmen(const QString& name) {
        if (!Name_Zulaessig(name))
            return Urteil::Ungueltig;
        if (name != kDatenbank_Name && name.compare(kDatenbank_Name, Qt::CaseInsensitive) == 0)
            return Urteil::Zweite_Datenbank;
        if (!klein_.insert(name.toLower()).second)
            return Urteil::Doppelt;
        return Urteil::Gut;
    }

private:
    std::set<QString> klein_;
};

// True when the entry's name field holds the file name whole and the restore reads it back unchanged
// (at most 50 characters of code page 1252, no blanks at either end, which the restore trims).
bool Feld_Haelt(const QString& name) {
    decltype(Eintrag_Kopf::Name) feld;
    feld.Setzen(name);
    return feld.Text().trimmed() == name;
}

// Removes a directory with its content when the guard ends.
struct Verzeichnis_Weg {
    QString pfad;
    ~Verzeichnis_Weg() {
        if (!pfad.isEmpty())
            QDir(pfad).removeRecursively();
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
    QString stempel = DatumZeit::Datum_Text(jetzt, datumsformat) + QChar(' ') +
                      DatumZeit::Zeit_Text(jetzt, QStringLiteral("hh:mm:ss"));
    stempel.remove(QChar('.')).remove(QChar(':')).replace(QChar(' '), QChar('_'));
    return zielverzeichnis + QStringLiteral("/KARDILON_") + stempel + QStringLiteral(".BAK");
}

Sicherung Datenbank_Exportieren(const QString& datenbank_verzeichnis, const QString& zielverzeichnis) {
    Verzeichnis_Sicherstellen(datenbank_verzeichnis); // no backup of a stand-in under the real one's name
    const QString name = Archiv_Name(zielverzeichnis, Lokal(QDateTime::currentDateTime()),
                                     Einstellungen_Modell::Datumsformat_Text());
    Oberflaeche::Warten_Waehrend warten(Warten_Text());
    Oberflaeche::Nachrichten_Verarbeiten();

    Reste_Entfernen(datenbank_verzeichnis);
    Reste_Entfernen(zielverzeichnis);
    QFileInfoList dateien =
        QDir(datenbank_verzeichnis)
            .entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    dateien.removeIf([](const QFileInfo& fi) { return Ist_Rest(fi.fileName()); });
    if (dateien.isEmpty())
        throw EDatei_Fehler::Lesen(datenbank_verzeichnis, ENOENT);

    // The archive gets its name only when it is complete: a failed backup never looks like a good one.
    std::optional<DateiSperre::Neue_Datei> neu;
    try {
        neu.emplace(name, Zugriff::Lesen_Schreiben, Freigabe::Keine);
    } catch (const DateiSperre::ESchreiben& e) {
        throw EDatei_Fehler::Schreiben(e);
    }
    Datei& ziel = neu->Datei();
    if (!ziel.Schreiben_Bei(0, Archiv_Kopf()))
        throw EDatei_Fehler::Schreiben(name, ziel.Fehler());
    int64_t pos = kKopf;
    Sicherung sicherung{name, {}};
    Archivnamen namen;
    for (const QFileInfo& fi : dateien) {
        // a name the archive cannot hold is never stored cut or twice: the file is left out and named
        if (!Feld_Haelt(fi.fileName()) || namen.Aufnehmen(fi.fileName()) != Archivnamen::Urteil::Gut) {
            sicherung.Ausgelassen << fi.absoluteFilePath();
            continue;
        }
        Datei quelle = Datei::Oeffnen(fi.absoluteFilePath(), Zugriff::Lesen, Freigabe::Alles);
        if (!quelle.Offen()) {
            // a patient's lock file that another workstation holds: a patient is open there
            if (quelle.Gesperrt() && fi.fileName().startsWith(QLatin1String("PQ_"), Qt::CaseInsensitive) &&
                fi.suffix().compare(QLatin1String("tmp"), Qt::CaseInsensitive) == 0)
                throw EArchiv_Fehler(
                    Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Sicherung_Patient_offen")) +
                    QStringLiteral("\r\n") + QDir::toNativeSeparators(fi.absoluteFilePath()));
            throw EDatei_Fehler::Lesen(fi.absoluteFilePath(), quelle.Fehler());
        }
        const int64_t groesse = quelle.Groesse();
        if (groesse < 0 || groesse > int64_t(UINT32_MAX))
            throw EDatei_Fehler::Lesen(fi.absoluteFilePath(), groesse < 0 ? quelle.Fehler() : EFBIG);
        Eintrag_Kopf e;
        e.Name.Setzen(fi.fileName());
        e.Zeit = Dos_Zeit(Lokal(fi.lastModified()));
        e.Groesse = uint32_t(groesse);
        e.Attribute = fi.isWritable() ? 0x20 : 0x21; // archive, and read-only when it is
        if (!ziel.Schreiben_Bei(pos, Eintrag_Schreiben(e)))
            throw EDatei_Fehler::Schreiben(name, ziel.Fehler());
        if (!Kopieren(quelle, 0, groesse, ziel, pos + kEintrag)) {
            const int e_nr = errno;
            throw ziel.Fehler() != 0 ? EDatei_Fehler::Schreiben(name, ziel.Fehler())
                                     : EDatei_Fehler::Lesen(fi.absoluteFilePath(), e_nr);
        }
        // the content must be what the entry says, even if the file changed meanwhile
        if (quelle.Groesse() != groesse)
            throw EDatei_Fehler::Lesen(fi.absoluteFilePath(), EBUSY);
        pos += kEintrag + groesse;
        Oberflaeche::Warten_Fortschritt();
        Oberflaeche::Nachrichten_Verarbeiten();
    }
    try {
        neu->Sync();
        neu->Benennen(DateiSperre::Neue_Datei::Benennung::Ersetzen);
    } catch (const DateiSperre::ESchreiben& e) {
        throw EDatei_Fehler::Schreiben(e);
    }
    return sicherung;
}

namespace {

QString M(const QString& schluessel) {
    return Sprache::Text_Lesen(QStringLiteral("MELDUNG"), schluessel);
}

// The header's three short strings with possible lengths, and the program's name in front.
bool Kopf_Gueltig(const QByteArray& kopf) {
    const auto laenge = [&](int pos) { return uint8_t(kopf[pos]); };
    return laenge(0) <= 100 && laenge(101) <= 10 && laenge(112) <= 10 &&
           kopf.mid(1, laenge(0)).startsWith("KardilonWin");
}

bool Ist_Datei(const QString& pfad) {
    struct stat s {};
    return ::lstat(DateiSperre::Systempfad(pfad).constData(), &s) == 0;
}

// False with the reason when nothing was restored; `unveraendert` says whether the directory is as it
// was (false only when a failed replacement could not be put back).
bool Importieren(const QString& archiv, const QString& verzeichnis, QString& grund, bool& unveraendert) {
    Datei quelle = Datei::Oeffnen(archiv, Zugriff::Lesen, Freigabe::Alles);
    if (!quelle.Offen()) {
        grund = EDatei_Fehler::Lesen(archiv, quelle.Fehler()).Message();
        return false;
    }
    const int64_t groesse = quelle.Groesse();
    QByteArray kopf(kKopf, Qt::Uninitialized);
    if (groesse < kKopf || ::pread(quelle.Handle(), kopf.data(), size_t(kKopf), 0) != kKopf ||
        !Kopf_Gueltig(kopf)) {
        grund = M(QStringLiteral("Import_kein_Archiv"));
        return false;
    }
    Reste_Entfernen(verzeichnis);

    // 1. every entry into a directory of our own, checked as it comes
    Verzeichnis_Weg zwischen{Hilfsname(verzeichnis, QStringLiteral("Wiederherstellung"), false)};
    if (!QDir().mkdir(zwischen.pfad)) {
        zwischen.pfad.clear();
        grund = EDatei_Fehler::Schreiben(verzeichnis, errno).Message();
        return false;
    }
    const QString& db_name = kDatenbank_Name;
    std::map<QString, uint32_t> eintraege; // name -> packed date-time
    Archivnamen namen;
    int64_t pos = kKopf;
    while (pos < groesse) {
        QByteArray e_kopf(kEintrag, Qt::Uninitialized);
        if (groesse - pos < kEintrag ||
            ::pread(quelle.Handle(), e_kopf.data(), size_t(kEintrag), off_t(pos)) != kEintrag) {
            grund = M(QStringLiteral("Import_unvollstaendig"));
            return false;
        }
        const Eintrag_Kopf e = Eintrag_Lesen(e_kopf);
        const QString name = e.Name.Text().trimmed();
        if (int64_t(e.Groesse) > groesse - pos - kEintrag) {
            grund = M(QStringLiteral("Import_unvollstaendig"));
            return false;
        }
        if (uint8_t(e_kopf[0]) > 50 || !Name_Zulaessig(name) || !Dos_Zeit_Gueltig(e.Zeit)) {
            grund = M(QStringLiteral("Import_Eintrag_ungueltig")) + QStringLiteral("\r\n") + name;
            return false;
        }
        const int64_t inhalt = pos + kEintrag;
        pos = inhalt + int64_t(e.Groesse);
        if (Ist_Rest(name))
            continue; // a temporary of some process: never brought back
        switch (namen.Aufnehmen(name)) {
            case Archivnamen::Urteil::Gut:
                break;
            case Archivnamen::Urteil::Ungueltig: // refused above
                grund = M(QStringLiteral("Import_Eintrag_ungueltig")) + QStringLiteral("\r\n") + name;
                return false;
            case Archivnamen::Urteil::Zweite_Datenbank:
                grund = M(QStringLiteral("Import_zweite_Datenbank")) + QStringLiteral("\r\n") + name;
                return false;
            case Archivnamen::Urteil::Doppelt:
                grund = M(QStringLiteral("Import_Name_doppelt")) + QStringLiteral("\r\n") + name;
                return false;
        }
        const QString pfad = zwischen.pfad + QChar('/') + name;
        Datei ziel =
            Datei::Oeffnen(pfad, Zugriff::Lesen_Schreiben, Freigabe::Keine, DateiSperre::Anlegen::Neu);
        if (!ziel.Offen() || !Kopieren(quelle, inhalt, e.Groesse, ziel, 0) || !ziel.Sync()) {
            grund = EDatei_Fehler::Schreiben(verzeichnis + QChar('/') + name, ziel.Fehler()).Message();
            return false;
        }
        eintraege[name] = e.Zeit;
        Oberflaeche::Warten_Fortschritt();
        Oberflaeche::Nachrichten_Verarbeiten();
    }
    if (eintraege.empty()) {
        grund = M(QStringLiteral("Import_leer"));
        return false;
    }
    // the database of the archive must be one the program can load
    if (eintraege.count(db_name)) {
        Datei db = Datei::Oeffnen(zwischen.pfad + QChar('/') + db_name, Zugriff::Lesen, Freigabe::Alles);
        std::optional<QByteArray> inhalt = db.Alles_Lesen();
        if (!inhalt) {
            grund = EDatei_Fehler::Lesen(archiv, db.Fehler()).Message();
            return false;
        }
        try {
            Datenbank_Dekodieren(*inhalt);
        } catch (const EFormat& f) {
            grund = M(QStringLiteral("Import_Datenbank_ungueltig")) + QStringLiteral("\r\n") +
                    Grundtext(f.Grund());
            return false;
        }
    }
    for (const auto& [name, zeit] : eintraege)
        if (!Zeit_Setzen(zwischen.pfad + QChar('/') + name, Aus_Dos_Zeit(zeit))) {
            grund = EDatei_Fehler::Schreiben(verzeichnis + QChar('/') + name, errno).Message();
            return false;
        }

    // 2. every target is checked before the first one is replaced: the database is held while nobody
    //    uses it, every other file that will be replaced must be writable and open nowhere else
    const QString db = Datenbank_Datei(verzeichnis);
    std::vector<Datei> gehalten;
    for (int versuch = 1; Ist_Datei(db); ++versuch) {
        Datei d = Datei::Oeffnen(db, Zugriff::Lesen, Freigabe::Keine);
        if (d.Offen()) {
            gehalten.push_back(std::move(d));
            break;
        }
        if (!d.Gesperrt()) {
            grund = EDatei_Fehler::Lesen(db, d.Fehler()).Message();
            return false;
        }
        if (versuch >= Sperre_Versuche) {
            grund = EDatenbank_Gesperrt::Neu(db, true).Message();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(Sperre_Pause_ms));
    }
    if (::access(DateiSperre::Systempfad(verzeichnis).constData(), W_OK) != 0) {
        grund = EDatei_Fehler::Schreiben(verzeichnis, errno).Message();
        return false;
    }
    std::vector<QString> reihenfolge; // KARDILON.DB last
    for (const auto& [name, zeit] : eintraege)
        if (name != db_name)
            reihenfolge.push_back(name);
    if (eintraege.count(db_name))
        reihenfolge.push_back(db_name);
    for (const QString& name : reihenfolge) {
        const QString ziel = verzeichnis + QChar('/') + name;
        if (!Ist_Datei(ziel))
            continue;
        if (::access(DateiSperre::Systempfad(ziel).constData(), W_OK) != 0) {
            grund = M(QStringLiteral("Import_schreibgeschuetzt")) + QStringLiteral("\r\n") + ziel;
            return false;
        }
        if (name == db_name)
            continue; // held above
        Datei alt = Datei::Oeffnen(ziel, Zugriff::Lesen, Freigabe::Keine);
        if (!alt.Offen()) {
            grund = alt.Gesperrt() ? M(QStringLiteral("Import_in_Benutzung")) + QStringLiteral("\r\n") + ziel
                                   : EDatei_Fehler::Lesen(ziel, alt.Fehler()).Message();
            return false;
        }
        gehalten.push_back(std::move(alt));
    }

    // 3. the files take their places; a replacement that fails puts back every one before it
    Verzeichnis_Weg vorher{Hilfsname(verzeichnis, QStringLiteral("Wiederherstellung"), false)};
    if (!QDir().mkdir(vorher.pfad)) {
        vorher.pfad.clear();
        grund = EDatei_Fehler::Schreiben(verzeichnis, errno).Message();
        return false;
    }
    DateiSperre::Austausch austausch(verzeichnis, vorher.pfad);
    for (const QString& name : reihenfolge) {
        const int fehler = austausch.Ersetzen(zwischen.pfad + QChar('/') + name, name);
        if (fehler == 0)
            continue;
        if (!austausch.Zuruecklegen()) {
            grund = M(QStringLiteral("Import_Zurueck_fehlgeschlagen")) + QStringLiteral("\r\n") + vorher.pfad;
            vorher.pfad.clear(); // the previous files stay where the message says
            unveraendert = false;
            return false;
        }
        grund = EDatei_Fehler::Schreiben(verzeichnis + QChar('/') + name, fehler).Message();
        return false;
    }
    austausch.Abschliessen();
    return true;
}

} // namespace

void Datenbank_Importieren(const QString& archiv, const QString& datenbank_verzeichnis) {
    Oberflaeche::Warten_Waehrend warten(Warten_Text());
    Oberflaeche::Nachrichten_Verarbeiten();
    QString grund;
    bool unveraendert = true;
    Verzeichnis_Sicherstellen(datenbank_verzeichnis); // nothing restored into a stand-in
    if (Importieren(archiv, datenbank_verzeichnis, grund, unveraendert)) {
        Ort_Uebernehmen(Datenbank_Datei(datenbank_verzeichnis)); // the restored database is ours now
        return;
    }
    if (unveraendert)
        grund += QStringLiteral("\r\n") + M(QStringLiteral("Import_nichts_geaendert"));
    throw EArchiv_Fehler(grund);
}

} // namespace Datenbank
