#pragma once
// A recording of each kind as the evaluation shows it, for the report tests: the records, the
// computations' result, the two tables and what the charts are built from, gathered in a TAnzeige.
#include "evaluation/core/Auswertung.h"
#include "evaluation/core/Tabellen.h"
#include "platform/core/DatumZeit.h"
#include "reports/core/Anzeige.h"

#include <QDate>
#include <memory>

namespace KwTest {

enum class Fallart { Blutdruck, Kombiniert, SpO2 };

class Berichtsfall {
public:
    // A recording of the kind from 10.03.2024 09:00: measurements every `abstand_min` minutes for
    // `stunden` hours (every 7th failed with error 3), and with SpO2 one sample every second (every 997th
    // reading with module code C02, every 1009th an error row without SpO2).
    // Dates and times in the given formats of the settings.
    explicit Berichtsfall(Fallart art, int stunden = 24, int abstand_min = 15,
                          const QString& datumsformat = QStringLiteral("DD.MM.YYYY"),
                          const QString& zeitformat = QStringLiteral("hh:mm")) {
        par.Datumsformat = datumsformat;
        par.Zeitformat = zeitformat;
        patient.Name.Setzen(QStringLiteral("Müller"));
        patient.Vorname.Setzen(QStringLiteral("Jürgen"));
        patient.ID.Setzen(QStringLiteral("4711"));
        patient.Geburtsdatum.Setzen(QStringLiteral("01.02.1950"));
        patient.Groesse.Setzen(QStringLiteral("180"));
        patient.Gewicht.Setzen(QStringLiteral("82"));
        const int64_t beginn = DatumZeit::Millisekunden(DatumZeit::Kodieren(QDate(2024, 3, 10), 9, 0));
        if (art != Fallart::SpO2) {
            for (int i = 0; i * abstand_min < stunden * 60; ++i) {
                Definition::Messwert_Satz m;
                m.Zeit = DatumZeit::Aus_Millisekunden(beginn + int64_t(i) * abstand_min * 60'000);
                const bool fehler = i % 7 == 3;
                m.Systole = fehler ? 0 : static_cast<uint16_t>(115 + (i * 37) % 45);
                m.Diastole = fehler ? 3 : static_cast<uint8_t>(68 + (i * 23) % 30);
                m.MD = fehler ? 1 : static_cast<uint8_t>(m.Diastole + (m.Systole - m.Diastole) / 3);
                m.HF = fehler ? 0 : static_cast<uint8_t>(55 + (i * 11) % 35);
                const int stunde = (9 + i * abstand_min / 60) % 24;
                m.Phase_Code = stunde >= 22 || stunde < 6 ? 1 : 0;
                bd.Messwerte.push_back(m);
            }
        }
        if (art != Fallart::Blutdruck) {
            oxi.Basislinie = 96;
            oxi.Schwankung = 4;
            oxi.Dauer_Entsaettigung = 10;
            oxi.Abtastrate = 1;
            const int n = stunden * 3600;
            oxi.Messwerte.reserve(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                Definition::Oxi_Messwert_Satz p;
                p.Zeit = DatumZeit::Aus_Millisekunden(beginn + int64_t(k) * 1000);
                p.SpO2 = static_cast<uint8_t>(k % 600 < 30 ? 88 : 95 + (k / 7) % 4);
                p.Puls = static_cast<uint16_t>(60 + (k / 5) % 30);
                p.Status = static_cast<uint16_t>(k % 997 == 0 ? 2 : 0);
                if (k % 1009 == 500) { // the module found no finger: an error row
                    p.SpO2 = 0;
                    p.Status = 1;
                }
                oxi.Messwerte.push_back(p);
            }
        }
        Fertigstellen(art);
    }
    // A recording read from a file, with its patient and configuration.
    Berichtsfall(const Definition::TAufnahme& aufnahme, const Definition::Patient_Satz& p,
                 const Definition::BD_Konfiguration& k) {
        patient = p;
        bd = aufnahme;
        konfig = k;
        Fertigstellen(Fallart::Blutdruck);
    }
    Berichtsfall(const Berichtsfall&) = delete;

    // the open recording the reports take, and its parts by name
    Datenbank::Offene_Aufnahme offen;
    Definition::Patient_Satz& patient = offen.Patient;
    Definition::TAufnahme& bd = offen.Aufnahme;
    Definition::TOxi_Aufnahme& oxi = offen.Proben;
    Definition::BD_Konfiguration& konfig = offen.Konfiguration;
    Auswertung::Parameter par;
    Auswertung::Ergebnis ergebnis;
    Auswertung::Tabellen_Texte texte;
    Auswertung::Einzelwerte_Tabelle einzelwerte;
    Auswertung::Stundenmittel_Tabelle stundenmittel;
    Berichte::TAnzeige anzeige;

private:
    void Fertigstellen(Fallart art) {
        par.Dezimal = '.';
        par.SpO2 = Auswertung::SpO2_Parameter::Aus_Aufnahme(oxi);
        par.Sprache = Auswertung::Texte::Aus_Sprachdatei();
        ergebnis =
            Auswertung::Auswerten(bd, oxi, par, Auswertung::Tagphase_Voreinstellen(bd.Konfig_Zeile.Text()));
        texte = Auswertung::Tabellen_Texte::Aus_Sprachdatei();
        einzelwerte = Auswertung::Einzelwerte_Tabelle(bd, oxi, konfig, ergebnis, par, texte);
        stundenmittel = Auswertung::Stundenmittel_Tabelle(ergebnis, texte);

        anzeige.Aufnahme = &offen;
        anzeige.Ergebnis = &ergebnis;
        anzeige.Einzelwerte = &einzelwerte;
        anzeige.Stundenmittelwerte = &stundenmittel;
        anzeige.SpO2_Sichtbar = art != Fallart::Blutdruck;
        anzeige.Aufnahme_Titel = ergebnis.Uebersicht.Aufnahme_Beginn;
        anzeige.Befund = QStringLiteral("Befund: normotone Werte.\r\nKein Handlungsbedarf.");
        anzeige.Kopfzeilen = {
            QStringLiteral("Praxis Dr. Muster"), QStringLiteral("Hauptstraße 1"), {}, {}, {}, {}};
        Diagrammquelle_Setzen();
    }

    void Diagrammquelle_Setzen() {
        Diagramme::TQuelle& q = anzeige.Diagrammquelle;
        q.Ergebnis = &ergebnis;
        q.Aufnahme = &bd;
        q.Oxi = &oxi;
        q.Grenzen = par.Grenzen;
        q.Waehrend_BD_Messung = par.SpO2.Waehrend_BD_Messung;
        q.Titel = Diagramme::TTitel::Aus_Sprachdatei();
    }
};

} // namespace KwTest
