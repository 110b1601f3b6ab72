#include "gdt/Anfrage_Datei.h"

#include "platform/core/DateiSperre.h"
#include "gdt/GDT_Satz.h"
#include "store/core/Fehler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace GDT {

namespace {

int64_t Geaendert_ms(const struct stat& st) {
    return int64_t(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
}

} // namespace

bool Zu_Kurz(const Dateistand& stand) {
    return stand.Satzlaenge_8100 && stand.Groesse < *stand.Satzlaenge_8100;
}

int64_t Noch_Warten_ms(const Dateistand& jetzt, Beobachtung& b, int64_t uhr_ms, int64_t wanduhr_ms) {
    if (!b.Stand || *b.Stand != jetzt) {
        b.Stand = jetzt;
        b.Seit_ms = uhr_ms;
    }
    int64_t ruhe = uhr_ms - b.Seit_ms;
    if (Zu_Kurz(jetzt)) {
        // Still being written, or cut off: our own looks decide, and the file is looked at again as often
        // as a whole one would be, so that one completed meanwhile is read without delay.
        return ruhe >= kUnvollstaendig_ms ? 0 : std::min(kRuhe_ms, kUnvollstaendig_ms - ruhe);
    }
    if (jetzt.Satzlaenge_8100 && *jetzt.Satzlaenge_8100 == jetzt.Groesse)
        ruhe = std::max<int64_t>(ruhe, wanduhr_ms - jetzt.Geaendert_ms);
    return ruhe >= kRuhe_ms ? 0 : kRuhe_ms - ruhe;
}

QString Datei_Suchen(const QString& verzeichnis, const QString& name) {
    if (verzeichnis.isEmpty() || name.trimmed().isEmpty())
        return QString();
    const QDir dir(verzeichnis);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    const QStringList alle = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& eintrag : alle)
        if (eintrag.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(eintrag);
    return QString();
}

Datei_Inhalt Datei_Lesen(const QString& pfad) {
    DateiSperre::Datei f =
        DateiSperre::Datei::Oeffnen(pfad, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Alles);
    if (!f.Offen())
        throw Datenbank::EDatei_Fehler::Lesen(pfad, f.Fehler());
    struct stat st {};
    std::optional<QByteArray> gelesen = f.Alles_Lesen();
    if (!gelesen || ::fstat(f.Handle(), &st) != 0)
        throw Datenbank::EDatei_Fehler::Lesen(pfad, gelesen ? errno : f.Fehler());
    f.Schliessen();

    Datei_Inhalt d;
    d.Bytes = std::move(*gelesen);
    d.Stand.Pfad = pfad;
    d.Stand.Groesse = d.Bytes.size();
    d.Stand.Geaendert_ms = Geaendert_ms(st);
    // Only the digits of field 8100 are needed, the same in every character set.
    d.Stand.Satzlaenge_8100 = GDT_Satzlaenge_8100(Satz_Lesen(d.Bytes, false).Zeilen);
    d.Pruefsumme = QCryptographicHash::hash(d.Bytes, QCryptographicHash::Sha256);
    return d;
}

bool Unveraendert(const Dateistand& stand) {
    struct stat st {};
    if (::stat(DateiSperre::Systempfad(stand.Pfad).constData(), &st) != 0)
        return false; // gone
    return st.st_size == stand.Groesse && Geaendert_ms(st) == stand.Geaendert_ms;
}

int Datei_Entfernen(const QString& pfad) {
    return ::unlink(DateiSperre::Systempfad(pfad).constData()) == 0 ? 0 : errno;
}

} // namespace GDT
