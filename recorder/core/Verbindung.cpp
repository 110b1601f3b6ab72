#include "recorder/core/Verbindung.h"

#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"

using Text::T;

namespace Rekorder {

namespace {
constexpr int kStatus_Firmware = 3;
} // namespace

void TRekorder_Verbindung::Statuszeile_Loeschen() {
    if (Status_Setzen)
        for (int i = 0; i <= 3; ++i)
            Status_Setzen(i, QString());
}

void TRekorder_Verbindung::Firmware_Zeigen(const QByteArray& version) {
    if (!version.isEmpty() && Status_Setzen)
        Status_Setzen(kStatus_Firmware, QStringLiteral("FW: ") + QString::fromLatin1(version));
}

bool TDownload::Leer() const {
    return (!Messwerte || Messwerte->empty()) && (!Proben || Proben->Anzahl() == 0);
}

namespace Download {

QString Wartetext() {
    return T("MELDUNG", "Die_Messwerte_werden_eingelesen") + QStringLiteral("\r\n") +
           T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick");
}

void Vollstaendig_Pruefen(const Messdaten::Ergebnis& e) {
    if (e.Unvollstaendig)
        throw Definition::Exception(T("FEHLER", "Messdaten_unvollstaendig"));
}

std::optional<std::vector<Definition::Messwert_Satz>> Messwerte(Messdaten::Ergebnis&& e) {
    // series with a bad start date: told once the parse is over, not from inside the packet handler
    for (int r : e.Fehlerhafte_Serien)
        Oberflaeche::Dialog_Anzeigen(T("FEHLER", "Fehler_in_Messintervall") + QStringLiteral(" (%1)").arg(r),
                                     Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
    if (!e.Daten)
        return std::nullopt;
    return std::move(e.Messwerte);
}

} // namespace Download

} // namespace Rekorder
