#pragma once
// A report run without a window: the layout file of the kind of recording, the chosen reports in their
// order fed by the nine field bindings, laid out into pages, and the PDF file written from them.
//
// PDF_Erzeugen is what the PDF export, the print job and the GDT answer call; it steps the wait window's
// bar through the layout and the writing and lets pending events (no user input) be handled meanwhile,
// while the engine's workers draw the pictures. The file is written whole or not at all
// (new file, flush, rename); a run with no report chosen writes nothing and says so; a missing or damaged
// layout file stops the run before anything is written. Every failure is thrown as an exception the
// error display shows: EBericht_Fehler, or Datenbank::EDatei_Fehler when the file cannot be written.
#include "platform/report/Layout.h"
#include "platform/report/Seiten.h"
#include "reports/core/Anzeige.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace Berichte {

class EBericht_Fehler : public Definition::Exception {
public:
    using Exception::Exception;
    // The layout file cannot be read or lacks one of the nine reports; details: path and reason.
    static EBericht_Fehler Layout(const QString& details);
    // No report is chosen: nothing was written.
    static EBericht_Fehler Keine_Auswahl();
    // The PDF could not be made (details: the reason).
    static EBericht_Fehler PDF(const QString& details);
};

// The layout file of the kind from the directory (the program's directory), holding all nine reports.
std::shared_ptr<const Bericht::TProjekt> Layout_Laden(const QString& verzeichnis, Auswertung::Art art);

// The pages of the named reports in the given order, the stacked charts of each page lined up (Druckbild.h);
// schritt, when given, is called now and then while a long table is laid out.
Bericht::TDokument Dokument_Aufbauen(std::shared_ptr<const Bericht::TProjekt> projekt,
                                     const QStringList& berichte, const TAnzeige& a,
                                     const std::function<void()>& schritt = {});

// The reports the PDF parts choose for what is shown (the table reports only with rows, the histograms
// only with blood-pressure measurements).
QStringList PDF_Berichte(const Einstellungen_Modell::Berichtsteile& teile, const TAnzeige& a);

// Writes the PDF of the reports chosen by `teile` for what is shown into the file `pfad`, with the layout
// files of `layout_verzeichnis`. Returns the number of pages written.
int PDF_Erzeugen(const QString& pfad, const TAnzeige& a, const Einstellungen_Modell::Berichtsteile& teile,
                 const QString& layout_verzeichnis);

} // namespace Berichte
