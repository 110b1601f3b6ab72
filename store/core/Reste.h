#pragma once
// Temporary files and directories of the store, and the leftovers that a killed process leaves of
// them. Every rewrite, backup, restore and database creation first works on a temporary beside its
// target whose name says whose it is (files through DateiSperre::Neue_Datei):
//
//     "~" + base + "@" + host + "." + pid + "." + counter [+ ".neu"]
//
// (host = this computer's name, letters, digits and "-" only). Releases before this naming left
// "~" + base + "." + pid + "." + counter [+ ".neu"] without the host, and exports were once written
// through "~" + name + "." + pid + ".neu".
//
// A leftover is removed only when it is surely dead: named with this host and a process that no
// longer runs here, and no open of it exists anywhere (a live writer holds its temporary open with a
// share mode). One of another workstation is never touched. An old-style name, which cannot tell the
// workstation, is removed only when in addition nothing of it was changed for an hour.
#include "platform/core/Neue_Datei.h"

#include <QString>

namespace Datenbank {

// The naming of the temporaries is the platform writer's.
using DateiSperre::Hilfsname;
using DateiSperre::Rechnername;

// True when the file name is one of our temporaries (either naming, any host, live or not). A backup
// never takes one, a restore never brings one back.
bool Ist_Rest(const QString& name);

// Removes the dead leftovers in the directory (see above); returns how many went.
int Reste_Entfernen(const QString& verzeichnis);

} // namespace Datenbank
