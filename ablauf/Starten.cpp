#include "ablauf/Starten.h"

#include "ablauf/Befehl.h"
#include "recorder/core/Auslesungen.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"

#include <QDateTime>

using Text::T;

namespace Ablauf {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// A recorder that calls itself read out, but whose read-out this program remembers as not stored
// (Auslesungen.h). A recorder that cannot tell who it is (it did not give its device texts) while
// read-outs are remembered counts as not stored: asking is the safe side.
bool Nicht_Gespeichert(const Rekorder::TKennung& kennung) {
    if (Rekorder::Auslesungen::Keine())
        return false;
    return kennung.Texte_Fehlen || Rekorder::Auslesungen::Offen(kennung.Schluessel());
}

// The erasing of the recorder `kennung`: a recorder without data, or read out and stored, is erased at
// once; otherwise the user is asked, and the recorder must still be that one when the answer is yes.
// True when erased. Its remembered read-out is forgotten only when the user said yes for it.
bool Loeschen(Rekorder::TRekorder_Operationen& o, const Rekorder::TKennung& kennung) {
    // the firmware is asked again ahead of the status queries (over USB it brings the has-data and
    // read-out flags afresh)
    (void)o.Firmware_Lesen();
    bool loeschen = !o.Rekorder_Enthaelt_Daten();
    if (!loeschen && o.Rekorder_Ausgelesen())
        loeschen = !Nicht_Gespeichert(kennung);
    bool gefragt = false;
    if (!loeschen) {
        gefragt = true;
        if (Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Das_Gerät_enhaelt_Daten") + kCRLF +
                                             T("MELDUNG", "Moechten_Sie_die_Daten_loeschen"),
                                         Oberflaeche::Warnung,
                                         Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein |
                                             Oberflaeche::Tasten::Vorgabe_Nein) != Oberflaeche::Ergebnis::Ja)
            return false;
        Rekorder::Derselbe_Pruefen(o, kennung);
    }
    if (!o.Rekorder_Loeschen())
        throw Definition::ESpeicher_Loeschen::Neu();
    if (gefragt)
        Rekorder::Auslesungen::Erledigt(kennung.Schluessel());
    return true;
}

// Publishes what the start holds as the command ends, unless it was published before.
struct Am_Ende_Veroeffentlichen {
    TStart& s;
    const TFenster& f;
    bool veroeffentlicht = false;
    void Jetzt() {
        veroeffentlicht = true;
        Veroeffentlichen(s, f);
    }
    ~Am_Ende_Veroeffentlichen() {
        if (!veroeffentlicht)
            Veroeffentlichen(s, f);
    }
};

} // namespace

TProgrammierung TProgrammierung::Gewaehlt(const Definition::Patient_Satz& patient,
                                          const Rekorder::TKonfiguration_Wahl& wahl) {
    return {patient, wahl.Konfiguration, wahl.SpO2, wahl.Akku};
}

void Veroeffentlichen(const TStart& s, const TFenster& f) {
    if (s.Wahl && f.Konfiguration_Halten)
        f.Konfiguration_Halten(s.Wahl->Konfiguration);
}

bool Rekorder_Vorbereiten(Rekorder::TRekorder_Operationen& o, const TFenster& f,
                          const Rekorder::TKennung& kennung, TStart& s) {
    o.Vorbereiten();
    const Rekorder::TKonfiguration_Lauf lauf = f.Konfiguration(kennung, f.Gehaltene_Konfiguration());
    if (lauf.Wahl)
        s.Wahl = lauf.Wahl;
    if (lauf.Ergebnis != Oberflaeche::Ergebnis::OK || !lauf.Wahl)
        return false;
    // the recorder went away while the window was open: told as swapped or gone before it is asked
    if (!o.Vorhanden())
        Rekorder::Derselbe_Pruefen(o, kennung);
    o.Vorbereiten({}, true);
    if (!o.Firmware_Lesen().Beantwortet &&
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Rekorder_mit_PC_verbinden"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK | Oberflaeche::Tasten::Abbruch) !=
            Oberflaeche::Ergebnis::OK)
        return false;
    // the configuration window (and the question to connect it) let the recorder be swapped
    Rekorder::Derselbe_Pruefen(o, kennung);
    return Loeschen(o, kennung);
}

void Rekorder_Programmieren(Rekorder::TRekorder_Operationen& o, const TProgrammierung& p) {
    Oberflaeche::Warten_Waehrend warten(T("MELDUNG", "Der_Rekorder_wird_gestartet") + kCRLF +
                                        T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
    Oberflaeche::Nachrichten_Verarbeiten();
    try {
        o.Batterietyp_Setzen(p.Akku);
        o.Uhrzeit_Setzen(QDateTime::currentDateTime());
        o.Konfiguration_Schreiben(p.Konfiguration, p.SpO2);
        o.Stammdaten_Schreiben(p.Patient);
    } catch (const Definition::Exception& e) {
        // the recorder was erased and may hold part of the new programming: say so
        throw Definition::Exception(e.Message() + kCRLF + T("FEHLER", "Rekorder_teilweise_programmiert"));
    }
    o.Statuszeile_Loeschen();
}

void Starten(Rekorder::TRekorder_Operationen& o, const TFenster& f) {
    Befehl_Ende ende(o, f, {Statusfeld::Taetigkeit, Statusfeld::Firmware});
    Anschluss_Vorbereiten(o);
    if (!Datenbank_Vorhanden())
        return;
    TStart s;
    Am_Ende_Veroeffentlichen am_ende{s, f};
    // the patient the main window has selected, taken as the command starts; else the search's choice
    std::optional<Definition::Patient_Satz> patient = f.Auswahl();
    if (!patient) {
        f.Status_Meldung_Setzen(Statusfeld::Taetigkeit, "Patient_Suchen");
        patient = f.Patient_Suchen();
        if (!patient)
            return;
        f.Auswahl_Setzen(*patient);
    }
    if (!Rekorder_Verbinden(o, Oberflaeche::Bestaetigung))
        return;
    // who the recorder is, before the configuration window lets it be swapped
    const Rekorder::TKennung kennung = Rekorder::Kennung_Lesen(o, o.Gefunden());
    if (!Rekorder_Vorbereiten(o, f, kennung, s))
        return;
    Rekorder_Programmieren(o, TProgrammierung::Gewaehlt(*patient, *s.Wahl));
    am_ende.Jetzt();
    Definition::Programmzustand = Definition::Zustand::Leerlauf;
    Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Der_Rekorder_wurde_gestartet"), Oberflaeche::Information,
                                 Oberflaeche::Tasten::OK);
}

} // namespace Ablauf
