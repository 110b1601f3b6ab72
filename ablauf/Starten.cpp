#include "ablauf/Starten.h"

#include "ablauf/Befehl.h"
#include "recorder/core/Auslesungen.h"
#include "recorder/core/Rekorder_Ablauf.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "recorder/core/Uebernehmen.h"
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
// (Auslesungen.h); kennung := its identity. A recorder that cannot tell who it is while read-outs are
// remembered counts as not stored: asking is the safe side.
bool Nicht_Gespeichert(Rekorder::TRekorder_Operationen& o, QString& kennung) {
    if (Rekorder::Auslesungen::Keine())
        return false;
    bool texte_fehlen = false;
    try {
        Rekorder::Uebernehmen::Stammdaten(o.Stammdaten_Lesen());
        kennung = Rekorder::Kennung_Lesen(o, &texte_fehlen);
    } catch (const std::exception&) {
        return true;
    }
    return texte_fehlen || Rekorder::Auslesungen::Offen(kennung);
}

// The erasing: a recorder without data, or read out and stored, is erased at once; otherwise the user
// is asked. True when erased.
bool Loeschen(Rekorder::TRekorder_Operationen& o) {
    Rekorder::Uebernehmen::Firmware(o.Firmware_Lesen());
    QString kennung; // read only while some read-out is remembered
    bool loeschen = !o.Rekorder_Enthaelt_Daten();
    if (!loeschen && o.Rekorder_Ausgelesen())
        loeschen = !Nicht_Gespeichert(o, kennung);
    if (!loeschen)
        loeschen =
            Oberflaeche::Dialog_Anzeigen(
                T("MELDUNG", "Das_Gerät_enhaelt_Daten") +
                    kCRLF + T("MELDUNG", "Moechten_Sie_die_Daten_loeschen"),
                Oberflaeche::Warnung,
                Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein) == Oberflaeche::Ergebnis::Ja;
    if (!loeschen)
        return false;
    if (!o.Rekorder_Loeschen())
        throw Definition::ESpeicher_Loeschen::Neu();
    Rekorder::Auslesungen::Erledigt(kennung);
    return true;
}

} // namespace

TProgrammierung TProgrammierung::Gewaehlt() {
    return {Definition::Aktueller_Patient, Definition::Aktuelle_Konfiguration, Rekorder::SpO2_Konfiguration,
            Rekorder::Gewaehlte_Stromversorgung()};
}

bool Rekorder_Vorbereiten(Rekorder::TRekorder_Operationen& o, const TFenster& f) {
    o.Seriell().Protokoll_Zustand = Rekorder::Protokoll::Leerlauf;
    if (f.Konfiguration() != Oberflaeche::Ergebnis::OK)
        return false;
    if (o.Weg() == Rekorder::Transport::Seriell && !o.Seriell().Offen())
        o.Seriell().Oeffnen();
    const Rekorder::TFirmware firmware = o.Firmware_Lesen();
    Rekorder::Uebernehmen::Firmware(firmware);
    if (!firmware.Beantwortet &&
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Rekorder_mit_PC_verbinden"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK | Oberflaeche::Tasten::Abbruch) !=
            Oberflaeche::Ergebnis::OK)
        return false;
    return Loeschen(o);
}

void Rekorder_Programmieren(Rekorder::TRekorder_Operationen& o, const TProgrammierung& p) {
    {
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
    Definition::Programmzustand = Definition::Zustand::Leerlauf;
    Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Der_Rekorder_wurde_gestartet"), Oberflaeche::Information,
                                 Oberflaeche::Tasten::OK);
}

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
    if (Rekorder_Vorbereiten(o, f))
        Rekorder_Programmieren(o, TProgrammierung::Gewaehlt());
}

} // namespace Ablauf
