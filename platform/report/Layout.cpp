#include "platform/report/Layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <initializer_list>

namespace Bericht {

namespace {

constexpr double kPunkte_Je_mm = 72.0 / 25.4;
constexpr double kGroesste_Laenge_mm = 2000;
constexpr int kMeiste_Eintraege = 10000;

[[noreturn]] void Fehler(const QString& wo, const char* was) {
    throw ELayout_Fehler((wo + QStringLiteral(": ") + QString::fromLatin1(was)).toStdString());
}

void Nur_Schluessel(const QJsonObject& o, const QString& wo, std::initializer_list<const char*> erlaubt) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool gefunden = false;
        for (const char* s : erlaubt)
            gefunden = gefunden || it.key() == QLatin1String(s);
        if (!gefunden)
            throw ELayout_Fehler(
                (wo + QStringLiteral(": unknown key \"") + it.key() + QStringLiteral("\"")).toStdString());
    }
}

QJsonObject Objekt(const QJsonValue& v, const QString& wo) {
    if (!v.isObject())
        Fehler(wo, "an object is expected");
    return v.toObject();
}

QJsonArray Liste(const QJsonObject& o, const char* schluessel, const QString& wo, bool pflicht) {
    const QJsonValue v = o.value(QLatin1String(schluessel));
    if (v.isUndefined() && !pflicht)
        return {};
    if (!v.isArray())
        Fehler(wo + QChar('.') + QLatin1String(schluessel), "a list is expected");
    if (v.toArray().size() > kMeiste_Eintraege)
        Fehler(wo + QChar('.') + QLatin1String(schluessel), "too many entries");
    return v.toArray();
}

QString Text(const QJsonObject& o, const char* schluessel, const QString& wo, bool pflicht) {
    const QJsonValue v = o.value(QLatin1String(schluessel));
    if (v.isUndefined() && !pflicht)
        return {};
    if (!v.isString())
        Fehler(wo + QChar('.') + QLatin1String(schluessel), "a text is expected");
    return v.toString();
}

double Zahl(const QJsonObject& o, const char* schluessel, const QString& wo, double vorgabe, double min,
            double max) {
    const QJsonValue v = o.value(QLatin1String(schluessel));
    if (v.isUndefined())
        return vorgabe;
    if (!v.isDouble())
        Fehler(wo + QChar('.') + QLatin1String(schluessel), "a number is expected");
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < min || d > max)
        Fehler(wo + QChar('.') + QLatin1String(schluessel), "the number is out of range");
    return d;
}

bool Schalter(const QJsonObject& o, const char* schluessel, const QString& wo) {
    const QJsonValue v = o.value(QLatin1String(schluessel));
    if (v.isUndefined())
        return false;
    if (!v.isBool())
        Fehler(wo + QChar('.') + QLatin1String(schluessel), "true or false is expected");
    return v.toBool();
}

double Laenge(const QJsonObject& o, const char* schluessel, const QString& wo, double vorgabe_mm,
              double min_mm = 0) {
    return Zahl(o, schluessel, wo, vorgabe_mm, min_mm, kGroesste_Laenge_mm) * kPunkte_Je_mm;
}

TZelle Zelle_Lesen(const QJsonValue& v, const QString& wo) {
    const QJsonObject o = Objekt(v, wo);
    Nur_Schluessel(o, wo, {"feld", "text", "seitenzahl", "breite", "ausrichtung", "fett", "groesse"});
    TZelle z;
    z.Feld = Text(o, "feld", wo, false);
    z.Text = Text(o, "text", wo, false);
    z.Seitenzahl = Schalter(o, "seitenzahl", wo);
    if (int(!z.Feld.isEmpty()) + int(o.contains(QLatin1String("text"))) + int(z.Seitenzahl) != 1)
        Fehler(wo, "a cell holds exactly one of \"feld\", \"text\" and \"seitenzahl\"");
    z.Breite = Laenge(o, "breite", wo, 0);
    const QString a = Text(o, "ausrichtung", wo, false);
    if (a.isEmpty() || a == QLatin1String("links"))
        z.Ausrichtung = TAusrichtung::Links;
    else if (a == QLatin1String("rechts"))
        z.Ausrichtung = TAusrichtung::Rechts;
    else if (a == QLatin1String("mitte"))
        z.Ausrichtung = TAusrichtung::Mitte;
    else
        Fehler(wo + QStringLiteral(".ausrichtung"), "\"links\", \"rechts\" or \"mitte\" is expected");
    z.Fett = Schalter(o, "fett", wo);
    z.Groesse = Zahl(o, "groesse", wo, 9, 4, 72);
    return z;
}

