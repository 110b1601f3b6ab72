#include "recorder/core/Verbindung.h"

#include "basis/core/Definition.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"

using Text::T;

namespace Rekorder {

void TRekorder_Verbindung::Statuszeile_Loeschen() {
    if (Status_Setzen)
        for (Statusfeld::Feld panel :
             {Statusfeld::Patient_Name, Statusfeld::Patient_ID, Statusfeld::Taetigkeit, Statusfeld::Firmware})
            Status_Setzen(panel, QString());
}

void TRekorder_Verbindung::Firmware_Zeigen(const QByteArray& version) {
    if (!version.isEmpty() && Status_Setzen)
        Status_Setzen(Statusfeld::Firmware, QStringLiteral("FW: ") + QString::fromLatin1(version));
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

void Messwerte(TDownload& d, Messdaten::Ergebnis&& e) {
    d.Fehlerhafte_Serien = std::move(e.Fehlerhafte_Serien);
    d.Weitere_Bytes = e.Weitere_Bytes;
    if (e.Daten)
        d.Messwerte = std::move(e.Messwerte);
}

QString Serie_Fehlerhaft(int reihe) {
    return T("FEHLER", "Fehler_in_Messintervall") + QStringLiteral(" (%1)").arg(reihe);
}

QString Weitere_Daten(int bytes) {
    return T("MELDUNG", "Ohne_Weitere_Daten").replace(QLatin1String("%d"), QString::number(bytes));
}

} // namespace Download

} // namespace Rekorder
