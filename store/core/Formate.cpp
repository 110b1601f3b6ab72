#include "store/core/Formate.h"

#include "platform/core/DatumZeit.h"
#include "basis/core/Vorgaben.h"
#include "store/core/Fehler.h"

#include <cmath>
#include <cstdlib>
#include <utility>

using namespace Definition;

namespace Datenbank {
namespace {

QString Aufgefuellt(const QString& text, int breite) {
    return text.leftJustified(breite, QChar(' '), true);
}

// The recording's header in file order up to the count of measurements. The version and the count are
// passed beside the recording: a format-1 version is written as "2.0", and the count is the
// measurements' own. Format 3 follows it with the start time.
template <class A, class V, class P, class K, class N, class F>
auto Aufnahme_Kopf_Felder(A& aufnahme, V& version, P& patient, K& konfiguration, N& anzahl, F&& f) {
    return f(aufnahme.Titel, version, aufnahme.Konfig_Zeile, patient, konfiguration, anzahl);
}
constexpr size_t kAufnahme_Kopf = decltype(Aufnahme_Kopf_Felder(
    std::declval<TAufnahme&>(), std::declval<ShortString<20>&>(), std::declval<Patient_Satz&>(),
    std::declval<BD_Konfiguration&>(), std::declval<int32_t&>(), Bytes::Zaehlen{}))::value;
static_assert(kAufnahme_Kopf == 627);

// The SpO2 file's header in file order up to the count of samples (all of the old layout's header);
// version and count are passed beside as for the recording. The new layout follows it with the reserves.
template <class O, class V, class N, class F> auto SpO2_Kopf_Felder(O& o, V& version, N& anzahl, F&& f) {
    return f(version, o.Text_A, o.Text_B, o.Basislinie, o.Schwankung, o.Dauer_Entsaettigung, o.Messintervall,
             o.Waehrend_BD_Messung, o.Unbenutzt, o.SpO_Von, o.SpO_Bis, o.Abtastrate, anzahl);
}
template <class O, class F> auto SpO2_Reserve_Felder(O& o, F&& f) {
    return f(o.Reserve_Text, o.Reserve_Zahl);
}
static_assert(decltype(SpO2_Kopf_Felder(std::declval<TOxi_Aufnahme&>(), std::declval<ShortString<20>&>(),
                                        std::declval<int32_t&>(), Bytes::Zaehlen{}))::value ==
              kSpO2_Kopf_Alt);
static_assert(kSpO2_Kopf_Alt +
                  decltype(SpO2_Reserve_Felder(std::declval<TOxi_Aufnahme&>(), Bytes::Zaehlen{}))::value ==
              kSpO2_Kopf);

// The number of records of `groesse` bytes that follow, checked against what is left.
size_t Anzahl_Pruefen(int32_t anzahl, size_t groesse, const Bytes::Leser& l, const char* was) {
    if (anzahl < 0)
        throw EFormat(EFormat::Anzahl_unmoeglich, std::string("negative count of ") + was);
    if (uint64_t(anzahl) * groesse > l.rest())
        throw EFormat(EFormat::Werte_fehlen, std::string("the file ends before its ") + was + " do");
    return size_t(anzahl);
}

// Dates before year 1 or after 9999 are no real measurement times.
bool Zeit_Brauchbar(double zeit) {
    return std::isfinite(zeit) && zeit > -693593.0 && zeit < 2958466.0;
}

} // namespace

TDatenbank_Kopf Datenbank_Kopf_Neu() {
    TDatenbank_Kopf k;
    k.Name.Setzen_Aufgefuellt(QStringLiteral("KARDILON"));
    k.Version.Setzen_Aufgefuellt(QStringLiteral("1.0"));
    k.Fueller.Setzen(QString(199, QChar(' ')) + QChar('x'));
    return k;
}

Patient_Satz Musterpatient() {
    Patient_Satz p;
    p.Name.Setzen_Aufgefuellt(QStringLiteral("Mustermann"));
    p.Vorname.Setzen_Aufgefuellt(QStringLiteral("Muster"));
    p.ID.Setzen_Aufgefuellt(QStringLiteral("Muster1"));
    p.Geburtsdatum.Setzen_Aufgefuellt(QStringLiteral("01.01.2004"));
    p.Groesse.Setzen_Aufgefuellt(QStringLiteral("180,0"));
    p.Gewicht.Setzen_Aufgefuellt(QStringLiteral("90,0"));
    p.Geschlecht.Setzen(QStringLiteral("1"));
    p.Dateiname.Setzen_Aufgefuellt(QStringLiteral("Patient_") + Aufgefuellt(QStringLiteral("Muster1"), 10));
    p.Fueller_Setzen();
    return p;
}

Datenbank_Inhalt Datenbank_Dekodieren(const QByteArray& daten) {
    const size_t n = size_t(daten.size());
    if (n < TDatenbank_Kopf::kGroesse + Patient_Satz::kGroesse)
        throw EFormat(EFormat::Datenbank_ohne_Datensatz, "the database holds no whole patient record");
    if ((n - TDatenbank_Kopf::kGroesse) % Patient_Satz::kGroesse != 0)
        throw EFormat(EFormat::Datenbank_endet_im_Datensatz, "the database ends inside a patient record");
    Datenbank_Inhalt inhalt;
    Bytes::Leser l(daten);
    Bytes::Feld_Lesen(l, inhalt.Kopf);
    inhalt.Patienten.resize((n - TDatenbank_Kopf::kGroesse) / Patient_Satz::kGroesse);
    for (Patient_Satz& p : inhalt.Patienten)
        p.Lesen(l);
    return inhalt;
}

QByteArray Datenbank_Kodieren(const Datenbank_Inhalt& inhalt) {
    QByteArray b;
    b.reserve(qsizetype(Datensatz_Position(int64_t(inhalt.Patienten.size()))));
    Bytes::Schreiber s(b);
    Bytes::Feld_Schreiben(s, inhalt.Kopf);
    for (const Patient_Satz& p : inhalt.Patienten)
        p.Schreiben(s);
    return b;
}

double Jahr_Reparieren(double zeit, const QDate& dateidatum) {
    if (!dateidatum.isValid() || !Zeit_Brauchbar(zeit))
        return zeit;
    QDate d = DatumZeit::Datum(zeit);
    if (std::abs(dateidatum.year() - d.year()) < 10)
        return zeit;
    int jahr = dateidatum.month() < d.month() ? dateidatum.year() - 1 : dateidatum.year();
    QDate neu(jahr, d.month(), d.day());
    if (!neu.isValid())
        return zeit;
    return DatumZeit::Aus_Millisekunden(DatumZeit::Millisekunden(DatumZeit::Kodieren(neu)) +
                                        DatumZeit::Ms_des_Tages(zeit));
}

Aufnahme_Inhalt Aufnahme_Dekodieren(const QByteArray& daten, double dateidatum) {
    Aufnahme_Inhalt a;
    Bytes::Leser l(daten);
    try {
        int32_t anzahl = 0;
        Aufnahme_Kopf_Felder(a.Aufnahme, a.Aufnahme.Versions_Zeile, a.Patient, a.Konfiguration, anzahl,
                             Bytes::Lesen_Mit{l});
        const auto& version = a.Aufnahme.Versions_Zeile.Roh();
        const char format = version[0] >= 1 ? char(version[1]) : '\0';
        QDate datei;
        if (dateidatum > 0 && Zeit_Brauchbar(dateidatum))
            datei = DatumZeit::Datum(dateidatum);
        if (format == '1') {
            a.Aufnahme.Versions_Zeile.Setzen_Aufgefuellt(QStringLiteral("2.0"));
            size_t n = Anzahl_Pruefen(anzahl, Messwert_Satz_Alt::kGroesse, l, "measurements");
            a.Aufnahme.Messwerte.resize(n);
            for (Messwert_Satz& m : a.Aufnahme.Messwerte) {
                Messwert_Satz_Alt alt;
                alt.Lesen(l);
                m = alt.Umwandeln();
                m.Zeit = Jahr_Reparieren(m.Zeit, datei);
            }
        } else {
            if (format == '3')
                a.Aufnahme.Beginn = l.f64();
            size_t n = Anzahl_Pruefen(anzahl, Messwert_Satz::kGroesse, l, "measurements");
            a.Aufnahme.Messwerte.resize(n);
            for (Messwert_Satz& m : a.Aufnahme.Messwerte) {
                m.Lesen(l);
                if (Zeit_Brauchbar(m.Zeit) && DatumZeit::Datum(m.Zeit).year() < 2010)
                    m.Zeit = Jahr_Reparieren(m.Zeit, datei);
            }
        }
    } catch (const Bytes::EKurz&) {
        throw EFormat(EFormat::Aufnahme_Kopf, "the recording ends inside its header");
    }
    if (l.rest() > 0) {
        QByteArray rest = daten.right(qsizetype(l.rest()));
        try {
            a.Befund = Befund_Lesen(rest);
        } catch (const EFormat&) {
            a.Befund = {rest, QString()};
            a.Befund_Unlesbar = true;
        }
    }
    return a;
}

QByteArray Aufnahme_Kodieren(const TAufnahme& aufnahme, const Patient_Satz& patient,
                             const BD_Konfiguration& konfiguration, double beginn, const QByteArray& befund) {
    QByteArray b;
    b.reserve(qsizetype(kAufnahme_Kopf + 8 + aufnahme.Messwerte.size() * Messwert_Satz::kGroesse) +
              befund.size());
    Bytes::Schreiber s(b);
    const auto& version = aufnahme.Versions_Zeile.Roh();
    const char format = version[0] >= 1 ? char(version[1]) : '\0';
    ShortString<20> v = aufnahme.Versions_Zeile;
    if (format == '1') // the 16-byte layout is only ever read; what we write is the plain layout
        v.Setzen_Aufgefuellt(QStringLiteral("2.0"));
    const int32_t anzahl = aufnahme.Anzahl();
    Aufnahme_Kopf_Felder(aufnahme, v, patient, konfiguration, anzahl, Bytes::Schreiben_Mit{s});
    if (format == '3')
        s.f64(beginn);
    for (const Messwert_Satz& m : aufnahme.Messwerte)
        m.Schreiben(s);
    b.append(befund);
    return b;
}

TOxi_Aufnahme SpO2_Dekodieren(const QByteArray& daten) {
    TOxi_Aufnahme o;
    Bytes::Leser l(daten);
    try {
        int32_t anzahl = 0;
        SpO2_Kopf_Felder(o, o.Version, anzahl, Bytes::Lesen_Mit{l});
        const auto& version = o.Version.Roh();
        if (version[0] >= 1 && version[1] == '1') {
            size_t n = Anzahl_Pruefen(anzahl, Oxi_Messwert_Satz_Alt::kGroesse, l, "samples");
            o.Messwerte.resize(n);
            for (Oxi_Messwert_Satz& m : o.Messwerte) {
                Oxi_Messwert_Satz_Alt alt;
                alt.Lesen(l);
                m = alt.Umwandeln();
            }
        } else {
            SpO2_Reserve_Felder(o, Bytes::Lesen_Mit{l});
            size_t n = Anzahl_Pruefen(anzahl, Oxi_Messwert_Satz::kGroesse, l, "samples");
            o.Messwerte.resize(n);
            for (Oxi_Messwert_Satz& m : o.Messwerte)
                m.Lesen(l);
        }
    } catch (const Bytes::EKurz&) {
        throw EFormat(EFormat::SpO2_Kopf, "the SpO2 file ends inside its header");
    }
    return o;
}

QByteArray SpO2_Kodieren(const TOxi_Aufnahme& o) {
    QByteArray b;
    b.reserve(qsizetype(kSpO2_Kopf + o.Messwerte.size() * Oxi_Messwert_Satz::kGroesse));
    Bytes::Schreiber s(b);
    const auto& version = o.Version.Roh();
    ShortString<20> v = o.Version;
    if (version[0] >= 1 && version[1] == '1') // the 16-byte layout is only ever read; we write the new layout
        v.Setzen(QStringLiteral("20000000000000000000"));
    const int32_t anzahl = o.Anzahl();
    SpO2_Kopf_Felder(o, v, anzahl, Bytes::Schreiben_Mit{s});
    SpO2_Reserve_Felder(o, Bytes::Schreiben_Mit{s});
    for (const Oxi_Messwert_Satz& m : o.Messwerte)
        m.Schreiben(s);
    return b;
}

void SpO2_Parameter_Reparieren(TOxi_Aufnahme& o) {
    if (o.Basislinie < 80 || o.Basislinie > 100)
        o.Basislinie = Vorgaben::Oxi_Basislinie;
    if (o.Schwankung > 10)
        o.Schwankung = Vorgaben::Oxi_Schwankung;
    if (o.Dauer_Entsaettigung < 10 || o.Dauer_Entsaettigung > 30)
        o.Dauer_Entsaettigung = Vorgaben::Oxi_Dauer_Entsaettigung;
}

} // namespace Datenbank
