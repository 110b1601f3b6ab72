#include "store/core/Aufnahmen.h"

#include "platform/core/Globaler_Zustand.h"
#include "platform/core/DateiSperre.h"
#include "platform/core/DatumZeit.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "store/core/Datenbank.h"
#include "store/core/Datenbankort.h"
#include "store/core/Formate.h"
#include "store/core/Reste.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Definition;
using DateiSperre::Datei;
using DateiSperre::Freigabe;
using DateiSperre::Zugriff;

namespace Datenbank {

namespace {

using DateiSperre::Kennung;
using DateiSperre::Kennung_Von;

struct Slot {
    Datei datei;
    bool schreibbar = false;
    // the file as it stood when it was opened or last written by us: a save goes only into it
    std::optional<Kennung> kennung;
};
Slot aktuell;
Slot vergleich;
// the file dates of the current and the comparison recording when they were opened
double Aufnahme_Dateidatum = 0;
double Vergleich_Dateidatum = 0;

// The .SPO loaded (or stored by a read-out) for the current recording: its path and which file it was
// as it stood then (no value when there was none), so a rewrite goes only into that file unchanged.
QString spo_pfad;
std::optional<Kennung> spo_kennung;

// The findings stream last read from or written to a file, so that a rewrite keeps everything of it
// but the text; it applies only to that file.
QByteArray befund_vorher;
bool befund_vorher_unlesbar = false;
QString befund_pfad;

constexpr int kMaxZiffern = 9; // keeps every number and its successor within int

QString Dateiname_Ohne_Verzeichnis(const QString& pfad) {
    return pfad.mid(pfad.lastIndexOf(QChar('/')) + 1);
}

QString Verzeichnis_Von(const QString& pfad) {
    int i = pfad.lastIndexOf(QChar('/'));
    return i < 0 ? QStringLiteral(".") : (i == 0 ? QStringLiteral("/") : pfad.left(i));
}

bool Existiert(const QString& pfad) {
    struct stat s {};
    return ::lstat(DateiSperre::Systempfad(pfad).constData(), &s) == 0;
}

// Replaces the target as a whole by a new file of the bytes (keeping the target's permissions); on any
// failure the target stays as it was and EDatei_Fehler is thrown.
// `pruefen` (optional) runs once the new file is written and throws when the write must not go on.
// Ersetzen_Falls: only while the target is still the file `erwartet` (no value: still none);
// otherwise EAufnahme_Ersetzt.
Datei Ersetzen(const QString& ziel, const QByteArray& bytes, Zugriff zugriff, Freigabe freigabe,
               const std::function<void()>& pruefen = {},
               DateiSperre::Neue_Datei::Benennung art = DateiSperre::Neue_Datei::Benennung::Ersetzen,
               std::optional<Kennung> erwartet = std::nullopt) {
    try {
        DateiSperre::Neue_Datei neu(ziel, zugriff, freigabe);
        struct stat alt {};
        if (::stat(DateiSperre::Systempfad(ziel).constData(), &alt) == 0)
            ::fchmod(neu.Datei().Handle(), alt.st_mode & 07777);
        neu.Schreiben(bytes);
        if (pruefen)
            pruefen();
        if (!neu.Benennen(art, erwartet))
            throw EAufnahme_Ersetzt::Neu(ziel);
        return std::move(neu.Datei());
    } catch (const DateiSperre::ESchreiben& e) {
        throw EDatei_Fehler::Schreiben(e);
    }
}

Geoeffnet Oeffnen(Slot& slot, const QString& pfad, double& dateidatum, bool aktuelle) {
    slot = Slot{};
    Verzeichnis_Sicherstellen(Verzeichnis_Von(pfad));
    if (aktuelle) {
        spo_pfad.clear();
        spo_kennung.reset();
    }
    if (QFileInfo::exists(pfad))
        dateidatum = Dateidatum_Ermitteln(pfad);
    Datei d = Datei::Oeffnen(pfad, Zugriff::Lesen_Schreiben, Freigabe::Nur_Lesen);
    if (d.Offen()) {
        slot.kennung = Kennung_Von(d);
        slot.datei = std::move(d);
        slot.schreibbar = true;
        return {true, aktuelle ? PDF_Name(pfad) : QString()};
    }
    d = Datei::Oeffnen(pfad, Zugriff::Lesen, Freigabe::Alles);
    if (!d.Offen())
        throw EDatei_Fehler::Lesen(pfad, d.Fehler());
    slot.kennung = Kennung_Von(d);
    slot.datei = std::move(d);
    return {false, QString()};
}

Aufnahme_Inhalt Lesen(Datei& datei, double dateidatum) {
    if (!datei.Offen())
        throw EDatei_Fehler::Lesen(QString(), EBADF);
    Oberflaeche::Nachrichten_Verarbeiten();
    std::optional<QByteArray> daten = datei.Alles_Lesen();
    if (!daten)
        throw EDatei_Fehler::Lesen(datei.Pfad(), datei.Fehler());
    try {
        return Aufnahme_Dekodieren(*daten, dateidatum);
    } catch (const EFormat& e) {
        throw EDatei_Beschaedigt::Neu(datei.Pfad(), e);
    }
}

double Beginn_Von(const TAufnahme& a) {
    return a.Messwerte.empty() ? a.Beginn : a.Messwerte.front().Zeit;
}

// What was read but the findings; takes the measurements out of `a`.
Gelesene_Aufnahme Ohne_Befund(Aufnahme_Inhalt& a) {
    Gelesene_Aufnahme g;
    g.Beginn = Beginn_Von(a.Aufnahme);
    g.Daten.Aufnahme = std::move(a.Aufnahme);
    g.Daten.Patient = a.Patient;
    g.Daten.Konfiguration = a.Konfiguration;
    return g;
}

// The start that format 3 stores: the first measurement, else the first SpO2 sample, else as held.
double Beginn_Zum_Schreiben(const Aufnahme_Daten& d) {
    if (!d.Aufnahme.Messwerte.empty())
        return d.Aufnahme.Messwerte.front().Zeit;
    return d.SpO2_Beginn.value_or(d.Aufnahme.Beginn);
}

QByteArray Befund_Bytes(const QString& pfad, const QString& text) {
    if (befund_pfad != pfad)
        return Befund_Schreiben(text);
    if (befund_vorher_unlesbar)
        return text.isEmpty() ? befund_vorher : Befund_Schreiben(text);
    return Befund_Schreiben(text, befund_vorher);
}

QByteArray Aufnahme_Bytes(const Aufnahme_Daten& d, const Patient_Satz& patient, const QByteArray& befund) {
    return Aufnahme_Kodieren(d.Aufnahme, patient, d.Konfiguration, Beginn_Zum_Schreiben(d), befund);
}

void Befund_Merken(const QString& pfad, const QByteArray& roh, bool unlesbar) {
    befund_pfad = pfad;
    befund_vorher = roh;
    befund_vorher_unlesbar = unlesbar;
}

// Throws when the open current recording's path no longer leads to the file that was opened, as it
// stood then: replaced, moved, deleted or written in place by another program meanwhile.
void Aufnahme_Am_Pfad_Pruefen() {
    if (!aktuell.datei.Offen() || !aktuell.kennung || Kennung_Von(aktuell.datei.Pfad()) != aktuell.kennung)
        throw EAufnahme_Ersetzt::Neu(aktuell.datei.Pfad());
}

// The .SPO beside the recording into the record `oxi` (whose Mit_BD and Laufzeit stay); `aktuelle`:
// remembered as the current recording's .SPO and its parameters repaired.
SpO2_Geladen SpO2_Laden_In(const QString& vex_pfad, TOxi_Aufnahme oxi, bool aktuelle) {
    oxi.Messwerte.clear();
    const QString spo = SpO2_Pfad(vex_pfad);
    if (aktuelle) {
        spo_pfad = spo;
        spo_kennung = Kennung_Von(spo);
    }
    if (!QFileInfo::exists(spo))
        return {SpO2_Datei::Keine, std::move(oxi)};
    Datei d = Datei::Oeffnen(spo, Zugriff::Lesen_Schreiben, Freigabe::Nur_Lesen);
    if (!d.Offen())
        d = Datei::Oeffnen(spo, Zugriff::Lesen, Freigabe::Alles); // read-only file or written elsewhere
    std::optional<QByteArray> daten;
    if (!d.Offen() || !(daten = d.Alles_Lesen()))
        throw EDatei_Fehler::Lesen(spo, d.Fehler());
    d.Schliessen();
    try {
        Oberflaeche::Nachrichten_Verarbeiten();
        TOxi_Aufnahme o = SpO2_Dekodieren(*daten);
        if (aktuelle)
            SpO2_Parameter_Reparieren(o);
        o.Mit_BD = oxi.Mit_BD;
        o.Laufzeit = oxi.Laufzeit;
        return {SpO2_Datei::Geladen, std::move(o)};
    } catch (const EFormat& e) {
        throw EDatei_Beschaedigt::Neu(spo, e);
    }
}

} // namespace

// ---- naming ----------------------------------------------------------------------------------------

QString Dateiname_Bereinigen(const QString& text) {
    static const QString kVerboten = QStringLiteral("/\\><*?\"|:;");
    QString t = text.trimmed();
    QString r;
    r.reserve(t.size());
    for (QChar c : t)
        if (!kVerboten.contains(c) && c.unicode() >= 0x20 && c.unicode() != 0x7F)
            r.append(c);
    return r;
}

QString Patient_Praefix(const QString& id) {
    return QStringLiteral("Patient_") + Dateiname_Bereinigen(id);
}

std::optional<int> Aufnahmenummer(const QString& dateiname, const QString& praefix) {
    const qsizetype p = praefix.size();
    if (!dateiname.startsWith(praefix, Qt::CaseInsensitive) || dateiname.size() < p + 6 ||
        dateiname[p] != QChar('_') || !dateiname.endsWith(QLatin1String(".VEX"), Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView ziffern = QStringView(dateiname).mid(p + 1, dateiname.size() - p - 5);
    if (ziffern.isEmpty() || ziffern.size() > kMaxZiffern)
        return std::nullopt;
    int n = 0;
    for (QChar c : ziffern) {
        if (c < QChar('0') || c > QChar('9'))
            return std::nullopt;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

std::vector<Aufnahme_Eintrag> Aufnahmen_Auflisten(const QString& verzeichnis, const QString& praefix) {
    Verzeichnis_Sicherstellen(verzeichnis);
    std::vector<Aufnahme_Eintrag> liste;
    QDir dir(verzeichnis);
    const QStringList namen =
        dir.entryList({praefix + QStringLiteral("_*")}, QDir::Files | QDir::Hidden | QDir::System,
                      QDir::Name | QDir::IgnoreCase);
    for (const QString& name : namen)
        if (auto n = Aufnahmenummer(name, praefix))
            liste.push_back({*n, verzeichnis + QChar('/') + name});
    std::stable_sort(liste.begin(), liste.end(), [](const Aufnahme_Eintrag& a, const Aufnahme_Eintrag& b) {
        return a.Nummer < b.Nummer;
    });
    return liste;
}

namespace {

// The ID (trimmed) the recording file's patient copy carries; nothing when that cannot be read.
std::optional<QString> Patient_ID_Lesen(const QString& pfad) {
    constexpr qint64 kBis_Patient = 253 + qint64(Patient_Satz::kGroesse);
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray kopf = f.read(kBis_Patient);
    if (kopf.size() < kBis_Patient)
        return std::nullopt;
    return Patient_Satz::Aus_Bytes(kopf.mid(253)).ID.Getrimmt();
}

} // namespace

bool Aufnahme_Gehoert_Zu(const QString& pfad, const QString& id) {
    const std::optional<QString> gespeichert = Patient_ID_Lesen(pfad);
    return !gespeichert || *gespeichert == id.trimmed();
}

std::vector<Aufnahme_Eintrag> Aufnahmen_Des_Patienten(const QString& verzeichnis, const QString& id,
                                                      std::vector<Fremde_Aufnahme>& ausgelassen) {
    std::vector<Aufnahme_Eintrag> liste = Aufnahmen_Auflisten(verzeichnis, Patient_Praefix(id));
    std::erase_if(liste, [&id, &ausgelassen](const Aufnahme_Eintrag& a) {
        const std::optional<QString> gespeichert = Patient_ID_Lesen(a.Pfad);
        if (!gespeichert || *gespeichert == id.trimmed())
            return false;
        ausgelassen.push_back({a.Pfad, *gespeichert});
        return true;
    });
    return liste;
}

std::vector<Aufnahme_Eintrag> Aufnahmen_Des_Patienten(const QString& verzeichnis, const QString& id) {
    std::vector<Fremde_Aufnahme> ausgelassen;
    return Aufnahmen_Des_Patienten(verzeichnis, id, ausgelassen);
}

int Letzte_Aufnahmenummer(const QString& praefix_pfad) {
    const QString p = praefix_pfad.trimmed();
    const auto liste = Aufnahmen_Auflisten(Verzeichnis_Von(p), Dateiname_Ohne_Verzeichnis(p));
    return liste.empty() ? -1 : liste.back().Nummer;
}

QString SpO2_Pfad(const QString& vex_pfad) {
    QString s = vex_pfad;
    int i = s.lastIndexOf(QLatin1String(".VEX"), -1, Qt::CaseInsensitive);
    if (i >= 0 && i == s.size() - 4)
        s.replace(i, 4, QStringLiteral(".SPO"));
    else if ((i = s.indexOf(QLatin1String(".VEX"), 0, Qt::CaseInsensitive)) >= 0)
        s.replace(i, 4, QStringLiteral(".SPO"));
    return s;
}

double Dateidatum_Ermitteln(const QString& datei) {
    QFileInfo fi(datei);
    if (!fi.exists())
        return 0;
    QDateTime zeit = fi.lastModified();
    const QDateTime geboren = fi.birthTime();
    if (geboren.isValid() && (!zeit.isValid() || geboren < zeit))
        zeit = geboren;
    if (!zeit.isValid())
        return 0;
    zeit = zeit.toLocalTime();
    const QTime t = zeit.time();
    return DatumZeit::Kodieren(zeit.date(), t.hour(), t.minute(), t.second(), t.msec());
}

// ---- current and comparison recording --------------------------------------------------------------

QString PDF_Name(const QString& vex_pfad) {
    QString name = Dateiname_Ohne_Verzeichnis(vex_pfad);
    int i = name.indexOf(QLatin1String(".VEX"), 0, Qt::CaseInsensitive);
    if (i >= 0)
        name.replace(i, 4, QStringLiteral(".PDF"));
    return name;
}

Geoeffnet Aufnahme_Oeffnen(const QString& pfad) {
    return Oeffnen(aktuell, pfad, Aufnahme_Dateidatum, true);
}

Geoeffnet Vergleichsaufnahme_Oeffnen(const QString& pfad) {
    return Oeffnen(vergleich, pfad, Vergleich_Dateidatum, false);
}

Offene_Aufnahme Offene_Aufnahme::Gelesen(const QString& vex, const Geoeffnet& offen,
                                         Gelesene_Aufnahme gelesen) {
    Offene_Aufnahme a;
    a.Patient = gelesen.Daten.Patient;
    a.Aufnahme = std::move(gelesen.Daten.Aufnahme);
    a.Konfiguration = gelesen.Daten.Konfiguration;
    a.Befund = std::move(gelesen.Daten.Befund);
    a.Vex = vex;
    a.Pdf = offen.PDF_Datei;
    a.Schreibbar = offen.Schreibbar;
    return a;
}

Aufnahme_Daten Offene_Aufnahme::Daten() const {
    Aufnahme_Daten d{Patient, Aufnahme, Konfiguration, Befund, std::nullopt};
    if (!Proben.Messwerte.empty())
        d.SpO2_Beginn = Proben.Messwerte.front().Zeit;
    return d;
}

Gelesene_Aufnahme Aufnahme_Lesen(bool befund_ueberspringen) {
    Aufnahme_Inhalt a = Lesen(aktuell.datei, Aufnahme_Dateidatum);
    Gelesene_Aufnahme g = Ohne_Befund(a);
    if (!befund_ueberspringen) {
        g.Daten.Befund = a.Befund.Text;
        g.Befund_Gelesen = true;
        // the stream as it stands in this file, so that a rewrite keeps all of it but the text
        Befund_Merken(aktuell.datei.Pfad(), a.Befund.Roh, a.Befund_Unlesbar);
    }
    return g;
}

Gelesene_Aufnahme Vergleichsaufnahme_Lesen() {
    Aufnahme_Inhalt a = Lesen(vergleich.datei, Vergleich_Dateidatum);
    return Ohne_Befund(a);
}

Gelesene_Aufnahme Aufnahme_Kopf_Lesen(const QString& pfad) {
    const double dateidatum = Dateidatum_Ermitteln(pfad);
    Datei d = Datei::Oeffnen(pfad, Zugriff::Lesen, Freigabe::Alles);
    if (!d.Offen())
        throw EDatei_Fehler::Lesen(pfad, d.Fehler());
    Aufnahme_Inhalt a = Lesen(d, dateidatum);
    return Ohne_Befund(a);
}

void Aufnahme_Schliessen() {
    aktuell = Slot{};
}

void Vergleichsaufnahme_Schliessen() {
    vergleich = Slot{};
}

bool Aufnahme_Offen() {
    return aktuell.datei.Offen();
}

bool Aufnahme_Schreibbar() {
    return aktuell.datei.Offen() && aktuell.schreibbar;
}

QString Aufnahme_Pfad() {
    return aktuell.datei.Offen() ? aktuell.datei.Pfad() : QString();
}

Gespeicherte_Aufnahme Aufnahme_Speichern(const QString& pfad, const Aufnahme_Daten& daten) {
    Aufnahme_Schliessen();
    Verzeichnis_Sicherstellen(Verzeichnis_Von(pfad));
    spo_pfad.clear();
    spo_kennung.reset();
    Patient_Satz patient = daten.Patient;
    patient.Geburtsdatum.Setzen(Geburtsdatum_Dateiform(patient.Geburtsdatum.Getrimmt()));

    // "<base>_<n>.VEX": on a name that is taken the next number is tried
    static const QRegularExpression kMuster(QStringLiteral("^(.*_)(\\d{1,9})(\\.VEX)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kMuster.match(pfad);
    QString ziel = pfad;
    const QByteArray befund = Befund_Schreiben(daten.Befund);
    Datei d;
    try {
        DateiSperre::Neue_Datei neu(pfad, Zugriff::Lesen_Schreiben, Freigabe::Nur_Lesen);
        for (int versuch = 0;; ++versuch) {
            if (!Existiert(ziel) && !Existiert(SpO2_Pfad(ziel))) {
                neu.Ziel_Setzen(ziel);
                neu.Schreiben(Aufnahme_Bytes(daten, patient, befund)); // Dateiname follows the name
                if (neu.Benennen(DateiSperre::Neue_Datei::Benennung::Neu))
                    break;
            }
            const int n = m.hasMatch() ? m.captured(2).toInt() + versuch + 1 : 0;
            if (!m.hasMatch() || versuch >= 10000 || n > 999'999'999)
                throw EDatei_Fehler::Schreiben(ziel, EEXIST);
            const QString naechster = m.captured(1) + QString::number(n) + m.captured(3);
            const QString basis_alt = Dateiname_Ohne_Verzeichnis(ziel).chopped(4);
            if (patient.Dateiname.Getrimmt() == basis_alt)
                patient.Dateiname.Setzen_Aufgefuellt(Dateiname_Ohne_Verzeichnis(naechster).chopped(4));
            ziel = naechster;
        }
        d = std::move(neu.Datei());
    } catch (const DateiSperre::ESchreiben& e) {
        throw EDatei_Fehler::Schreiben(e);
    }
    aktuell.kennung = Kennung_Von(d);
    aktuell.datei = std::move(d);
    aktuell.schreibbar = true;
    Aufnahme_Dateidatum = Dateidatum_Ermitteln(ziel);
    Befund_Merken(ziel, befund, false);
    return {ziel, patient, PDF_Name(ziel)};
}

void Aufnahme_Neu_Schreiben(const Aufnahme_Daten& daten) {
    if (!Aufnahme_Schreibbar())
        throw EDatei_Fehler::Schreiben(Aufnahme_Pfad(), EBADF);
    const QString pfad = aktuell.datei.Pfad();
    Aufnahme_Am_Pfad_Pruefen();
    const QByteArray befund = Befund_Bytes(pfad, daten.Befund);
    // only while the path still leads to the file that was opened, unchanged
    Datei neu = Ersetzen(pfad, Aufnahme_Bytes(daten, daten.Patient, befund), Zugriff::Lesen_Schreiben,
                         Freigabe::Nur_Lesen, {}, DateiSperre::Neue_Datei::Benennung::Ersetzen_Falls,
                         aktuell.kennung);
    aktuell.kennung = Kennung_Von(neu); // our own write: the next save goes into this file
    aktuell.datei = std::move(neu);
    Befund_Merken(pfad, befund, befund_vorher_unlesbar && daten.Befund.isEmpty());
}

void Aufnahme_Neu_Schreiben(const Offene_Aufnahme& offen) {
    // only into the file this value is: the one open in the current slot
    if (!aktuell.datei.Offen() || aktuell.datei.Pfad() != offen.Vex)
        throw EDatei_Fehler::Schreiben(offen.Vex, EBADF);
    Aufnahme_Neu_Schreiben(offen.Daten());
}

SpO2_Geladen SpO2_Laden(const QString& vex_pfad, TOxi_Aufnahme oxi) {
    return SpO2_Laden_In(vex_pfad, std::move(oxi), true);
}

SpO2_Geladen Vergleich_SpO2_Laden(const QString& vex_pfad, TOxi_Aufnahme oxi) {
    return SpO2_Laden_In(vex_pfad, std::move(oxi), false);
}

TOxi_Aufnahme SpO2_Speichern(const QString& pfad, const TOxi_Aufnahme& oxi, const SpO2_Vorgaben& v) {
    // the .SPO of the recording just stored and still open: a save of it replaces only the file written
    // here, unchanged (or, without samples, still none)
    const bool zur_aufnahme = aktuell.datei.Offen() && pfad == SpO2_Pfad(aktuell.datei.Pfad());
    if (zur_aufnahme) {
        spo_pfad = pfad;
        spo_kennung = Kennung_Von(pfad);
    }
    TOxi_Aufnahme o = oxi;
    if (o.Anzahl() <= 0)
        return o;
    Verzeichnis_Sicherstellen(Verzeichnis_Von(pfad));
    o.Version.Setzen(QStringLiteral("20000000000000000000"));
    o.Text_A.Setzen_Aufgefuellt(v.Text_A);
    o.Text_B.Setzen_Aufgefuellt(v.Text_B);
    o.Basislinie = v.Basislinie;
    o.Schwankung = v.Schwankung;
    o.Dauer_Entsaettigung = v.Dauer_Entsaettigung;
    o.Waehrend_BD_Messung = v.Waehrend_BD_Messung ? 1 : 0;
    try {
        DateiSperre::Neue_Datei neu(pfad, Zugriff::Lesen_Schreiben, Freigabe::Keine);
        neu.Schreiben(SpO2_Kodieren(o));
        if (!neu.Benennen(DateiSperre::Neue_Datei::Benennung::Neu))
            throw EDatei_Fehler::Schreiben(pfad, EEXIST);
        if (zur_aufnahme)
            spo_kennung = Kennung_Von(neu.Datei());
    } catch (const DateiSperre::ESchreiben& e) {
        throw EDatei_Fehler::Schreiben(e);
    }
    return o;
}

TOxi_Aufnahme SpO2_Neu_Schreiben(const QString& pfad, TOxi_Aufnahme o) {
    // the .SPO of the open recording: only into the files that were opened
    const bool zur_aufnahme = aktuell.datei.Offen() && pfad == SpO2_Pfad(aktuell.datei.Pfad());
    auto pruefen = [&] {
        if (!zur_aufnahme)
            return;
        Aufnahme_Am_Pfad_Pruefen();
        if (pfad == spo_pfad && Kennung_Von(pfad) != spo_kennung)
            throw EAufnahme_Ersetzt::Neu(pfad);
    };
    pruefen();
    o.Version.Setzen(QStringLiteral("20000000000000000000"));
    // Hold the old file against other writers while it is replaced; a read-only file stays as it is.
    Datei alt;
    if (Existiert(pfad)) {
        alt = Datei::Oeffnen(pfad, Zugriff::Lesen_Schreiben, Freigabe::Nur_Lesen);
        if (!alt.Offen())
            throw EDatei_Fehler::Schreiben(pfad, alt.Fehler());
    }
    // the .SPO that was loaded only while the path still leads to it (or still to none)
    const bool geladen = zur_aufnahme && pfad == spo_pfad;
    const Datei neu = Ersetzen(
        pfad, SpO2_Kodieren(o), Zugriff::Lesen_Schreiben, Freigabe::Keine,
        [&] {
            if (zur_aufnahme)
                Aufnahme_Am_Pfad_Pruefen();
        },
        geladen ? DateiSperre::Neue_Datei::Benennung::Ersetzen_Falls
                : DateiSperre::Neue_Datei::Benennung::Ersetzen,
        spo_kennung);
    if (geladen)
        spo_kennung = Kennung_Von(neu); // our own write: the next save goes into this file
    return o;
}

void Aufnahme_Loeschen(const QString& vex_pfad) {
    Verzeichnis_Sicherstellen(Verzeichnis_Von(vex_pfad));
    const QString spo = SpO2_Pfad(vex_pfad);
    // A file may only go when nobody has it open and it is not write-protected.
    auto Halten = [](const QString& pfad, Datei& d) {
        if (::access(DateiSperre::Systempfad(pfad).constData(), W_OK) != 0)
            return false;
        d = Datei::Oeffnen(pfad, Zugriff::Lesen, Freigabe::Keine);
        return d.Offen() && d.Ist_Noch_Am_Pfad();
    };
    Datei vex, oxi;
    const bool mit_spo = spo != vex_pfad && Existiert(spo);
    if (!Halten(vex_pfad, vex) || (mit_spo && !Halten(spo, oxi)) ||
        ::unlink(DateiSperre::Systempfad(vex_pfad).constData()) != 0)
        throw EAufnahme_Nicht_Geloescht::Neu(vex_pfad);
    // a .SPO that stays behind is reported: it would otherwise surface as a stray file
    const bool spo_weg = !mit_spo || ::unlink(DateiSperre::Systempfad(spo).constData()) == 0;
    DateiSperre::Verzeichnis_Sync(Verzeichnis_Von(vex_pfad));
    if (!spo_weg)
        throw EAufnahme_Nicht_Geloescht::Neu(spo);
}

void Aufnahmen_Zuruecksetzen() {
    aktuell = Slot{};
    vergleich = Slot{};
    befund_vorher.clear();
    befund_vorher_unlesbar = false;
    befund_pfad.clear();
    spo_pfad.clear();
    spo_kennung.reset();
    Aufnahme_Dateidatum = 0;
    Vergleich_Dateidatum = 0;
    Vor_Dem_Ersetzen = nullptr;
}

} // namespace Datenbank

namespace {
// the store's one reset (Zuruecksetzen.cpp), registered by every file that holds store state
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Datenbank"), &Datenbank::Zuruecksetzen);
} // namespace
