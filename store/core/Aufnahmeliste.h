#pragma once
// The entries of a patient's recordings list: the start as date and time in parentheses, padded to 40
// characters, followed by the .VEX file name without directory. Widget-free; the comparison list of the
// evaluation window uses the same entries.
#include "store/core/Aufnahmen.h"

#include <QString>
#include <QStringList>

namespace Aufnahmeliste {

// Format("%-40s%-s", [start in the program's formats, file name]).
QString Eintrag(double beginn, const QString& dateiname);

// The start part (characters 1-40) and the file part (from character 40 on), both trimmed.
QString Titel(const QString& eintrag);
QString Datei(const QString& eintrag);

// What the list says of a file of the patient's file names that it leaves out because the file carries
// another patient's ID: the language file's text, the file's path and the ID it carries, one to a line,
// as the damaged files are named.
QString Ausgelassen_Meldung(const Datenbank::Fremde_Aufnahme& datei);

// Newest first: by the start read back from the entry, equal starts by the higher recording number.
// Entries whose start cannot be read keep their place relative to each other.
void Auswertungen_Sortieren(QStringList& liste);

} // namespace Aufnahmeliste
