#include "app/Rekorder_Befehle.h"

#include "evaluation/ui/Auswertung.h"
#include "platform/core/Schnittstellen.h"
#include "recorder/core/Auslesungen.h"
#include "recorder/core/HID.h"
#include "recorder/core/HID_Befehle.h"
#include "recorder/core/HID_Daten.h"
#include "recorder/core/Messintervalle.h"
#include "recorder/core/Rekorder_Ablauf.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "recorder/core/Uebernehmen.h"
#include "recorder/ui/BDKonfig.h"
#include "app/Aufnahme_Einlesen.h"
#include "app/Hauptfenster.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Text.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/ui/PatientSuchen.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

using Text::T;
using namespace Definition;
namespace Z = Definition::Zustand;

namespace Rekorder_Befehle {

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kUSB_Rekorder = QStringLiteral("kardilon duo");

struct Einheit {
    THauptfenster* haupt = nullptr;
    std::unique_ptr<Rekorder::TRekorder_Operationen> ops;
    std::unique_ptr<QFileSystemWatcher> dev;
    QStringList ports; // serial ports seen at the last look
};
Einheit& E() {
    static Einheit e;
    return e;
}

THauptfenster& Haupt() {
    return *E().haupt;
}

QString M(const char* schluessel) {
    return Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QString::fromUtf8(schluessel));
}

bool Datenbank_Vorhanden() {
    const QString datei = Datenbank::Datenbank_Datei(Datenbank_Pfad);
    if (QFile::exists(datei))
        return true;
    Oberflaeche::Dialog_Anzeigen(M("Datenbank_nicht_vorhanden") + kCRLF + datei, Oberflaeche::Fehler,
                                 Oberflaeche::Tasten::OK);
    return false;
}

// The recorder search with one retry after asking the user; the question's type differs between the
// commands. true: exactly this one recorder was found.
bool Rekorder_Verbinden(int frage_typ) {
    Rekorder::TRekorder_Operationen& o = Operationen();
    Rekorder::Suche r = Rekorder::Rekorder_Suchen(o);
    if (r == Rekorder::Suche::Keiner) {
        if (Oberflaeche::Dialog_Anzeigen(M("Rekorder_mit_PC_verbinden"), frage_typ,
                                         Oberflaeche::Tasten::OK | Oberflaeche::Tasten::Abbruch) !=
            Oberflaeche::Ergebnis::OK)
            return false;
        r = Rekorder::Rekorder_Suchen(o);
        if (r == Rekorder::Suche::Keiner)
            throw ETimeOut::Neu();
    }
    return r == Rekorder::Suche::Gefunden;
}

// The end of both commands, on every path: the serial port closed, the transport released.
struct Befehl_Ende {
    std::vector<int> panels;
    Rekorder::TRekorder_Operationen::Befehl_Rahmen rahmen{Operationen()};
    ~Befehl_Ende() {
        Operationen().Seriell().Schliessen();
        for (int p : panels)
            Haupt().Status_Setzen(p, QString());
    }
};

void Seriellen_Anschluss_Setzen() {
    // the port may have changed in the settings since the window was shown
    const QString port = Einstellungen_Modell::Anschluss();
    Rekorder::TRekorder_Seriell& s = Operationen().Seriell();
    if (!port.isEmpty() && !s.Offen())
        s.Anschluss_Setzen(port);
}

// ---- "Einlesen"
// --------------------------------------------------------------------------------------------

bool Patientendaten_Uebernehmen() {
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
    if (!Haupt().Patient_Auswaehlen()) {
        Oberflaeche::Dialog_Anzeigen(M("Patientenauswahl_abgebrochen"), Oberflaeche::Warnung,
                                     Oberflaeche::Tasten::OK);
        return false;
    }
    return true;
}

