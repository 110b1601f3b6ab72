#include "recorder/core/HID_Daten.h"

#include "platform/core/Globaler_Zustand.h"

namespace Rekorder {

TGeraeteinfo Geraeteinfo = TGeraeteinfo::Vorbelegung();
TSpO2_Konfiguration SpO2_Konfiguration;

TGeraeteinfo TGeraeteinfo::Vorbelegung() {
    TGeraeteinfo g;
    g.Text_A.Setzen(QString(20, QChar('0')));
    g.Text_B.Setzen(QString(20, QChar('0')));
    return g;
}

void HID_Daten_Zuruecksetzen() {
    Geraeteinfo = TGeraeteinfo::Vorbelegung();
    SpO2_Konfiguration = {};
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("HID_Daten"), &HID_Daten_Zuruecksetzen);
} // namespace

} // namespace Rekorder
