#include "recorder/core/Rekorder_Operationen.h"

#include "platform/hid/Waechter.h"
#include "recorder/core/Antworten.h"
#include "recorder/core/HID_Befehle.h"
#include "recorder/core/HID_Operationen.h"
#include "recorder/core/Rekorder_Daten.h"
#include "shell/core/Definition.h"
#include "shell/core/Einstellungen_Modell.h"
#include "shell/core/Oberflaeche.h"
#include "shell/core/Sprache.h"

namespace Rekorder {

namespace {

QString T(const char* abschnitt, const char* schluessel) {
    return Sprache::Text_Lesen(QString::fromLatin1(abschnitt), QString::fromLatin1(schluessel));
}

constexpr int kStatus_Firmware = 3;
constexpr uint8_t kSeriell_Ausgelesen = 0;
const QByteArray kGeloescht("\0\0", 2);

[[noreturn]] void Entfernt() {
    throw Definition::Exception(T("FEHLER", "Rekorder_entfernt"));
}

bool USB_Offen() {
    return Definition::HID_Geraet > 0;
}

} // namespace

std::optional<bool> Gewaehlte_Stromversorgung() {
    const Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Werte();
    if (w.Akku)
        return true;
    if (w.Batterie)
        return false;
    return std::nullopt;
}

Transport TRekorder_Operationen::Weg() const {
    if (fest_) {
        if (*fest_ == Transport::USB && !USB_Offen())
            Entfernt();
        return *fest_;
    }
    return USB_Offen() ? Transport::USB : Transport::Seriell;
}

void TRekorder_Operationen::Festlegen() {
    fest_ = USB_Offen() ? Transport::USB : Transport::Seriell;
}

template <typename F> auto TRekorder_Operationen::USB(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const Definition::Exception&) {
        // the removal may not be noticed yet: look at the devices now and let the notice through
        Hid::Geraete_Pruefen();
        Oberflaeche::Nachrichten_Verarbeiten();
        if (!USB_Offen())
            Entfernt();
        throw;
    }
}

void TRekorder_Operationen::Statuszeile_Loeschen() {
    if (Status_Setzen)
        for (int i = 0; i <= 3; ++i)
            Status_Setzen(i, QString());
}

bool TRekorder_Operationen::Firmware_Lesen() {
    if (Weg() == Transport::Seriell)
        return seriell_.Firmware_Lesen();
    const bool ok = USB([] { return HID::Firmware_Lesen(); });
    if (!ok && !USB_Offen() && fest_)
        Entfernt();
    if (!Firmware_Version.isEmpty() && Status_Setzen)
        Status_Setzen(kStatus_Firmware, QStringLiteral("FW: ") + QString::fromLatin1(Firmware_Version));
    return ok;
}

bool TRekorder_Operationen::Rekorder_Enthaelt_Daten() {
    if (Weg() == Transport::Seriell)
        return seriell_.Rekorder_Enthaelt_Daten();
    return HID::Rekorder_Enthaelt_Daten();
}

bool TRekorder_Operationen::Rekorder_Ausgelesen() {
    if (Weg() == Transport::Seriell) {
        seriell_.Rekorder_Ausgelesen();
        return Auslesestatus == kSeriell_Ausgelesen;
    }
    return HID::Rekorder_Ausgelesen();
}

bool TRekorder_Operationen::Rekorder_Loeschen() {
    if (Weg() == Transport::Seriell) {
        seriell_.Rekorder_Loeschen();
        return Loeschstatus == kGeloescht;
    }
    return USB([] { return HID::Rekorder_Loeschen(); });
}

void TRekorder_Operationen::Stammdaten_Lesen() {
    if (Weg() == Transport::Seriell)
        seriell_.Stammdaten_Lesen();
    else
        USB([] { HID::Stammdaten_Lesen(); });
}

void TRekorder_Operationen::Stammdaten_Schreiben() {
    if (Weg() == Transport::Seriell)
        seriell_.Stammdaten_Schreiben(Definition::Aktueller_Patient);
    else
        USB([] { HID::Stammdaten_Schreiben(); });
}

