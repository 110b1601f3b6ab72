#include "ablauf/Oeffnen.h"

#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"
#include "store/core/Fehler.h"

#include <QFileInfo>

using namespace Definition;
using Text::T;

namespace Ablauf {

TGeoeffnet Aufnahme_Oeffnen(const QString& pfad) {
    TGeoeffnet g;
    const Datenbank::Geoeffnet offen = Datenbank::Aufnahme_Oeffnen(pfad);
    g.Schreibbar = offen.Schreibbar;
    g.Pdf = offen.PDF_Datei;
    g.Vex = pfad;
    try {
        g.Aufnahme = Datenbank::Aufnahme_Lesen(false);
    } catch (...) {
        Datenbank::Aufnahme_Schliessen();
        throw;
    }
    try {
        Datenbank::SpO2_Geladen s = Datenbank::SpO2_Laden(pfad);
        g.Proben = std::move(s.Oxi);
        if (s.Datei == Datenbank::SpO2_Datei::Geladen)
            g.Spo = Datenbank::SpO2_Pfad(pfad);
    } catch (const Definition::Exception& e) {
        // the .SPO is there but unreadable: the recording goes on without its samples
        g.SpO2_Fehler = e.Message();
        g.Spo = Datenbank::SpO2_Pfad(pfad);
    }
    return g;
}

void Veroeffentlichen(TGeoeffnet g) {
    g.Proben.Mit_BD = Aktuelle_Oxi_Aufnahme.Mit_BD;
    g.Proben.Laufzeit = Aktuelle_Oxi_Aufnahme.Laufzeit;
    Datenbank::Aufnahme_Veroeffentlichen(std::move(g.Aufnahme));
    Aktuelle_Oxi_Aufnahme = std::move(g.Proben);
    SpO2_Datei_Name = g.Spo;
    if (g.Schreibbar)
        Aufnahme_PDF_Datei = g.Pdf;
}

int Aufnahme_Auswerten(const QString& pfad, const TOeffnen_Fenster& f) {
    Datenbank::Aufnahme_Schliessen_Am_Ende schliessen;
    Oberflaeche::Warten_Waehrend warten(QStringLiteral("\n") +
                                        T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
    Oberflaeche::Nachrichten_Verarbeiten();
    TGeoeffnet g = Aufnahme_Oeffnen(pfad);
    // an unreadable .SPO is told, and the recording is shown without its samples
    if (!g.SpO2_Fehler.isEmpty())
        Oberflaeche::Dialog_Anzeigen(g.SpO2_Fehler, Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
    const bool schreibbar = g.Schreibbar;
    if (!schreibbar) {
        Oberflaeche::Warten_Schliessen();
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Auswertung_schreibgeschuetzt"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
    }
    Veroeffentlichen(std::move(g));
    return f.Auswertung_Zeigen ? f.Auswertung_Zeigen(schreibbar) : Oberflaeche::Ergebnis::Abbruch;
}

} // namespace Ablauf
