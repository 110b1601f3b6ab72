#include "recorder/core/Auslesungen.h"

#include "platform/core/Globaler_Zustand.h"
#include "recorder/core/Messintervalle.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/core/Uebernehmen.h"
#include "basis/core/Einstellungen_Speicher.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>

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

QString Kennung_Lesen(TRekorder_Operationen& o, bool* texte_fehlen) {
    if (texte_fehlen)
        *texte_fehlen = false;
    const bool usb = o.Weg() == Transport::USB;
    const bool hat_texte = usb || Messintervalle::Firmware_Nummer(Firmware_Version) >= 14;
    QStringList teile{usb ? QStringLiteral("USB") : QStringLiteral("Seriell")};
    if (hat_texte) {
        Geraetetyp_Text.clear();
        Geraetenummer_Text.clear();
        try {
            Uebernehmen::Geraetetexte(o.Geraetetyp_Lesen());
            if (const std::optional<QByteArray> nummer = o.Geraetenummer_Lesen())
                Geraetenummer_Text = *nummer;
        } catch (const std::exception&) {
            // told by the blank texts
        }
        if (texte_fehlen)
            *texte_fehlen = Geraetetyp_Text.isEmpty() || Geraetenummer_Text.isEmpty();
        teile << Hex(Geraetetyp_Text) << Hex(Geraetenummer_Text);
    } else {
        teile << QString() << QString();
    }
    const auto& roh = Rekorder_Stammdaten.ID.Roh();
    const size_t n = std::min<size_t>(roh[0], roh.size() - 1);
    teile << Hex(QByteArray(reinterpret_cast<const char*>(roh.data() + 1), qsizetype(n)));
    return teile.join(QLatin1Char(':'));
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

void Merken(const QString& kennung) {
    if (kennung.isEmpty())
        return;
    if (!Im_Lauf().contains(kennung))
        Im_Lauf().append(kennung);
    QStringList l = Gespeichert();
    if (!l.contains(kennung)) {
        l.append(kennung);
        Speichern(l);
    }
}

void Erledigt(const QString& kennung) {
    Im_Lauf().removeAll(kennung);
    QStringList l = Gespeichert();
    if (l.removeAll(kennung) > 0)
        Speichern(l);
}

} // namespace Auslesungen

} // namespace Rekorder
