#include "store/core/Datenbank.h"

#include "platform/core/Globaler_Zustand.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbankort.h"
#include "store/core/Reste.h"

#include "platform/core/Cp1252.h"
#include "platform/core/DateiSperre.h"
#include "platform/core/DatumZeit.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"

#include <QDir>
#include <array>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <QFileInfo>
#include <chrono>
#include <string_view>
#include <thread>

using namespace Definition;

namespace Datenbank {

int Sperre_Versuche = 40;
int Sperre_Pause_ms = 50;
std::function<void()> Nach_Dem_Schreiben;

namespace {

const QStringList kDatumsformate = {QStringLiteral("DD.MM.YYYY"), QStringLiteral("MM.DD.YYYY"),
                                    QStringLiteral("YYYY.MM.DD")};

QString Programmformat() {
    return Einstellungen_Modell::Datumsformat_Text();
}

int Ziffern(const uint8_t* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

enum class Reihenfolge { TMJ, MTJ, JMT };

Reihenfolge Reihenfolge_Von(const QString& format) {
    if (format == QLatin1String("MM.DD.YYYY"))
        return Reihenfolge::MTJ;
    if (format == QLatin1String("YYYY.MM.DD"))
        return Reihenfolge::JMT;
    return Reihenfolge::TMJ;
}

// Puts the birth date of a database record into the program's format; empty when it is no date. The
// usual "DD.MM.YYYY" with two-digit day and month is rearranged byte by byte (a database may hold very
// many records); anything else goes through the general date reader.
void Geburtsdatum_In_Programmform(ShortString<10>& feld, Reihenfolge reihenfolge, const QString& format) {
    const auto& r = feld.Roh();
    if (r[0] == 10 && r[3] == '.' && r[6] == '.') {
        int tag = Ziffern(&r[1], 2), monat = Ziffern(&r[4], 2), jahr = Ziffern(&r[7], 4);
        if (tag >= 0 && monat >= 0 && jahr >= 0) {
            if (!QDate::isValid(jahr, monat, tag)) {
                feld.Setzen(QString());
                return;
            }
            if (reihenfolge == Reihenfolge::TMJ)
                return;
            std::array<uint8_t, 11> neu{};
            neu[0] = 10;
            const uint8_t t[2] = {r[1], r[2]}, m[2] = {r[4], r[5]}, j[4] = {r[7], r[8], r[9], r[10]};
            uint8_t* z = neu.data() + 1;
            auto teil = [&z](const uint8_t* p, int n, bool punkt) {
                for (int i = 0; i < n; ++i)
                    *z++ = p[i];
                if (punkt)
                    *z++ = '.';
            };
            if (reihenfolge == Reihenfolge::MTJ) {
                teil(m, 2, true);
                teil(t, 2, true);
                teil(j, 4, false);
            } else {
                teil(j, 4, true);
                teil(m, 2, true);
                teil(t, 2, false);
            }
            Bytes::Leser l(reinterpret_cast<const char*>(neu.data()), neu.size());
            feld.Lesen(l);
            return;
        }
    }
    std::optional<double> d = DatumZeit::Datum_Lesen(feld.Getrimmt(), DatumZeit::kDateiDatum);
    feld.Setzen(d ? DatumZeit::Datum_Text(*d, format).left(10) : QString());
}

bool Leerzeichen(uint8_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0;
}

// The trimmed bytes of a short string's text.
std::pair<const uint8_t*, size_t> Getrimmt_Roh(const ShortString<10>& feld) {
    const auto& r = feld.Roh();
    size_t n = r[0] > 10 ? 10 : r[0];
    const uint8_t* p = r.data() + 1;
    while (n > 0 && Leerzeichen(*p)) {
        ++p;
        --n;
    }
    while (n > 0 && Leerzeichen(p[n - 1]))
        --n;
    return {p, n};
}

// True when the record's trimmed ID bytes are the given ones (letter case counts).
bool ID_Gleich(const Patient_Satz& p, const QByteArray& id) {
    auto [roh, n] = Getrimmt_Roh(p.ID);
    return n == size_t(id.size()) && std::memcmp(roh, id.constData(), n) == 0;
}

// The file name cleaning (Dateiname_Bereinigen) on the trimmed bytes of an ID: every character it
// removes is ASCII.
bool Bleibt_Im_Dateinamen(uint8_t c) {
    static constexpr std::string_view kVerboten = "/\\><*?\"|:;";
    return c >= 0x20 && c != 0x7F && kVerboten.find(char(c)) == std::string_view::npos;
}

QByteArray Bereinigt(const uint8_t* p, size_t n) {
    QByteArray r;
    for (size_t i = 0; i < n; ++i)
        if (Bleibt_Im_Dateinamen(p[i]))
            r.append(char(p[i]));
    return r;
}

// Letter case as a case-insensitive file system (the usual network share) ignores it: every byte of
// code page 1252 to the byte of its case-folded letter, where that is one character of the code page
// ("Ä" to "ä", "Š" to "š", "Ÿ" to "ÿ"); every other byte to itself.
const std::array<uint8_t, 256>& Faltung() {
    static const std::array<uint8_t, 256> tabelle = [] {
        std::array<uint8_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            t[size_t(b)] = uint8_t(b);
            const char c = char(b);
            const QString gefaltet = Cp1252::Nach_Unicode(&c, 1).toCaseFolded();
            if (gefaltet.size() == 1 && Cp1252::Darstellbar(gefaltet))
                t[size_t(b)] = uint8_t(Cp1252::Von_Unicode(gefaltet)[0]);
        }
        return t;
    }();
    return tabelle;
}

// True when the cleaned bytes are `ziel` (case-folded), compared as they come (no copy per record).
bool Bereinigt_Gleich(const uint8_t* p, size_t n, const QByteArray& ziel) {
    const std::array<uint8_t, 256>& falten = Faltung();
    qsizetype k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!Bleibt_Im_Dateinamen(p[i]))
            continue;
        if (k >= ziel.size() || uint8_t(ziel[k]) != falten[p[i]])
            return false;
        ++k;
    }
    return k == ziel.size();
}

