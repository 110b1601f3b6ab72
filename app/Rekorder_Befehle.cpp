#include "app/Rekorder_Befehle.h"

#include "ablauf/Einlesen.h"
#include "ablauf/Starten.h"
#include "evaluation/ui/Auswertung.h"
#include "platform/core/Schnittstellen.h"
#include "recorder/core/HID.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "app/Ablauffenster.h"
#include "app/Hauptfenster.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "store/ui/PatientSuchen.h"

#include <QFileSystemWatcher>
#include <QToolButton>
#include <memory>

using namespace Definition;
using Z = Definition::Zustand;

namespace Rekorder_Befehle {

namespace {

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

// ---- device changes
// ----------------------------------------------------------------------------------------

void USB_Meldung(Hid::Ereignis ereignis, const QString& pfad) {
    if (ereignis == Hid::Ereignis::Ankunft) {
        if (HID::HID_Geraet() <= 0 && HID::HID_Oeffnen() != 0)
            Haupt().Status_Setzen(Statusfeld::Verbindung, kUSB_Rekorder);
        return;
    }
    // only the recorder in use going away closes it
    if (HID::HID_Geraet() <= 0 || pfad != HID::HID_Pfad())
        return;
    HID::HID_Schliessen();
    Haupt().Status_Setzen(Statusfeld::Verbindung, QString());
    if ((Programmzustand == Z::Starten || Programmzustand == Z::Einlesen) &&
        !(Form_Auswertung && !Form_Auswertung->AktFormular->isHidden())) {
        Programmzustand = Z::Leerlauf;
        Operationen().Vorbereiten();
        // the patient search open inside the command would otherwise offer a choice nobody takes
        if (Form_PatientSuchen)
            Form_PatientSuchen->Rekorder_Getrennt();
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

void Anschluss_Uebernehmen() {
    if (!E().ops)
        return;
    const QString port = Einstellungen_Modell::Anschluss();
    if (!port.isEmpty())
        E().ops->Seriell().Anschluss_Setzen(port);
}

void Waechter_Anhalten() {
    if (E().ops)
        E().ops->Seriell().Waechter_Anhalten();
}

void Schnittstellen_Pruefen() {
    const QStringList jetzt = Ports_Jetzt();
    for (const QString& p : jetzt) {
        if (E().ports.contains(p))
            continue;
        QStringList alle = Einstellungen_Modell::Anschluesse();
        if (!alle.contains(p)) {
            alle.append(p);
            Einstellungen_Modell::Anschluesse_Setzen(alle);
        }
        if (TForm_Einstellungen* f = Form_Einstellungen)
            f->Anschluss_Angekommen(p);
    }
    // a port gone stays in the port lists until the settings list the ports again
    E().ports = jetzt;
}

void Anbinden(THauptfenster& haupt) {
    Einheit& e = E();
    e.haupt = &haupt;
    e.ops = std::make_unique<Rekorder::TRekorder_Operationen>();
    // the link clears the status line with the patient's panels (a query that timed out): the selection
    // they show goes with them
    e.ops->Status_Setzen = [&haupt](Statusfeld::Feld panel, const QString& text) {
        if (panel == Statusfeld::Patient_Name || panel == Statusfeld::Patient_ID)
            haupt.Auswahl_Setzen(std::nullopt);
        else
            haupt.Status_Setzen(panel, text);
    };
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
    Ablauf::Starten(Operationen(), Start::Ablauffenster(Haupt()));
}

void Einlesen() {
    Befehlsrahmen rahmen(Z::Einlesen);
    Ablauf::Einlesen(Operationen(), Start::Ablauffenster(Haupt()));
}

} // namespace Rekorder_Befehle
