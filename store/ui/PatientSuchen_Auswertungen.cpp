// The search panel's work on a patient's recordings: deleting all of them with the patient.
#include "store/ui/PatientSuchen.h"

#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"

#include <QFileInfo>

using Text::T;

bool TForm_PatientSuchen::Auswertungen_Loeschen(const QString& id) {
    QStringList bleiben;
    for (const Datenbank::Aufnahme_Eintrag& a :
         Datenbank::Aufnahmen_Des_Patienten(Einstellungen_Modell::Datenbank_Verzeichnis(), id)) {
        // refused while another workstation has the recording open
        try {
            Datenbank::Aufnahme_Loeschen(a.Pfad);
        } catch (const Datenbank::EAufnahme_Nicht_Geloescht& e) {
            bleiben.append(QFileInfo(e.Pfad()).fileName());
        }
    }
    if (bleiben.isEmpty())
        return true;
    Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Auswertung_kann_nicht_geloescht_werden") +
                                     QStringLiteral("\r\n") + bleiben.join(QStringLiteral("\r\n")) +
                                     QStringLiteral("\r\n") +
                                     T("MELDUNG", "Patient_kann_nicht_geloescht_werden"),
                                 Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
    return false;
}
