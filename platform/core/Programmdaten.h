#pragma once
// Where the program's own read-only files lie (language files, report layouts, the serial-port texts'
// catalogue): beside the executable in the build tree, or in the installed data directory
// (<prefix>/share/kardilon for <prefix>/bin/KardilonWin).
#include <QString>

namespace Programmdaten {

// The data directory for an executable in `programm_verzeichnis`: the installed data directory when the
// executable lies in an installed tree (the data directory beside its bin/ holds the language list),
// otherwise the program's own directory. No trailing separator.
QString Verzeichnis(const QString& programm_verzeichnis);

// The same for the running program (QCoreApplication::applicationDirPath, the current directory
// before the application object exists).
QString Verzeichnis();

} // namespace Programmdaten
