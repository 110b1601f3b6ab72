#include "reports/core/Datei.h"

#include "platform/core/DateiSperre.h"
#include "store/core/Fehler.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace Berichte {

void Datei_Schreiben(const QString& pfad, const QByteArray& bytes) {
    using namespace DateiSperre;
    const QFileInfo ziel(pfad);
    const QString verzeichnis = ziel.absolutePath();
    const QString neu = verzeichnis + QStringLiteral("/~") + ziel.fileName() +
                        QStringLiteral(".%1.neu").arg(static_cast<long long>(::getpid()));
    Datei d = Datei::Oeffnen(neu, Zugriff::Lesen_Schreiben, Freigabe::Keine, Anlegen::Neu);
    if (!d.Offen())
        throw Datenbank::EDatei_Fehler::Schreiben(pfad, d.Fehler());
    try {
        if (!d.Schreiben_Bei(0, bytes) || !d.Sync())
            throw Datenbank::EDatei_Fehler::Schreiben(pfad, d.Fehler());
        if (std::rename(Systempfad(neu).constData(), Systempfad(pfad).constData()) != 0)
            throw Datenbank::EDatei_Fehler::Schreiben(pfad, errno);
    } catch (...) {
        d.Schliessen();
        ::unlink(Systempfad(neu).constData());
        throw;
    }
    Verzeichnis_Sync(verzeichnis);
}

} // namespace Berichte