void Warten(int ms) {
    Oberflaeche::Nachrichten_Verarbeiten();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Opens the database, retrying briefly while another workstation holds it in a conflicting mode.
DateiSperre::Datei Oeffnen(const QString& datei, DateiSperre::Zugriff zugriff,
                           DateiSperre::Freigabe freigabe) {
    for (int versuch = 1;; ++versuch) {
        DateiSperre::Datei d = DateiSperre::Datei::Oeffnen(datei, zugriff, freigabe);
        if (d.Offen()) {
            // only the database shown before: nothing is read from or written into a stand-in
            if (const Ort_Zustand z = Ort_Pruefen(datei, d); z != Ort_Zustand::Da)
                throw EDatenbank_Nicht_Verfuegbar::Neu(z, datei);
            return d;
        }
        if (!d.Gesperrt()) {
            if (const int fehler = d.Fehler(); (fehler == ENOENT || fehler == ENOTDIR) &&
                                               Ort_Pruefen(datei) == Ort_Zustand::Nicht_Erreichbar)
                throw EDatenbank_Nicht_Verfuegbar::Neu(Ort_Zustand::Nicht_Erreichbar, datei);
            if (zugriff == DateiSperre::Zugriff::Lesen)
                throw EDatei_Fehler::Lesen(datei, d.Fehler());
            throw EDatei_Fehler::Schreiben(datei, d.Fehler());
        }
        if (versuch >= Sperre_Versuche)
            throw EDatenbank_Gesperrt::Neu(datei, zugriff == DateiSperre::Zugriff::Lesen_Schreiben);
        Warten(Sperre_Pause_ms);
    }
}

Datenbank_Inhalt Lesen(DateiSperre::Datei& d) {
    std::optional<QByteArray> daten = d.Alles_Lesen();
    if (!daten)
        throw EDatei_Fehler::Lesen(d.Pfad(), d.Fehler());
    try {
        return Datenbank_Dekodieren(*daten);
    } catch (const EFormat& e) {
        throw EDatei_Beschaedigt::Neu(d.Pfad(), e);
    }
}

std::optional<double> Datum_In_Formaten(const QString& text) {
    if (auto d = DatumZeit::Datum_Lesen(text, Programmformat()))
        return d;
    for (const QString& f : kDatumsformate)
        if (auto d = DatumZeit::Datum_Lesen(text, f))
            return d;
    return std::nullopt;
}

// Writes the bytes at the position and flushes them. On failure the file is put back as it was: cut
// back to `zurueck_laenge` (an append) or the old bytes written again (a change); then the failure is
// thrown, so an exception always means that nothing was written.
void Schreiben(DateiSperre::Datei& d, int64_t position, const QByteArray& bytes, int64_t zurueck_laenge,
               const QByteArray& zurueck_bytes = QByteArray()) {
    if (d.Schreiben_Bei(position, bytes) && d.Sync())
        return;
    const int fehler = d.Fehler();
    if (zurueck_laenge >= 0)
        d.Kuerzen(zurueck_laenge);
    else
        d.Schreiben_Bei(position, zurueck_bytes);
    d.Sync();
    throw EDatei_Fehler::Schreiben(d.Pfad(), fehler);
}

// The patients as read, birth dates in the program's format.
std::vector<Patient_Satz> Programmform(Datenbank_Inhalt inhalt) {
    const QString format = Programmformat();
    const Reihenfolge reihenfolge = Reihenfolge_Von(format);
    for (Patient_Satz& p : inhalt.Patienten)
        Geburtsdatum_In_Programmform(p.Geburtsdatum, reihenfolge, format);
    return std::move(inhalt.Patienten);
}

void Geschrieben_Melden() {
    if (Nach_Dem_Schreiben)
        Nach_Dem_Schreiben();
}

} // namespace

