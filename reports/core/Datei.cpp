#include "reports/core/Datei.h"

#include "platform/core/Neue_Datei.h"
#include "store/core/Fehler.h"

namespace Berichte {

void Datei_Schreiben(const QString& pfad, const QByteArray& bytes) {
    using DateiSperre::Neue_Datei;
    try {
        Neue_Datei neu(pfad, DateiSperre::Zugriff::Lesen_Schreiben, DateiSperre::Freigabe::Keine);
        neu.Schreiben(bytes);
        neu.Benennen(Neue_Datei::Benennung::Ersetzen);
    } catch (const DateiSperre::ESchreiben& e) {
        throw Datenbank::EDatei_Fehler::Schreiben(e);
    }
}

} // namespace Berichte
