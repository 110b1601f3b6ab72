#include "recorder/core/HID_Download.h"

#include "platform/core/DatumZeit.h"

#include <QDate>

namespace HID {

int Lauf_Position(const TBericht& b, uint8_t wert, int laenge) {
    int lauf = 0;
    for (int p = 1; p < int(b.size()); ++p) {
        lauf = b[size_t(p)] == wert ? lauf + 1 : 0;
        if (lauf == laenge)
            return p - laenge + 1;
    }
    return 0;
}

int Blutdruck_Bericht_Typ(const TBericht& b, bool strom_leer) {
    if (Lauf_Position(b, 0xFE, 7) > 0)
        return 0;
    const int ff = Lauf_Position(b, 0xFF, 7);
    switch (ff) {
    case 0:
        return -1;
    case 1:
        return strom_leer ? 0 : 7;
    case 4:
        return 3;
    case 8:
        return 7;
    case 15:
        return 14;
    default:
        return ff - 1;
    }
}

int SpO2_Bericht_Typ(const TBericht& b, int& fe_ende) {
    fe_ende = 0;
    const int ff = Lauf_Position(b, 0xFF, 7);
    if (ff == 10)
        return 9;
    if (ff == 15)
        return 14;
    for (size_t k = 1; k + 2 < b.size(); k += 5)
        if (b[k] == 0xFE && b[k + 1] == 0xFE && b[k + 2] == 0xFE) {
            fe_ende = int(k);
            return -1;
        }
    if (ff == 1)
        return 0;
    return ff > 0 ? ff - 1 : -1;
}

double Datum_Zeit_Kodieren(int sekunden, int minuten, int stunden, int tag, int monat, int jahr_ab_2000) {
    const QDate d(2000 + jahr_ab_2000, monat, tag);
    if (!d.isValid() || stunden > 23 || minuten > 59 || sekunden > 59)
        return 0;
    return DatumZeit::Kodieren(d, stunden, minuten, sekunden);
}

// ---- blood pressure ---------------------------------------------------------------------------------

void TBlutdruck_Sammler::Bericht(const TBericht& b) {
    const char* d = reinterpret_cast<const char*>(b.data());
    switch (Blutdruck_Bericht_Typ(b, strom_.isEmpty())) {
    case 3: // download header: replaces anything collected before; byte 2 is not used
        strom_ = QByteArray(d, 2);
        strom_.append(d[3]);
        break;
    case 7:
        strom_.append(d + 1, 7);
        break;
    case 14: // series header: bytes 2-14, and byte 14 three times more
        strom_.append(d + 2, 13);
        strom_.append(3, d[14]);
        break;
    case 0:
        strom_.append(14, char(0xFF));
        ende_ = true;
        break;
    default:
        break;
    }
}

// ---- SpO2 ---------------------------------------------------------------------------------------------

TSpO2_Sammler::TSpO2_Sammler(uint16_t abtastrate) : intervall_ms_(int64_t(abtastrate) * 1000) {}

double TSpO2_Sammler::Laufzeit() const {
    return zeit_gueltig_ ? DatumZeit::Aus_Millisekunden(laufzeit_ms_) : 0;
}

void TSpO2_Sammler::Bericht(const TBericht& b) {
    int fe_ende = 0;
    switch (SpO2_Bericht_Typ(b, fe_ende)) {
    case 0:
        ende_ = true;
        return;
    case 9:
        fortschritt_max_ = uint32_t(b[3] + 256 * b[4]) * 100;
        fortschritt_pos_ = 0;
        return;
    case 14: {
        const double t = Datum_Zeit_Kodieren(b[2] + 10 * b[3], b[4] + 10 * b[5], b[6] + 10 * b[7],
                                             b[8] + 10 * b[9], b[11] + 10 * b[12], b[13] + 10 * b[14]);
        if (t != 0) {
            laufzeit_ms_ = DatumZeit::Millisekunden(t);
            zeit_gueltig_ = true;
            messintervall_ = b[1];
            fortschritt_pos_ += 100;
        }
        return;
    }
    case -1:
        break;
    default:
        return;
    }
    if (b[0] != Code::SpO2_Daten_Lesen || fe_ende < 1)
        return;
    for (int k = 1; k < fe_ende; k += 5) {
        const uint8_t* g = b.data() + k;
        const uint8_t s = g[0] & 0x7F;
        const uint16_t puls = uint16_t(g[1] | (g[2] << 8));
        const uint16_t pr = puls & 0x1FF;
        const uint16_t q = uint16_t(g[3] | (g[4] << 8));
        if (!zeit_gueltig_)
            continue; // no series time yet: the sample cannot be placed
        laufzeit_ms_ += intervall_ms_;
        if ((s == 0 && pr > 20) || pr > 300 || s > 100 || q > 255)
            continue;
        Definition::Oxi_Messwert_Satz m;
        m.Zeit = DatumZeit::Aus_Millisekunden(laufzeit_ms_);
        m.SpO2 = s;
        m.Waehrend_BD = (g[0] & 0x80) ? 1 : 0;
        m.Puls = puls;
        m.Status = q;
        m.Messintervall = messintervall_;
        messwerte_.push_back(m);
    }
}

void Oxi_Aufnahme_Fuellen(Definition::TOxi_Aufnahme& ziel, TSpO2_Sammler&& sammler,
                          const Rekorder::TSpO2_Konfiguration& einstellungen) {
    ziel.Messwerte = std::move(sammler.Messwerte());
    ziel.Messintervall = sammler.Messintervall();
    ziel.Laufzeit = sammler.Laufzeit();
    ziel.SpO_Von = einstellungen.SpO_Von;
    ziel.SpO_Bis = einstellungen.SpO_Bis;
    ziel.Abtastrate = einstellungen.Abtastrate;
    ziel.Mit_BD = einstellungen.Mit_BD;
    if (einstellungen.Abtastrate == 0)
        ziel.Messwerte.clear();
}

void Oxi_Download_Uebernehmen(Definition::TOxi_Aufnahme& ziel, Definition::TOxi_Aufnahme&& download) {
    ziel.Messwerte = std::move(download.Messwerte);
    ziel.Messintervall = download.Messintervall;
    ziel.Laufzeit = download.Laufzeit;
    ziel.SpO_Von = download.SpO_Von;
    ziel.SpO_Bis = download.SpO_Bis;
    ziel.Abtastrate = download.Abtastrate;
    ziel.Mit_BD = download.Mit_BD;
}

} // namespace HID
