#pragma once
// Which named reports a print or PDF run produces, in their fixed order, and the layout file of a kind of
// recording.
#include "evaluation/core/Auswertung.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QString>
#include <QStringList>

namespace Berichte {

// The nine named reports every layout file holds, in print order.
const QStringList& Alle_Berichte();

// The ticked reports in print order. The single-values and hourly-means tables only when their table has
// more than its title row (row counts include the title row); the histograms only when the recording has
// blood-pressure measurements (the evaluation shows no histograms otherwise). No ticked report: an empty
// list.
QStringList Berichte_Auswaehlen(const Einstellungen_Modell::Berichtsteile& teile, int einzelwerte_zeilen,
                                int stundenmittel_zeilen, bool mit_blutdruck = true);

// "Ausdruck.rav" (blood pressure only, and a recording with neither), "AusdruckMitOxi.rav" (with SpO2)
// or "AusdruckNurOxi.rav" (SpO2 only).
QString Layoutdatei_Name(Auswertung::Art art);

} // namespace Berichte
