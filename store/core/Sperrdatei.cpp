#include "store/core/Sperrdatei.h"

#include "platform/core/Globaler_Zustand.h"
#include "platform/core/DateiSperre.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"

#include "basis/core/Sprache.h"
#include "store/core/Fehler.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <chrono>
#include <thread>
#include <unistd.h>

using DateiSperre::Datei;

namespace Datenbank {
namespace {

struct Gehaltene_Sperre {
    Datei datei;
    bool eigene = false;   // true: our exclusive lock; false: a read handle on someone else's lock file
    bool angelegt = false; // this process created the lock file, but lost the race for it
};
Gehaltene_Sperre sperre;

// Attempts while the share-mode check refuses, and the longest pause between two. A real holder costs
// the waiting user well under a tenth of a second; two racing workstations pick pauses of their own, so
// they do not meet again.
constexpr int kVersuche = 8;
constexpr int kPause_Max_ms = 12;

void Kurz_Warten() {
    // drawn from the system's entropy: a generator whose state a forked process copied would give both
    // racers the same pauses, and they would meet again at every attempt
    const int ms = 1 + int(QRandomGenerator::system()->bounded(kPause_Max_ms));
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Removes the lock file when nobody holds it: taken exclusively, still at its name, deleted while held.
void Entfernen_Falls_Frei(const QString& name) {
    Datei d = Datei::Oeffnen(name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine);
    if (d.Offen() && d.Ist_Noch_Am_Pfad())
        ::unlink(DateiSperre::Systempfad(name).constData());
}

} // namespace

QString Sperrdatei_Name(const QString& id) {
    return Einstellungen_Modell::Datenbank_Verzeichnis() + QChar('/') +
           (QStringLiteral("PQ_") + Dateiname_Bereinigen(id)).trimmed() + QStringLiteral(".tmp");
}

Sperre_Ergebnis Sperrdatei_Anlegen(const QString& id) {
    sperre = Gehaltene_Sperre{};
    const QString name = Sperrdatei_Name(id);
    // The lock file is opened read-only even when taken: the descriptor never writes, and an existing
    // file that someone else holds is never truncated. The file we lock must still be the one at the
    // name (a releasing holder deletes it); otherwise try again with the new one.
    bool angelegt = false;
    int fehler = 0;
    for (int versuch = 0; versuch < kVersuche; ++versuch) {
        if (versuch > 0)
            Kurz_Warten();
        // made anew, so that we know whether a lost race leaves our file behind
        Datei d = Datei::Oeffnen(name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine,
                                 DateiSperre::Anlegen::Neu);
        if (d.Offen() || d.Gesperrt())
            angelegt = true; // the name is ours, whether or not the share-mode check let us keep it
        else if (d.Fehler() == EEXIST)
            d = Datei::Oeffnen(name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine);
        if (d.Offen()) {
            if (d.Ist_Noch_Am_Pfad()) {
                sperre.datei = std::move(d);
                sperre.eigene = true;
                return {Sperre_Art::Gehalten, 0};
            }
            continue; // released and deleted meanwhile
        }
        fehler = d.Fehler();
        if (fehler == ENOENT && QFileInfo(Einstellungen_Modell::Datenbank_Verzeichnis()).isDir())
            continue; // deleted between our two opens
        if (!d.Gesperrt())
            break; // cannot be made: no retry helps
    }
    Datei fremd = Datei::Oeffnen(name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Alles);
    if (fremd.Offen())
        sperre.datei = std::move(fremd);
    sperre.angelegt = angelegt;
    if (fehler == EWOULDBLOCK || fehler == EAGAIN)
        return {Sperre_Art::Fremd, 0};
    return {Sperre_Art::Nicht_Moeglich, fehler};
}

QString Sperre_Meldung(const Sperre_Ergebnis& ergebnis, const QString& id) {
    if (ergebnis.Art == Sperre_Art::Nicht_Moeglich)
        return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QStringLiteral("Sperrdatei_nicht_anlegbar")) +
               QStringLiteral("\r\n") + QDir::toNativeSeparators(Sperrdatei_Name(id)) +
               QStringLiteral("\r\n") + Grundtext(ergebnis.Fehler);
    return Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QStringLiteral("Patient_gesperrt"));
}

void Sperrdatei_Loeschen(const QString& id) {
    const QString name = Sperrdatei_Name(id);
    Gehaltene_Sperre s = std::move(sperre);
    sperre = Gehaltene_Sperre{};
    // Delete while still holding the lock, so nobody can take over the file in between.
    if (s.eigene && s.datei.Offen() && s.datei.Pfad() == name && s.datei.Ist_Noch_Am_Pfad())
        ::unlink(DateiSperre::Systempfad(name).constData());
    s.datei.Schliessen();
    // a file we made but never held goes when the race is over and nobody holds it
    if (!s.eigene && s.angelegt)
        Entfernen_Falls_Frei(name);
}

bool Sperre_Gehalten() {
    return sperre.eigene && sperre.datei.Offen();
}

void Sperre_Zuruecksetzen() {
    sperre = Gehaltene_Sperre{};
}

} // namespace Datenbank

namespace {
// the store's one reset (Zuruecksetzen.cpp), registered by every file that holds store state
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Datenbank"), &Datenbank::Zuruecksetzen);
} // namespace
