#include "evaluation/core/Regeln.h"

#include "platform/core/DatumZeit.h"

#include <optional>

namespace Auswertung {

Phase Phase_Nach_Code(uint8_t phase_code) {
    switch (phase_code) {
    case 0:
    case 10:
        return Phase::Tag;
    case 1:
    case 11:
        return Phase::Nacht;
    default:
        return Phase::Keine;
    }
}

bool Tagphase::Enthaelt(double zeit) const {
    return Enthaelt_Ms_des_Tages(DatumZeit::Ms_des_Tages(zeit));
}

QString Minuten_Text(int minuten) {
    return QString::asprintf("%02d:%02d", minuten / 60, minuten % 60);
}

namespace {

// An integer as the configuration line holds it: leading blanks, an optional sign, at least one digit,
// nothing after the digits.
std::optional<int> Ganzzahl(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negativ = text[i++] == '-';
    if (i >= text.size())
        return std::nullopt;
    int wert = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        wert = wert * 10 + (text[i].unicode() - '0');
    }
    return negativ ? -wert : wert;
}

bool Nicht_Leer(const QString& text) {
    return !text.trimmed().isEmpty();
}

} // namespace

QString Tagphase_In_Konfig_Zeile(const QString& konfig_zeile, const Tagphase& phase) {
    constexpr qsizetype kLaenge = 200;
    QString z = konfig_zeile.left(16).leftJustified(kLaenge, QChar(' '));
    z.replace(0, 4, QString::asprintf("%02d%02d", phase.Beginn / 60, phase.Ende / 60));
    z.replace(16, 4, QString::asprintf("%02d%02d", phase.Beginn % 60, phase.Ende % 60));
    return z;
}

Tagphase Tagphase_Voreinstellen(const QString& konfig_zeile) {
    const Tagphase standard{};
    auto h1 = Ganzzahl(konfig_zeile.mid(0, 2));
    auto h2 = Ganzzahl(konfig_zeile.mid(2, 2));
    if (!h1 || !h2)
        return standard;
    const QString t1 = konfig_zeile.mid(16, 2), t2 = konfig_zeile.mid(18, 2);
    Tagphase p;
    if (Nicht_Leer(t1) && Nicht_Leer(t2)) {
        auto m1 = Ganzzahl(t1), m2 = Ganzzahl(t2);
        if (!m1 || !m2)
            return standard;
        p = {*h1 * 60 + *m1, *h2 * 60 + *m2};
    } else {
        p = {*h1 * 60, *h2 * 60 + 59};
    }
    // The preset takes any phase within one day (00:00 start, 23:59 end included); the editors' own limits
    // on what the user may click to do not apply to what the recording was made with.
    if (p.Beginn < 0 || p.Beginn >= p.Ende || p.Ende > 24 * 60 - 1)
        return standard;
    return p;
}

} // namespace Auswertung
