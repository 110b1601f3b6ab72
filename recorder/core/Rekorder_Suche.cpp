#include "recorder/core/Rekorder_Suche.h"

#include "platform/core/Schnittstellen.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"

#include <QFileInfo>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using Text::T;

namespace Rekorder {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

void Verbindung_Zeigen(TRekorder_Operationen& o, const QString& text) {
    if (o.Status_Setzen)
        o.Status_Setzen(Statusfeld::Verbindung, text);
}

// Opens the port unless it is open and asks for the firmware.
TFirmware Anfragen(TRekorder_Operationen& o, const QString& port) {
    TRekorder_Seriell& s = o.Seriell();
    if (!s.Offen() || s.Port() != port) {
        s.Schliessen();
        s.Anschluss_Setzen(port);
        s.Oeffnen();
    }
    return s.Firmware_Lesen();
}

// The candidates in their order, each device once: a port given twice (both ports of the two-port
// search alike, as the first-run settings have them) or under two names of one device is probed once,
// so it never counts as two recorders.
QStringList Verschiedene_Ports(const QStringList& kandidaten) {
    QStringList ports, geraete;
    for (const QString& port : kandidaten) {
        const QString pfad = Schnittstellen::Pfad(port);
        const QString geraet = QFileInfo(pfad).canonicalFilePath();
        const QString schluessel = geraet.isEmpty() ? pfad : geraet;
        if (geraete.contains(schluessel))
            continue;
        geraete << schluessel;
        ports << port;
    }
    return ports;
}

} // namespace

bool Schnittstelle_Vorhanden(const QString& name, bool besetzt_zaehlt) {
    if (name.isEmpty())
        return false;
    const QByteArray pfad = Schnittstellen::Pfad(name).toLocal8Bit();
    const int fd = ::open(pfad.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return besetzt_zaehlt && (errno == EBUSY || errno == EACCES || errno == EPERM);
    // the program's serial component holds its ports with an exclusive lock
    const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return frei || besetzt_zaehlt;
}

namespace {

// Rekorder_Suchen_Liste; firmware := the answer of the recorder found.
Suche Suchen_Liste(TRekorder_Operationen& o, const QStringList& kandidaten, TFirmware& firmware) {
    TRekorder_Seriell& s = o.Seriell();
    int anzahl = 0;
    QString gefunden;
    Suche ergebnis = Suche::Keiner;
    {
        Oberflaeche::Warten_Waehrend warten(kCRLF + T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
        Oberflaeche::Nachrichten_Verarbeiten();
        for (const QString& port : Verschiedene_Ports(kandidaten)) {
            if (!Schnittstelle_Vorhanden(port, false))
                continue;
            struct Zu {
                TRekorder_Seriell& s;
                ~Zu() { s.Schliessen(); }
            } zu{s};
            if (Anfragen(o, port).Beantwortet) {
                gefunden = port;
                ++anzahl;
            }
        }
        if (anzahl < 2 && !gefunden.isEmpty()) {
            firmware = Anfragen(o, gefunden);
            if (firmware.Beantwortet) {
                ergebnis = Suche::Gefunden;
            } else {
                s.Schliessen();
            }
        }
    }
    if (anzahl >= 2)
        ergebnis =
            Oberflaeche::Dialog_Anzeigen(T("Neue_Texte", "Nur_ein_Rekorder"), Oberflaeche::Warnung,
                                         Oberflaeche::Tasten::Wiederholen | Oberflaeche::Tasten::Abbruch) ==
                    Oberflaeche::Ergebnis::Wiederholen
                ? Suche::Nochmal
                : Suche::Aufgegeben;
    return ergebnis;
}

} // namespace

Suche Rekorder_Suchen_Liste(TRekorder_Operationen& o, const QStringList& kandidaten) {
    TFirmware firmware;
    return Suchen_Liste(o, kandidaten, firmware);
}

Suche Rekorder_Suchen(TRekorder_Operationen& o) {
    // a search chooses the link anew: the USB recorder while it is open, else a serial port
    o.Freigeben();
    if (o.Weg() == Transport::USB) {
        o.Festlegen();
        // the firmware shows as it does after the serial probe, which asks for it
        o.Festlegen(o.Firmware_Lesen()); // the same recorder, now with the answer it was found with
        return Suche::Gefunden;
    }
    // the panel shows the port this search finds, else nothing: not the port of an earlier search while
    // this one looks, nor after an open that fails
    Verbindung_Zeigen(o, QString());
    const Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Werte();
    Suche ergebnis = Suche::Keiner;
    QString port;
    TFirmware firmware;
    if (w.Scan_Automatisch || w.Rekorder_Anschluss2_Aktiv) {
        const QStringList kandidaten = w.Scan_Automatisch ? Einstellungen_Modell::Anschluesse()
                                                          : QStringList{Einstellungen_Modell::Anschluss(),
                                                                        Einstellungen_Modell::Anschluss_2()};
        do
            ergebnis = Suchen_Liste(o, kandidaten, firmware);
        while (ergebnis == Suche::Nochmal);
        if (ergebnis != Suche::Gefunden && ergebnis != Suche::Aufgegeben)
            ergebnis = Suche::Keiner;
        if (ergebnis == Suche::Gefunden)
            port = o.Seriell().Port();
    } else {
        port = Einstellungen_Modell::Anschluss();
        // a port held by another program or without permission is tried, and its opening reports it
        if (Schnittstelle_Vorhanden(port, true) && (firmware = Anfragen(o, port)).Beantwortet)
            ergebnis = Suche::Gefunden;
    }
    Verbindung_Zeigen(o, ergebnis == Suche::Gefunden ? port : QString());
    if (ergebnis == Suche::Gefunden)
        o.Festlegen(firmware);
    return ergebnis;
}

void Keiner_Gefunden() {
    const Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Werte();
    const QString port = Einstellungen_Modell::Anschluss();
    if (!w.Scan_Automatisch && !w.Rekorder_Anschluss2_Aktiv && !port.isEmpty() &&
        !Schnittstelle_Vorhanden(port, true))
        throw Definition::EPortError(T("FEHLER", "Anschluss_fehlt") + kCRLF + port);
    throw Definition::ETimeOut::Neu();
}

} // namespace Rekorder
