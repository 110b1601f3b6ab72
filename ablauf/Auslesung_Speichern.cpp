#include "ablauf/Auslesung_Speichern.h"

#include "recorder/core/Auslesungen.h"
#include "recorder/core/HID_Download.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"
#include "store/core/Aufnahmen.h"

#include <QFile>

using namespace Definition;

using Text::T;

namespace Ablauf {

namespace {

QString Links(const QByteArray& text, int breite) {
    return QString::fromLatin1(text).leftJustified(breite, QChar(' '), true);
}

// Runs a query after the downloads; false when it failed (its failure is not passed on).
template <typename F> bool Nachher(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Removes what this read-out stored when it cannot be completed.
struct Teilaufnahme_Entfernen {
    QString vex;
    ~Teilaufnahme_Entfernen() {
        if (vex.isEmpty())
            return;
        Datenbank::Aufnahme_Schliessen();
        QFile::remove(Datenbank::SpO2_Pfad(vex));
        QFile::remove(vex);
    }
};

// Konfig_Zeile: day phase hours of the settings, device type and number, options of entry 1, day phase
// minutes.
QString Konfigurationszeile(const TRekorderwerte& w) {
    const int von = Einstellungen_Modell::Tagphase_Von(), bis = Einstellungen_Modell::Tagphase_Bis();
    auto zwei = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar('0')); };
    QString z = zwei(von / 60) + zwei(bis / 60);
    z += QString::fromLatin1(w.Geraetetyp.left(6)).rightJustified(6, QChar(' '));
    z += QString::fromLatin1(w.Geraetenummer.left(5)).rightJustified(5, QChar(' '));
    const uint8_t opt = w.Konfiguration.Eintrag[0].Optionen;
    z += opt == 0 ? QChar(' ') : opt <= 3 ? QChar('0' + opt) : QChar(QLatin1Char(char(opt)));
    z += zwei(von % 60) + zwei(bis % 60);
    return z;
}

} // namespace

TRekorderwerte TRekorderwerte::Gelesen(const Rekorder::TKennung& kennung,
                                       const Rekorder::TFirmware& gefunden) {
    TRekorderwerte w;
    w.Firmware = kennung.Firmware.Version;
    w.Geraetetyp = kennung.Geraetetyp;
    w.Geraetenummer = kennung.Geraetenummer;
    // the USB firmware answer brings the recorder's configuration and SpO2 settings
    const auto& k = kennung.Firmware.Konfiguration ? kennung.Firmware.Konfiguration : gefunden.Konfiguration;
    if (k)
        w.Konfiguration = *k;
    const auto& s = kennung.Firmware.SpO2 ? kennung.Firmware.SpO2 : gefunden.SpO2;
    if (s)
        w.SpO2 = *s;
    return w;
}

TAuslesung Herunterladen(Rekorder::TRekorder_Operationen& o, const QString& kennung, TRekorderwerte gehalten) {
    // the download's wait window stays up over the queries after it, however long they wait
    Oberflaeche::Warten_Waehrend warten(Rekorder::Download::Wartetext());
    TAuslesung a;
    a.Werte = std::move(gehalten);
    TRekorderwerte& w = a.Werte;
    const Rekorder::TAuslesung_Art art = o.Auslesung();
    const bool neu_gemerkt = Rekorder::Auslesungen::Merken(kennung);
    Rekorder::TDownload download = o.Messwerte_Einlesen(true, w.SpO2);
    // series with a bad start date: told once the download is over, their measurements taken
    for (int r : download.Fehlerhafte_Serien)
        Oberflaeche::Dialog_Anzeigen(Rekorder::Download::Serie_Fehlerhaft(r), Oberflaeche::Fehler,
                                     Oberflaeche::Tasten::OK);
    if (download.Messwerte)
        a.Messwerte = std::move(*download.Messwerte);
    a.Proben = std::move(download.Proben);
    a.SpO2_Fehlt = download.SpO2_Fehlt;
    a.Version = art.Version;
    a.Firmware_Beim_Download = w.Firmware;
    if (a.Leer()) {
        // nothing came: nothing is left to store, so this read-out is not remembered as not stored (one
        // remembered from before stays)
        if (neu_gemerkt)
            Rekorder::Auslesungen::Erledigt(kennung);
        return a;
    }
    // data the recorder sent past the series it announced: told with the recording stored
    if (download.Weitere_Bytes > 0)
        a.Fehlt.append(Rekorder::Download::Weitere_Daten(download.Weitere_Bytes));
    if (!a.SpO2_Fehlt.isEmpty())
        a.Fehlt.append(T("MELDUNG", "Ohne_SpO2") + QStringLiteral(" (") + a.SpO2_Fehlt + QChar(')'));
    // the downloads are complete: from here on a failing query costs only what it would have added
    if (!Nachher([&] { w.Batterietyp = o.Batterietyp_Lesen(); })) {
        w.Batterietyp.clear();
        if (art.Batterietyp)
            a.Fehlt.append(T("MELDUNG", "Ohne_Batterietyp"));
    }
    std::optional<BD_Konfiguration> konfiguration;
    if (!Nachher([&] { konfiguration = o.Konfiguration_Lesen(); }) && art.Konfiguration_Lesbar) {
        // a configuration held from elsewhere would be another's: the recording gets none
        w.Konfiguration = {};
        a.Fehlt.append(T("MELDUNG", "Ohne_Konfiguration"));
    } else if (konfiguration) {
        w.Konfiguration = *konfiguration;
    }
    if (art.Nachlesen) {
        // the firmware and configuration of the read-out's start stay when the refresh fails
        Rekorder::TFirmware f;
        if (Nachher([&] { f = o.Firmware_Lesen(); })) {
            if (!f.Version.isEmpty())
                w.Firmware = f.Version;
            if (f.Konfiguration)
                w.Konfiguration = *f.Konfiguration;
        }
        std::optional<Rekorder::TGeraeteinfo> identitaet;
        Nachher([&] { identitaet = o.Geraeteinfo_Lesen(); });
        w.Geraeteinfo = identitaet.value_or(Rekorder::TGeraeteinfo::Vorbelegung());
        if (!identitaet && a.Proben && !a.Proben->Messwerte.empty())
            a.Fehlt.append(T("MELDUNG", "Ohne_Geraeteinfo"));
    }
    return a;
}

