#pragma once
// The nine data connections of the reports. Each declares its fields in a fixed order and answers them
// from what the evaluation shows (TAnzeige): the letterhead and patient fields every connection leads
// with, its own body, and the footer fields it ends with. The summary, statistics and chart connections
// have one row; the two table connections walk the rows of the single-values and hourly-means tables.
//
// The single-values table without failed measurements leaves out exactly the failed blood-pressure
// measurements (their diastolic field holds the recorder's error number); in a combined recording a
// successful measurement whose SpO2 interval reports sensor errors is a valid reading and is printed.
// In an SpO2-only recording only the error rows (samples without SpO2 that carry a status) are left out;
// a reading whose status shows a module code is printed with it.
#include "platform/report/Bericht.h"
#include "reports/core/Anzeige.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace Berichte {

// The layout of the table connections, from the counts of measurements and samples.
enum class TTabellenart { Keine, Beide, Blutdruck, SpO2 };
TTabellenart Tabellenart(const TAnzeige& a);

// The connection a named report reads ("RvZusammenfassung" for "ReportZusammenfassung", ...); empty for
// a name that is none of the nine reports.
QString Verbindungsname(const QString& bericht);

// A new connection of that name over the evaluation shown; nullptr for an unknown name. The connection
// reads `a` while the report runs: it must outlive the connection.
std::shared_ptr<Bericht::TDatenverbindung> Verbindung_Erstellen(const QString& verbindung, const TAnzeige& a);

// The texts of the arguments put in place of each "%s" of the text in turn; nothing else of the text is
// read as a format, so a language text can never act as a format pattern.
QString Texte_Einsetzen(const QString& text, const QStringList& argumente);

} // namespace Berichte