void TRekorder_Operationen::Batterietyp_Setzen(std::optional<bool> akku) {
    if (Weg() == Transport::USB)
        return;
    if (!akku)
        throw Definition::Exception(T("FEHLER", "Stromversorgung_nicht_gewaehlt"));
    seriell_.Batterietyp_Setzen(akku);
}

void TRekorder_Operationen::Batterietyp_Lesen() {
    if (Weg() == Transport::Seriell)
        seriell_.Batterietyp_Lesen();
    else
        HID::Batterietyp_Lesen();
}

void TRekorder_Operationen::Uhrzeit_Setzen(const QDateTime& jetzt) {
    if (Weg() == Transport::USB) {
        USB([&] { HID::Uhrzeit_Setzen(jetzt); });
        return;
    }
    try {
        seriell_.Uhrzeit_Setzen(jetzt);
    } catch (const Definition::EWrite_BDKonfig&) {
        // the minute may have rolled over between writing and reading back
        if (!Antworten::Uhrzeit_Stimmt(Uhrzeit_Block, jetzt.addSecs(60)))
            throw;
    }
}

void TRekorder_Operationen::Uhrzeit_Lesen() {
    if (Weg() == Transport::Seriell)
        seriell_.Uhrzeit_Lesen();
}

void TRekorder_Operationen::Konfiguration_Schreiben() {
    if (Weg() == Transport::Seriell)
        seriell_.Konfiguration_Schreiben();
    else
        USB([] { HID::Konfiguration_Schreiben(); });
}

void TRekorder_Operationen::Konfiguration_Lesen() {
    if (Weg() == Transport::Seriell)
        seriell_.Konfiguration_Lesen();
}

void TRekorder_Operationen::Geraetetyp_Lesen() {
    if (Weg() == Transport::Seriell)
        seriell_.Geraetetyp_Lesen();
    else
        USB([] { HID::Geraetetyp_Lesen(); });
}

void TRekorder_Operationen::Geraetenummer_Lesen() {
    if (Weg() == Transport::Seriell)
        seriell_.Geraetenummer_Lesen();
}

bool TRekorder_Operationen::Messwerte_Einlesen(QString* spo2_fehlt) {
    if (spo2_fehlt)
        spo2_fehlt->clear();
    if (Weg() == Transport::Seriell)
        return seriell_.Messwerte_Einlesen();
    Oberflaeche::Warten_Waehrend warten(T("MELDUNG", "Die_Messwerte_werden_eingelesen") +
                                        QStringLiteral("\r\n") +
                                        T("MELDUNG", "Warten_Sie_bitte_einen_Augenblick"));
    Messdaten::Ergebnis e = USB([] { return HID::Blutdruck_Einlesen(); });
    if (e.Unvollstaendig)
        throw Definition::Exception(T("FEHLER", "Messdaten_unvollstaendig"));
    try {
        USB([] { HID::SpO2_Einlesen(); });
    } catch (const Definition::Exception& x) {
        // the blood-pressure measurements are whole: a caller that can store them alone takes them, never
        // a part of the samples
        Definition::Aktuelle_Oxi_Aufnahme.Messwerte.clear();
        if (!spo2_fehlt || !e.Daten || e.Messwerte.empty())
            throw;
        *spo2_fehlt = x.Message();
    }
    if (e.Daten)
        Definition::Aktuelle_Aufnahme.Messwerte = std::move(e.Messwerte);
    for (int r : e.Fehlerhafte_Serien)
        Oberflaeche::Dialog_Anzeigen(T("FEHLER", "Fehler_in_Messintervall") + QStringLiteral(" (%1)").arg(r),
                                     Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
    return Definition::Aktuelle_Aufnahme.Anzahl() > 0 || Definition::Aktuelle_Oxi_Aufnahme.Anzahl() > 0;
}

} // namespace Rekorder
