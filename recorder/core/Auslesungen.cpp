#include "recorder/core/Auslesungen.h"

#include "platform/core/Globaler_Zustand.h"
#include "platform/hid/Waechter.h"
#include "recorder/core/HID.h"
#include "recorder/core/Messintervalle.h"
#include "recorder/core/Rekorder_Daten.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Speicher.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>

using Text::T;

namespace Rekorder {

namespace {

const QString kSchluessel = QStringLiteral("Offene_Auslesungen");

// The running program's copy; the store is read again on every look, so another run's entries count.
QStringList& Im_Lauf() {
    static QStringList l;
    return l;
}

QStringList Gespeichert() {
    const std::unique_ptr<QSettings> s = Einstellungen_Speicher::Oeffnen();
    return s->value(kSchluessel).toStringList();
}

void Speichern(const QStringList& l) {
    const std::unique_ptr<QSettings> s = Einstellungen_Speicher::Oeffnen();
    if (l.isEmpty())
        s->remove(kSchluessel);
    else
        s->setValue(kSchluessel, l);
    s->sync();
}

QStringList Alle() {
    QStringList l = Gespeichert();
    for (const QString& k : Im_Lauf())
        if (!l.contains(k))
            l.append(k);
    return l;
}

// Whether a remembered identity may be this recorder's: the same transport and patient, and the same
// device texts unless either side could not read them (unknown texts match any: the safe side).
bool Passt(const QString& gemerkt, const QString& kennung) {
    const QStringList a = gemerkt.split(QLatin1Char(':')), b = kennung.split(QLatin1Char(':'));
    if (a.size() != 4 || b.size() != 4 || a[0] != b[0] || a[3] != b[3])
        return gemerkt == kennung;
    const bool unbekannt = (a[1].isEmpty() && a[2].isEmpty()) || (b[1].isEmpty() && b[2].isEmpty());
    return unbekannt || (a[1] == b[1] && a[2] == b[2]);
}

QString Hex(const QByteArray& b) {
    return QString::fromLatin1(b.trimmed().toHex());
}

void Zuruecksetzen() {
    Im_Lauf().clear();
    if (!Gespeichert().isEmpty())
        Speichern({});
}

const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Auslesungen"), &Zuruecksetzen);

} // namespace

QString TKennung::Schluessel() const {
    if (!Gelesen)
        return QString();
    QStringList teile{Weg == Transport::USB ? QStringLiteral("USB") : QStringLiteral("Seriell"),
                      Hex(Geraetetyp), Hex(Geraetenummer)};
    const auto& roh = Stammdaten.ID.Roh();
    const size_t n = std::min<size_t>(roh[0], roh.size() - 1);
    teile << Hex(QByteArray(reinterpret_cast<const char*>(roh.data() + 1), qsizetype(n)));
    return teile.join(QLatin1Char(':'));
}

TKennung Kennung_Lesen(TRekorder_Verbindung& o, const TFirmware& firmware) {
    TKennung k;
    k.Gelesen = true;
    k.Weg = o.Weg();
    k.Geraet = k.Weg == Transport::USB ? HID::HID_Geraet() : 0;
    k.Firmware = firmware;
    k.Stammdaten = o.Stammdaten_Lesen().value_or(Rekorder_Stammdaten_Satz{});
    // older serial firmware has no device texts: blank, never those of a recorder read before
    if (k.Weg != Transport::USB && Messintervalle::Firmware_Nummer(firmware.Version) < 14)
        return k;
    try {
        if (const std::optional<TGeraetetexte> t = o.Geraetetyp_Lesen()) {
            k.Geraetetyp = t->Typ;
            if (t->Nummer)
                k.Geraetenummer = *t->Nummer;
            else if (const std::optional<QByteArray> nummer = o.Geraetenummer_Lesen())
                k.Geraetenummer = *nummer;
        }
    } catch (const std::exception&) {
        // told by the blank texts
        k.Geraetetyp.clear();
        k.Geraetenummer.clear();
    }
    // a number of zero bytes only is none: every recorder never given one answers the same
    if (k.Geraetenummer.count('\0') == k.Geraetenummer.size())
        k.Geraetenummer.clear();
    k.Texte_Fehlen = k.Geraetetyp.isEmpty() || k.Geraetenummer.isEmpty();
    return k;
}

namespace {

enum class Antwortender : uint8_t { Derselbe, Keiner, Anderer };

// Whether the identity read now is that of k: the same patient block, and the same device texts unless
// one of the two reads did not get them (texte_noetig: then it cannot be told, and is not the same).
Antwortender Gleich(const TKennung& jetzt, const TKennung& k, bool texte_noetig) {
    if (jetzt.Stammdaten != k.Stammdaten)
        return Antwortender::Anderer;
    if (jetzt.Texte_Fehlen || k.Texte_Fehlen)
        return texte_noetig ? Antwortender::Keiner : Antwortender::Derselbe;
    const bool gleich = jetzt.Geraetetyp == k.Geraetetyp && jetzt.Geraetenummer == k.Geraetenummer;
    return gleich ? Antwortender::Derselbe : Antwortender::Anderer;
}

// A USB recorder open under another number than k's: the same one plugged in again, or another one. Who
// it is tells; the same one becomes the command's recorder again.
Antwortender USB_Vergleichen(TRekorder_Operationen& o, const TKennung& k) {
    TRekorder_USB& usb = o.USB();
    Antwortender a = Antwortender::Keiner;
    try {
        const TFirmware firmware = usb.Firmware_Lesen();
        if (!firmware.Beantwortet)
            return Antwortender::Keiner;
        if (firmware.Version != k.Firmware.Version)
            return Antwortender::Anderer;
        a = Gleich(Kennung_Lesen(usb, firmware), k, true);
    } catch (const Definition::Exception&) {
        // it went away as well, or does not answer: it cannot be told
        return Antwortender::Keiner;
    }
    if (a == Antwortender::Derselbe)
        o.Wieder_Eingesteckt();
    return a;
}

Antwortender Vergleichen(TRekorder_Operationen& o, const TKennung& k) {
    if (!k.Gelesen)
        return Antwortender::Keiner;
    if (k.Weg == Transport::USB) {
        // a removal or arrival not told yet (a dead device its reader found) is taken in first
        Hid::Geraete_Pruefen();
        Oberflaeche::Nachrichten_Verarbeiten();
        if (HID::HID_Geraet() <= 0)
            return Antwortender::Keiner;
        if (HID::HID_Geraet() != k.Geraet || !o.Vorhanden() || o.Weg() != k.Weg)
            return USB_Vergleichen(o, k);
        // the recorder stayed open: who answers on it now is read again, as over the serial link
    }
    if (!o.Vorhanden() || o.Weg() != k.Weg)
        return Antwortender::Keiner;
    const TFirmware firmware = o.Firmware_Lesen();
    if (!firmware.Beantwortet)
        return Antwortender::Keiner;
    if (firmware.Version != k.Firmware.Version)
        return Antwortender::Anderer;
    return Gleich(Kennung_Lesen(o, firmware), k, false);
}

} // namespace

bool Derselbe(TRekorder_Operationen& o, const TKennung& k) {
    return Vergleichen(o, k) == Antwortender::Derselbe;
}

void Derselbe_Pruefen(TRekorder_Operationen& o, const TKennung& k) {
    switch (Vergleichen(o, k)) {
        case Antwortender::Derselbe:
            return;
        case Antwortender::Anderer:
            throw Definition::Exception(T("FEHLER", "Rekorder_gewechselt"));
        case Antwortender::Keiner:
            break;
    }
    throw Definition::Exception(T("FEHLER", "Rekorder_entfernt"));
}

namespace Auslesungen {

bool Offen(const QString& kennung) {
    if (kennung.isEmpty())
        return false;
    const QStringList alle = Alle();
    return std::any_of(alle.begin(), alle.end(), [&](const QString& k) { return Passt(k, kennung); });
}

bool Keine() {
    return Alle().isEmpty();
}

bool Merken(const QString& kennung) {
    if (kennung.isEmpty())
        return false;
    const bool neu = !Alle().contains(kennung);
    if (!Im_Lauf().contains(kennung))
        Im_Lauf().append(kennung);
    QStringList l = Gespeichert();
    if (!l.contains(kennung)) {
        l.append(kennung);
        Speichern(l);
    }
    return neu;
}

void Erledigt(const QString& kennung) {
    Im_Lauf().removeAll(kennung);
    QStringList l = Gespeichert();
    if (l.removeAll(kennung) > 0)
        Speichern(l);
}

} // namespace Auslesungen

} // namespace Rekorder
