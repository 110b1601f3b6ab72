#include "store/core/Sperrdatei.h"

#include "platform/core/Globaler_Zustand.h"
#include "platform/core/DateiSperre.h"
#include "shell/core/Definition.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"

#include <unistd.h>

using DateiSperre::Datei;

namespace Datenbank {
namespace {

struct Gehaltene_Sperre {
    Datei datei;
    bool eigene = false; // true: our exclusive lock; false: a read handle on someone else's lock file
};
Gehaltene_Sperre sperre;

} // namespace

QString Sperrdatei_Name(const QString& id) {
    return Definition::Datenbank_Pfad + QChar('/') +
           (QStringLiteral("PQ_") + Dateiname_Bereinigen(id)).trimmed() + QStringLiteral(".tmp");
}

int Sperrdatei_Anlegen(const QString& id) {
    sperre = Gehaltene_Sperre{};
    const QString name = Sperrdatei_Name(id);
    // The lock file is opened read-only even when taken: the descriptor never writes, and an existing
    // file that someone else holds is never truncated. The file we lock must still be the one at the
    // name (a releasing holder deletes it); otherwise try again with the new one.
    for (int versuch = 0; versuch < 5; ++versuch) {
        Datei d = Datei::Oeffnen(name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine,
                                 DateiSperre::Anlegen::Falls_Fehlend);
        if (!d.Offen())
            break;
        if (d.Ist_Noch_Am_Pfad()) {
            sperre.datei = std::move(d);
            sperre.eigene = true;
            return kSperre_Gehalten;
        }
    }
    Datei fremd = Datei::Oeffnen(name, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Alles);
    if (fremd.Offen())
        sperre.datei = std::move(fremd);
    return kSperre_Fremd;
}

void Sperrdatei_Loeschen(const QString& id) {
    const QString name = Sperrdatei_Name(id);
    Gehaltene_Sperre s = std::move(sperre);
    sperre = Gehaltene_Sperre{};
    // Delete while still holding the lock, so nobody can take over the file in between.
    if (s.eigene && s.datei.Offen() && s.datei.Pfad() == name && s.datei.Ist_Noch_Am_Pfad())
        ::unlink(DateiSperre::Systempfad(name).constData());
    s.datei.Schliessen();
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
