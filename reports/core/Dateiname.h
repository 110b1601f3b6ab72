#pragma once
// The name of an export file (PDF, text export, the GDT answer's PDF):
//   P^REPORT_<computer>^1_<ID>^<surname>^<first name>_<recording start>_<now><extension>
// with both times as "yyyyMMddHHmmss". Every part taken from patient data or the computer is cleaned like
// a recording file name (Datenbank::Dateiname_Bereinigen: no path separator, no character a file name
// cannot hold, no control character), so the name always stays inside the export directory.
#include "basis/core/Records.h"

#include <QDateTime>
#include <QString>

namespace Berichte {

struct TExportname {
    QString Art = QStringLiteral("REPORT");
    QString Computer;
    QString Nummer = QStringLiteral("1");
    QString Patient_ID, Name, Vorname;
    QString Beginn;      // recording start "yyyyMMddHHmmss"
    QString Jetzt;       // creation time "yyyyMMddHHmmss"
    QString Erweiterung; // with its dot: ".PDF", ".TXT"

    QString Dateiname() const;
};

// The parts of an export name from the patient's fields (as stored; they are trimmed and cleaned), the
// recording's start and the current time (days since 1899-12-30, local time), the computer's name and
// the extension.
TExportname Exportname(const QString& id, const QString& name, const QString& vorname, double beginn,
                       double jetzt, const QString& computer, const QString& erweiterung);

// The export file name of a recording's patient copy and start (its evaluation's Statistik_Gesamt.Beginn)
// at the current time on this computer.
QString PDF_Dateiname(const Definition::Patient_Satz& patient, double beginn, const QString& erweiterung);

// This computer's name; "Computer" when the system gives none.
QString Computername();

} // namespace Berichte
