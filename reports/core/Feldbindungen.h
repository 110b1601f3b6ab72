#pragma once
// The reports' field bindings: one for each of the nine data connections the layouts name. Each declares
// its fields in a fixed order and answers them from what the evaluation shows (TAnzeige): the letterhead
// and patient fields every binding leads with, its own body, and the footer fields it ends with (the
// footer line of the open recording, Fusszeile.h). The summary, statistics and chart bindings have one
// row; the two table bindings walk the rows of the single-values and hourly-means tables.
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

// The layout of the table bindings, from the counts of measurements and samples.
enum class TTabellenart { Keine, Beide, Blutdruck, SpO2 };
TTabellenart Tabellenart(const TAnzeige& a);

// The binding a named report reads, by its connection's name ("RvZusammenfassung" for
// "ReportZusammenfassung", ...); empty for a name that is none of the nine reports.
QString Bindungsname(const QString& bericht);

// A new binding of that name over the evaluation shown; nullptr for an unknown name. The binding reads
// `a` while the report runs: it must outlive the binding.
std::shared_ptr<Bericht::TDatenverbindung> Bindung_Erstellen(const QString& name, const TAnzeige& a);

// The texts of the arguments put in place of each "%s" of the text in turn; nothing else of the text is
// read as a format, so a language text can never act as a format pattern.
QString Texte_Einsetzen(const QString& text, const QStringList& argumente);

} // namespace Berichte
