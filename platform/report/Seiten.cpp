#include "platform/report/Seiten.h"

#include "platform/report/Schrift.h"

#include <algorithm>

namespace Bericht {

namespace {

constexpr double kRand = 1.5;         // room around a cell's text, points
constexpr double kLinie_Hoehe = 4.0;  // a line band
constexpr double kBild_Abstand = 2.0; // room below a picture

double Flaechenbreite(const TProjekt& p) {
    return p.Seite.Breite - p.Seite.Links - p.Seite.Rechts;
}

// The widths of the cells of a line: given widths as they are, the rest shared by the cells without one.
std::vector<double> Breiten(const std::vector<TZelle>& zellen, double flaeche) {
    double fest = 0;
    int offen = 0;
    for (const TZelle& z : zellen) {
        fest += z.Breite;
        offen += z.Breite <= 0 ? 1 : 0;
    }
    const double rest = offen > 0 ? std::max(0.0, flaeche - fest) / offen : 0;
    std::vector<double> b;
    for (const TZelle& z : zellen)
        b.push_back(z.Breite > 0 ? z.Breite : rest);
    return b;
}

// The texts of the cells; feld answers a field's text by name.
template <class Feldtext>
QStringList Zellentexte(const std::vector<TZelle>& zellen, int seitennummer, Feldtext feld) {
    QStringList t;
    for (const TZelle& z : zellen) {
        if (z.Seitenzahl)
            t << QString::number(seitennummer);
        else if (!z.Feld.isEmpty())
            t << feld(z.Feld);
        else
            t << z.Text;
    }
    return t;
}

struct Zeilenbild {
    std::vector<QStringList> Zeilen; // per cell
    double Hoehe = 0;
};

Zeilenbild Messen(const std::vector<TZelle>& zellen, const QStringList& texte,
                  const std::vector<double>& breiten) {
    Zeilenbild z;
    for (size_t i = 0; i < zellen.size(); ++i) {
        const TZelle& c = zellen[i];
        QStringList zeilen = Schrift::Umbrechen(texte.at(qsizetype(i)), std::max(1.0, breiten[i] - 2 * kRand),
                                                c.Groesse, c.Fett);
        z.Hoehe = std::max(z.Hoehe, zeilen.size() * Schrift::Zeilenhoehe(c.Groesse) + 2 * kRand);
        z.Zeilen.push_back(std::move(zeilen));
    }
    return z;
}

void Zeile_Zeichnen(TZiel& ziel, const std::vector<TZelle>& zellen, const Zeilenbild& bild,
                    const std::vector<double>& breiten, double x0, double y) {
    double x = x0;
    for (size_t i = 0; i < zellen.size(); ++i) {
        const TZelle& c = zellen[i];
        double zy = y + kRand + Schrift::Oberlaenge(c.Groesse);
        for (const QString& zeile : bild.Zeilen[i]) {
            if (!zeile.isEmpty()) {
                const double w = Schrift::Breite(zeile, c.Groesse, c.Fett);
                double zx = x + kRand;
                if (c.Ausrichtung == TAusrichtung::Rechts)
                    zx = x + breiten[i] - kRand - w;
                else if (c.Ausrichtung == TAusrichtung::Mitte)
                    zx = x + (breiten[i] - w) / 2;
                ziel.Text(zx, zy, zeile, c.Groesse, c.Fett);
            }
            zy += Schrift::Zeilenhoehe(c.Groesse);
        }
        x += breiten[i];
    }
}

// The height of a header, footer or report band that is not a table or memo.
double Bandhoehe(const TBand& b, const TBerichtsdaten& d, double flaeche, int seitennummer) {
    switch (b.Art) {
    case TBandart::Zeile: {
        const QStringList t =
            Zellentexte(b.Zellen, seitennummer, [&](const QString& f) { return d.Wert(f).Text; });
        return Messen(b.Zellen, t, Breiten(b.Zellen, flaeche)).Hoehe;
    }
    case TBandart::Bild:
        return d.Hat(b.Feld) ? b.Hoehe + kBild_Abstand : 0;
    case TBandart::Abstand:
        return b.Hoehe;
    case TBandart::Linie:
        return kLinie_Hoehe;
    case TBandart::Tabelle:
    case TBandart::Memo:
        break;
    }
    return 0;
}

// The frame of a picture band placed at y with the given height.
QRectF Bildrahmen(const TProjekt& p, double y, double hoehe) {
    return QRectF(p.Seite.Links, y, Flaechenbreite(p), hoehe - kBild_Abstand);
}

void Band_Zeichnen(TZiel& ziel, const TBand& b, const TBerichtsdaten& d, const TProjekt& p, double y,
                   double hoehe, int seitennummer) {
    const double flaeche = Flaechenbreite(p);
    switch (b.Art) {
    case TBandart::Zeile: {
        const std::vector<double> breiten = Breiten(b.Zellen, flaeche);
        const QStringList t =
            Zellentexte(b.Zellen, seitennummer, [&](const QString& f) { return d.Wert(f).Text; });
        Zeile_Zeichnen(ziel, b.Zellen, Messen(b.Zellen, t, breiten), breiten, p.Seite.Links, y);
        break;
    }
    case TBandart::Bild: {
        const TWert w = d.Wert(b.Feld);
        if (w.Bild)
            ziel.Bild(*w.Bild, Bildrahmen(p, y, hoehe));
        break;
    }
    case TBandart::Linie:
        ziel.Linie(p.Seite.Links, y + kLinie_Hoehe / 2, p.Seite.Links + flaeche, y + kLinie_Hoehe / 2, 0.5);
        break;
    case TBandart::Abstand:
    case TBandart::Tabelle:
    case TBandart::Memo:
        break;
    }
}

QStringList Zeilentexte(const TBand& b, const TBerichtsdaten& d, int seitennummer) {
    return Zellentexte(b.Zellen, seitennummer, [&](const QString& f) {
        const auto it = d.Feldindex.find(f);
        return it == d.Feldindex.end() ? QString() : d.Verbindung->Wert(it.value()).Text;
    });
}

class Setzer {
public:
    Setzer(const TProjekt& p, TDokument& dok, const std::function<void()>& schritt)
        : p_(p), dok_(dok), schritt_(schritt) {}

