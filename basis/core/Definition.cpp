#include "basis/core/Definition.h"

#include "platform/core/Globaler_Zustand.h"
#include "basis/core/Sprache.h"

namespace Definition {

Zustand Programmzustand = Zustand::Anlauf;

namespace {
struct Start {
    Start() { Globale_Zuruecksetzen(); }
} start;
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Definition"), &Globale_Zuruecksetzen);
} // namespace

void Globale_Zuruecksetzen() {
    Programmzustand = Zustand::Anlauf;
}

namespace {
QString F(const char* key) {
    return Sprache::Text_Lesen(QStringLiteral("FEHLER"), QString::fromLatin1(key));
}
QString Zwei(const char* k1, const char* k2) {
    return F(k1) + QStringLiteral("\r\n") + F(k2);
}
} // namespace

EWrite_Stammdaten EWrite_Stammdaten::Neu() {
    return EWrite_Stammdaten(F("EWrite_Stammdaten"));
}
ESpeicher_Loeschen ESpeicher_Loeschen::Neu() {
    return ESpeicher_Loeschen(
        F("Loeschfehler_Rekorder") + QStringLiteral("\r\n") +
        Sprache::Text_Lesen(QStringLiteral("MELDUNG"), QStringLiteral("Vorgang_wird_abgebrochen")));
}
ETimeOut ETimeOut::Neu() {
    return ETimeOut(Zwei("ETimeOut1", "ETimeOut2"));
}
ENachnameError ENachnameError::Neu() {
    return ENachnameError(F("ENachnameError"));
}
EVornameError EVornameError::Neu() {
    return EVornameError(F("EVornameError"));
}
EIDMissingError EIDMissingError::Neu() {
    return EIDMissingError(F("EIDMissingError"));
}
EIDExistError EIDExistError::Neu() {
    return EIDExistError(Zwei("EIDExistError1", "EIDExistError2"));
}
EGeschlechtError EGeschlechtError::Neu() {
    return EGeschlechtError(F("EGeschlechtError"));
}
EWrite_BDKonfig EWrite_BDKonfig::Neu() {
    return EWrite_BDKonfig(F("EWrite_BDKonfig"));
}
EComportError EComportError::Neu() {
    return EComportError(QString());
}
EPortError EPortError::Neu() {
    return EPortError(F("EPortError"));
}
EGeburtsdatumError EGeburtsdatumError::Neu(bool fehlt) {
    return EGeburtsdatumError(F(fehlt ? "EGeburtsdatumError1" : "EGeburtsdatumError2"));
}

} // namespace Definition
