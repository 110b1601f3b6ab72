#include "gdt/Aktivierung.h"

#include "gdt/Anfrage_Datei.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "store/core/Datenbankort.h"

namespace GDT {

namespace {

// A look is running: it stays so through its messages and the command it starts, whose event loops
// may bring the next activation.
bool g_laeuft = false;

class Lauf {
public:
    Lauf() { g_laeuft = true; }
    ~Lauf() { g_laeuft = false; }
    Lauf(const Lauf&) = delete;
    Lauf& operator=(const Lauf&) = delete;
};

} // namespace

int64_t Anwendung_Aktiviert(const Befehle& befehle) {
    if (!Einstellungen_Modell::GDT_Aktiv())
        return 0;
    if (g_laeuft || Definition::Programmzustand != Definition::Zustand::Leerlauf)
        return kWenn_Frei;
    const Lauf lauf;
    const auto& w = Einstellungen_Modell::Werte();
    const QString verzeichnis = Einstellungen_Modell::GDT_Verzeichnis();
    {
        // The directory may lie on a slow share; the messages of the request come after this window.
        Oberflaeche::Warten_Waehrend warten(Sprache::Text_Lesen(
            QStringLiteral("MELDUNG"), QStringLiteral("Warten_Sie_bitte_einen_Augenblick")));
        if (Datei_Suchen(verzeichnis, w.GDT_Dateiname_Empfangen).isEmpty())
            return 0;
    }
    const Abholung ab = Anfrage_Abholen(verzeichnis, w.GDT_Dateiname_Empfangen, w.GDT_Zeichensatz_ASCII,
                                        Einstellungen_Modell::Datumsformat_Text());
    if (ab.Art == Abholung_Art::Wartet)
        return ab.Warten_ms;
    if (ab.Art != Abholung_Art::Bereit)
        return 0;

    // A failure of the database leaves the request for the next activation; a request refused by the
    // import (a patient unknown, or whose file names another patient has) would be refused again and
    // goes.
    // a database replaced at another workstation is taken (the user told) as a command does; one
    // missing or not reached fails in the import
    Datenbank::Ort_Fuer_Befehl(Einstellungen_Modell::Datenbank_Datei());
    const Import_Ergebnis imp = Importieren(*ab.Gelesen, Einstellungen_Modell::Datenbank_Datei());
    Anfrage_Erledigt(ab);
    if (!imp.Erfolg)
        return 0;
    if (befehle.Auswahl_Setzen)
        befehle.Auswahl_Setzen(imp.Patient);
    if (ab.Gelesen->Art == Satzart::Neue_Untersuchung && befehle.Starten)
        befehle.Starten();
    else if (ab.Gelesen->Art == Satzart::Daten_Zeigen && befehle.Auswerten)
        befehle.Auswerten(imp.Aufnahme_Zeitpunkt);
    return 0;
}

} // namespace GDT