    void Bericht(uint16_t index) {
        bericht_ = index;
        const TBerichtsdaten& d = dok_.Berichte[index];
        Neue_Seite();
        for (size_t i = 0; i < d.Vorlage->Baender.size(); ++i) {
            const TBand& b = d.Vorlage->Baender[i];
            const auto bi = static_cast<uint16_t>(i);
            if (b.Art == TBandart::Tabelle)
                Tabelle(b, bi);
            else if (b.Art == TBandart::Memo)
                Memo(d.Memo[i], b, bi);
            else
                Band(b, bi);
        }
    }

private:
    TSeite& Seite() { return dok_.Seiten.back(); }
    const TBerichtsdaten& Daten() const { return dok_.Berichte[bericht_]; }
    bool Leer() const { return y_ <= anfang_; }

    void Neue_Seite() {
        TSeite s;
        s.Bericht = bericht_;
        s.Nummer = dok_.Seitenzahl() + 1;
        dok_.Seiten.push_back(std::move(s));
        const double flaeche = Flaechenbreite(p_);
        double y = p_.Seite.Oben;
        for (size_t i = 0; i < p_.Kopf.size(); ++i) {
            const double h = Bandhoehe(p_.Kopf[i], Daten(), flaeche, Seite().Nummer);
            Seite().Plaetze.push_back({TPlatz::Kopf, static_cast<uint16_t>(i), float(y), float(h), 0, 0, 0});
            y += h;
        }
        double fuss = 0;
        for (const TBand& b : p_.Fuss)
            fuss += Bandhoehe(b, Daten(), flaeche, Seite().Nummer);
        double fy = p_.Seite.Hoehe - p_.Seite.Unten - fuss;
        for (size_t i = 0; i < p_.Fuss.size(); ++i) {
            const double h = Bandhoehe(p_.Fuss[i], Daten(), flaeche, Seite().Nummer);
            Seite().Plaetze.push_back({TPlatz::Fuss, static_cast<uint16_t>(i), float(fy), float(h), 0, 0, 0});
            fy += h;
        }
        grenze_ = p_.Seite.Hoehe - p_.Seite.Unten - fuss;
        anfang_ = y_ = y;
        if (grenze_ - anfang_ < 36)
            throw ELayout_Fehler("header and footer leave no room on the page");
    }

    void Platz(TPlatz::Art art, uint16_t index, double hoehe, long long marke = 0, int32_t von = 0,
               int32_t anzahl = 0) {
        Seite().Plaetze.push_back({art, index, float(y_), float(hoehe), marke, von, anzahl});
        y_ += hoehe;
    }

