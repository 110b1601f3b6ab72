#include "platform/core/Programmdaten.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef KW_DATEN_RELATIV
#define KW_DATEN_RELATIV "../share/kardilon"
#endif

namespace Programmdaten {

QString Verzeichnis(const QString& programm_verzeichnis) {
    const QString programm = QDir::cleanPath(programm_verzeichnis);
    const QString installiert = QDir::cleanPath(programm + QStringLiteral("/" KW_DATEN_RELATIV));
    if (!QFileInfo::exists(programm + QStringLiteral("/Language.txt")) &&
        QFileInfo::exists(installiert + QStringLiteral("/Language.txt")))
        return installiert;
    return programm;
}

QString Verzeichnis() {
    return Verzeichnis(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath());
}

} // namespace Programmdaten
