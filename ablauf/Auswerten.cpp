#include "ablauf/Auswerten.h"

#include "ablauf/Befehl.h"
#include "ablauf/Oeffnen.h"

#include "platform/core/DatumZeit.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"
#include "store/core/Aufnahmeliste.h"
#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Sperrdatei.h"

#include <QFileInfo>

using Text::T;

namespace Ablauf {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Once per patient: the files that could not be read and those left out, one message.
void Fehler_Melden(const TKopfliste& liste) {
    const QStringList alle = liste.Fehler + liste.Ausgelassen;
    if (!alle.isEmpty())
        Oberflaeche::Dialog_Anzeigen(alle.join(kCRLF),
                                     liste.Fehler.isEmpty() ? Oberflaeche::Warnung : Oberflaeche::Fehler,
                                     Oberflaeche::Tasten::OK);
}

// No patient selected any more, and the firmware panel cleared.
void Patient_Leeren(const TFenster& f) {
    f.Auswahl_Setzen(std::nullopt);
    f.Status_Setzen(Statusfeld::Firmware, QString());
}

// A request of the practice software that names no recording of the patient is never ended silently:
// it is told, with the time asked for to the second, as it is matched (a recording a second apart is not
// the one asked for).
void Nicht_Vorhanden_Melden(double zeitpunkt) {
    QString angefordert = DatumZeit::Datum_Text(zeitpunkt, Einstellungen_Modell::Datumsformat_Text());
    const bool am_pm =
        Einstellungen_Modell::Zeitformat_Text().contains(QStringLiteral("am/pm"), Qt::CaseInsensitive);
    if (DatumZeit::Ms_des_Tages(zeitpunkt) != 0)
        angefordert +=
            QStringLiteral("  ") + DatumZeit::Zeit_Text(zeitpunkt, am_pm ? QStringLiteral("hh:mm:ss am/pm")
                                                                         : QStringLiteral("hh:mm:ss"));
    Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "GDT_Aufnahme_nicht_vorhanden") + kCRLF + angefordert,
                                 Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
}

// The recording in `datei` of the database directory, opened and evaluated for the patient at `index`
// of the database; `liste`: the recordings list it was chosen from, for the comparison.
void Datei_Auswerten(const TFenster& f, const QString& datei, int index,
                     const std::optional<TAufnahmenwahl>& liste) {
    const QString pfad = Einstellungen_Modell::Datenbank_Verzeichnis() + QChar('/') + datei;
    TOeffnen_Fenster fenster;
    fenster.Auswertung_Zeigen = [&f, index, &liste](Datenbank::Offene_Aufnahme aufnahme) {
        return Auswertung_Zeigen(f, std::move(aufnahme), index, liste);
    };
    fenster.Konfiguration_Halten = f.Konfiguration_Halten;
    Aufnahme_Auswerten(pfad, fenster);
}

} // namespace

TKopfliste Koepfe_Lesen(const QString& id) {
    TKopfliste ergebnis;
    // a list of our own: nothing handled in between can change what is walked
    std::vector<Datenbank::Fremde_Aufnahme> fremde;
    const std::vector<Datenbank::Aufnahme_Eintrag> aufnahmen =
        Datenbank::Aufnahmen_Des_Patienten(Einstellungen_Modell::Datenbank_Verzeichnis(), id, fremde);
    for (const Datenbank::Fremde_Aufnahme& a : fremde)
        ergebnis.Ausgelassen.append(Aufnahmeliste::Ausgelassen_Meldung(a));
    for (const Datenbank::Aufnahme_Eintrag& a : aufnahmen) {
        Oberflaeche::Nachrichten_Verarbeiten();
        try {
            // a recording another workstation is evaluating is listed all the same
            const double beginn = Datenbank::Aufnahme_Kopf_Lesen(a.Pfad).Beginn;
            ergebnis.Koepfe.push_back({a.Nummer, QFileInfo(a.Pfad).fileName(), beginn});
        } catch (const Definition::Exception& e) {
            ergebnis.Fehler.append(e.Message());
        }
    }
    return ergebnis;
}