    void Band(const TBand& b, uint16_t index) {
        double h = Bandhoehe(b, Daten(), Flaechenbreite(p_), Seite().Nummer);
        if (h <= 0)
            return;
        if (b.Art == TBandart::Bild)
            h = std::min(h, grenze_ - anfang_);
        if (y_ + h > grenze_ && !Leer()) {
            Neue_Seite();
            if (b.Art == TBandart::Abstand)
                return;
        }
        Platz(TPlatz::Band, index, h);
    }

    void Memo(const QStringList& zeilen, const TBand& b, uint16_t index) {
        const double zh = Schrift::Zeilenhoehe(b.Groesse);
        int32_t von = 0;
        const auto n = static_cast<int32_t>(zeilen.size());
        while (von < n) {
            auto passen = static_cast<int32_t>((grenze_ - y_) / zh);
            if (passen <= 0) {
                if (Leer())
                    passen = 1;
                else {
                    Neue_Seite();
                    continue;
                }
            }
            const int32_t anzahl = std::min(passen, n - von);
            Platz(TPlatz::Memozeilen, index, anzahl * zh, 0, von, anzahl);
            von += anzahl;
            if (von < n)
                Neue_Seite();
        }
    }

    void Tabelle(const TBand& b, uint16_t index) {
        const TBerichtsdaten& d = Daten();
        TDatenverbindung& v = *d.Verbindung;
        const double flaeche = Flaechenbreite(p_);
        const std::vector<double> breiten = Breiten(b.Zellen, flaeche);
        const double kopf =
            b.Kopf.empty()
                ? 0
                : Messen(b.Kopf, Zellentexte(b.Kopf, 0, [&](const QString& f) { return d.Wert(f).Text; }),
                         Breiten(b.Kopf, flaeche))
                      .Hoehe;
        int abschnitt = -1; // index of the rows' place on the current page
        for (v.First(); !v.Eof(); v.Next()) {
            const double h = Messen(b.Zellen, Zeilentexte(b, d, 0), breiten).Hoehe;
            if (abschnitt >= 0 && y_ + h > grenze_) {
                Neue_Seite();
                abschnitt = -1;
            }
            if (abschnitt < 0) {
                if (y_ + kopf + h > grenze_ && !Leer())
                    Neue_Seite();
                if (kopf > 0)
                    Platz(TPlatz::Tabellenkopf, index, kopf);
                abschnitt = static_cast<int>(Seite().Plaetze.size());
                Platz(TPlatz::Tabellenzeilen, index, 0, v.Marke(), 0, 0);
            }
            TPlatz& pl = Seite().Plaetze[static_cast<size_t>(abschnitt)];
            pl.Anzahl += 1;
            pl.Hoehe += float(h);
            y_ += h;
            if (schritt_ && ++zeilen_ % kZeilen_Je_Schritt == 0)
                schritt_();
        }
    }

