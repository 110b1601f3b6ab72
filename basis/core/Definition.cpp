#include "basis/core/Definition.h"

#include "platform/core/Globaler_Zustand.h"
#include "basis/core/Sprache.h"

namespace Definition {

uint8_t Programmzustand = 0;

Patient_Satz Aktueller_Patient;
BD_Konfiguration Aktuelle_Konfiguration;
std::vector<Patient_Satz> Patienten_Liste;

QString Datumsformat_Text;
QString Zeitformat_Text;
QString Datenbank_Pfad;
QString Programm_Pfad;
QString Sprachdatei_Name;
QString PDF_Pfad;
int32_t Druck_Schrifthoehe = 0;
QString Drucker_Name;
QString Papier_Format;
QString Papier_Zufuhr;
std::vector<double> Stunde_Beginn;
std::vector<double> Stunde_Ende;
int32_t HID_Geraet = 0;
std::atomic<uint32_t> SpO2_Fortschritt_Max{0};
std::atomic<uint32_t> SpO2_Fortschritt_Pos{0};

int32_t Spalte_Zeit, Spalte_Systole, Spalte_Diastole, Spalte_MD, Spalte_HF, Spalte_Fehler, Spalte_Anzahl,
    Spalte_Bemerkungen, Spalte_SpO2, Spalte_Entsaettigung;

namespace {
struct Start {
    Start() { Globale_Zuruecksetzen(); }
} start;
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Definition"), &Globale_Zuruecksetzen);
} // namespace

void Globale_Zuruecksetzen() {
    Programmzustand = 0;
    Aktueller_Patient = {};
    Aktuelle_Konfiguration = {};
    Patienten_Liste.clear();
    Datumsformat_Text.clear();
    Zeitformat_Text.clear();
    Datenbank_Pfad.clear();
    Programm_Pfad.clear();
    Sprachdatei_Name.clear();
    PDF_Pfad.clear();
    Druck_Schrifthoehe = 0;
    Drucker_Name.clear();
    Papier_Format.clear();
    Papier_Zufuhr.clear();
    Stunde_Beginn.clear();
    Stunde_Ende.clear();
    HID_Geraet = 0;
    SpO2_Fortschritt_Max = 0;
    SpO2_Fortschritt_Pos = 0;
    Spalte_Zeit = 0;
    Spalte_Systole = 1;
    Spalte_Diastole = 2;
    Spalte_MD = 3;
    Spalte_HF = 4;
    Spalte_Fehler = 5;
    Spalte_Anzahl = 5;
    Spalte_Bemerkungen = 6;
    Spalte_SpO2 = 5;
    Spalte_Entsaettigung = 6;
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
