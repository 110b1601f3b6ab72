#pragma once
// The outputs of the evaluation shown, without a window: the answer to the practice software with its
// PDF report, the PDF export and the text export of the single-values table. Each takes what the
// evaluation shows as one value (Berichte::TAnzeige: the open recording with its patient copy, records,
// configuration and files, the result, the tables and the findings text; the windows give it through
// Berichte_Fenster::Anzeige), takes the export name and the answer's PDF name from that open recording
// (its reports print its footer line), reads the settings from Einstellungen_Modell and writes under the
// wait window. Files are
// written whole or not at all; failures are thrown for the caller's error guard
// (Berichte::EBericht_Fehler, Datenbank::EDatei_Fehler). The dialogs before them (PDF parts, print) and
// the report buttons stay with the windows.
#include "reports/core/Anzeige.h"

#include <QString>

namespace Ablauf {

// The report for the answer to the practice software, rendered fresh into `pfad`: the parts and the
// failed-measurement choice of the PDF settings, the summary alone when they choose nothing this
// recording has.
void PDF_Rendern(Berichte::TAnzeige a, const QString& pfad);

// The answer to the practice software for what `a` shows (its result, patient copy and findings text),
// with the report (PDF_Rendern) under the open recording's PDF name in the GDT directory when the
// settings choose it. An unread previous answer (GDT::EFileExist) and a path too long for the record
// (GDT::EPfad_Zu_Lang) are reported here and write nothing; the success is reported too; failures to
// write throw.
void GDT_Antwort(const Berichte::TAnzeige& a);

// The PDF export once its dialog was confirmed: the export name of the recording's patient copy and
// start (Berichte::PDF_Dateiname, ".PDF") in the export directory, and the PDF of the PDF settings' parts
// with their failed-measurement choice. Returns the path written.
QString PDF_Export(Berichte::TAnzeige a);

// The single-values table as a text file under the export name (".TXT") in the export directory.
// Returns the path written.
QString Text_Export(const Berichte::TAnzeige& a);

} // namespace Ablauf
