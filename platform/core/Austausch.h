#pragma once
// Replacing a set of files in one directory as one step (a restore puts back a whole database).
//
// Each new file, written whole and flushed beforehand, takes its target's name in turn (Ersetzen). A file
// it replaces is kept in a set-aside directory until the set is complete: under a second name where the
// file system allows it, so the target's name never goes missing, else moved there. When a replacement
// fails, that target is as it was, and Zuruecklegen puts every earlier one back, the last first.
// Abschliessen and Zuruecklegen flush the directory's entries to the disk.
//
// The caller makes the set-aside directory and removes it afterwards (it holds the replaced files).
// Vor_Dem_Benennen (Neue_Datei.h) is called with each new file before it is named; an exception from it
// fails that replacement with EIO. Single-threaded; any thread.
#include <QString>
#include <vector>

namespace DateiSperre {

class Austausch {
public:
    Austausch(QString verzeichnis, QString ablage);

    // Puts `neu` in place of verzeichnis/name. 0 when done, else the errno of the failure.
    int Ersetzen(const QString& neu, const QString& name);
    // Puts back everything replaced so far, the last first. False when something could not be put
    // back; the replaced files then stay in the set-aside directory.
    bool Zuruecklegen();
    void Abschliessen();

private:
    struct Schritt {
        QString ziel;
        QString alt; // where the replaced file is kept; empty when there was none
    };
    QString verzeichnis_;
    QString ablage_;
    std::vector<Schritt> schritte_;
};

} // namespace DateiSperre