void Aufnahme_Einlesen_Speichern(int index, const QString& basis, const QString& kennung,
                                 bool geraetetexte_fehlen) {
    Form_Auswertung->Befund->clear();
    Aufnahme_Einlesen::Ergebnis e =
        Aufnahme_Einlesen::Herunterladen_Und_Speichern(Operationen(), basis, kennung);
    if (e.vex.isEmpty()) {
        Oberflaeche::Dialog_Anzeigen(M("Der_Rekorder_enthält_keine_Daten"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
        return;
    }
    Datenbank::Aufnahme_Schliessen_Am_Ende schliessen;
    // a query that timed out after the downloads cleared the patient's panels
    Haupt().Status_Setzen(Statusfeld::Patient_Name, Aktueller_Patient.Name.Getrimmt() + QStringLiteral(", ") +
                                                        Aktueller_Patient.Vorname.Getrimmt());
    Haupt().Status_Setzen(Statusfeld::Patient_ID, Aktueller_Patient.ID.Getrimmt());
    if (geraetetexte_fehlen)
        e.fehlt.prepend(M("Ohne_Geraetetexte"));
    if (!e.fehlt.isEmpty())
        Oberflaeche::Dialog_Anzeigen(M("Aufnahme_gespeichert_ohne") + kCRLF + QStringLiteral("- ") +
                                         e.fehlt.join(kCRLF + QStringLiteral("- ")),
                                     Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
    Oberflaeche::Warten_Waehrend warten(T("Neue_Texte_2", "Die_Messwerte_werden_berechnet") + kCRLF +
                                        M("Warten_Sie_bitte_einen_Augenblick"));
    TForm_Auswertung* a = Form_Auswertung;
    const QString status = Haupt().Status(Statusfeld::Taetigkeit);
    Aufnahme_Titel.clear();
    Oberflaeche::Nachrichten_Verarbeiten();
    if (a->Oeffnen(index, {true, Einstellungen_Modell::GDT_Aktiv(),
                           Einstellungen_Modell::PDF_Export_Aktiv()}) == Oberflaeche::Ergebnis::Abbruch) {
        Haupt().Status_Setzen(Statusfeld::Taetigkeit, status);
        Haupt().Status_Setzen(Statusfeld::Firmware, QString());
    }
}

void Rekorder_Auslesen() {
    Rekorder::TRekorder_Operationen& o = Operationen();
    if (o.Auslesung().Status_Mit_Firmware)
        Rekorder::Uebernehmen::Firmware(o.Firmware_Lesen());
    if (!o.Rekorder_Enthaelt_Daten()) {
        Haupt().Status_Setzen(Statusfeld::Firmware, QString());
        Oberflaeche::Dialog_Anzeigen(M("Der_Rekorder_enthält_keine_Daten"), Oberflaeche::Information,
                                     Oberflaeche::Tasten::OK);
        return;
    }
    Rekorder::Uebernehmen::Stammdaten(o.Stammdaten_Lesen());
    bool geraetetexte_fehlen = false;
    const QString kennung = Rekorder::Kennung_Lesen(o, &geraetetexte_fehlen);
    if (!Patientendaten_Uebernehmen())
        return;
    Haupt().Status_Setzen(Statusfeld::Patient_Name, Aktueller_Patient.Name.Getrimmt() + QStringLiteral(", ") +
                                                        Aktueller_Patient.Vorname.Getrimmt());
    Haupt().Status_Setzen(Statusfeld::Patient_ID, Aktueller_Patient.ID.Getrimmt());
    const QString datei = Datenbank::Datenbank_Datei(Datenbank_Pfad);
    const QString id = Aktueller_Patient.ID.Getrimmt();
    const QString basis = Datenbank::Patient_Praefix(id);
    int index = Datenbank::Patient_Finden(datei, id);
    if (index < 0) {
        Datenbank::Praefix_Pruefen(datei, id);
        // a new patient gets its own file prefix, never the name the program held before
        Aktueller_Patient.Dateiname.Setzen_Aufgefuellt(basis);
        Datenbank::Patient_Anfuegen(datei);
        index = Datenbank::Patient_Finden(datei, id);
    }
    Aktueller_Patient.Dateiname.Setzen_Aufgefuellt(basis);
    // a recorder whose read-out this program never stored is not called read out
    if (!Rekorder::Auslesungen::Offen(kennung) && o.Rekorder_Ausgelesen() &&
        Oberflaeche::Dialog_Anzeigen(
            M("Der_Rekorder_wurde_schoneinmal_ausgelesen") + kCRLF + M("Daten_nocheinmal_auslesen"),
            Oberflaeche::Warnung,
            Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein) != Oberflaeche::Ergebnis::Ja)
        return;
    Aufnahme_Einlesen_Speichern(index, basis, kennung, geraetetexte_fehlen);
}

// ---- device changes
// ----------------------------------------------------------------------------------------

void USB_Meldung(Hid::Ereignis ereignis, const QString& pfad) {
    if (ereignis == Hid::Ereignis::Ankunft) {
        if (HID_Geraet <= 0 && HID::HID_Oeffnen() != 0)
            Haupt().Status_Setzen(Statusfeld::Verbindung, kUSB_Rekorder);
        return;
    }
    // only the recorder in use going away closes it
    if (HID_Geraet <= 0 || pfad != HID::HID_Pfad())
        return;
    HID::HID_Schliessen();
    Haupt().Status_Setzen(Statusfeld::Verbindung, QString());
    if ((Programmzustand == Z::Starten || Programmzustand == Z::Einlesen) &&
        !(Form_Auswertung && !Form_Auswertung->AktFormular->isHidden())) {
        Programmzustand = Z::Leerlauf;
        Operationen().Seriell().Protokoll_Zustand = Rekorder::Protokoll::Leerlauf;
    }
}

QStringList Ports_Jetzt() {
    QStringList l;
    for (const Schnittstellen::Port& p : Schnittstellen::Auflisten())
        l.append(p.name);
    return l;
}

} // namespace

Rekorder::TRekorder_Operationen& Operationen() {
    return *E().ops;
}

void Schnittstellen_Pruefen() {
    const QStringList jetzt = Ports_Jetzt();
    for (const QString& p : jetzt) {
        if (E().ports.contains(p))
            continue;
        Rekorder::Schnittstellen_Status.Angekommen = 1;
        Rekorder::Schnittstellen_Status.Port = p;
        QStringList alle = Einstellungen_Modell::Anschluesse();
        if (!alle.contains(p)) {
            alle.append(p);
            Einstellungen_Modell::Anschluesse_Setzen(alle);
        }
        if (TForm_Einstellungen* f = Form_Einstellungen)
            f->Anschluss_Angekommen(p);
    }
    for (const QString& p : E().ports)
        if (!jetzt.contains(p)) {
            // the port lists keep it until the settings list the ports again
            Rekorder::Schnittstellen_Status.Angekommen = 0;
            Rekorder::Schnittstellen_Status.Port = p;
        }
    E().ports = jetzt;
}

void Anbinden(THauptfenster& haupt) {
    Einheit& e = E();
    e.haupt = &haupt;
    e.ops = std::make_unique<Rekorder::TRekorder_Operationen>(haupt.Rekorder_Seriell);
    e.ops->Status_Setzen = [&haupt](int panel, const QString& text) { haupt.Status_Setzen(panel, text); };
    QObject::connect(haupt.Taste_Messung_starten, &QToolButton::clicked, &haupt,
                     Fehlerschutz::Geschuetzt([] { Starten(); }));
    QObject::connect(haupt.Taste_Einlesen, &QToolButton::clicked, &haupt,
                     Fehlerschutz::Geschuetzt([] { Einlesen(); }));

    // the USB recorder: opened now if present, then followed through the device notices
    HID::HID_Initialisierung();
    HID::HID_Anmelden([](Hid::Ereignis ereignis, const QString& pfad) {
        Fehlerschutz::Ausfuehren([&] { USB_Meldung(ereignis, pfad); });
    });
    if (HID::HID_Oeffnen() != 0)
        haupt.Status_Setzen(Statusfeld::Verbindung, kUSB_Rekorder);
    // serial ports: the device directory changes when one comes or goes
    e.ports = Ports_Jetzt();
    e.dev = std::make_unique<QFileSystemWatcher>(QStringList{QStringLiteral("/dev")});
    QObject::connect(e.dev.get(), &QFileSystemWatcher::directoryChanged, &haupt,
                     Fehlerschutz::Geschuetzt([] { Schnittstellen_Pruefen(); }));
    QObject::connect(&haupt, &QObject::destroyed, [] {
        HID::HID_Abmelden();
        HID::HID_Finalisierung();
        E() = Einheit{};
    });
}

void Starten() {
    Befehlsrahmen rahmen(Z::Starten);
    Befehl_Ende ende{
        {Statusfeld::Patient_Name, Statusfeld::Patient_ID, Statusfeld::Taetigkeit, Statusfeld::Firmware}};
    Operationen().Seriell().Protokoll_Zustand = Rekorder::Protokoll::Leerlauf;
    Seriellen_Anschluss_Setzen();
    if (!Datenbank_Vorhanden())
        return;
    // Messung_Vorbereiten
    if (Haupt().Status(Statusfeld::Patient_Name).isEmpty()) {
        Haupt().Status_Meldung_Setzen(Statusfeld::Taetigkeit, "Patient_Suchen");
        if (Form_PatientSuchen->Anzeigen() != Oberflaeche::Ergebnis::OK)
            return;
    }
    if (!Rekorder_Verbinden(Oberflaeche::Bestaetigung))
        return;
    Rekorder::Messung_Starten(Operationen(), [] { return Form_BD_Konfig->Anzeigen(); });
}

void Einlesen() {
    Befehlsrahmen rahmen(Z::Einlesen);
    Befehl_Ende ende{{Statusfeld::Patient_Name, Statusfeld::Patient_ID, Statusfeld::Taetigkeit}};
    Operationen().Seriell().Protokoll_Zustand = Rekorder::Protokoll::Leerlauf;
    Haupt().Status_Meldung_Setzen(Statusfeld::Taetigkeit, "Rekorder_Einlesen");
    Aktuelle_Oxi_Aufnahme.Messwerte.clear();
    SpO2_Fortschritt_Max = 0;
    SpO2_Fortschritt_Pos = 0;
    Aktuelle_Aufnahme.Messwerte.clear();
    Seriellen_Anschluss_Setzen();
    if (!Datenbank_Vorhanden())
        return;
    if (!Rekorder_Verbinden(Oberflaeche::Information))
        return;
    if (Rekorder::Schnittstellen_Status.Anzahl_Rekorder == 1)
        Rekorder_Auslesen();
}

} // namespace Rekorder_Befehle
