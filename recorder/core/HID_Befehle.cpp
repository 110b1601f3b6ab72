#include "recorder/core/HID_Befehle.h"

#include "platform/core/Cp1252.h"
#include "recorder/core/HID_Download.h"
#include "recorder/core/Rekorder_Daten.h"
#include "basis/core/Definition.h"

namespace HID {
namespace {

// A command whose answer is one acknowledgement; its data bytes are not used.
bool Quittiert(const TBericht& ausgabe) {
    return Befehl_Senden(ausgabe, [](const TBericht&) { return true; });
}

// Sends a command with one answer and hands that answer to `nehmen`.
template <class F> bool Eine_Antwort(uint8_t code, F nehmen) {
    TBericht antwort{};
    if (!Befehl_Senden(Befehl(code), [&](const TBericht& b) {
            antwort = b;
            return true;
        }))
        return false;
    nehmen(antwort);
    return true;
}

} // namespace

bool HID_Konfiguration_Schreiben() {
    return Quittiert(Konfiguration_Bericht(Definition::Aktuelle_Konfiguration));
}

bool HID_SpO2_Einstellungen_Schreiben() {
    if (Definition::HID_Geraet <= 0)
        return true; // the serial recorder has no SpO2 module: nothing to write
    return Quittiert(SpO2_Einstellungen_Bericht(Rekorder::SpO2_Konfiguration));
}

bool HID_Speicher_Loeschen() {
    return Quittiert(Befehl(Code::Speicher_Loeschen));
}

bool HID_Uhrzeit_Setzen(const QDateTime& jetzt) {
    return Quittiert(Uhrzeit_Bericht(jetzt));
}

bool HID_Konfiguration_Lesen() {
    return Eine_Antwort(Code::Konfiguration_Lesen, [](const TBericht& b) {
        const TKonfiguration_Antwort a = Konfiguration_Auswerten(b);
        Rekorder::Firmware_Version = a.Firmware_Version;
        Rekorder::Datenstatus = a.Datenstatus;
        Rekorder::Auslesestatus = a.Auslesestatus;
        // the values set in the configuration window survive the query of the start sequence
        if (Definition::Programmzustand == Definition::Zustand::Einlesen) {
            Rekorder::SpO2_Konfiguration = a.SpO2;
            Definition::Aktuelle_Konfiguration = a.Konfiguration;
        }
    });
}

bool HID_Geraeteinfo_Lesen() {
    Rekorder::Geraeteinfo = Rekorder::TGeraeteinfo::Vorbelegung();
    return Eine_Antwort(Code::Geraeteinfo_Lesen,
                        [](const TBericht& b) { Rekorder::Geraeteinfo = Geraeteinfo_Auswerten(b); });
}

bool HID_Stammdaten_Feld_Schreiben(uint8_t code, const Definition::Patient_Satz& patient) {
    return Quittiert(Stammdaten_Feld_Bericht(code, patient));
}

bool HID_Stammdaten_Schreiben(const Definition::Patient_Satz& patient) {
    bool ok = false;
    for (uint8_t code = Code::Stammdaten_ID; code <= Code::Stammdaten_Gewicht; ++code)
        if (!(ok = HID_Stammdaten_Feld_Schreiben(code, patient)))
            break;
    return ok;
}

bool HID_Stammdaten_Lesen() {
    Rekorder::Rekorder_Stammdaten_Satz satz = Rekorder::Rekorder_Stammdaten;
    int teil = 0;
    const bool ok = Befehl_Senden(Befehl(Code::Stammdaten_Lesen), [&](const TBericht& b) {
        ++teil;
        const QString t = Cp1252::Nach_Unicode(Stammdaten_Teil_Auswerten(b, teil));
        switch (teil) {
        case 1:
            satz.ID.Setzen(t);
            break;
        case 2:
            satz.Name.Setzen(t);
            break;
        case 3:
            satz.Vorname.Setzen(t);
            break;
        case 4:
            satz.Geburtsdatum.Setzen(t);
            break;
        case 5:
            satz.Geschlecht.Setzen(t);
            break;
        case 6:
            satz.Groesse.Setzen(t);
            break;
        case 7:
            satz.Gewicht.Setzen(t);
            break;
        default:
            break;
        }
        return teil >= kStammdaten_Teile;
    });
    if (ok)
        Rekorder::Rekorder_Stammdaten = satz;
    return ok;
}

bool HID_Geraetetyp_Lesen() {
    return Eine_Antwort(Code::Geraetetyp_Lesen, [](const TBericht& b) {
        const TGeraetetyp_Antwort a = Geraetetyp_Auswerten(b);
        Rekorder::Geraetetyp_Text = a.Geraetetyp_Text;
        Rekorder::Geraetenummer_Text = a.Geraetenummer_Text;
    });
}

QByteArray HID_Blutdruck_Daten_Lesen() {
    if (Definition::HID_Geraet <= 0)
        return {};
    TBlutdruck_Sammler sammler;
    const bool ok = Befehl_Senden(Befehl(Code::Blutdruck_Daten_Lesen), [&](const TBericht& b) {
        sammler.Bericht(b);
        return sammler.Ende();
    });
    if (!ok) // the write failed: that is no empty recorder
        throw Definition::ETimeOut::Neu();
    return sammler.Strom();
}

bool HID_SpO2_Daten_Lesen() {
    Definition::SpO2_Fortschritt_Max = 0;
    if (Definition::HID_Geraet <= 0)
        return false;
    // a fresh time line and fresh counters for every download
    TSpO2_Sammler sammler(Rekorder::SpO2_Konfiguration.Abtastrate);
    const bool ok = Befehl_Senden(Befehl(Code::SpO2_Daten_Lesen), [&](const TBericht& b) {
        sammler.Bericht(b);
        Definition::SpO2_Fortschritt_Max = sammler.Fortschritt_Max();
        Definition::SpO2_Fortschritt_Pos = sammler.Fortschritt_Pos();
        return sammler.Ende();
    });
    if (!ok)
        throw Definition::ETimeOut::Neu();
    Oxi_Aufnahme_Fuellen(Definition::Aktuelle_Oxi_Aufnahme, std::move(sammler), Rekorder::SpO2_Konfiguration);
    return true;
}

} // namespace HID
