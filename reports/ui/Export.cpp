#include "reports/ui/Export.h"

#include "evaluation/ui/Auswertung.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"

#include <QTabWidget>
#include <QTextEdit>

namespace Berichte_Fenster {

namespace {

// The caption of a tab page in the tab widget that holds it.
QString Tabtext(QWidget* seite) {
    for (QWidget* w = seite ? seite->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs->tabText(tabs->indexOf(seite));
    return {};
}

} // namespace

Berichte::TAnzeige Anzeige(const TForm_Auswertung& f) {
    Berichte::TAnzeige a;
    a.Aufnahme = &f.Aufnahme();
    a.Ergebnis = &f.Ergebnis();
    a.Einzelwerte = &f.Einzelwerte();
    a.Stundenmittelwerte = &f.Stundenmittelwerte();
    a.Diagrammquelle = f.Diagrammquelle();
    a.Seite_Histogramme = Tabtext(f.Seite_Histogramme);
    a.Seite_Histogramme_Phasen = {Tabtext(f.Seite_Histogramme_Gesamt), Tabtext(f.Seite_Histogramme_Tagphase),
                                  Tabtext(f.Seite_Histogramme_Nachtphase)};
    a.Befund = f.Befund ? f.Befund->toPlainText() : QString();
    const Auswertung::Art art = f.Ergebnis().Aufnahme_Art;
    a.SpO2_Sichtbar = art == Auswertung::Art::BD_Mit_SpO2 || art == Auswertung::Art::Nur_SpO2;
    a.Aufnahme_Titel = f.Beschriftung(QStringLiteral("Aufnahme_Beginn"));
    a.Kopfzeilen = Einstellungen_Modell::Kopfzeilen();
    a.Farbig = Einstellungen_Modell::Ausdruck_Teile().Farbe;
    if (Einstellungen_Modell::In_Kraft().Druck_Schrifthoehe != 0)
        a.Druck_Schrifthoehe = Einstellungen_Modell::In_Kraft().Druck_Schrifthoehe;
    return a;
}

} // namespace Berichte_Fenster
