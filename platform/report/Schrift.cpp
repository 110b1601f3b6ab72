#include "platform/report/Schrift.h"

#include "platform/core/Cp1252.h"
#include "platform/report/Bericht.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <hpdf.h>

namespace Bericht::Schrift {

namespace {

using Tabelle = std::array<double, 256>; // width of each byte in 1/1000 of the font size

struct Metriken {
    Tabelle Normal{}, Fett{};
};

void Kein_Abbruch(HPDF_STATUS, HPDF_STATUS, void* fehler) {
    *static_cast<bool*>(fehler) = true;
}

Metriken Laden() {
    bool fehler = false;
    HPDF_Doc pdf = HPDF_New(Kein_Abbruch, &fehler);
    if (!pdf)
        throw EAusgabe_Fehler("libharu could not start");
    Metriken m;
    const auto fuellen = [&](const char* name, Tabelle& t) {
        HPDF_Font font = HPDF_GetFont(pdf, name, "WinAnsiEncoding");
        if (!font)
            return false;
        for (int b = 0; b < 256; ++b) {
            const HPDF_BYTE zeichen = static_cast<HPDF_BYTE>(b == 0 ? ' ' : b);
            t[static_cast<size_t>(b)] = HPDF_Font_TextWidth(font, &zeichen, 1).width;
        }
        return true;
    };
    const bool gut = fuellen("Helvetica", m.Normal) && fuellen("Helvetica-Bold", m.Fett) && !fehler;
    HPDF_Free(pdf);
    if (!gut)
        throw EAusgabe_Fehler("libharu has no metrics of the base-14 fonts");
    return m;
}

const Metriken& Metrik() {
    static const Metriken m = Laden();
    return m;
}

// A tab advances the text to the next tab stop, every kTabstopp points from the start of its paragraph,
// as a word processor does; it is written as blanks (at least one), since the base-14 fonts have no glyph
// for it and the words beside it would run together.
constexpr double kTabstopp = 36.0; // half an inch

QString Tabs_Als_Leerzeichen(const QString& absatz, double groesse, bool fett) {
    if (!absatz.contains(QChar('\t')))
        return absatz;
    const double leer = Breite(QStringLiteral(" "), groesse, fett);
    QString s;
    for (const QChar c : absatz) {
        if (c != QChar('\t')) {
            s += c;
            continue;
        }
        const double x = Breite(s, groesse, fett);
        const double stopp = (std::floor(x / kTabstopp) + 1) * kTabstopp;
        s += QString(std::max(1, int(std::ceil((stopp - x) / leer - 1e-9))), QChar(' '));
    }
    return s;
}

} // namespace

double Breite(const QByteArray& cp1252, double groesse, bool fett) {
    const Tabelle& t = fett ? Metrik().Fett : Metrik().Normal;
    double summe = 0;
    for (char c : cp1252)
        summe += t[static_cast<unsigned char>(c)];
    return summe * groesse / 1000.0;
}

double Breite(const QString& text, double groesse, bool fett) {
    return Breite(Cp1252::Von_Unicode(text), groesse, fett);
}

double Zeilenhoehe(double groesse) {
    return groesse * 1.2;
}

double Oberlaenge(double groesse) {
    return groesse * 0.95; // Helvetica's ascender (718/1000) plus a little room above it
}

QStringList Umbrechen(const QString& text, double breite, double groesse, bool fett) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    QStringList zeilen;
    for (const QString& absatz : t.split(QChar('\n'))) {
        QString zeile;
        const auto passt = [&](const QString& s) { return Breite(s, groesse, fett) <= breite; };
        for (const QString& wort : Tabs_Als_Leerzeichen(absatz, groesse, fett).split(QChar(' '))) {
            const QString versuch = zeile.isEmpty() ? wort : zeile + QChar(' ') + wort;
            if (passt(versuch)) {
                zeile = versuch;
                continue;
            }
            if (!zeile.isEmpty()) {
                zeilen << zeile;
                zeile.clear();
            }
            // The word alone: break it where it no longer fits.
            QString rest = wort;
            while (!rest.isEmpty() && !passt(rest)) {
                qsizetype n = 1;
                while (n < rest.size() && passt(rest.left(n + 1)))
                    ++n;
                zeilen << rest.left(n);
                rest = rest.mid(n);
            }
            zeile = rest;
        }
        zeilen << zeile;
    }
    return zeilen;
}

} // namespace Bericht::Schrift
