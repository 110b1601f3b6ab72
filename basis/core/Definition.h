#pragma once
// Program-wide state, the shared records' current and comparison slots, the shared values one part of
// the program leaves for another, and the program's exception classes. All of it is touched on the main
// thread only, except the two SpO2 progress counters, which the USB poll advances on its own thread.
#include "basis/core/Records.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <exception>
#include <vector>

namespace Definition {

// ---- Programmzustand: what the user is doing ----------------------------------------------------
namespace Zustand {
constexpr uint8_t Starten = 1;
constexpr uint8_t Einlesen = 2;
constexpr uint8_t Auswerten_Suche = 3;
constexpr uint8_t Auswerten_Patient = 4;
constexpr uint8_t Beenden = 6;
constexpr uint8_t Leerlauf = 7;
} // namespace Zustand

extern uint8_t Programmzustand;

// ---- the shared records ----------------------------------------------------------------------------
extern Patient_Satz Aktueller_Patient;
extern BD_Konfiguration Aktuelle_Konfiguration;
extern std::vector<Patient_Satz> Patienten_Liste;

// ---- shared values -----------------------------------------------------------------------------------
extern QString Datumsformat_Text; // "DD.MM.YYYY", "MM.DD.YYYY" or "YYYY.MM.DD"
extern QString Zeitformat_Text;   // "hh:mm" or "hh:mm am/pm"
extern QString Datenbank_Pfad;    // database, recording and lock files
extern QString Programm_Pfad;     // program directory, no trailing separator
extern QString Sprachdatei_Name;  // current language file, no directory
extern QString PDF_Pfad;
extern int32_t Druck_Schrifthoehe;
extern QString Drucker_Name;
extern QString Papier_Format;
extern QString Papier_Zufuhr;
extern std::vector<double> Stunde_Beginn;
extern std::vector<double> Stunde_Ende;
extern int32_t HID_Geraet;
extern std::atomic<uint32_t> SpO2_Fortschritt_Max; // written by the USB poll thread
extern std::atomic<uint32_t> SpO2_Fortschritt_Pos; // written by the USB poll thread

// Column numbers of the evaluation tables.
extern int32_t Spalte_Zeit;
extern int32_t Spalte_Systole;
extern int32_t Spalte_Diastole;
extern int32_t Spalte_MD;
extern int32_t Spalte_HF;
extern int32_t Spalte_Fehler;
extern int32_t Spalte_Anzahl;
extern int32_t Spalte_Bemerkungen;
extern int32_t Spalte_SpO2;
extern int32_t Spalte_Entsaettigung;

// Puts every value of this header back to its start value (program start, and between tests).
void Globale_Zuruecksetzen();

// ---- exceptions ---------------------------------------------------------------------------------------
// Base of the program's own exception classes; carries only its message text.
class Exception : public std::exception {
public:
    explicit Exception(QString meldung) : meldung_(std::move(meldung)), utf8_(meldung_.toUtf8()) {}
    const QString& Message() const { return meldung_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString meldung_;
    QByteArray utf8_;
};

#define KW_EXCEPTION(Name)                                                                                   \
    class Name : public Exception {                                                                          \
    public:                                                                                                  \
        using Exception::Exception;                                                                          \
        static Name Neu();                                                                                   \
    };

KW_EXCEPTION(EWrite_Stammdaten)
KW_EXCEPTION(ESpeicher_Loeschen)
KW_EXCEPTION(ETimeOut)
KW_EXCEPTION(ENachnameError)
KW_EXCEPTION(EVornameError)
KW_EXCEPTION(EIDMissingError)
KW_EXCEPTION(EIDExistError)
KW_EXCEPTION(EGeschlechtError)
KW_EXCEPTION(EWrite_BDKonfig)
KW_EXCEPTION(EComportError)
KW_EXCEPTION(EPortError)
#undef KW_EXCEPTION

class EGeburtsdatumError : public Exception {
public:
    using Exception::Exception;
    // fehlt: the birth date is missing (text 1); otherwise it is not a date (text 2)
    static EGeburtsdatumError Neu(bool fehlt);
};

} // namespace Definition
