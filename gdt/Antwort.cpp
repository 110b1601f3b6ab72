#include "gdt/Antwort.h"

#include "evaluation/core/Regeln.h"
#include "platform/core/DateiSperre.h"
#include "platform/core/DatumZeit.h"
#include "platform/core/Format.h"
#include "platform/core/Neue_Datei.h"
#include "gdt/Anfrage_Datei.h"
#include "gdt/GDT_Fehler.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Sprache.h"
#include "store/core/Fehler.h"
#include "basis/core/Text.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <unistd.h>

using Text::T;

namespace GDT {

namespace {

using Formatierung::Format;

constexpr qsizetype kBefund_Breite = 60;
// The longest value a 6228 line can carry.
constexpr qsizetype kBefund_Hoechstens = kMax_Inhalt - 4;

bool Umbruchzeichen(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char(',') ||
           c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Where a findings line longer than a line of the answer is broken: after the last break character
// within the first 60 columns; a word that runs past them stays whole up to the break character after
// it. Break characters before the first other character do not count, so a piece that starts with
// "-" or a blank never ends right after it. A word with no break character after it, or one longer than
// a GDT line holds, is cut at 60, and so is every following piece of it (mitten_im_wort).
qsizetype Befund_Schnitt(const QString& rest, bool& mitten_im_wort) {
    qsizetype anfang = 0;
    while (anfang < rest.size() && Umbruchzeichen(rest.at(anfang)))
        ++anfang;
    for (qsizetype i = kBefund_Breite - 1; i > anfang; --i) {
        if (Umbruchzeichen(rest.at(i))) {
            mitten_im_wort = false;
            return i + 1;
        }
    }
    if (!mitten_im_wort) {
        const qsizetype hoechstens = std::min(rest.size(), kBefund_Hoechstens);
        for (qsizetype i = std::max(anfang + 1, kBefund_Breite); i < hoechstens; ++i)
            if (Umbruchzeichen(rest.at(i)))
                return i + 1;
    }
    mitten_im_wort = true;
    return kBefund_Breite;
}

// The deviations of systolic, diastolic pressure and heart rate; empty when one cannot be computed.
std::optional<std::array<double, 3>> Abweichungen(const Antwort_Daten& d) {
    const auto s = Nacht_Tag_Abweichung(d.Nacht.Sys, d.Tag.Sys);
    const auto p = Nacht_Tag_Abweichung(d.Nacht.Dia, d.Tag.Dia);
    const auto h = Nacht_Tag_Abweichung(d.Nacht.HF, d.Tag.HF);
    if (!s || !p || !h)
        return std::nullopt;
    return std::array<double, 3>{*s, *p, *h};
}

void Entfernen(const QString& pfad) {
    ::unlink(DateiSperre::Systempfad(pfad).constData());
}

} // namespace

Antwort_Texte Antwort_Texte::Aus_Sprachdatei() {
    Antwort_Texte t;
    t.LZBDM = T("GDT_Export", "LZBDM");
    t.Tag = T("GDT_Export", "Tag");
    t.Nacht = T("GDT_Export", "Nacht");
    t.BDM = T("GDT_Export", "BDM");
    t.Tagphase = T("GDT_Export", "Tagphase");
    t.Nachtphase = T("GDT_Export", "Nachtphase");
    t.Differenz = T("GDT_Export", "Differenz");
    t.TagNacht = T("GDT_Export", "TagNacht");
    t.Mittelwerte = T("GDT_Export", "Mittelwerte");
    t.Ps = T("GDT_Export", "Ps");
    t.Pd = T("GDT_Export", "Pd");
    t.HF = T("GDT_Export", "HF");
    t.Grenzwerte = T("GDT_Export", "Grenzwerte");
    t.SysGrGW = T("GDT_Export", "SysGrGW");
    t.DiaGrGW = T("GDT_Export", "DiaGrGW");
    return t;
}

Antwort_Einstellungen Antwort_Einstellungen::Aus_Modell() {
    const auto& w = Einstellungen_Modell::Werte();
    Antwort_Einstellungen e;
    e.Verzeichnis = Einstellungen_Modell::GDT_Verzeichnis();
    e.Dateiname = w.GDT_Dateiname_Senden;
    e.GDT_ID = w.GDT_ID;
    e.GDT_Version = w.GDT_Version;
    e.PDF = w.GDT_Daten_PDF_Export;
    e.Zusammenfassung = w.GDT_Daten_Zusammenfassung;
    e.Tabelle = w.GDT_Daten_Tabelle;
    e.Befund = w.GDT_Daten_Befund;
    e.OEM = w.GDT_Zeichensatz_ASCII;
    return e;
}

Antwort_Daten Antwort_Daten::Aus_Auswertung(const Auswertung::Ergebnis& e,
                                            const Definition::Patient_Satz& patient, const QString& befund) {
    Antwort_Daten d;
    d.Patient = patient;
    d.Beginn = e.Statistik_Gesamt.Beginn;
    d.Tag = {e.Statistik_Tag.Sys_Werte.Mittelwert, e.Statistik_Tag.Dia_Werte.Mittelwert,
             e.Statistik_Tag.HF_Werte.Mittelwert};
    d.Nacht = {e.Statistik_Nacht.Sys_Werte.Mittelwert, e.Statistik_Nacht.Dia_Werte.Mittelwert,
               e.Statistik_Nacht.HF_Werte.Mittelwert};
    // As the evaluation window labels its phase editors: the night from one minute after the day's end
    // to one minute before its start.
    const Auswertung::Tagphase& f = e.Tagphase_Fenster;
    constexpr int kTag = 24 * 60;
    d.TagPhase_Von = Auswertung::Minuten_Text(f.Beginn);
    d.TagPhase_Bis = Auswertung::Minuten_Text(f.Ende);
    d.NachtPhase_Von = Auswertung::Minuten_Text((f.Ende + 1) % kTag);
    d.NachtPhase_Bis = Auswertung::Minuten_Text((f.Beginn + kTag - 1) % kTag);
    d.GW_Tag = e.Analyse.Tag.GW;
    d.GW_Nacht = e.Analyse.Nacht.GW;
    d.SysGrGW_Tag = e.Analyse.Tag.Sys_Gr_GW;
    d.SysGrGW_Nacht = e.Analyse.Nacht.Sys_Gr_GW;
    d.DiaGrGW_Tag = e.Analyse.Tag.Dia_Gr_GW;
    d.DiaGrGW_Nacht = e.Analyse.Nacht.Dia_Gr_GW;
    d.Befund = befund;
    return d;
}

std::optional<double> Nacht_Tag_Abweichung(double nacht, double tag) {
    const long long n = Formatierung::Runden(nacht), t = Formatierung::Runden(tag);
    if (n == 0 || t == 0)
        return std::nullopt;
    return (double(n) / double(t) - 1.0) * 100.0;
}

QString GDT_Zusammenfassung_Zeile(const Antwort_Daten& d, const Antwort_Texte& t, QChar dezimal) {
    const auto a = Abweichungen(d);
    const std::array<double, 3> w = a.value_or(std::array<double, 3>{0, 0, 0});
    const QString muster = a ? QStringLiteral("%-.6s %.6s %3.0f/%3.0f/%3.0f - %.6s %3.0f/%3.0f/%3.0f= "
                                              "%3.0f/%3.0f/%3.0f%%")
                             : QStringLiteral("%-6s%6s %3.0f/%3.0f/%3.0f - %5s %3.0f/%3.0f/%3.0f= "
                                              "%3.0f/%3.0f/%3.0f%%");
    return Format(muster,
                  {t.LZBDM, t.Tag, d.Tag.Sys, d.Tag.Dia, d.Tag.HF, t.Nacht, d.Nacht.Sys, d.Nacht.Dia,
                   d.Nacht.HF, w[0], w[1], w[2]},
                  dezimal);
}

QStringList GDT_Tabelle_Zeilen(const Antwort_Daten& d, const Antwort_Texte& t, QChar dezimal) {
    const auto a = Abweichungen(d);
    const std::array<double, 3> w = a.value_or(std::array<double, 3>{0, 0, 0});
    const QString wert = QStringLiteral("%-8s %7.0f    %7.0f        %7.1f%%");
    QStringList z;
    z << Format(QStringLiteral("%-8s %-12s %-14s "), {t.BDM, t.Tagphase, t.Nachtphase}, dezimal) +
             t.Differenz.trimmed();
    z << Format(QStringLiteral("%-8s %s-%s  %s-%s    "),
                {QString(), d.TagPhase_Von, d.TagPhase_Bis, d.NachtPhase_Von, d.NachtPhase_Bis}, dezimal) +
             t.TagNacht.trimmed();
    z << t.Mittelwerte.trimmed();
    z << Format(wert, {t.Ps, d.Tag.Sys, d.Nacht.Sys, w[0]}, dezimal);
    z << Format(wert, {t.Pd, d.Tag.Dia, d.Nacht.Dia, w[1]}, dezimal);
    z << Format(a ? wert : QStringLiteral("%-8s %7.0f    %7.0f        %7.0f%%"),
                {t.HF, d.Tag.HF, d.Nacht.HF, w[2]}, dezimal);
    z << Format(QStringLiteral("%-10s %10s   %10s"), {t.Grenzwerte, d.GW_Tag, d.GW_Nacht}, dezimal).trimmed();
    z << Format(QStringLiteral("%-10s %10s  %10s"), {t.SysGrGW, d.SysGrGW_Tag, d.SysGrGW_Nacht}, dezimal)
             .trimmed();
    z << Format(QStringLiteral("%-10s %10s  %10s"), {t.DiaGrGW, d.DiaGrGW_Tag, d.DiaGrGW_Nacht}, dezimal)
             .trimmed();
    return z;
}

QStringList GDT_Befund_Zeilen(const QString& befund) {
    QStringList aus;
    if (befund.isEmpty())
        return aus;
    QString text = befund;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    if (zeilen.size() > 1 && zeilen.last().isEmpty())
        zeilen.removeLast(); // the line break that ends the last line starts none
    for (QString rest : zeilen) {
        bool mitten_im_wort = false;
        while (rest.size() > kBefund_Breite) {
            const qsizetype schnitt = Befund_Schnitt(rest, mitten_im_wort);
            aus << rest.left(schnitt).trimmed();
            rest = rest.mid(schnitt);
        }
        aus << rest.trimmed();
    }
    return aus;
}

QStringList Antwort_Zeilen(const Antwort_Daten& d, const Antwort_Einstellungen& e, const Antwort_Texte& t,
                           QChar dezimal) {
    const Definition::Patient_Satz& p = d.Patient;
    const QDate datum = DatumZeit::Datum(d.Beginn);
    const int sekunden = DatumZeit::Ms_des_Tages(d.Beginn) / 1000;
    QStringList z;
    z << GDT_Zeile("8000", QStringLiteral("6310"));
    z << GDT_Zeile("8100", QStringLiteral("-----"));
    z << GDT_Zeile("8316", e.GDT_ID);
    z << GDT_Zeile("9218", e.GDT_Version);
    z << GDT_Zeile("3000", p.ID.Getrimmt());
    z << GDT_Zeile("3101", p.Name.Getrimmt());
    z << GDT_Zeile("3102", p.Vorname.Getrimmt());
    z << GDT_Zeile("3103", p.Geburtsdatum.Text().remove(QLatin1Char('.')).trimmed());
    z << GDT_Zeile("8402", QStringLiteral("BDM01"));
    z << GDT_Zeile("6200", datum.toString(QStringLiteral("ddMMyyyy")));
    z << GDT_Zeile("6201", Format(QStringLiteral("%2.2d%2.2d%2.2d"),
                                  {sekunden / 3600, sekunden / 60 % 60, sekunden % 60}));
    if (e.PDF) {
        z << GDT_Zeile("6302", QStringLiteral("000001"));
        z << GDT_Zeile("6303", QStringLiteral("PDF"));
        z << GDT_Zeile("6304", QStringLiteral("Datenanalyse"));
        z << GDT_Zeile("6305", QDir::toNativeSeparators(d.PDF_Pfad));
    }
    if (e.Zusammenfassung)
        z << GDT_Zeile("6228", GDT_Zusammenfassung_Zeile(d, t, dezimal));
    if (e.Tabelle)
        for (const QString& zeile : GDT_Tabelle_Zeilen(d, t, dezimal))
            z << GDT_Zeile("6228", zeile);
    if (e.Befund)
        for (const QString& zeile : GDT_Befund_Zeilen(d.Befund))
            z << GDT_Zeile("6228", zeile);
    // Every character is one byte in either set, so the size is known before encoding. A size of six
    // digits lengthens its own line: counted again until it holds.
    for (qint64 groesse = GDT_Satzlaenge(z);;) {
        z[1] = GDT_Zeile("8100", Format(QStringLiteral("%5.5d"), {groesse}));
        const qint64 neu = GDT_Satzlaenge(z);
        if (neu == groesse)
            return z;
        groesse = neu;
    }
}

QByteArray Antwort_Bytes(const Antwort_Daten& d, const Antwort_Einstellungen& e, const Antwort_Texte& t,
                         QChar dezimal) {
    return Satz_Bytes(Antwort_Zeilen(d, e, t, dezimal), e.OEM ? Zeichensatz::CP437 : Zeichensatz::CP1252);
}

QString GDT_Export(Antwort_Daten d, const Antwort_Einstellungen& e, const Antwort_Texte& t, QChar dezimal,
                   const QString& pdf_name, const PDF_Funktion& pdf) {
    const QString ziel = e.Verzeichnis + QLatin1Char('/') + e.Dateiname;
    if (!Datei_Suchen(e.Verzeichnis, e.Dateiname).isEmpty())
        throw EFileExist::Neu();
    // The record is complete before anything is written: a PDF path that its 6305 line cannot hold
    // refuses the answer with nothing rendered or written.
    if (e.PDF) {
        d.PDF_Pfad = e.Verzeichnis + QLatin1Char('/') + pdf_name;
        if (4 + QDir::toNativeSeparators(d.PDF_Pfad).size() > kMax_Inhalt)
            throw EPfad_Zu_Lang::Neu();
    }
    const QByteArray satz = Antwort_Bytes(d, e, t, dezimal);

    if (e.PDF) {
        const QString neu = DateiSperre::Hilfsname(e.Verzeichnis, pdf_name, true);
        try {
            pdf(neu);
            DateiSperre::Einsetzen(neu, d.PDF_Pfad, DateiSperre::Neue_Datei::Benennung::Ersetzen);
        } catch (const DateiSperre::ESchreiben& f) {
            Entfernen(neu);
            throw Datenbank::EDatei_Fehler::Schreiben(f);
        } catch (...) {
            Entfernen(neu);
            throw;
        }
    }

    // never over an answer the practice program has not fetched yet, written meanwhile
    try {
        DateiSperre::Neue_Datei neu(ziel, DateiSperre::Zugriff::Lesen_Schreiben, DateiSperre::Freigabe::Keine);
        neu.Schreiben(satz);
        if (!neu.Benennen(DateiSperre::Neue_Datei::Benennung::Neu))
            throw EFileExist::Neu();
    } catch (const DateiSperre::ESchreiben& f) {
        throw Datenbank::EDatei_Fehler::Schreiben(f);
    }
    return ziel;
}

QString GDT_Export_Ausfuehren(const Antwort_Daten& d, const QString& pdf_name, const PDF_Funktion& pdf) {
    return GDT_Export(d, Antwort_Einstellungen::Aus_Modell(), Antwort_Texte::Aus_Sprachdatei(),
                      Formatierung::Dezimaltrenner(), pdf_name, pdf);
}

} // namespace GDT
