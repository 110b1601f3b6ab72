#include "ablauf/Einlesen.h"

#include "ablauf/Auslesung_Speichern.h"
#include "ablauf/Befehl.h"

#include "recorder/core/Auslesungen.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"

#include <utility>

using namespace Definition;

using Text::T;

namespace Ablauf {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The patient for a recorder without one: the user is asked, then chooses in the patient search.
// Nothing when the user cancelled (said so) or when the recorder's removal ended the command meanwhile
// (the search said so); the removal while the question is open is told as the recorder gone.
std::optional<Patient_Satz> Patient_Waehlen(const TFenster& f, const Befehl_Ende& befehl) {
    if (Oberflaeche::Dialog_Anzeigen(
            T("MELDUNG", "keine_Patientendaten_im_Rekorder") + kCRLF + T("MELDUNG", "Waehlen_Sie_bitte_einen_Patienten_aus"),
            Oberflaeche::Information,
            Oberflaeche::Tasten::OK | Oberflaeche::Tasten::Abbruch) != Oberflaeche::Ergebnis::OK) {
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Einlesevorgang_abgebrochen"), Oberflaeche::Warnung,
                                     Oberflaeche::Tasten::OK);
        return std::nullopt;
    }
    if (befehl.Beendet())
        throw Exception(T("FEHLER", "Rekorder_entfernt"));
    std::optional<Patient_Satz> gewaehlt = f.Patient_Auswaehlen();
    if (befehl.Beendet())
        return std::nullopt;
    if (!gewaehlt)
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Patientenauswahl_abgebrochen"), Oberflaeche::Warnung,
                                     Oberflaeche::Tasten::OK);
    return gewaehlt;
}

// A recorder read out before is read again only when the user says so, and only when it is still the
// one asked about. A recorder whose read-out this program never stored is not called read out.
bool Nochmal_Lesen(Rekorder::TRekorder_Operationen& o, const Rekorder::TKennung& kennung) {
    if (Rekorder::Auslesungen::Offen(kennung.Schluessel()) || !o.Rekorder_Ausgelesen())
        return true;
    if (Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Der_Rekorder_wurde_schoneinmal_ausgelesen") + kCRLF +
                                         T("MELDUNG", "Daten_nocheinmal_auslesen"),
                                     Oberflaeche::Warnung, Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein) !=
        Oberflaeche::Ergebnis::Ja)
        return false;
    Rekorder::Derselbe_Pruefen(o, kennung);
    return true;
}

// The main window cannot be minimised while the recorder is read: from the command's start until its
// download has ended, and it can again on every path out of the command.
class Minimieren_Gesperrt {
public:
    explicit Minimieren_Gesperrt(const TFenster& f) : f_(f) { f_.Minimieren_Erlauben(false); }
    ~Minimieren_Gesperrt() { Aufheben(); }
    Minimieren_Gesperrt(const Minimieren_Gesperrt&) = delete;
    Minimieren_Gesperrt& operator=(const Minimieren_Gesperrt&) = delete;
    void Aufheben() {
        if (std::exchange(gesperrt_, false))
            f_.Minimieren_Erlauben(true);
    }

private:
    const TFenster& f_;
    bool gesperrt_ = true;
};

// The one place "Einlesen" hands on what outlasts it: the configuration the main window holds for
// programming a recorder (TFenster::Konfiguration_Halten), set once. A stored read-out publishes its
// recording's as soon as it is stored, before its evaluation opens (as an opened recording does);
// otherwise, as the command ends, the measuring configuration the USB recorder's firmware answers
// brought (the search's, then the read-out's) becomes the held one, and without such an answer the held
// one stays.
struct Am_Ende_Veroeffentlichen {
    const TFenster& f;
    std::optional<BD_Konfiguration> konfiguration;
    bool veroeffentlicht = false;
    explicit Am_Ende_Veroeffentlichen(const TFenster& fenster) : f(fenster) {}
    Am_Ende_Veroeffentlichen(const Am_Ende_Veroeffentlichen&) = delete;
    Am_Ende_Veroeffentlichen& operator=(const Am_Ende_Veroeffentlichen&) = delete;
    void Antwort(const Rekorder::TFirmware& firmware) {
        if (firmware.Konfiguration)
            konfiguration = firmware.Konfiguration;
    }
    // The read-out stored (nothing to publish when it was empty).
    void Gespeichert(const Ergebnis& e) {
        konfiguration.reset();
        if (!e.aufnahme.Vex.isEmpty())
            konfiguration = e.aufnahme.Konfiguration;
        Jetzt();
    }
    void Jetzt() {
        veroeffentlicht = true;
        if (konfiguration && f.Konfiguration_Halten)
            f.Konfiguration_Halten(*konfiguration);
    }
    ~Am_Ende_Veroeffentlichen() {
        if (!veroeffentlicht)
            Jetzt();
    }
};