QString Datenbank_Datei(const QString& verzeichnis) {
    return verzeichnis + QStringLiteral("/KARDILON.DB");
}

std::optional<Patient_Satz> Datenbank_Anlegen(const QString& verzeichnis) {
    const QString datei = Datenbank_Datei(verzeichnis);
    if (QFileInfo(verzeichnis).isDir())
        Reste_Entfernen(verzeichnis);
    const QFileInfo vorhanden(datei);
    // An empty file is no database (a creation killed before its first byte): it is replaced, but
    // only while nobody has it open.
    DateiSperre::Datei leer;
    if (vorhanden.exists()) {
        if (vorhanden.size() > 0) {
            Ort_Pruefen(datei); // the database found at the start is the one this program works with
            return std::nullopt;
        }
        leer = DateiSperre::Datei::Oeffnen(datei, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Keine);
        if (!leer.Offen() || leer.Groesse() != 0)
            return std::nullopt;
    }
    if (!QFileInfo(verzeichnis).isDir() && !QDir().mkdir(verzeichnis))
        throw EDatei_Fehler::Schreiben(verzeichnis, errno);
    const Patient_Satz muster = Musterpatient();
    // written whole under a temporary name first, so the name never stands for part of a database
    try {
        DateiSperre::Neue_Datei neu(datei, DateiSperre::Zugriff::Lesen_Schreiben, DateiSperre::Freigabe::Keine);
        neu.Schreiben(Datenbank_Kodieren({Datenbank_Kopf_Neu(), {muster}}));
        // the empty file we hold is replaced, while the name still leads to it; any other is never
        // (another workstation may just have created it)
        using B = DateiSperre::Neue_Datei::Benennung;
        if (!neu.Benennen(leer.Offen() ? B::Ersetzen_Falls : B::Neu, DateiSperre::Kennung_Von(leer)) &&
            QFileInfo(datei).size() <= 0)
            throw EDatei_Fehler::Schreiben(datei, EEXIST);
    } catch (const DateiSperre::ESchreiben& e) {
        throw EDatei_Fehler::Schreiben(e);
    }
    Ort_Uebernehmen(datei); // made here on the user's word (or by another workstation a moment before)
    return muster;
}

std::vector<Patient_Satz> Datenbank_Laden(const QString& datei) {
    DateiSperre::Datei d = Oeffnen(datei, DateiSperre::Zugriff::Lesen, DateiSperre::Freigabe::Alles);
    Datenbank_Inhalt inhalt = Lesen(d);
    d.Schliessen();
    return Programmform(std::move(inhalt));
}

std::optional<Patient_Stelle> Patient_Finden(const QString& datei, const QString& id,
                                             std::vector<Patient_Satz>* liste) {
    std::vector<Patient_Satz> geladen = Datenbank_Laden(datei);
    const QByteArray gesucht = Cp1252::Von_Unicode(id.trimmed());
    std::optional<Patient_Stelle> gefunden;
    int aktive = 0;
    for (size_t i = 0; i < geladen.size(); ++i) {
        const Patient_Satz& p = geladen[i];
        if (p.Geloescht != 0)
            continue;
        if (++aktive % 1000 == 0)
            Oberflaeche::Nachrichten_Verarbeiten();
        if (!ID_Gleich(p, gesucht))
            continue;
        gefunden = Patient_Stelle{int(i), p};
        gefunden->Patient.Unbenutzt = 0; // the file's spare byte is not taken over
        break;
    }
    if (liste)
        *liste = std::move(geladen);
    return gefunden;
}

