#include "gdt/Anfrage_Datei.h"

#include "platform/core/DateiSperre.h"
#include "platform/core/Globaler_Zustand.h"
#include "platform/core/Uhr.h"
#include "gdt/GDT_Fehler.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "store/core/Datenbank.h"
#include "store/core/Fehler.h"
#include "basis/core/Text.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using Text::T;

namespace GDT {

namespace {

void Fehler_Zeigen(const QString& meldung) {
    Oberflaeche::Dialog_Anzeigen(meldung, Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
}

// A request that could not be deleted: its state and content, so the same file is not run again.
struct Nicht_Geloescht {
    Dateistand Stand;
    QByteArray Pruefsumme;
};

Beobachtung g_beobachtung;
std::optional<Nicht_Geloescht> g_nicht_geloescht;

int64_t Geaendert_ms(const struct stat& st) {
    return int64_t(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000;
}

int System_Entfernen(const QString& pfad) {
    return ::unlink(DateiSperre::Systempfad(pfad).constData()) == 0 ? 0 : errno;
}

} // namespace

std::function<int(const QString& pfad)> Anfrage_Entfernen;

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

Abholung Anfrage_Abholen(const QString& verzeichnis, const QString& name, bool einstellung_oem,
                         const QString& datumsformat) {
    Abholung ab;
    ab.Pfad = Datei_Suchen(verzeichnis, name);
    if (ab.Pfad.isEmpty()) {
        g_beobachtung = {};
        return ab;
    }
    DateiSperre::Datei f =
        DateiSperre::Datei::Oeffnen(ab.Pfad, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Alles);
    if (!f.Offen())
        throw Datenbank::EDatei_Fehler::Lesen(ab.Pfad, f.Fehler());
    struct stat st {};
    const std::optional<QByteArray> gelesen = f.Alles_Lesen();
    if (!gelesen || ::fstat(f.Handle(), &st) != 0)
        throw Datenbank::EDatei_Fehler::Lesen(ab.Pfad, gelesen ? errno : f.Fehler());
    f.Schliessen();
    const QByteArray& bytes = *gelesen;

    Dateistand& stand = ab.Stand;
    stand.Pfad = ab.Pfad;
    stand.Groesse = bytes.size();
    stand.Geaendert_ms = Geaendert_ms(st);
    // Only the digits of field 8100 are needed, the same in every character set.
    stand.Satzlaenge_8100 = GDT_Satzlaenge_8100(Satz_Lesen(bytes, false).Zeilen);
    ab.Pruefsumme = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);

    if (g_nicht_geloescht && g_nicht_geloescht->Stand == stand &&
        g_nicht_geloescht->Pruefsumme == ab.Pruefsumme) {
        ab.Art = Abholung_Art::Schon_Gemeldet;
        return ab;
    }
    ab.Warten_ms = Noch_Warten_ms(stand, g_beobachtung, Uhr::Jetzt_ms(), QDateTime::currentMSecsSinceEpoch());
    if (ab.Warten_ms > 0) {
        ab.Art = Abholung_Art::Wartet;
        return ab;
    }
    g_beobachtung = {};

    if (Zu_Kurz(stand)) {
        Fehler_Zeigen(T("FEHLER", "GDT_Anfrage_unvollstaendig") + QStringLiteral("\r\n") +
                      QDir::toNativeSeparators(ab.Pfad));
        ab.Art = Abholung_Art::Abgelehnt;
        Anfrage_Erledigt(ab);
        return ab;
    }
    try {
        ab.Gelesen = Anfrage_Lesen(bytes, einstellung_oem, datumsformat);
        ab.Art = Abholung_Art::Bereit;
    } catch (const Definition::Exception& e) {
        Fehler_Zeigen(e.Message());
        ab.Art = Abholung_Art::Abgelehnt;
        Anfrage_Erledigt(ab);
    }
    return ab;
}

void Anfrage_Erledigt(const Abholung& ab) {
    struct stat st {};
    if (::stat(DateiSperre::Systempfad(ab.Pfad).constData(), &st) != 0)
        return; // gone already
    if (st.st_size != ab.Stand.Groesse || Geaendert_ms(st) != ab.Stand.Geaendert_ms)
        return; // written anew meanwhile: a new request
    const int fehler = Anfrage_Entfernen ? Anfrage_Entfernen(ab.Pfad) : System_Entfernen(ab.Pfad);
    if (fehler == 0 || fehler == ENOENT) {
        g_nicht_geloescht.reset();
        return;
    }
    g_nicht_geloescht = Nicht_Geloescht{ab.Stand, ab.Pruefsumme};
    Fehler_Zeigen(T("FEHLER", "GDT_Anfrage_nicht_loeschbar") + QStringLiteral("\r\n") +
                  QDir::toNativeSeparators(ab.Pfad) + QStringLiteral("\r\n") + Datenbank::Grundtext(fehler));
}

Import_Ergebnis Importieren(const Anfrage& a, const QString& datenbank_datei) {
    Import_Ergebnis erg;
    Definition::Patient_Satz& patient = erg.Patient;
    const QString id = a.Patient.ID.Getrimmt();

    if (const std::optional<Datenbank::Patient_Stelle> gefunden =
            Datenbank::Patient_Finden(datenbank_datei, id)) {
        patient = gefunden->Patient;
    } else {
        if (a.Art == Satzart::Daten_Zeigen) {
            Fehler_Zeigen(EMissingPatient::Neu().Message());
            return erg;
        }
        try {
            Datenbank::Praefix_Pruefen(datenbank_datei, id);
            patient = Datenbank::Patient_Anfuegen(datenbank_datei, a.Patient).Patient;
        } catch (const Datenbank::EPraefix_Belegt& e) {
            Fehler_Zeigen(EKennung_Praefix_Belegt::Neu(id, e.Anderer()).Message());
            return erg;
        }
        if (a.Art == Satzart::Stammdaten)
            Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "GDT_Patientendaten_in_der_Datenbank"),
                                         Oberflaeche::Information, Oberflaeche::Tasten::OK);
    }
    if (a.Art == Satzart::Daten_Zeigen) {
        if (a.Zeitpunkt_Ungueltig)
            Oberflaeche::Dialog_Anzeigen(Mit_Wert(T("FEHLER", "GDT_Zeitpunkt_ungueltig"),
                                                  (a.Text_6200 + QLatin1Char(' ') + a.Text_6201).trimmed()),
                                         Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
        else
            erg.Aufnahme_Zeitpunkt = a.Aufnahme_Zeitpunkt;
    }
    erg.Erfolg = true;
    erg.ID = patient.ID.Text();
    erg.Status_Name = patient.Name.Getrimmt() + QStringLiteral(", ") + patient.Vorname.Getrimmt();
    erg.Status_ID = patient.ID.Getrimmt();
    return erg;
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("GDT_Anfrage"), &Anfrage_Zuruecksetzen);
} // namespace

void Anfrage_Zuruecksetzen() {
    Anfrage_Entfernen = nullptr;
    g_beobachtung = {};
    g_nicht_geloescht.reset();
}

} // namespace GDT
