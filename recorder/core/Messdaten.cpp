#include "recorder/core/Messdaten.h"

#include "platform/core/DatumZeit.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <optional>

namespace Messdaten {

namespace {

bool Endmarke(QByteArrayView d, qsizetype p) {
    if (p + kMesswert_Laenge > d.size())
        return false;
    return std::all_of(d.begin() + p, d.begin() + p + kMesswert_Laenge,
                       [](char c) { return uint8_t(c) == 0xFF; });
}

// The series start of a header's digits; nothing when they form no valid date and time.
std::optional<double> Beginn(const std::array<uint8_t, 13>& z) {
    if (std::any_of(z.begin(), z.end(), [](uint8_t d) { return d > 9; }))
        return std::nullopt;
    int sek = 10 * z[1] + z[0], min = 10 * z[3] + z[2], std = 10 * z[5] + z[4], tag = 10 * z[7] + z[6];
    int monat = 10 * z[10] + z[9], jahr = 2000 + 10 * z[12] + z[11];
    QDate datum(jahr, monat, tag);
    if (!datum.isValid() || !QTime::isValid(std, min, sek))
        return std::nullopt;
    return DatumZeit::Kodieren(datum, std, min, sek);
}

} // namespace

uint16_t Systole(uint8_t code) {
    return code >= 31 && code <= 55 ? uint16_t(2 * code + 190) : code;
}

Ergebnis Zerlegen(QByteArrayView strom) {
    Ergebnis e;
    if (strom.size() < 3)
        return e;
    e.Anzahl_Serien = uint8_t(strom[1]);
    e.Kopfbyte = uint8_t(strom[2]);
    if (e.Anzahl_Serien == 0 || e.Kopfbyte == 0)
        return e;
    e.Daten = true;
    // the series lie between the three header bytes and the stream's last byte
    QByteArrayView d = strom.size() > 4 ? strom.sliced(3, strom.size() - 4) : QByteArrayView();
    qsizetype p = 0;
    for (int r = 1; r <= e.Anzahl_Serien; ++r) {
        if (Endmarke(d, p))
            break; // an empty series: every further one reads the same marker
        if (p + kKopf_Laenge > d.size()) {
            e.Unvollstaendig = true;
            break;
        }
        Serie s;
        for (size_t i = 0; i < s.Ziffern.size(); ++i)
            s.Ziffern[i] = uint8_t(d[p + qsizetype(i)]);
        if (auto b = Beginn(s.Ziffern)) {
            s.Beginn = *b;
        } else {
            s.Datum_Fehler = true;
            s.Beginn = e.Serien.empty() ? DatumZeit::Kodieren(QDate(2010, 1, 1)) : e.Serien.back().Beginn;
            e.Fehlerhafte_Serien.push_back(r);
        }
        p += kKopf_Laenge;
        int64_t beginn_ms = DatumZeit::Millisekunden(s.Beginn);
        uint16_t bezug = 0;
        for (;;) {
            if (p + kMesswert_Laenge > d.size()) {
                e.Unvollstaendig = true;
                break;
            }
            if (Endmarke(d, p)) {
                p += kMesswert_Laenge;
                break;
            }
            auto b = [&](int i) { return uint8_t(d[p + i - 1]); };
            auto ticks = uint16_t(b(1) | (b(2) << 8));
            int minuten;
            if (r == 1) {
                minuten = ticks / 3;
            } else {
                if (s.Anzahl == 0)
                    bezug = ticks;
                minuten = uint16_t(ticks - bezug) / 3;
            }
            Definition::Messwert_Satz m;
            m.Zeit = DatumZeit::Aus_Millisekunden(beginn_ms + int64_t(minuten) * 60'000);
            m.Systole = Systole(b(3));
            m.Diastole = b(4);
            m.MD = b(5);
            m.HF = b(6);
            m.Phase_Code = b(7);
            m.Messintervall = uint8_t(r);
            e.Messwerte.push_back(m);
            ++s.Anzahl;
            p += kMesswert_Laenge;
        }
        e.Serien.push_back(s);
        if (e.Unvollstaendig)
            break;
    }
    // past the series read: the end-marker fill, data not taken (a count smaller than the series sent,
    // series after an empty one, padding), the closing 0xFF run and, serially, the ETX. The data are
    // counted so that they are never dropped silently.
    if (!e.Unvollstaendig) {
        qsizetype von = p, bis = d.size();
        while (von < bis && uint8_t(d[von]) == 0xFF)
            ++von;
        if (bis > von && d[bis - 1] == '\x03')
            --bis;
        while (bis > von && uint8_t(d[bis - 1]) == 0xFF)
            --bis;
        e.Weitere_Bytes = int(bis - von);
        // nothing of the count to take, and data beside it: not what the count says
        if (e.Weitere_Bytes > 0 && e.Messwerte.empty())
            e.Unvollstaendig = true;
    }
    return e;
}

} // namespace Messdaten