Patient_Stelle Patient_Aendern(const QString& datei, int index, const Patient_Satz& patient,
                               std::vector<Patient_Satz>* liste) {
    // A birth date the file holds in a form no format reads is loaded as an empty field; such a record
    // keeps its stored bytes, so it can still be changed (or marked deleted) without losing them.
    const QString text = patient.Geburtsdatum.Getrimmt();
    std::optional<double> geboren = DatumZeit::Datum_Lesen(text, Programmformat());
    if (!geboren && !text.isEmpty())
        throw EGeburtsdatumError::Neu(false);
    Patient_Satz neu = patient;
    if (geboren)
        neu.Geburtsdatum.Setzen(DatumZeit::Datum_Text(*geboren, DatumZeit::kDateiDatum));
    Datenbank_Inhalt inhalt;
    {
        DateiSperre::Datei d =
            Oeffnen(datei, DateiSperre::Zugriff::Lesen_Schreiben, DateiSperre::Freigabe::Keine);
        inhalt = Lesen(d);
        if (index < 0 || size_t(index) >= inhalt.Patienten.size())
            throw EDatei_Fehler::Kein_Datensatz(datei);
        Patient_Satz& alt = inhalt.Patienten[size_t(index)];
        // the record must still be the patient the caller loaded: another workstation may have
        // deleted it, or restored a backup and added somebody else at this place
        const auto [roh, n] = Getrimmt_Roh(neu.ID);
        if (alt.Geloescht != 0 || !ID_Gleich(alt, QByteArray(reinterpret_cast<const char*>(roh), qsizetype(n))))
            throw EPatient_Geaendert::Neu(datei);
        if (!geboren)
            neu.Geburtsdatum = alt.Geburtsdatum;
        Schreiben(d, Datensatz_Position(index), neu.Bytes(), -1, alt.Bytes());
        alt = neu;
    }
    // written: from here on nothing may fail
    if (liste)
        *liste = Programmform(std::move(inhalt));
    Geschrieben_Melden();
    return {index, neu};
}

QString Geburtsdatum_Dateiform(const QString& text) {
    std::optional<double> d = Datum_In_Formaten(text.trimmed());
    if (!d)
        d = DatumZeit::Kodieren(QDate(1900, 1, 1));
    return DatumZeit::Datum_Text(*d, DatumZeit::kDateiDatum);
}

Patient_Stelle Patient_Anfuegen(const QString& datei, const Patient_Satz& patient,
                                std::vector<Patient_Satz>* liste) {
    Patient_Satz neu = patient;
    neu.Geburtsdatum.Setzen(Geburtsdatum_Dateiform(neu.Geburtsdatum.Getrimmt()));
    Datenbank_Inhalt inhalt;
    {
        DateiSperre::Datei d =
            Oeffnen(datei, DateiSperre::Zugriff::Lesen_Schreiben, DateiSperre::Freigabe::Keine);
        inhalt = Lesen(d);
        const auto [roh, n] = Getrimmt_Roh(neu.ID);
        const QByteArray id(reinterpret_cast<const char*>(roh), qsizetype(n));
        for (const Patient_Satz& p : inhalt.Patienten)
            if (p.Geloescht == 0 && ID_Gleich(p, id))
                throw EIDExistError::Neu();
        if (const int i = Praefix_Gleicher_Patient(inhalt.Patienten, neu.ID.Getrimmt()); i >= 0)
            throw EPraefix_Belegt::Neu(inhalt.Patienten[size_t(i)], neu.ID.Getrimmt());
        const int64_t ende = Datensatz_Position(int64_t(inhalt.Patienten.size()));
        Schreiben(d, ende, neu.Bytes(), ende);
        inhalt.Patienten.push_back(neu);
    }
    // written: from here on nothing may fail
    const int index = int(inhalt.Patienten.size()) - 1;
    if (liste)
        *liste = Programmform(std::move(inhalt));
    Geschrieben_Melden();
    return {index, neu};
}

int Praefix_Gleicher_Patient(const std::vector<Patient_Satz>& liste, const QString& id) {
    // Compared on the stored bytes, as the file name cleaning leaves them (every character it removes
    // is ASCII), so a database of many patients is checked without a text per record; letter case is
    // ignored, as a case-insensitive share gives both patients' recordings the same names.
    const QByteArray gesucht = Cp1252::Von_Unicode(id.trimmed());
    QByteArray praefix =
        Bereinigt(reinterpret_cast<const uint8_t*>(gesucht.constData()), size_t(gesucht.size()));
    for (char& c : praefix)
        c = char(Faltung()[uint8_t(c)]);
    for (size_t i = 0; i < liste.size(); ++i) {
        const Patient_Satz& p = liste[i];
        if (p.Geloescht != 0 || ID_Gleich(p, gesucht))
            continue;
        const auto [roh, n] = Getrimmt_Roh(p.ID);
        if (Bereinigt_Gleich(roh, n, praefix))
            return int(i);
    }
    return -1;
}

void Praefix_Pruefen(const QString& datei, const QString& id) {
    const std::vector<Patient_Satz> liste = Datenbank_Laden(datei);
    if (const int i = Praefix_Gleicher_Patient(liste, id); i >= 0)
        throw EPraefix_Belegt::Neu(liste[size_t(i)], id);
}

void Datenbank_Zuruecksetzen() {
    Sperre_Versuche = 40;
    Sperre_Pause_ms = 50;
    Nach_Dem_Schreiben = nullptr;
    Orte_Vergessen();
}

} // namespace Datenbank

namespace {
// the store's one reset (Zuruecksetzen.cpp), registered by every file that holds store state
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Datenbank"), &Datenbank::Zuruecksetzen);
} // namespace
