#include "ablauf/Einlesen.h"

#include "ablauf/Befehl.h"

#include "recorder/core/Auslesungen.h"
#include "recorder/core/Rekorder_Ablauf.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "recorder/core/Uebernehmen.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"

using namespace Definition;

namespace Ablauf {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString M(const char* schluessel) {
    return Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QString::fromUtf8(schluessel));
}

void Patient_Zeigen(const TFenster& f) {
    f.Status_Setzen(Statusfeld::Patient_Name,
                    Aktueller_Patient.Name.Getrimmt() + QStringLiteral(", ") + Aktueller_Patient.Vorname.Getrimmt());
    f.Status_Setzen(Statusfeld::Patient_ID, Aktueller_Patient.ID.Getrimmt());
}

// The patient of the recorder's block; a recorder without one lets the user choose a patient in the
// patient search. False when the user cancelled.
bool Patientendaten_Uebernehmen(const TFenster& f) {
    const Rekorder::Rekorder_Stammdaten_Satz& s = Rekorder::Rekorder_Stammdaten;
    Patient_Satz& p = Aktueller_Patient;
    p.Unbenutzt = 0;
    p.Geloescht = 0;
    p.Name.Setzen_Aufgefuellt(s.Name.Text());
    p.Vorname.Setzen_Aufgefuellt(s.Vorname.Text());
    p.ID.Setzen_Aufgefuellt(s.ID.Text());
    p.Geburtsdatum.Setzen_Aufgefuellt(s.Geburtsdatum.Text());
    p.Geschlecht.Setzen_Aufgefuellt(s.Geschlecht.Text());
    p.Groesse.Setzen_Aufgefuellt(s.Groesse.Text());
    p.Gewicht.Setzen_Aufgefuellt(s.Gewicht.Text());
    p.Fueller_Setzen();
    if (!Rekorder::Kein_Patient(s))
        return true;
    if (Oberflaeche::Dialog_Anzeigen(
            M("keine_Patientendaten_im_Rekorder") + kCRLF + M("Waehlen_Sie_bitte_einen_Patienten_aus"),
            Oberflaeche::Information,
            Oberflaeche::Tasten::OK | Oberflaeche::Tasten::Abbruch) != Oberflaeche::Ergebnis::OK) {
        Oberflaeche::Dialog_Anzeigen(M("Einlesevorgang_abgebrochen"), Oberflaeche::Warnung,
                                     Oberflaeche::Tasten::OK);
        return false;
    }
    if (!f.Patient_Auswaehlen()) {
        Oberflaeche::Dialog_Anzeigen(M("Patientenauswahl_abgebrochen"), Oberflaeche::Warnung,
                                     Oberflaeche::Tasten::OK);
        return false;
    }
    return true;
}

// The patient's index in the database; a new patient is added with its own file prefix, never the name
// the program held before.
int Patient_Ablegen(const QString& basis) {
    const QString datei = Datenbank::Datenbank_Datei(Datenbank_Pfad);
    const QString id = Aktueller_Patient.ID.Getrimmt();
    std::optional<Datenbank::Patient_Stelle> gefunden = Datenbank::Patient_Finden(datei, id);
    if (!gefunden) {
        Datenbank::Praefix_Pruefen(datei, id);
        Aktueller_Patient.Dateiname.Setzen_Aufgefuellt(basis);
        Aktueller_Patient = Datenbank::Patient_Anfuegen(datei, Aktueller_Patient).Patient;
        gefunden = Datenbank::Patient_Finden(datei, id);
    }
    if (gefunden)
        Aktueller_Patient = gefunden->Patient;
    Aktueller_Patient.Dateiname.Setzen_Aufgefuellt(basis);
    return gefunden ? gefunden->Index : -1;
}

