#include "ablauf/Starten.h"

#include "ablauf/Befehl.h"
#include "recorder/core/Rekorder_Ablauf.h"
#include "basis/core/Oberflaeche.h"

namespace Ablauf {

void Starten(Rekorder::TRekorder_Operationen& o, const TFenster& f) {
    Befehl_Ende ende(o, f,
                     {Statusfeld::Patient_Name, Statusfeld::Patient_ID, Statusfeld::Taetigkeit, Statusfeld::Firmware});
    Seriellen_Anschluss_Setzen(o);
    if (!Datenbank_Vorhanden())
        return;
    if (f.Status(Statusfeld::Patient_Name).isEmpty()) {
        f.Status_Meldung_Setzen(Statusfeld::Taetigkeit, "Patient_Suchen");
        if (f.Patient_Suchen() != Oberflaeche::Ergebnis::OK)
            return;
    }
    if (!Rekorder_Verbinden(o, Oberflaeche::Bestaetigung))
        return;
    Rekorder::Messung_Starten(o, f.Konfiguration);
}

} // namespace Ablauf
