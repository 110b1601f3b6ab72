#include "store/core/Fehler.h"

#include "shell/core/Sprache.h"

#include <QDir>

namespace Datenbank {
namespace {

QString Meldung(const char* schluessel, const QString& pfad, const QString& grund) {
    QString m = Sprache::Text_Lesen(QStringLiteral("FEHLER"), QString::fromLatin1(schluessel));
    m += QStringLiteral("\r\n") + QDir::toNativeSeparators(pfad);
    if (!grund.isEmpty())
        m += QStringLiteral("\r\n") + grund;
    return m;
}

} // namespace

EDatei_Fehler EDatei_Fehler::Lesen(const QString& pfad, const QString& grund) {
    return EDatei_Fehler(Meldung("Datei_nicht_lesbar", pfad, grund));
}

EDatei_Fehler EDatei_Fehler::Schreiben(const QString& pfad, const QString& grund) {
    return EDatei_Fehler(Meldung("Datei_nicht_schreibbar", pfad, grund));
}

EDatei_Beschaedigt EDatei_Beschaedigt::Neu(const QString& pfad, const QString& grund) {
    return EDatei_Beschaedigt(Meldung("Datei_beschaedigt", pfad, grund));
}

EDatenbank_Gesperrt EDatenbank_Gesperrt::Neu(const QString& pfad) {
    return EDatenbank_Gesperrt(Meldung("Datenbank_gesperrt", pfad, QString()));
}

} // namespace Datenbank
