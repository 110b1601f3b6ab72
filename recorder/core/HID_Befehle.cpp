#include "recorder/core/HID_Befehle.h"

#include "platform/core/Cp1252.h"
#include "recorder/core/HID_Download.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"

namespace HID {
namespace {

// A command whose answer is one acknowledgement; its data bytes are not used.
bool Quittiert(const TBericht& ausgabe) {
    return Befehl_Senden(ausgabe, [](const TBericht&) { return true; });
}

// Sends a command with one answer and returns that answer.
std::optional<TBericht> Eine_Antwort(uint8_t code) {
    TBericht antwort{};
    if (!Befehl_Senden(Befehl(code), [&](const TBericht& b) {
            antwort = b;
            return true;
        }))
        return std::nullopt;
    return antwort;
}

} // namespace

bool HID_Konfiguration_Schreiben(const Definition::BD_Konfiguration& konfiguration) {
    return Quittiert(Konfiguration_Bericht(konfiguration));
}

bool HID_SpO2_Einstellungen_Schreiben(const Rekorder::TSpO2_Konfiguration& spo2) {
    if (HID_Geraet() <= 0)
        return true; // the serial recorder has no SpO2 module: nothing to write
    return Quittiert(SpO2_Einstellungen_Bericht(spo2));
}

bool HID_Speicher_Loeschen() {
    return Quittiert(Befehl(Code::Speicher_Loeschen));
}

bool HID_Uhrzeit_Setzen(const QDateTime& jetzt) {
    return Quittiert(Uhrzeit_Bericht(jetzt));
}

std::optional<TKonfiguration_Antwort> HID_Konfiguration_Lesen() {
    const std::optional<TBericht> b = Eine_Antwort(Code::Konfiguration_Lesen);
    if (!b)
        return std::nullopt;
    return Konfiguration_Auswerten(*b);
}

std::optional<Rekorder::TGeraeteinfo> HID_Geraeteinfo_Lesen() {
    const std::optional<TBericht> b = Eine_Antwort(Code::Geraeteinfo_Lesen);
    if (!b)
        return std::nullopt;
    return Geraeteinfo_Auswerten(*b);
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

std::optional<Rekorder::Rekorder_Stammdaten_Satz> HID_Stammdaten_Lesen() {
    Rekorder::Rekorder_Stammdaten_Satz satz;
    int teil = 0;
    const bool ok = Befehl_Senden(Befehl(Code::Stammdaten_Lesen), [&](const TBericht& b) {
        ++teil;
        const QString t = Cp1252::Nach_Unicode(Stammdaten_Teil_Auswerten(b, teil));
        Rekorder::Patientenfeld(satz, teil - 1, [&](auto& feld) { feld.Setzen(t); });
        return teil >= kStammdaten_Teile;
    });
    if (!ok)
        return std::nullopt;
    return satz;
}

std::optional<TGeraetetyp_Antwort> HID_Geraetetyp_Lesen() {
    const std::optional<TBericht> b = Eine_Antwort(Code::Geraetetyp_Lesen);
    if (!b)
        return std::nullopt;
    return Geraetetyp_Auswerten(*b);
}

QByteArray HID_Blutdruck_Daten_Lesen() {
    if (HID_Geraet() <= 0)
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

std::optional<Definition::TOxi_Aufnahme> HID_SpO2_Daten_Lesen(const Rekorder::TSpO2_Konfiguration& spo2) {
    Oberflaeche::Warten_SpO2_Fortschritt(0, 0);
    if (HID_Geraet() <= 0)
        return std::nullopt;
    // a fresh time line and fresh counters for every download
    TSpO2_Sammler sammler(spo2.Abtastrate);
    const bool ok = Befehl_Senden(Befehl(Code::SpO2_Daten_Lesen), [&](const TBericht& b) {
        sammler.Bericht(b);
        Oberflaeche::Warten_SpO2_Fortschritt(sammler.Fortschritt_Pos(), sammler.Fortschritt_Max());
        return sammler.Ende();
    });
    if (!ok)
        throw Definition::ETimeOut::Neu();
    Definition::TOxi_Aufnahme aufnahme;
    Oxi_Aufnahme_Fuellen(aufnahme, std::move(sammler), spo2);
    return aufnahme;
}

} // namespace HID
