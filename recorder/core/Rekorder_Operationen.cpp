#include "recorder/core/Rekorder_Operationen.h"

#include "recorder/core/HID.h"
#include "basis/core/Definition.h"
#include "basis/core/Sprache.h"
#include "basis/core/Text.h"

using Text::T;

namespace Rekorder {

TRekorder_Operationen::TRekorder_Operationen() {
    const auto weiter = [this](Statusfeld::Feld panel, const QString& text) {
        if (Status_Setzen)
            Status_Setzen(panel, text);
    };
    seriell_.Status_Setzen = weiter;
    usb_.Status_Setzen = weiter;
}

void TRekorder_Operationen::Vorbereiten(const QString& anschluss, bool oeffnen) {
    seriell_.Vorbereiten(anschluss);
    if (oeffnen)
        Verbindung().Vorbereiten({}, true);
}

bool TRekorder_Operationen::Vorhanden() const {
    if (!fest_)
        return true;
    // a USB recorder plugged in after the command's one went away is opened under another number
    return fest_->Vorhanden() && (fest_ != &usb_ || HID::HID_Geraet() == fest_geraet_);
}

TRekorder_Verbindung& TRekorder_Operationen::Verbindung() const {
    if (fest_) {
        // another USB recorder open in place of the command's one was swapped in, none open: it went away
        if (!Vorhanden())
            throw Definition::Exception(T("FEHLER", fest_ == &usb_ && HID::HID_Geraet() > 0
                                                        ? "Rekorder_gewechselt"
                                                        : "Rekorder_entfernt"));
        return *fest_;
    }
    // the one place that chooses between the links
    if (HID::HID_Geraet() > 0)
        return usb_;
    return seriell_;
}

void TRekorder_Operationen::Festlegen(const TFirmware& gefunden) {
    fest_ = nullptr;
    fest_ = &Verbindung();
    fest_geraet_ = fest_ == &usb_ ? HID::HID_Geraet() : 0;
    fest_zustand_ = Definition::Programmzustand;
    gefunden_ = gefunden;
}

void TRekorder_Operationen::Wieder_Eingesteckt() {
    if (fest_ != &usb_ || HID::HID_Geraet() <= 0)
        return;
    fest_geraet_ = HID::HID_Geraet();
    using Z = Definition::Zustand;
    if (Definition::Programmzustand == Z::Leerlauf &&
        (fest_zustand_ == Z::Starten || fest_zustand_ == Z::Einlesen))
        Definition::Programmzustand = fest_zustand_;
}

TFirmware TRekorder_Operationen::Firmware_Lesen() {
    TFirmware f = Verbindung().Firmware_Lesen();
    // no answer because the command's recorder went away ends the command
    if (!f.Beantwortet && fest_)
        Verbindung();
    return f;
}

void TRekorder_Operationen::Batterietyp_Setzen(std::optional<bool> akku) {
    TRekorder_Verbindung& v = Verbindung();
    if (!akku && v.Stromversorgung_Einstellbar())
        throw Definition::Exception(T("FEHLER", "Stromversorgung_nicht_gewaehlt"));
    v.Batterietyp_Setzen(akku);
}

} // namespace Rekorder