// Stores the read-out `a` of the recorder `kennung` for the patient (added to the database when new)
// and opens the evaluation on it.
void Speichern_Und_Oeffnen(const TFenster& f, const TAuslesung& a, const Patient_Satz& patient,
                           const Rekorder::TKennung& kennung, Am_Ende_Veroeffentlichen& am_ende) {
    const Datenbank::Patient_Stelle stelle = Patient_Ablegen(patient);
    Ergebnis e = Auslesung_Ablegen(a, stelle.Patient, kennung.Schluessel());
    am_ende.Gespeichert(e);
    Datenbank::Aufnahme_Schliessen_Am_Ende schliessen;
    // a query that timed out after the downloads cleared the patient's panels
    f.Auswahl_Setzen(e.aufnahme.Patient);
    if (kennung.Texte_Fehlen)
        e.fehlt.prepend(T("MELDUNG", "Ohne_Geraetetexte"));
    if (!e.fehlt.isEmpty())
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Aufnahme_gespeichert_ohne") + kCRLF + QStringLiteral("- ") +
                                         e.fehlt.join(kCRLF + QStringLiteral("- ")),
                                     Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
    Oberflaeche::Warten_Waehrend warten(
        T("Neue_Texte_2", "Die_Messwerte_werden_berechnet") +
        kCRLF + T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
    Oberflaeche::Nachrichten_Verarbeiten();
    Auswertung_Zeigen(f, std::move(e.aufnahme), stelle.Index);
}

// From the recorder found to the evaluation. The recorder's identity is read once, before anything is
// asked, and carried to the download. Every question comes before anything is added to the database
// or stored: the question whether to read a recorder read out before comes before the download, and the
// recorder answering must still be the one asked about. A recorder without a patient is read out before
// the user is asked for the patient: what is stored for the patient chosen is what was read from the
// recorder the question was about, whatever is connected by the time the choice is made.
void Rekorder_Auslesen(Rekorder::TRekorder_Operationen& o, const TFenster& f, const Befehl_Ende& befehl,
                       Minimieren_Gesperrt& minimieren) {
    Am_Ende_Veroeffentlichen am_ende(f);
    Rekorder::TFirmware firmware = o.Gefunden();
    am_ende.Antwort(firmware);
    if (o.Auslesung().Status_Mit_Firmware) {
        firmware = o.Firmware_Lesen();
        am_ende.Antwort(firmware);
    }
    if (!o.Rekorder_Enthaelt_Daten()) {
        f.Status_Setzen(Statusfeld::Firmware, QString());
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Der_Rekorder_enthält_keine_Daten"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
        return;
    }
    const Rekorder::TKennung kennung = Rekorder::Kennung_Lesen(o, firmware);
    std::optional<Patient_Satz> patient;
    if (!Rekorder::Kein_Patient(kennung.Stammdaten)) {
        patient = Patient_Aus_Rekorder(kennung.Stammdaten);
        // the patient read from the recorder (or chosen for it) is the selected one while the command runs
        f.Auswahl_Setzen(*patient);
        // a patient the database cannot take is refused before the recorder is read
        Patient_Pruefen(*patient);
    }
    if (!Nochmal_Lesen(o, kennung))
        return;
    const TAuslesung a =
        Herunterladen(o, kennung.Schluessel(), TRekorderwerte::Gelesen(kennung, o.Gefunden()));
    minimieren.Aufheben();
    if (a.Leer()) {
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Der_Rekorder_enthält_keine_Daten"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
        return;
    }
    if (!patient) {
        // the measurements are in hand: no recorder is asked anything after the choice
        patient = Patient_Waehlen(f, befehl);
        if (!patient)
            return;
        f.Auswahl_Setzen(*patient);
    }
    Speichern_Und_Oeffnen(f, a, *patient, kennung, am_ende);
}

} // namespace

Patient_Satz Patient_Aus_Rekorder(const Rekorder::Rekorder_Stammdaten_Satz& s) {
    Patient_Satz p;
    // the block's fields and the patient's pair up in the one list of both
    Rekorder::Patientenfelder(p, [&](auto&... ziel) {
        Rekorder::Patientenfelder(s, [&](const auto&... quelle) {
            (ziel.Setzen_Aufgefuellt(quelle.Text()), ...);
        });
    });
    p.Fueller_Setzen();
    return p;
}

void Patient_Pruefen(const Patient_Satz& patient) {
    const QString datei = Einstellungen_Modell::Datenbank_Datei();
    const QString id = patient.ID.Getrimmt();
    if (!Datenbank::Patient_Finden(datei, id))
        Datenbank::Praefix_Pruefen(datei, id);
}

Datenbank::Patient_Stelle Patient_Ablegen(Patient_Satz patient) {
    const QString datei = Einstellungen_Modell::Datenbank_Datei();
    const QString id = patient.ID.Getrimmt();
    const QString basis = Datenbank::Patient_Praefix(id);
    std::optional<Datenbank::Patient_Stelle> gefunden = Datenbank::Patient_Finden(datei, id);
    if (!gefunden) {
        Datenbank::Praefix_Pruefen(datei, id);
        patient.Dateiname.Setzen_Aufgefuellt(basis);
        const Datenbank::Patient_Stelle angefuegt = Datenbank::Patient_Anfuegen(datei, patient);
        // the database's own copy, as a patient found is
        gefunden = Datenbank::Patient_Finden(datei, id);
        if (!gefunden)
            gefunden = angefuegt;
    }
    gefunden->Patient.Dateiname.Setzen_Aufgefuellt(basis);
    return *gefunden;
}

void Einlesen(Rekorder::TRekorder_Operationen& o, const TFenster& f) {
    Befehl_Ende ende(o, f, {Statusfeld::Taetigkeit, Statusfeld::Firmware});
    f.Status_Meldung_Setzen(Statusfeld::Taetigkeit, "Rekorder_Einlesen");
    Minimieren_Gesperrt minimieren(f);
    Anschluss_Vorbereiten(o);
    if (!Datenbank_Vorhanden())
        return;
    if (!Rekorder_Verbinden(o, Oberflaeche::Information))
        return;
    Rekorder_Auslesen(o, f, ende, minimieren);
}

} // namespace Ablauf