std::vector<TZelle> Zellen_Lesen(const QJsonArray& a, const QString& wo) {
    std::vector<TZelle> zellen;
    for (qsizetype i = 0; i < a.size(); ++i)
        zellen.push_back(Zelle_Lesen(a.at(i), wo + QStringLiteral("[%1]").arg(i)));
    return zellen;
}

TBand Band_Lesen(const QJsonValue& v, const QString& wo) {
    const QJsonObject o = Objekt(v, wo);
    const QString art = Text(o, "art", wo, true);
    TBand b;
    if (art == QLatin1String("zeile")) {
        Nur_Schluessel(o, wo, {"art", "zellen"});
        b.Art = TBandart::Zeile;
        b.Zellen = Zellen_Lesen(Liste(o, "zellen", wo, true), wo + QStringLiteral(".zellen"));
    } else if (art == QLatin1String("tabelle")) {
        Nur_Schluessel(o, wo, {"art", "kopf", "zellen"});
        b.Art = TBandart::Tabelle;
        b.Kopf = Zellen_Lesen(Liste(o, "kopf", wo, false), wo + QStringLiteral(".kopf"));
        b.Zellen = Zellen_Lesen(Liste(o, "zellen", wo, true), wo + QStringLiteral(".zellen"));
        if (b.Zellen.empty())
            Fehler(wo, "a table needs at least one column");
        if (!b.Kopf.empty() && b.Kopf.size() != b.Zellen.size())
            Fehler(wo, "the title row needs one cell per column");
    } else if (art == QLatin1String("memo")) {
        Nur_Schluessel(o, wo, {"art", "feld", "groesse"});
        b.Art = TBandart::Memo;
        b.Feld = Text(o, "feld", wo, true);
        b.Groesse = Zahl(o, "groesse", wo, 9, 4, 72);
    } else if (art == QLatin1String("bild")) {
        Nur_Schluessel(o, wo, {"art", "feld", "hoehe"});
        b.Art = TBandart::Bild;
        b.Feld = Text(o, "feld", wo, true);
        b.Hoehe = Laenge(o, "hoehe", wo, 60, 1);
    } else if (art == QLatin1String("abstand")) {
        Nur_Schluessel(o, wo, {"art", "hoehe"});
        b.Art = TBandart::Abstand;
        b.Hoehe = Laenge(o, "hoehe", wo, 4);
    } else if (art == QLatin1String("linie")) {
        Nur_Schluessel(o, wo, {"art"});
        b.Art = TBandart::Linie;
    } else {
        Fehler(wo + QStringLiteral(".art"), "unknown band kind");
    }
    return b;
}

std::vector<TBand> Baender_Lesen(const QJsonObject& o, const char* schluessel, const QString& wo,
                                 bool pflicht) {
    const QJsonArray a = Liste(o, schluessel, wo, pflicht);
    std::vector<TBand> baender;
    for (qsizetype i = 0; i < a.size(); ++i)
        baender.push_back(
            Band_Lesen(a.at(i), wo + QStringLiteral(".%1[%2]").arg(QLatin1String(schluessel)).arg(i)));
    return baender;
}

} // namespace

const TBerichtsvorlage* TProjekt::Bericht(const QString& name) const {
    for (const TBerichtsvorlage& b : Berichte)
        if (b.Name == name)
            return &b;
    return nullptr;
}