std::optional<TKopf> Angefordert(const std::vector<TKopf>& koepfe, double zeitpunkt) {
    const int64_t ms = DatumZeit::Millisekunden(zeitpunkt);
    std::optional<TKopf> treffer;
    if (DatumZeit::Ms_des_Tages(zeitpunkt) == 0) {
        const QDate tag = DatumZeit::Datum(zeitpunkt);
        for (const TKopf& k : koepfe) {
            if (DatumZeit::Datum(k.Beginn) != tag)
                continue;
            const int64_t b = DatumZeit::Millisekunden(k.Beginn);
            const int64_t t = treffer ? DatumZeit::Millisekunden(treffer->Beginn) : 0;
            if (!treffer || b > t || (b == t && k.Nummer > treffer->Nummer))
                treffer = k;
        }
    } else {
        for (const TKopf& k : koepfe)
            if (DatumZeit::Millisekunden(k.Beginn) == ms)
                return k;
    }
    return treffer;
}

void Patient_Auswerten(const TFenster& f, const QString& id, double zeitpunkt, bool aus_suche) {
    std::optional<Datenbank::Patient_Stelle> gefunden;
    // held until the recordings are no longer listed or shown
    std::optional<Datenbank::Sperre_Waehrend> sperre;
    TKopfliste liste;
    {
        Oberflaeche::Warten_Waehrend warten(QStringLiteral("\n") +
                                            T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
        Oberflaeche::Nachrichten_Verarbeiten();
        // the patient as stored now, whatever chose it
        gefunden = Datenbank::Patient_Finden(Einstellungen_Modell::Datenbank_Datei(), id);
        if (gefunden) {
            sperre.emplace(id);
            if (sperre->Gehalten())
                liste = Koepfe_Lesen(id);
        }
    }
    if (!gefunden) {
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Angeforderte_Patientendaten_nicht_vorhanden"),
                                     Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
        return;
    }
    if (!sperre->Gehalten()) {
        Oberflaeche::Dialog_Anzeigen(sperre->Meldung(), Oberflaeche::Warnung, Oberflaeche::Tasten::OK);
        return;
    }
    Fehler_Melden(liste);
    if (zeitpunkt != 0) {
        if (const std::optional<TKopf> treffer = Angefordert(liste.Koepfe, zeitpunkt)) {
            Datei_Auswerten(f, treffer->Datei, gefunden->Index, std::nullopt);
            Patient_Leeren(f);
            return;
        }
        Nicht_Vorhanden_Melden(zeitpunkt);
    }

    TAufnahmenliste zeigen{gefunden->Patient, {}, aus_suche};
    for (const TKopf& k : liste.Koepfe)
        zeigen.Eintraege.append(Aufnahmeliste::Eintrag(k.Beginn, k.Datei));
    Aufnahmeliste::Auswertungen_Sortieren(zeigen.Eintraege);
    // the patient whose recordings are listed is the selected one: a command taking the selected patient
    // takes this one
    f.Auswahl_Setzen(gefunden->Patient);
    const QString status = f.Status(Statusfeld::Taetigkeit);
    // each recording chosen is evaluated while the list waits; for a patient chosen in the search the
    // comparison offers the list's recordings
    const int index = gefunden->Index;
    const auto auswerten = [&f, index, aus_suche](const TAufnahmenwahl& wahl) {
        if (wahl.Gewaehlt < 0 || wahl.Gewaehlt >= wahl.Eintraege.size())
            return;
        Datei_Auswerten(f, Aufnahmeliste::Datei(wahl.Eintraege.at(wahl.Gewaehlt)), index,
                        aus_suche ? std::optional<TAufnahmenwahl>(wahl) : std::nullopt);
    };
    if (f.Aufnahmen_Zeigen(zeigen, auswerten) == Oberflaeche::Ergebnis::Abbruch) {
        Patient_Leeren(f);
        f.Status_Setzen(Statusfeld::Taetigkeit, status);
    }
}

void Auswerten(const TFenster& f, double aufnahme_zeitpunkt) {
    if (!Datenbank_Vorhanden())
        return;
    if (const std::optional<Definition::Patient_Satz> gewaehlt = f.Auswahl()) {
        Patient_Auswerten(f, gewaehlt->ID.Getrimmt(), aufnahme_zeitpunkt, false);
        return;
    }
    f.Status_Setzen(Statusfeld::Taetigkeit, T("MELDUNG", "Patient_Suchen"));
    const int ergebnis = f.Auswertung_Suchen([&f](const QString& id) { Patient_Auswerten(f, id, 0, true); });
    if (ergebnis == Oberflaeche::Ergebnis::Abbruch)
        f.Auswahl_Setzen(std::nullopt);
    f.Status_Setzen(Statusfeld::Taetigkeit, QString());
}

} // namespace Ablauf
