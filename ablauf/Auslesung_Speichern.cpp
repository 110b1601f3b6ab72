#include "ablauf/Einlesen.h"

#include "recorder/core/Auslesungen.h"
#include "recorder/core/HID_Daten.h"
#include "recorder/core/Rekorder_Daten.h"
#include "recorder/core/Rekorder_Operationen.h"
#include "recorder/core/Uebernehmen.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Sprache.h"
#include "store/core/Aufnahmen.h"

#include <QFile>

using namespace Definition;

namespace Ablauf {

namespace {

QString Links(const QByteArray& text, int breite) {
    return QString::fromLatin1(text).leftJustified(breite, QChar(' '), true);
}

QString M(const char* schluessel) {
    return Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QString::fromLatin1(schluessel));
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

} // namespace

void Konfigurationszeile_Erstellen() {
    const int von = Einstellungen_Modell::Tagphase_Von(), bis = Einstellungen_Modell::Tagphase_Bis();
    auto zwei = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar('0')); };
    QString z = zwei(von / 60) + zwei(bis / 60);
    z += QString::fromLatin1(Rekorder::Geraetetyp_Text.left(6)).rightJustified(6, QChar(' '));
    z += QString::fromLatin1(Rekorder::Geraetenummer_Text.left(5)).rightJustified(5, QChar(' '));
    const uint8_t opt = Aktuelle_Konfiguration.Eintrag[0].Optionen;
    z += opt == 0 ? QChar(' ') : opt <= 3 ? QChar('0' + opt) : QChar(QLatin1Char(char(opt)));
    z += zwei(von % 60) + zwei(bis % 60);
    Aktuelle_Aufnahme.Konfig_Zeile.Setzen_Aufgefuellt(z);
}

Ergebnis Herunterladen_Und_Speichern(Rekorder::TRekorder_Operationen& o, const QString& basis,
                                     const QString& kennung) {
    Ergebnis r;
    const Rekorder::TAuslesung_Art art = o.Auslesung();
    Rekorder::Auslesungen::Merken(kennung);
    Rekorder::TDownload download = o.Messwerte_Einlesen(true);
    const QString spo2_fehlt = download.SpO2_Fehlt;
    Rekorder::Uebernehmen::Download(std::move(download));
    if (Aktuelle_Aufnahme.Anzahl() == 0 && Aktuelle_Oxi_Aufnahme.Anzahl() == 0)
        return r;
    if (!spo2_fehlt.isEmpty())
        r.fehlt.append(M("Ohne_SpO2") + QStringLiteral(" (") + spo2_fehlt + QChar(')'));
    // the downloads are complete: from here on a failing query costs only what it would have added
    if (!Nachher([&] { Rekorder::Batterietyp_Text = o.Batterietyp_Lesen(); })) {
        Rekorder::Batterietyp_Text.clear();
        if (art.Batterietyp)
            r.fehlt.append(M("Ohne_Batterietyp"));
    }

    const int n = Datenbank::Letzte_Aufnahmenummer(Datenbank_Pfad + QChar('/') + basis);
    const QString name = basis + QChar('_') + QString::number(n < 0 ? 1 : n + 1);
    Aktueller_Patient.Dateiname.Setzen_Aufgefuellt(name);
    Aktuelle_Aufnahme.Titel.Setzen_Aufgefuellt(QStringLiteral("KARDILON-Aufnahme"));
    Aktuelle_Aufnahme.Versions_Zeile.Setzen(Links(art.Version, 4) + Links(Rekorder::Firmware_Version, 4) +
                                            Links(Rekorder::Batterietyp_Text, 12));
    const bool konfiguration = Nachher([&] {
        if (const std::optional<BD_Konfiguration> k = o.Konfiguration_Lesen())
            Aktuelle_Konfiguration = *k;
    });
    if (!konfiguration && art.Konfiguration_Lesbar) {
        // a configuration held from elsewhere would be another's: the recording gets none
        Aktuelle_Konfiguration = {};
        r.fehlt.append(M("Ohne_Konfiguration"));
    }
    if (art.Nachlesen) {
        // the configuration and SpO2 settings of the read-out's start stay when the refresh fails
        const QByteArray firmware = Rekorder::Firmware_Version;
        Nachher([&] { Rekorder::Uebernehmen::Firmware(o.Firmware_Lesen()); });
        if (Rekorder::Firmware_Version.isEmpty())
            Rekorder::Firmware_Version = firmware;
        std::optional<Rekorder::TGeraeteinfo> identitaet;
        Nachher([&] { identitaet = o.Geraeteinfo_Lesen(); });
        Rekorder::Geraeteinfo = identitaet.value_or(Rekorder::TGeraeteinfo::Vorbelegung());
        if (!identitaet && Aktuelle_Oxi_Aufnahme.Anzahl() > 0)
            r.fehlt.append(M("Ohne_Geraeteinfo"));
    }
    Konfigurationszeile_Erstellen();
    Datenbank::Befund_Text.clear();

    // a recording that cannot be stored whole leaves nothing behind
    Teilaufnahme_Entfernen teil;
    const Datenbank::Gespeicherte_Aufnahme gespeichert = Datenbank::Aufnahme_Speichern(
        Datenbank_Pfad + QChar('/') + name + QStringLiteral(".VEX"), Datenbank::Aktuelle_Aufnahme_Daten());
    teil.vex = gespeichert.Pfad;
    Aktueller_Patient = gespeichert.Patient;
    Datenbank::SpO2_Vorgaben v;
    v.Text_A = Rekorder::Geraeteinfo.Text_A.Text();
    v.Text_B = Rekorder::Geraeteinfo.Text_B.Text();
    v.Basislinie = uint8_t(Einstellungen_Modell::Oxi_Basislinie());
    v.Schwankung = uint8_t(Einstellungen_Modell::Oxi_Schwankung());
    v.Dauer_Entsaettigung = uint8_t(Einstellungen_Modell::Oxi_Dauer());
    v.Waehrend_BD_Messung = Einstellungen_Modell::Oxi_Waehrend_BD_Messung();
    const QString spo = Datenbank::SpO2_Pfad(teil.vex);
    Aktuelle_Oxi_Aufnahme = Datenbank::SpO2_Speichern(spo, Aktuelle_Oxi_Aufnahme, v);
    SpO2_Datei_Name = Aktuelle_Oxi_Aufnahme.Anzahl() > 0 ? spo : QString();
    r.vex = std::exchange(teil.vex, QString()); // stored whole
    // samples left in the recorder keep it remembered
    if (spo2_fehlt.isEmpty())
        Rekorder::Auslesungen::Erledigt(kennung);
    return r;
}

} // namespace Ablauf
