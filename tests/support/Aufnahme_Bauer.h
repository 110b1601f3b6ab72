#pragma once
// Small recordings for the evaluation tests: measurements and samples by time of day, on a fixed date.
#include "evaluation/core/Auswertung.h"
#include "platform/core/DatumZeit.h"
#include "basis/core/Records.h"

#include "tests/support/Support.h"

#include <QDate>

namespace KwTest {

// Date-time on the fixture's first day (10.03.2024) plus tag days.
inline double Z(int stunde, int minute, int sekunde = 0, int tag = 0, int ms = 0) {
    return DatumZeit::Kodieren(QDate(2024, 3, 10).addDays(tag), stunde, minute, sekunde, ms);
}

class Aufnahme_Bauer {
public:
    Aufnahme_Bauer() {
        oxi.Basislinie = 96;
        oxi.Schwankung = 4;
        oxi.Dauer_Entsaettigung = 10;
        oxi.Abtastrate = 2;
    }

    // A measurement; md 0 gives diastolic + (systolic - diastolic) / 3.
    Aufnahme_Bauer& Messung(double zeit, int sys, int dia, int hf = 70, uint8_t phase = 0, int md = 0) {
        Definition::Messwert_Satz m;
        m.Zeit = zeit;
        m.Systole = static_cast<uint16_t>(sys);
        m.Diastole = static_cast<uint8_t>(dia);
        m.HF = static_cast<uint8_t>(hf);
        m.MD = static_cast<uint8_t>(md ? md : dia + (sys - dia) / 3);
        m.Phase_Code = phase;
        bd.Messwerte.push_back(m);
        return *this;
    }
    Aufnahme_Bauer& Fehlmessung(double zeit, int fehler) { return Messung(zeit, 0, fehler, 0, 0, 1); }

    Aufnahme_Bauer& Probe(double zeit, int spo2, int puls = 70, int status = 0, int waehrend_bd = 0) {
        Definition::Oxi_Messwert_Satz p;
        p.Zeit = zeit;
        p.SpO2 = static_cast<uint8_t>(spo2);
        p.Puls = static_cast<uint16_t>(puls);
        p.Status = static_cast<uint16_t>(status);
        p.Waehrend_BD = static_cast<uint32_t>(waehrend_bd);
        oxi.Messwerte.push_back(p);
        return *this;
    }
    // Samples every abstand seconds from zeit on, one per SpO2 value.
    Aufnahme_Bauer& Proben(double zeit, int abstand, std::initializer_list<int> spo2, int puls = 70) {
        int64_t ms = DatumZeit::Millisekunden(zeit);
        for (int w : spo2) {
            Probe(DatumZeit::Aus_Millisekunden(ms), w, puls);
            ms += int64_t(abstand) * 1000;
        }
        return *this;
    }

    Auswertung::Ergebnis Auswerten(Auswertung::Tagphase phase = {}) const {
        return Auswertung::Auswerten(bd, oxi, Parameter(), phase);
    }

    // Locale-independent parameters with fixed texts.
    Auswertung::Parameter Parameter() const {
        Auswertung::Parameter p;
        p.Dezimal = '.';
        p.Datumsformat = QStringLiteral("DD.MM.YYYY");
        p.Zeitformat = QStringLiteral("hh:mm");
        p.SpO2 = Auswertung::SpO2_Parameter::Aus_Aufnahme(oxi);
        p.Sprache.Stunden = QStringLiteral("hours");
        p.Sprache.Anzahl_Entsaettigung = QStringLiteral("Desaturations"); // as the language file gives
        p.Sprache.Dauer_Max_Entsaettigung = QStringLiteral("Longest");
        return p;
    }

    Definition::TAufnahme bd;
    Definition::TOxi_Aufnahme oxi;
};

} // namespace KwTest
