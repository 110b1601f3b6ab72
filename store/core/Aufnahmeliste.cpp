#include "store/core/Aufnahmeliste.h"

#include "platform/core/DatumZeit.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Sprache.h"

#include <QDir>

#include <optional>
#include <utility>
#include <vector>

namespace Aufnahmeliste {
namespace {

constexpr qsizetype kTitelbreite = 40;

// The start of an entry: its first 10 characters as date and the text between the first "(" and the
// first ")" as time.
std::optional<double> Beginn(const QString& eintrag, const QString& datumsformat) {
    const qsizetype auf = eintrag.indexOf(QChar('('));
    const qsizetype zu = eintrag.indexOf(QChar(')'));
    if (auf < 0 || zu < auf)
        return std::nullopt;
    std::optional<double> datum = DatumZeit::Datum_Lesen(eintrag.left(10).trimmed(), datumsformat);
    std::optional<double> zeit = DatumZeit::Zeit_Lesen(eintrag.mid(auf + 1, zu - auf - 1).trimmed());
    if (!datum || !zeit)
        return std::nullopt;
    return *datum + *zeit;
}

// The number between the last "_" and the last "." of the file part; -1 without one.
long long Nummer(const QString& eintrag) {
    const QString datei = eintrag.mid(kTitelbreite);
    const qsizetype strich = datei.lastIndexOf(QChar('_'));
    const qsizetype punkt = datei.lastIndexOf(QChar('.'));
    if (strich < 0 || punkt <= strich + 1)
        return -1;
    bool ok = false;
    const long long n = datei.mid(strich + 1, punkt - strich - 1).toLongLong(&ok);
    return ok ? n : -1;
}

} // namespace

QString Eintrag(double beginn, const QString& dateiname) {
    const QString titel =
        DatumZeit::Datum_Text(beginn, Einstellungen_Modell::Datumsformat_Text()) + QStringLiteral("  (") +
        DatumZeit::Zeit_Text(beginn, Einstellungen_Modell::Zeitformat_Text()) + QStringLiteral(")");
    return titel.leftJustified(kTitelbreite, QChar(' ')) + dateiname;
}

QString Titel(const QString& eintrag) {
    return eintrag.left(kTitelbreite).trimmed();
}

QString Datei(const QString& eintrag) {
    return eintrag.mid(kTitelbreite - 1).trimmed();
}

QString Ausgelassen_Meldung(const Datenbank::Fremde_Aufnahme& datei) {
    const QString m = QStringLiteral("MELDUNG");
    return Sprache::Text_Lesen(m, QStringLiteral("Aufnahme_ausgelassen")) + QStringLiteral("\r\n") +
           QDir::toNativeSeparators(datei.Pfad) + QStringLiteral("\r\n") +
           Sprache::Text_Lesen(m, QStringLiteral("Grund_Anderer_Patient")) + QChar(' ') + datei.ID;
}

void Auswertungen_Sortieren(QStringList& liste) {
    struct Schluessel {
        std::optional<int64_t> ms; // start in whole milliseconds
        long long nummer;
    };
    const QString format = Einstellungen_Modell::Datumsformat_Text();
    std::vector<Schluessel> s;
    s.reserve(size_t(liste.size()));
    for (const QString& e : liste) {
        std::optional<double> b = Beginn(e, format);
        s.push_back({b ? std::optional<int64_t>(DatumZeit::Millisekunden(*b)) : std::nullopt, Nummer(e)});
    }
    // exchange sort: entry j goes before entry i when it is later, or equally late with a higher number
    const qsizetype n = liste.size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        for (qsizetype j = n - 1; j > i; --j) {
            const Schluessel& a = s[size_t(i)];
            const Schluessel& b = s[size_t(j)];
            if (!a.ms || !b.ms)
                continue;
            if (*b.ms > *a.ms || (*b.ms == *a.ms && b.nummer > a.nummer)) {
                liste.swapItemsAt(i, j);
                std::swap(s[size_t(i)], s[size_t(j)]);
            }
        }
    }
}

} // namespace Aufnahmeliste
