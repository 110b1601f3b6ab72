// The search panel's work on a patient's recordings: opening them (the list, or one recording asked
// for by its start) and deleting all of them with the patient.
#include "store/ui/PatientSuchen.h"

#include "platform/core/DatumZeit.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Sperrdatei.h"
#include "store/ui/Fensterhilfen.h"
#include "store/core/Aufnahmeliste.h"
#include "store/ui/AuswertungenBearbeiten.h"
#include "store/ui/Patientenfelder.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <optional>
#include <vector>

using namespace Definition;
using Text::T;

namespace {

struct Kopf {
    int nummer;
    QString datei; // without directory
    double beginn;
};

struct Kopfliste {
    std::vector<Kopf> koepfe;
    QStringList fehler;      // recordings that could not be read, with the reason
    QStringList ausgelassen; // files of the patient's names left out as another patient's, with the ID
};

// Reads the start of every recording of the patient from its header, without opening it as the
// current recording: nothing program-wide changes. Messages are handled between two files, user input
// is not.
Kopfliste Koepfe_Lesen(const QString& id) {
    Kopfliste ergebnis;
    // a list of our own: nothing handled in between can change what is walked
    std::vector<Datenbank::Fremde_Aufnahme> fremde;
    const std::vector<Datenbank::Aufnahme_Eintrag> aufnahmen =
        Datenbank::Aufnahmen_Des_Patienten(Einstellungen_Modell::Datenbank_Verzeichnis(), id, fremde);
    for (const Datenbank::Fremde_Aufnahme& f : fremde)
        ergebnis.ausgelassen.append(Aufnahmeliste::Ausgelassen_Meldung(f));
    for (const Datenbank::Aufnahme_Eintrag& a : aufnahmen) {
        Oberflaeche::Nachrichten_Verarbeiten();
        try {
            // a recording another workstation is evaluating is listed all the same
            const double beginn = Datenbank::Aufnahme_Kopf_Lesen(a.Pfad).Beginn;
            ergebnis.koepfe.push_back({a.Nummer, QFileInfo(a.Pfad).fileName(), beginn});
        } catch (const Definition::Exception& e) {
            ergebnis.fehler.append(e.Message());
        }
    }
    return ergebnis;
}

// Once per opening: the files that could not be read and those left out, one message.
void Fehler_Melden(const Kopfliste& liste) {
    const QStringList alle = liste.fehler + liste.ausgelassen;
    if (!alle.isEmpty())
        Oberflaeche::Dialog_Anzeigen(alle.join(QStringLiteral("\r\n")),
                                     liste.fehler.isEmpty() ? Oberflaeche::Warnung : Oberflaeche::Fehler,
                                     Oberflaeche::Tasten::OK);
}

void Status_Setzen(int panel, const QString& text) {
    if (Form_Main)
        Form_Main->Status_Setzen(panel, text);
}

// No patient selected any more, and the firmware panel cleared.
void Patient_Leeren() {
    if (Form_Main)
        Form_Main->Auswahl_Setzen(std::nullopt);
    Status_Setzen(Statusfeld::Firmware, QString());
}

// The recording a requested time names: for a date alone the latest start on that day (equal starts:
// the higher number); for a date with time the recording starting at that very moment.
std::optional<Kopf> Angefordert(const std::vector<Kopf>& koepfe, double zeitpunkt) {
    const int64_t ms = DatumZeit::Millisekunden(zeitpunkt);
    std::optional<Kopf> treffer;
    if (DatumZeit::Ms_des_Tages(zeitpunkt) == 0) {
        const QDate tag = DatumZeit::Datum(zeitpunkt);
        for (const Kopf& k : koepfe) {
            if (DatumZeit::Datum(k.beginn) != tag)
                continue;
            const int64_t b = DatumZeit::Millisekunden(k.beginn);
            const int64_t t = treffer ? DatumZeit::Millisekunden(treffer->beginn) : 0;
            if (!treffer || b > t || (b == t && k.nummer > treffer->nummer))
                treffer = k;
        }
    } else {
        for (const Kopf& k : koepfe)
            if (DatumZeit::Millisekunden(k.beginn) == ms)
                return k;
    }
    return treffer;
}

} // namespace

void TForm_PatientSuchen::Patient_Auswertungen_Oeffnen(const QString& id, double zeitpunkt) {

    Fensterhilfen::Warten warten;
    const std::optional<Datenbank::Patient_Stelle> gefunden = Patient_Lesen(id);
    if (!gefunden) {
        warten.Schliessen();
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Angeforderte_Patientendaten_nicht_vorhanden"),
                                     Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
        return;
    }
    const Patient_Satz patient = gefunden->Patient;
    const int index = gefunden->Index;
    Datenbank::Sperre_Waehrend sperre(id);
    if (!sperre.Gehalten()) {
        warten.Schliessen();
        Oberflaeche::Dialog_Anzeigen(sperre.Meldung(), Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
        return;
    }
    Kopfliste liste;
    {
        Fensterhilfen::Eingaben_Gesperrt gesperrt{AktFormular};
        liste = Koepfe_Lesen(id);
    }
    TForm_AuswertungenBearbeiten* f = Form_AuswertungenBearbeiten;
    f->Felder->Datumsmaske_Setzen();
    f->Felder->Anzeigen(patient);
    f->Tag = index;

    warten.Schliessen();
    Fehler_Melden(liste);
    if (zeitpunkt != 0) {
        if (const std::optional<Kopf> treffer = Angefordert(liste.koepfe, zeitpunkt)) {
            f->Auswertung_Laden(treffer->datei);
            f->AktFormular->hide();
            Patient_Leeren();
            return;
        }
        // a request of the practice software that names no recording of the patient is never ended
        // silently: it says so and offers the patient's recordings. The time asked for is shown to the
        // second, as it is matched: a recording a second apart is not the one asked for.
        QString angefordert = DatumZeit::Datum_Text(zeitpunkt, Einstellungen_Modell::Datumsformat_Text());
        const bool am_pm =
            Einstellungen_Modell::Zeitformat_Text().contains(QStringLiteral("am/pm"), Qt::CaseInsensitive);
        if (DatumZeit::Ms_des_Tages(zeitpunkt) != 0)
            angefordert += QStringLiteral("  ") +
                           DatumZeit::Zeit_Text(zeitpunkt, am_pm ? QStringLiteral("hh:mm:ss am/pm")
                                                                 : QStringLiteral("hh:mm:ss"));
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "GDT_Aufnahme_nicht_vorhanden") + QStringLiteral("\r\n") +
                                         angefordert,
                                     Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
    }

    f->ListeAuswertungen->clear();
    QStringList eintraege;
    for (const Kopf& k : liste.koepfe)
        eintraege.append(Aufnahmeliste::Eintrag(k.beginn, k.datei));
    Aufnahmeliste::Auswertungen_Sortieren(eintraege);
    f->ListeAuswertungen->addItems(eintraege);
    // the patient whose recordings are listed is the selected one: a command taking the selected patient
    // takes this one
    if (Form_Main)
        Form_Main->Auswahl_Setzen(patient);
    const QString status = Form_Main ? Form_Main->Status(Statusfeld::Taetigkeit) : QString();
    if (f->Anzeigen() == Oberflaeche::Ergebnis::Abbruch) {
        Patient_Leeren();
        Status_Setzen(Statusfeld::Taetigkeit, status);
    }
}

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