Datenbank::Aufnahme_Daten Aufnahme_Bilden(const TAuslesung& a, Patient_Satz patient, const QString& name) {
    Datenbank::Aufnahme_Daten d;
    patient.Dateiname.Setzen_Aufgefuellt(name);
    d.Patient = std::move(patient);
    d.Aufnahme.Titel.Setzen_Aufgefuellt(QStringLiteral("KARDILON-Aufnahme"));
    d.Aufnahme.Versions_Zeile.Setzen(Links(a.Version, 4) + Links(a.Firmware_Beim_Download, 4) +
                                     Links(a.Werte.Batterietyp, 12));
    d.Aufnahme.Konfig_Zeile.Setzen_Aufgefuellt(Konfigurationszeile(a.Werte));
    d.Aufnahme.Messwerte = a.Messwerte;
    d.Konfiguration = a.Werte.Konfiguration;
    if (a.Messwerte.empty() && a.Proben && !a.Proben->Messwerte.empty())
        d.Aufnahme.Beginn = *(d.SpO2_Beginn = a.Proben->Messwerte.front().Zeit);
    return d;
}

TOxi_Aufnahme Proben_Bilden(const TAuslesung& a) {
    TOxi_Aufnahme o;
    if (a.Proben)
        HID::Oxi_Download_Uebernehmen(o, TOxi_Aufnahme(*a.Proben));
    return o;
}

Datenbank::SpO2_Vorgaben Vorgaben(const TAuslesung& a) {
    Datenbank::SpO2_Vorgaben v;
    v.Text_A = a.Werte.Geraeteinfo.Text_A.Text();
    v.Text_B = a.Werte.Geraeteinfo.Text_B.Text();
    v.Basislinie = uint8_t(Einstellungen_Modell::Oxi_Basislinie());
    v.Schwankung = uint8_t(Einstellungen_Modell::Oxi_Schwankung());
    v.Dauer_Entsaettigung = uint8_t(Einstellungen_Modell::Oxi_Dauer());
    v.Waehrend_BD_Messung = Einstellungen_Modell::Oxi_Waehrend_BD_Messung();
    return v;
}

TGespeichert Speichern(const QString& vex, const Datenbank::Aufnahme_Daten& d, const TOxi_Aufnahme& proben,
                       const Datenbank::SpO2_Vorgaben& vorgaben) {
    // a recording that cannot be stored whole leaves nothing behind
    Teilaufnahme_Entfernen teil;
    const Datenbank::Gespeicherte_Aufnahme gespeichert = Datenbank::Aufnahme_Speichern(vex, d);
    teil.vex = gespeichert.Pfad;
    TGespeichert g{gespeichert.Pfad, gespeichert.Patient, {}};
    g.Proben = Datenbank::SpO2_Speichern(Datenbank::SpO2_Pfad(gespeichert.Pfad), proben, vorgaben);
    teil.vex.clear(); // stored whole
    return g;
}

Datenbank::Offene_Aufnahme Offene_Aufnahme(Datenbank::Aufnahme_Daten d, TGespeichert g) {
    Datenbank::Offene_Aufnahme o;
    o.Patient = std::move(g.Patient);
    o.Aufnahme = std::move(d.Aufnahme);
    o.Konfiguration = d.Konfiguration;
    o.Proben = std::move(g.Proben);
    o.Vex = g.Vex;
    o.Pdf = Datenbank::PDF_Name(g.Vex);
    o.Schreibbar = true;
    return o;
}

Ergebnis Auslesung_Ablegen(const TAuslesung& a, const Patient_Satz& patient, const QString& kennung) {
    if (a.Leer())
        return {};
    const QString basis = Datenbank::Patient_Praefix(patient.ID.Getrimmt());
    const int n =
        Datenbank::Letzte_Aufnahmenummer(Einstellungen_Modell::Datenbank_Verzeichnis() + QChar('/') + basis);
    const QString name = basis + QChar('_') + QString::number(n < 0 ? 1 : n + 1);
    Datenbank::Aufnahme_Daten d = Aufnahme_Bilden(a, patient, name);
    TGespeichert g =
        Speichern(Einstellungen_Modell::Datenbank_Verzeichnis() + QChar('/') + name + QStringLiteral(".VEX"),
                  d, Proben_Bilden(a), Vorgaben(a));
    Datenbank::Offene_Aufnahme offen = Offene_Aufnahme(std::move(d), std::move(g));
    // samples left in the recorder keep it remembered
    if (a.SpO2_Fehlt.isEmpty())
        Rekorder::Auslesungen::Erledigt(kennung);
    return {std::move(offen), a.Fehlt};
}

} // namespace Ablauf
