#pragma once
// The program-wide state that is left, and the program's exception classes. The state: what the user is
// doing (Programmzustand). The settings are not here (Einstellungen_Modell holds them), nor the selected
// patient and the measuring configuration held for programming a recorder (the main window holds them,
// TForm_Main::Auswahl and Gehaltene_Konfiguration), nor the open recording with its patient copy (a value,
// Datenbank::Offene_Aufnahme, handed from its opening to the evaluation and its outputs), nor the USB
// recorder open (its link knows it, HID::HID_Geraet) or the progress of an SpO2 download (handed to the
// wait window, Oberflaeche::Warten_SpO2_Fortschritt). It is touched on the main thread only.
#include "basis/core/Records.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>

namespace Definition {

// ---- Programmzustand: what the user is doing ----------------------------------------------------
// Set by the frame of each command (Befehlsrahmen, with the state its caller names), by the main window
// (idle once it is made, Beenden as the program closes), by "Starten" (idle before its last message) and
// by the USB recorder's removal during a recorder command (idle, which ends the command) and its return
// (the command's state again). Read only where a state of the whole program decides: once the program
// closes, the embedded run loops end and the main window's close asks nothing more; the practice
// software's request is taken only while idle; the USB recorder's removal ends a recorder command. No
// window reads it to learn what it is run for: each has an entry point per purpose.
enum class Zustand : uint8_t {
    Anlauf,            // the program starts: the main window has not set it idle yet
    Starten,           // "Starten" runs
    Einlesen,          // "Einlesen" runs
    Auswerten_Suche,   // "Auswerten" runs, in the patient search
    Auswerten_Patient, // "Auswerten" runs on the selected patient's recordings
    Beenden,           // the program closes
    Leerlauf,          // idle: no command runs (the settings page runs in it too)
};

extern Zustand Programmzustand;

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
