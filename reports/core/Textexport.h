#pragma once
// The text export: the single-values table as shown, one line per row, fields separated by semicolons
// and padded to fixed widths (minimums: longer texts are written whole), each line ending in CR LF, in
// code page 1252. The first line holds the titles; the time cell of each row is split into date and time
// at the first blank of row 1's time cell. A cell holding line breaks keeps to its line: each break is
// written as one blank.
#include "evaluation/core/Tabellen.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace Berichte {

enum class TTextlayout { Blutdruck, SpO2, Beide };

// SpO2 when the SpO2 chart is shown, there are samples and no measurement; both when the chart is shown
// and there are samples and measurements; blood pressure otherwise.
TTextlayout Textlayout(bool spo2_sichtbar, int messungen, int proben);

// The file's bytes of a table of `zeilen` rows (row 0 the titles) whose cells `zelle(spalte, zeile)` gives,
// with the column numbers of `plan`. titel_datum is the title of the date column. fortschritt, when
// given, hears of the rows done before each row whose number is a multiple of 1000, and once at the end.
QByteArray Text_Export(const Auswertung::Spaltenplan& plan, int zeilen,
                       const std::function<QString(int spalte, int zeile)>& zelle, TTextlayout layout,
                       const QString& titel_datum,
                       const std::function<void(int erledigt, int zeilen)>& fortschritt = {});

// Writes the export into the file (replacing one of that name) through a new file and a rename, stepping
// the wait window's bar through the rows. Datenbank::EDatei_Fehler when it cannot be written.
void Einzelwerte_Exportieren(const QString& pfad, const Auswertung::Einzelwerte_Tabelle& tabelle,
                             TTextlayout layout);

} // namespace Berichte
