#include "ablauf/Befehl.h"

#include "recorder/core/Rekorder_Suche.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"
#include "store/core/Datenbank.h"
#include "store/core/Datenbankort.h"

using Text::T;

namespace Ablauf {

bool Datenbank_Vorhanden() {
    // missing or not reached; a database replaced at another workstation is taken (and the user told)
    const QString datei = Einstellungen_Modell::Datenbank_Datei();
    const Datenbank::Ort_Zustand ort = Datenbank::Ort_Fuer_Befehl(datei);
    if (ort == Datenbank::Ort_Zustand::Da)
        return true;
    Oberflaeche::Dialog_Anzeigen(Datenbank::Ort_Meldung(ort, datei), Oberflaeche::Fehler,
                                 Oberflaeche::Tasten::OK);
    return false;
}

void Anschluss_Vorbereiten(Rekorder::TRekorder_Operationen& o) {
    o.Vorbereiten(Einstellungen_Modell::Anschluss());
}

bool Rekorder_Verbinden(Rekorder::TRekorder_Operationen& o, int frage_typ) {
    Rekorder::Suche r = Rekorder::Rekorder_Suchen(o);
    if (r == Rekorder::Suche::Keiner) {
        if (Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Rekorder_mit_PC_verbinden"), frage_typ,
                                         Oberflaeche::Tasten::OK | Oberflaeche::Tasten::Abbruch) !=
            Oberflaeche::Ergebnis::OK)
            return false;
        r = Rekorder::Rekorder_Suchen(o);
        if (r == Rekorder::Suche::Keiner)
            Rekorder::Keiner_Gefunden();
    }
    return r == Rekorder::Suche::Gefunden;
}

int Auswertung_Zeigen(const TFenster& f, Datenbank::Offene_Aufnahme aufnahme, int index,
                      const std::optional<TAufnahmenwahl>& liste) {
    const QString status = f.Status(Statusfeld::Taetigkeit);
    const int ergebnis = f.Auswertung_Oeffnen(std::move(aufnahme), index, liste);
    if (ergebnis == Oberflaeche::Ergebnis::Abbruch) {
        f.Status_Setzen(Statusfeld::Taetigkeit, status);
        f.Status_Setzen(Statusfeld::Firmware, QString());
    }
    return ergebnis;
}

Befehl_Ende::Befehl_Ende(Rekorder::TRekorder_Operationen& o, const TFenster& f,
                         std::vector<Statusfeld::Feld> panels)
    : o_(o), f_(f), panels_(std::move(panels)), rahmen_(o), zustand_(Definition::Programmzustand) {
    o_.Vorbereiten();
}

bool Befehl_Ende::Beendet() const {
    return Definition::Programmzustand != zustand_;
}

Befehl_Ende::~Befehl_Ende() {
    // a wait window an unanswered query left up for a message that did not follow
    Oberflaeche::Gehaltenes_Warten_Schliessen();
    o_.Beenden();
    f_.Auswahl_Setzen(std::nullopt);
    for (Statusfeld::Feld p : panels_)
        f_.Status_Setzen(p, QString());
}

} // namespace Ablauf