// Stores the read-out and opens the evaluation on it.
void Speichern_Und_Oeffnen(Rekorder::TRekorder_Operationen& o, const TFenster& f, int index,
                           const QString& basis, const QString& kennung, bool geraetetexte_fehlen) {
    Ergebnis e = Herunterladen_Und_Speichern(o, basis, kennung);
    if (e.vex.isEmpty()) {
        Oberflaeche::Dialog_Anzeigen(M("Der_Rekorder_enthält_keine_Daten"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
        return;
    }
    Datenbank::Aufnahme_Schliessen_Am_Ende schliessen;
    // a query that timed out after the downloads cleared the patient's panels
    Patient_Zeigen(f);
    if (geraetetexte_fehlen)
        e.fehlt.prepend(M("Ohne_Geraetetexte"));
    if (!e.fehlt.isEmpty())
        Oberflaeche::Dialog_Anzeigen(M("Aufnahme_gespeichert_ohne") + kCRLF + QStringLiteral("- ") +
                                         e.fehlt.join(kCRLF + QStringLiteral("- ")),
                                     Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
    Oberflaeche::Warten_Waehrend warten(
        Sprache::Text_Lesen(QStringLiteral("Neue_Texte_2"), QStringLiteral("Die_Messwerte_werden_berechnet")) +
        kCRLF + M("Warten_Sie_bitte_einen_Augenblick"));
    const QString status = f.Status(Statusfeld::Taetigkeit);
    Aufnahme_Titel.clear();
    Oberflaeche::Nachrichten_Verarbeiten();
    if (f.Auswertung_Oeffnen(index) == Oberflaeche::Ergebnis::Abbruch) {
        f.Status_Setzen(Statusfeld::Taetigkeit, status);
        f.Status_Setzen(Statusfeld::Firmware, QString());
    }
}

// From the recorder found to the evaluation.
void Rekorder_Auslesen(Rekorder::TRekorder_Operationen& o, const TFenster& f) {
    if (o.Auslesung().Status_Mit_Firmware)
        Rekorder::Uebernehmen::Firmware(o.Firmware_Lesen());
    if (!o.Rekorder_Enthaelt_Daten()) {
        f.Status_Setzen(Statusfeld::Firmware, QString());
        Oberflaeche::Dialog_Anzeigen(M("Der_Rekorder_enthält_keine_Daten"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
        return;
    }
    Rekorder::Uebernehmen::Stammdaten(o.Stammdaten_Lesen());
    bool geraetetexte_fehlen = false;
    const QString kennung = Rekorder::Kennung_Lesen(o, &geraetetexte_fehlen);
    if (!Patientendaten_Uebernehmen(f))
        return;
    Patient_Zeigen(f);
    const QString basis = Datenbank::Patient_Praefix(Aktueller_Patient.ID.Getrimmt());
    const int index = Patient_Ablegen(basis);
    // a recorder whose read-out this program never stored is not called read out
    if (!Rekorder::Auslesungen::Offen(kennung) && o.Rekorder_Ausgelesen() &&
        Oberflaeche::Dialog_Anzeigen(
            M("Der_Rekorder_wurde_schoneinmal_ausgelesen") + kCRLF + M("Daten_nocheinmal_auslesen"),
            Oberflaeche::Warnung,
            Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein) != Oberflaeche::Ergebnis::Ja)
        return;
    Speichern_Und_Oeffnen(o, f, index, basis, kennung, geraetetexte_fehlen);
}

} // namespace

void Einlesen(Rekorder::TRekorder_Operationen& o, const TFenster& f) {
    Befehl_Ende ende(o, f, {Statusfeld::Patient_Name, Statusfeld::Patient_ID, Statusfeld::Taetigkeit});
    f.Status_Meldung_Setzen(Statusfeld::Taetigkeit, "Rekorder_Einlesen");
    Aktuelle_Oxi_Aufnahme.Messwerte.clear();
    SpO2_Fortschritt_Max = 0;
    SpO2_Fortschritt_Pos = 0;
    Aktuelle_Aufnahme.Messwerte.clear();
    Seriellen_Anschluss_Setzen(o);
    if (!Datenbank_Vorhanden())
        return;
    if (!Rekorder_Verbinden(o, Oberflaeche::Information))
        return;
    if (Rekorder::Schnittstellen_Status.Anzahl_Rekorder == 1)
        Rekorder_Auslesen(o, f);
}

} // namespace Ablauf
