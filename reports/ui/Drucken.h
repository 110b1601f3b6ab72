#pragma once
// The main window's "Drucken": the print dialog, then the preview or the printer. The
// printout is the same PDF the export writes (Berichte::PDF_Erzeugen with the print parts), written into
// a temporary file and sent to the chosen queue on the chosen paper from the chosen bin; the preview
// shows the pages of that run. Failures are thrown for the error display of the caller's guard: a
// missing or vanished printer and a refused job each with their own message.
#include "reports/core/Anzeige.h"

class QWidget;
class TForm_Auswertung;
class TForm_MyPreview;
class TForm_PrintDlg;

namespace Berichte_Fenster {

// The preview's zoom in percent for a screen of that width in pixels.
int Vorschau_Zoom(int bildschirmbreite);

// How a print run ended.
enum class TDruck_Ende {
    Abgebrochen,          // the dialog was cancelled
    Ausgefuehrt,          // sent to the printer, or the preview left by its own buttons
    Vorschau_Geschlossen, // the preview left by its close box, Esc or "x"
};

// Runs the dialog; after OK the preview (Ausdruck_mit_Vorschau) or the job of what the window shows, its
// footer that of its open recording. The preview covers `haupt` (may be null).
TDruck_Ende Drucken(const TForm_Auswertung& f, TForm_PrintDlg& dialog, QWidget* haupt);

// The print run to the printer: the PDF of the print parts for what is shown, sent to the dialog's queue
// with its paper and bin. Returns the job's number.
int Auftrag_Senden(const Berichte::TAnzeige& a, const TForm_PrintDlg& dialog);

} // namespace Berichte_Fenster