TProjekt Layout_Lesen(const QByteArray& inhalt) {
    QJsonParseError fehler{};
    const QJsonDocument doc = QJsonDocument::fromJson(inhalt, &fehler);
    if (fehler.error != QJsonParseError::NoError)
        throw ELayout_Fehler(("not a JSON text at offset " + std::to_string(fehler.offset) + ": " +
                              fehler.errorString().toStdString()));
    if (!doc.isObject())
        Fehler(QStringLiteral("layout"), "a JSON object is expected");
    const QJsonObject o = doc.object();
    const QString wo = QStringLiteral("layout");
    Nur_Schluessel(o, wo, {"format", "version", "seite", "kopf", "fuss", "berichte"});
    if (Text(o, "format", wo, true) != QLatin1String("kardilon-layout"))
        Fehler(wo + QStringLiteral(".format"), "not a layout file of ours");
    if (Zahl(o, "version", wo, -1, -1, 1e9) != 1)
        Fehler(wo + QStringLiteral(".version"), "version 1 is expected");

    TProjekt p;
    const QString ws = QStringLiteral("layout.seite");
    const QJsonObject s = Objekt(o.value(QLatin1String("seite")), ws);
    Nur_Schluessel(s, ws, {"breite", "hoehe", "links", "rechts", "oben", "unten"});
    p.Seite.Breite = Laenge(s, "breite", ws, 210, 20);
    p.Seite.Hoehe = Laenge(s, "hoehe", ws, 297, 20);
    p.Seite.Links = Laenge(s, "links", ws, 15);
    p.Seite.Rechts = Laenge(s, "rechts", ws, 15);
    p.Seite.Oben = Laenge(s, "oben", ws, 12);
    p.Seite.Unten = Laenge(s, "unten", ws, 12);
    if (p.Seite.Links + p.Seite.Rechts >= p.Seite.Breite - 10 * kPunkte_Je_mm ||
        p.Seite.Oben + p.Seite.Unten >= p.Seite.Hoehe - 10 * kPunkte_Je_mm)
        Fehler(ws, "the margins leave no room on the page");

    p.Kopf = Baender_Lesen(o, "kopf", wo, false);
    p.Fuss = Baender_Lesen(o, "fuss", wo, false);
    for (const auto* liste : {&p.Kopf, &p.Fuss})
        for (const TBand& b : *liste)
            if (b.Art == TBandart::Tabelle || b.Art == TBandart::Memo)
                Fehler(wo, "page header and footer hold lines, pictures and spaces only");

    const QJsonArray berichte = Liste(o, "berichte", wo, true);
    QSet<QString> namen;
    for (qsizetype i = 0; i < berichte.size(); ++i) {
        const QString wb = QStringLiteral("layout.berichte[%1]").arg(i);
        const QJsonObject b = Objekt(berichte.at(i), wb);
        Nur_Schluessel(b, wb, {"name", "verbindung", "baender"});
        TBerichtsvorlage v;
        v.Name = Text(b, "name", wb, true);
        v.Verbindung = Text(b, "verbindung", wb, true);
        if (v.Name.isEmpty())
            Fehler(wb + QStringLiteral(".name"), "a report needs a name");
        if (namen.contains(v.Name))
            Fehler(wb + QStringLiteral(".name"), "two reports of this name");
        namen.insert(v.Name);
        v.Baender = Baender_Lesen(b, "baender", wb, true);
        p.Berichte.push_back(std::move(v));
    }
    return p;
}

TProjekt Layout_Laden(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw ELayout_Fehler((pfad + QStringLiteral(": cannot be read: ") + f.errorString()).toStdString());
    constexpr qint64 kGroesste_Datei = 4 * 1024 * 1024;
    if (f.size() > kGroesste_Datei)
        throw ELayout_Fehler((pfad + QStringLiteral(": too large for a layout file")).toStdString());
    const QByteArray inhalt = f.readAll();
    try {
        return Layout_Lesen(inhalt);
    } catch (const ELayout_Fehler& e) {
        throw ELayout_Fehler(pfad.toStdString() + ": " + e.what());
    }
}

} // namespace Bericht
