#include "gdt/Anfrage.h"

#include "platform/core/DatumZeit.h"
#include "gdt/GDT_Fehler.h"
#include "store/core/Aufnahmen.h"

#include <algorithm>

namespace GDT {
namespace {

bool Nur_Ziffern(const QString& t, qsizetype anzahl) {
    if (t.size() != anzahl)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The fields whose values reach the patient record, in the order they are checked.
const char* const kUebernommene_Felder[] = {"3000", "3101", "3102", "3103", "3110", "3622", "3623"};

bool Uebernommen(const QString& feld) {
    for (const char* f : kUebernommene_Felder)
        if (feld == QLatin1String(f))
            return true;
    return false;
}

// NUL, tab, line feed, escape, DEL and the C1 controls: never part of a patient's master data, and a NUL
// or a line break would cut or split the stored field where the other programs read it.
bool Mit_Steuerzeichen(const QString& t) {
    for (QChar c : t)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

// Fields a record holds once: a second one, hidden in a value, could be read in place of the first.
const char* const kEinmalige_Felder[] = {"8000", "8100", "3000"};

// Writers pad values with blanks: a date, a time or a number is read without them.
QString Ohne_Leerzeichen_Danach(QString t) {
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    t.truncate(n);
    return t;
}

[[noreturn]] void Ablehnen(const Zeilenfehler& f) {
    switch (f.Grund) {
    case Zeilenfehler::Art::Umbruch:
        throw Uebernommen(f.Feld) ? ESteuerzeichen::Neu(f.Feld) : ESteuerzeichen::Zeilenumbruch(f.Feld);
    case Zeilenfehler::Art::Laenge:
        throw EZeilen_Unklar::Zeilenlaenge(f.Feld);
    case Zeilenfehler::Art::Kein_Satz:
        break;
    }
    throw EUnknown::Neu(QString());
}

} // namespace

std::optional<double> GDT_Datum(const QString& ddmmyyyy) {
    if (!Nur_Ziffern(ddmmyyyy, 8))
        return std::nullopt;
    const QDate d(ddmmyyyy.mid(4, 4).toInt(), ddmmyyyy.mid(2, 2).toInt(), ddmmyyyy.left(2).toInt());
    if (!d.isValid())
        return std::nullopt;
    return DatumZeit::Kodieren(d);
}

std::optional<double> GDT_Zeit(const QString& hhmmss) {
    if (!Nur_Ziffern(hhmmss, 6))
        return std::nullopt;
    const int h = hhmmss.left(2).toInt(), m = hhmmss.mid(2, 2).toInt(), s = hhmmss.mid(4, 2).toInt();
    if (h > 23 || m > 59 || s > 59)
        return std::nullopt;
    return double(h * 3600 + m * 60 + s) / 86400.0;
}

Anfrage Anfrage_Lesen(const QByteArray& bytes, bool einstellung_oem, const QString& datumsformat) {
    const Satz satz = Satz_Lesen(bytes, einstellung_oem);
    const QStringList& z = satz.Zeilen;
    // Lines that do not fit together, or a CR or LF inside one: taken as a line end it would cut the field
    // and make the rest a line of its own (another ID, the time of another recording); kept, it is a
    // control character in the field. Whatever the field, none of the record can be trusted.
    if (satz.Fehler)
        Ablehnen(*satz.Fehler);
    for (const char* feld : kEinmalige_Felder) {
        const auto mit_feld = [&](const QString& zeile) {
            return zeile.size() >= 7 && QStringView(zeile).mid(3, 4) == QLatin1String(feld);
        };
        if (std::count_if(z.cbegin(), z.cend(), mit_feld) > 1)
            throw EZeilen_Unklar::Feld_Doppelt(QString::fromLatin1(feld));
    }
    Anfrage a;
    a.Satz_Zeichensatz = satz.Satz_Zeichensatz;
    a.Dateigroesse = bytes.size();
    a.Satzart_Text = Ohne_Leerzeichen_Danach(GDT_Feld_Lesen(z, "8000"));
    a.Art = Satzart_Aus_Text(a.Satzart_Text);
    if (a.Art == Satzart::Unbekannt)
        throw EUnknown::Neu(a.Satzart_Text);
    a.Satzlaenge_8100 = GDT_Satzlaenge_8100(z);

    const QString id = GDT_Feld_Lesen(z, "3000").trimmed();
    if (id.isEmpty())
        throw EMissingKennung::Neu();
    for (const char* feld : kUebernommene_Felder)
        if (Mit_Steuerzeichen(GDT_Feld_Lesen(z, QString::fromLatin1(feld))))
            throw ESteuerzeichen::Neu(QString::fromLatin1(feld));
    if (id.size() > kMax_Kennung)
        throw EKennung_Zu_Lang::Neu(id);
    Definition::Patient_Satz& p = a.Patient;
    // Checked as stored: a surname of blanks that only ends after the field's 28 characters is none.
    p.Name.Setzen_Aufgefuellt(GDT_Feld_Lesen(z, "3101"));
    if (p.Name.Getrimmt().isEmpty())
        throw EMissingName::Neu();

    p.Unbenutzt = 0;
    p.Geloescht = 0;
    p.Dateiname.Setzen_Aufgefuellt(Datenbank::Patient_Praefix(id));
    p.ID.Setzen_Aufgefuellt(id);
    p.Vorname.Setzen_Aufgefuellt(GDT_Feld_Lesen(z, "3102"));
    if (const auto geboren = GDT_Datum(Ohne_Leerzeichen_Danach(GDT_Feld_Lesen(z, "3103"))))
        p.Geburtsdatum.Setzen(DatumZeit::Datum_Text(*geboren, datumsformat).left(10));
    p.Geschlecht.Setzen(GDT_Feld_Lesen(z, "3110").left(1));
    p.Groesse.Setzen_Aufgefuellt(GDT_Feld_Lesen(z, "3622"));
    p.Gewicht.Setzen_Aufgefuellt(GDT_Feld_Lesen(z, "3623"));
    p.Fueller_Setzen();

    if (a.Art == Satzart::Daten_Zeigen) {
        a.Text_8432 = GDT_Feld_Lesen(z, "8432");
        a.Text_8439 = GDT_Feld_Lesen(z, "8439");
        a.Text_6200 = Ohne_Leerzeichen_Danach(GDT_Feld_Lesen(z, "6200"));
        a.Text_6201 = Ohne_Leerzeichen_Danach(GDT_Feld_Lesen(z, "6201"));
        if (!a.Text_6200.isEmpty()) {
            const auto datum = GDT_Datum(a.Text_6200);
            const auto zeit = a.Text_6201.isEmpty() ? std::optional<double>(0.0) : GDT_Zeit(a.Text_6201);
            if (datum && zeit) {
                a.Aufnahme_Zeitpunkt = *datum + *zeit;
                a.Nur_Datum = a.Text_6201.isEmpty();
            } else {
                a.Zeitpunkt_Ungueltig = true;
            }
        }
    }
    return a;
}

} // namespace GDT
