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
    try {
        g.Aufnahme = Datenbank::Offene_Aufnahme::Gelesen(pfad, offen, Datenbank::Aufnahme_Lesen(false));
    } catch (...) {
        Datenbank::Aufnahme_Schliessen();
        throw;
    }
    Datenbank::Offene_Aufnahme& a = g.Aufnahme;
    try {
        a.Proben = Datenbank::SpO2_Laden(pfad).Oxi;
    } catch (const Definition::Exception& e) {
        // the .SPO is there but unreadable: the recording goes on without its samples
        g.SpO2_Fehler = e.Message();
    }
    return g;
}

void Veroeffentlichen(const Datenbank::Offene_Aufnahme& a, const TOeffnen_Fenster& f) {
    if (f.Konfiguration_Halten)
        f.Konfiguration_Halten(a.Konfiguration);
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
    if (!g.Aufnahme.Schreibbar) {
        Oberflaeche::Warten_Schliessen();
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Auswertung_schreibgeschuetzt"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
    }
    Veroeffentlichen(g.Aufnahme, f);
    return f.Auswertung_Zeigen ? f.Auswertung_Zeigen(std::move(g.Aufnahme)) : Oberflaeche::Ergebnis::Abbruch;
}

} // namespace Ablauf
