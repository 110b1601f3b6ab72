// The backup archive reader: any archive is restored or refused, and nothing lands outside the
// database directory.
#include "store/core/Archiv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t laenge) {
    static QTemporaryDir wurzel;
    QDir(wurzel.path()).removeRecursively();
    QDir().mkpath(wurzel.path() + QStringLiteral("/db"));
    const QString archiv = wurzel.path() + QStringLiteral("/a.BAK");
    {
        QFile f(archiv);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(daten), qint64(laenge));
    }
    try {
        Datenbank::Datenbank_Importieren(archiv, wurzel.path() + QStringLiteral("/db"));
    } catch (const Datenbank::EArchiv_Fehler&) {
        // refused: the reason is what the user sees
    }
    if (QDir(wurzel.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size() != 2)
        __builtin_trap(); // something was written beside the database directory
    return 0;
}
