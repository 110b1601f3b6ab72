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
extern TAufnahme Aktuelle_Aufnahme;
extern TOxi_Aufnahme Aktuelle_Oxi_Aufnahme;
extern BD_Konfiguration Aktuelle_Konfiguration;

// ---- shared values -----------------------------------------------------------------------------------
extern QString Aufnahme_PDF_Datei;
extern uint8_t Vorschau_Beendet;
extern QString Fusszeile_Text;
extern QString Aufnahme_Titel;
extern int32_t HID_Geraet;
extern std::atomic<uint32_t> SpO2_Fortschritt_Max; // written by the USB poll thread
extern std::atomic<uint32_t> SpO2_Fortschritt_Pos; // written by the USB poll thread
extern QString SpO2_Datei_Name;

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
