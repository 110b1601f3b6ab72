#include "ablauf/GDT_Anfrage.h"

#include "platform/core/Globaler_Zustand.h"
#include "platform/core/Uhr.h"
#include "gdt/GDT_Fehler.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"
#include "store/core/Datenbank.h"
#include "store/core/Datenbankort.h"
#include "store/core/Fehler.h"

#include <QDateTime>
#include <QDir>
#include <cerrno>

using Text::T;

namespace Ablauf {

namespace {

void Fehler_Zeigen(const QString& meldung) {
    Oberflaeche::Dialog_Anzeigen(meldung, Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
}

// A request to show data names a patient number no active patient has.
QString Patient_Fehlt() {
    return GDT::Mit_Abbruch(T("FEHLER", "GDT_Missing_Patient"));
}

// The request's new patient would store its recordings under the same file names as another patient
// of the database. The user cannot give another ID here: the message names the ID refused and the other
// patient (saying so when the two IDs differ in letter case alone), and says that the request was not
// taken over.
QString Praefix_Belegt(const QString& kennung, const Definition::Patient_Satz& anderer) {
    const QString text = Datenbank::Nur_Schreibweise(anderer, kennung)
                             ? T("FEHLER", "GDT_Praefix_belegt_Gross_Klein")
                             : T("FEHLER", "GDT_Praefix_belegt");
    return GDT::Mit_Abbruch(GDT::Mit_Wert(text, kennung) + QStringLiteral("\r\n") +
                            Datenbank::Patient_Genannt(anderer));
}

// A request that could not be deleted: its state and content, so the same file is not run again.
struct Nicht_Geloescht {
    GDT::Dateistand Stand;
    QByteArray Pruefsumme;
};

GDT::Beobachtung g_beobachtung;
std::optional<Nicht_Geloescht> g_nicht_geloescht;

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

std::function<int(const QString& pfad)> Anfrage_Entfernen;

int64_t GDT_Anfrage(const TFenster& f) {
    // "Einstellungen" runs in the idle state too: a request waits until no command holds the buttons,
    // rather than opening its window over the settings
    if (!f.Befehle_Frei())
        return kWenn_Frei;
    if (!Einstellungen_Modell::GDT_Aktiv())
        return 0;
    if (g_laeuft || Definition::Programmzustand != Definition::Zustand::Leerlauf)
        return kWenn_Frei;
    const Lauf lauf;
    const auto& w = Einstellungen_Modell::Werte();
    const QString verzeichnis = Einstellungen_Modell::GDT_Verzeichnis();
    {
        // The directory may lie on a slow share; the messages of the request come after this window.
        Oberflaeche::Warten_Waehrend warten(T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
        if (GDT::Datei_Suchen(verzeichnis, w.GDT_Dateiname_Empfangen).isEmpty())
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
    f.Auswahl_Setzen(imp.Patient);
    if (ab.Gelesen->Art == GDT::Satzart::Neue_Untersuchung)
        f.Befehl_Starten();
    else if (ab.Gelesen->Art == GDT::Satzart::Daten_Zeigen)
        f.Befehl_Auswerten(imp.Aufnahme_Zeitpunkt);
    return 0;
}

Abholung Anfrage_Abholen(const QString& verzeichnis, const QString& name, bool einstellung_oem,
                         const QString& datumsformat) {
    Abholung ab;
    ab.Pfad = GDT::Datei_Suchen(verzeichnis, name);
    if (ab.Pfad.isEmpty()) {
        g_beobachtung = {};
        return ab;
    }
    const GDT::Datei_Inhalt inhalt = GDT::Datei_Lesen(ab.Pfad);
    ab.Stand = inhalt.Stand;
    ab.Pruefsumme = inhalt.Pruefsumme;

    if (g_nicht_geloescht && g_nicht_geloescht->Stand == ab.Stand &&
        g_nicht_geloescht->Pruefsumme == ab.Pruefsumme) {
        ab.Art = Abholung_Art::Schon_Gemeldet;
        return ab;
    }
    ab.Warten_ms =
        GDT::Noch_Warten_ms(ab.Stand, g_beobachtung, Uhr::Jetzt_ms(), QDateTime::currentMSecsSinceEpoch());
    if (ab.Warten_ms > 0) {
        ab.Art = Abholung_Art::Wartet;
        return ab;
    }
    g_beobachtung = {};

    if (GDT::Zu_Kurz(ab.Stand)) {
        Fehler_Zeigen(T("FEHLER", "GDT_Anfrage_unvollstaendig") + QStringLiteral("\r\n") +
                      QDir::toNativeSeparators(ab.Pfad));
        ab.Art = Abholung_Art::Abgelehnt;
        Anfrage_Erledigt(ab);
        return ab;
    }
    try {
        ab.Gelesen = GDT::Anfrage_Lesen(inhalt.Bytes, einstellung_oem, datumsformat);
        ab.Art = Abholung_Art::Bereit;
    } catch (const Definition::Exception& e) {
        Fehler_Zeigen(e.Message());
        ab.Art = Abholung_Art::Abgelehnt;
        Anfrage_Erledigt(ab);
    }
    return ab;
}

void Anfrage_Erledigt(const Abholung& ab) {
    // gone already, or written anew meanwhile: a new request
    if (!GDT::Unveraendert(ab.Stand))
        return;
    const int fehler = Anfrage_Entfernen ? Anfrage_Entfernen(ab.Pfad) : GDT::Datei_Entfernen(ab.Pfad);
    if (fehler == 0 || fehler == ENOENT) {
        g_nicht_geloescht.reset();
        return;
    }
    g_nicht_geloescht = Nicht_Geloescht{ab.Stand, ab.Pruefsumme};
    Fehler_Zeigen(T("FEHLER", "GDT_Anfrage_nicht_loeschbar") + QStringLiteral("\r\n") +
                  QDir::toNativeSeparators(ab.Pfad) + QStringLiteral("\r\n") + Datenbank::Grundtext(fehler));
}

Import_Ergebnis Importieren(const GDT::Anfrage& a, const QString& datenbank_datei) {
    using GDT::Satzart;
    Import_Ergebnis erg;
    Definition::Patient_Satz& patient = erg.Patient;
    const QString id = a.Patient.ID.Getrimmt();

    if (const std::optional<Datenbank::Patient_Stelle> gefunden =
            Datenbank::Patient_Finden(datenbank_datei, id)) {
        patient = gefunden->Patient;
    } else {
        if (a.Art == Satzart::Daten_Zeigen) {
            Fehler_Zeigen(Patient_Fehlt());
            return erg;
        }
        try {
            Datenbank::Praefix_Pruefen(datenbank_datei, id);
            patient = Datenbank::Patient_Anfuegen(datenbank_datei, a.Patient).Patient;
        } catch (const Datenbank::EPraefix_Belegt& e) {
            Fehler_Zeigen(Praefix_Belegt(id, e.Anderer()));
            return erg;
        }
        if (a.Art == Satzart::Stammdaten)
            Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "GDT_Patientendaten_in_der_Datenbank"),
                                         Oberflaeche::Information, Oberflaeche::Tasten::OK);
    }
    if (a.Art == Satzart::Daten_Zeigen) {
        if (a.Zeitpunkt_Ungueltig)
            Oberflaeche::Dialog_Anzeigen(GDT::Mit_Wert(T("FEHLER", "GDT_Zeitpunkt_ungueltig"),
                                                       (a.Text_6200 + QLatin1Char(' ') + a.Text_6201).trimmed()),
                                         Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
        else
            erg.Aufnahme_Zeitpunkt = a.Aufnahme_Zeitpunkt;
    }
    erg.Erfolg = true;
    return erg;
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("GDT_Anfrage"), &Anfrage_Zuruecksetzen);
} // namespace

void Anfrage_Zuruecksetzen() {
    Anfrage_Entfernen = nullptr;
    g_beobachtung = {};
    g_nicht_geloescht.reset();
}

} // namespace Ablauf