    const TProjekt& p_;
    TDokument& dok_;
    const std::function<void()>& schritt_;
    long long zeilen_ = 0; // table rows laid out so far
    uint16_t bericht_ = 0;
    double y_ = 0, anfang_ = 0, grenze_ = 0;
};

} // namespace

TWert TBerichtsdaten::Wert(const QString& feld) const {
    const auto it = Feldindex.find(feld);
    return it == Feldindex.end() ? TWert{} : Werte[static_cast<size_t>(it.value())];
}

TDokument Seiten_Aufbauen(std::shared_ptr<const TProjekt> projekt, const std::vector<TAuftrag>& auftraege,
                          const std::function<void()>& schritt) {
    TDokument dok;
    dok.Projekt = std::move(projekt);
    const TProjekt& p = *dok.Projekt;
    for (const TAuftrag& a : auftraege) {
        TBerichtsdaten d;
        d.Vorlage = p.Bericht(a.Bericht);
        if (!d.Vorlage)
            throw ELayout_Fehler(("the layout file holds no report " + a.Bericht).toStdString());
        if (!a.Verbindung)
            throw ELayout_Fehler(("no data connection for report " + a.Bericht).toStdString());
        d.Verbindung = a.Verbindung;
        d.Felder = d.Verbindung->Felder();
        for (size_t i = 0; i < d.Felder.size(); ++i)
            d.Feldindex.insert(d.Felder[i].Name, static_cast<int>(i));
        d.Verbindung->First();
        for (size_t i = 0; i < d.Felder.size(); ++i)
            d.Werte.push_back(d.Verbindung->Wert(static_cast<int>(i)));
        for (const TBand& b : d.Vorlage->Baender)
            d.Memo.push_back(b.Art == TBandart::Memo ? Schrift::Umbrechen(d.Wert(b.Feld).Text,
                                                                          Flaechenbreite(p), b.Groesse, false)
                                                     : QStringList{});
        dok.Berichte.push_back(std::move(d));
    }
    if (dok.Berichte.size() > 0xFFFF)
        throw ELayout_Fehler("too many reports");
    Setzer s(p, dok, schritt);
    for (size_t i = 0; i < dok.Berichte.size(); ++i)
        s.Bericht(static_cast<uint16_t>(i));
    return dok;
}

void Seite_Ausgeben(const TDokument& dok, int index, TZiel& ziel) {
    const TSeite& s = dok.Seiten.at(static_cast<size_t>(index));
    const TProjekt& p = *dok.Projekt;
    const TBerichtsdaten& d = dok.Berichte.at(s.Bericht);
    const double flaeche = Flaechenbreite(p);
    for (const TPlatz& pl : s.Plaetze) {
        switch (pl.Wo) {
        case TPlatz::Kopf:
            Band_Zeichnen(ziel, p.Kopf.at(pl.Index), d, p, pl.Y, pl.Hoehe, s.Nummer);
            break;
        case TPlatz::Fuss:
            Band_Zeichnen(ziel, p.Fuss.at(pl.Index), d, p, pl.Y, pl.Hoehe, s.Nummer);
            break;
        case TPlatz::Band:
            Band_Zeichnen(ziel, d.Vorlage->Baender.at(pl.Index), d, p, pl.Y, pl.Hoehe, s.Nummer);
            break;
        case TPlatz::Tabellenkopf: {
            const TBand& b = d.Vorlage->Baender.at(pl.Index);
            const std::vector<double> breiten = Breiten(b.Kopf, flaeche);
            const QStringList t =
                Zellentexte(b.Kopf, s.Nummer, [&](const QString& f) { return d.Wert(f).Text; });
            Zeile_Zeichnen(ziel, b.Kopf, Messen(b.Kopf, t, breiten), breiten, p.Seite.Links, pl.Y);
            ziel.Linie(p.Seite.Links, pl.Y + pl.Hoehe, p.Seite.Links + flaeche, pl.Y + pl.Hoehe, 0.5);
            break;
        }
        case TPlatz::Tabellenzeilen: {
            const TBand& b = d.Vorlage->Baender.at(pl.Index);
            const std::vector<double> breiten = Breiten(b.Zellen, flaeche);
            TDatenverbindung& v = *d.Verbindung;
            v.Zur_Marke(pl.Marke);
            double y = pl.Y;
            for (int32_t k = 0; k < pl.Anzahl && !v.Eof(); ++k, v.Next()) {
                const Zeilenbild z = Messen(b.Zellen, Zeilentexte(b, d, s.Nummer), breiten);
                Zeile_Zeichnen(ziel, b.Zellen, z, breiten, p.Seite.Links, y);
                y += z.Hoehe;
            }
            break;
        }
        case TPlatz::Memozeilen: {
            const TBand& b = d.Vorlage->Baender.at(pl.Index);
            const QStringList& zeilen = d.Memo.at(pl.Index);
            double y = pl.Y + Schrift::Oberlaenge(b.Groesse);
            for (int32_t k = pl.Von; k < pl.Von + pl.Anzahl && k < zeilen.size(); ++k) {
                if (!zeilen.at(k).isEmpty())
                    ziel.Text(p.Seite.Links, y, zeilen.at(k), b.Groesse, false);
                y += Schrift::Zeilenhoehe(b.Groesse);
            }
            break;
        }
        }
    }
}

std::vector<TBildplatz> Bilder_Finden(const TDokument& dok) {
    std::vector<TBildplatz> bilder;
    const TProjekt& p = *dok.Projekt;
    for (size_t i = 0; i < dok.Seiten.size(); ++i) {
        const TSeite& s = dok.Seiten[i];
        const TBerichtsdaten& d = dok.Berichte.at(s.Bericht);
        for (const TPlatz& pl : s.Plaetze) {
            const TBand* b = pl.Wo == TPlatz::Kopf   ? &p.Kopf.at(pl.Index)
                             : pl.Wo == TPlatz::Fuss ? &p.Fuss.at(pl.Index)
                             : pl.Wo == TPlatz::Band ? &d.Vorlage->Baender.at(pl.Index)
                                                     : nullptr;
            if (!b || b->Art != TBandart::Bild)
                continue;
            if (const TWert w = d.Wert(b->Feld); w.Bild)
                bilder.push_back({static_cast<int>(i), w.Bild.get(), Bildrahmen(p, pl.Y, pl.Hoehe)});
        }
    }
    return bilder;
}

} // namespace Bericht
