#include "recorder/ui/BDKonfig.h"

#include "platform/ui/UpDown.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "basis/core/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

using Text::T;
namespace MI = Messintervalle;

namespace {

constexpr int kStandard_Abtastung = 1; // "2" seconds

int Zahl_Vorn(const QString& text) {
    return text.left(2).trimmed().toInt();
}

// Checks a radio button of an exclusive group, or none of them.
void Waehlen(QRadioButton* r, bool an) {
    r->setAutoExclusive(false);
    r->setChecked(an);
    r->setAutoExclusive(true);
}

} // namespace

int TForm_BD_Konfig::Zeilen_Benutzt() const {
    for (int k = 3; k >= 0; --k)
        if (MI_Anzahl[size_t(k)]->isChecked())
            return k + 1;
    return 1;
}

// ---- the run ----------------------------------------------------------------------------------------------

Rekorder::TKonfiguration_Lauf
TForm_BD_Konfig::Konfiguration_Waehlen(const Rekorder::TKennung& rekorder,
                                       const Definition::BD_Konfiguration& gehalten) {
    weg_ = rekorder.Weg;
    firmware_ = rekorder.Firmware.Version;
    gehalten_ = gehalten;
    wahl_.reset();
    Aus_Einstellungen();
    // What the window shows at its end is the choice, whichever way it is left: into the settings at once,
    // and into the settings store, so that a program that never ends normally (a logout, a power cut) keeps
    // it for the next start as well.
    struct Zurueck {
        const TForm_BD_Konfig* f;
        ~Zurueck() {
            f->In_Einstellungen();
            try {
                Einstellungen_Speicher::Messkonfiguration_Speichern(*Einstellungen_Speicher::Oeffnen(),
                                                                    Einstellungen_Modell::Werte());
            } catch (const std::exception&) {
                // the store cannot be written now: the settings keep the choice, and the end of the program
                // writes it again and reports a failure then
            }
        }
    } zurueck{this};
    const int ergebnis = TEingebettetes_Formular::Anzeigen();
    return {ergebnis, std::exchange(wahl_, std::nullopt)};
}

void TForm_BD_Konfig::Aus_Einstellungen() {
    const Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Werte();
    // a stored pressure is taken as it stands; the preparation for the recorder raises it to its minimum
    Min_Pumpdruck = MI::kMin_Pumpdruck_Neu;
    int anzahl = 0;
    for (size_t k = 0; k < 4; ++k) {
        const Einstellungen_Speicher::Messintervall& i = w.Intervall[k];
        if (i.MI == 1)
            anzahl = int(k) + 1;
        UpDown_Von[k]->Position_Setzen(int(i.Von));
        UpDown_Bis[k]->Position_Setzen(int(i.Bis));
        UpDown_Messabstand[k]->Position_Setzen(int(i.Messabstand));
        UpDown_MaxPumpdruck[k]->Position_Setzen(int(i.MaxPumpdruck));
        if (int(i.Genauigkeit) < Genauigkeit[k]->count())
            Genauigkeit[k]->setCurrentIndex(int(i.Genauigkeit));
    }
    if (anzahl > 0) {
        for (int k = 0; k < 4; ++k)
            MI_Anzahl[size_t(k)]->setChecked(k + 1 == anzahl);
        for (int k = 1; k < 4; ++k)
            MI[size_t(k)]->setVisible(k < anzahl);
    }
    Waehlen(Akku, w.Akku);
    Waehlen(Batterie, w.Batterie && !w.Akku);
    Taste_TagNacht_Aktivieren->setChecked(w.Tastensperre);
    Messergebnis_anzeigen->setChecked(w.Messung_nicht_Anzeigen);
    UpDown_SpO_Von->Position_Setzen(int(w.SpO_Von));
    UpDown_SpO_Bis->Position_Setzen(int(w.SpO_Bis));
    SpO_Abtastrate->setCurrentIndex(int(w.SpO_Abtastrate) < SpO_Abtastrate->count() ? int(w.SpO_Abtastrate)
                                                                                    : -1);
    Mit_Blutdruck->setChecked(w.Mit_BD);
    Mit_SpO2->setChecked(w.Mit_SpO);
    Alle_Zeilen_Berechnen();
}

void TForm_BD_Konfig::In_Einstellungen() const {
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    for (size_t k = 0; k < 4; ++k) {
        Einstellungen_Speicher::Messintervall& i = w.Intervall[k];
        i.MI = MI_Anzahl[k]->isChecked() ? 1 : 0;
        i.Von = uint32_t(UpDown_Von[k]->Position());
        i.Bis = uint32_t(UpDown_Bis[k]->Position());
        i.Messabstand = uint32_t(UpDown_Messabstand[k]->Position());
        i.MaxPumpdruck = uint32_t(UpDown_MaxPumpdruck[k]->Position());
        i.Genauigkeit = uint32_t(std::max(0, Genauigkeit[k]->currentIndex()));
    }
    w.Akku = Akku->isChecked();
    w.Batterie = Batterie->isChecked();
    w.Tastensperre = Taste_TagNacht_Aktivieren->isChecked();
    w.Messung_nicht_Anzeigen = Messergebnis_anzeigen->isChecked();
    w.SpO_Von = uint32_t(UpDown_SpO_Von->Position());
    w.SpO_Bis = uint32_t(UpDown_SpO_Bis->Position());
    if (SpO_Abtastrate->currentIndex() >= 0)
        w.SpO_Abtastrate = uint32_t(SpO_Abtastrate->currentIndex());
    w.Mit_BD = Mit_Blutdruck->isChecked();
    w.Mit_SpO = Mit_SpO2->isChecked();
}

void TForm_BD_Konfig::FormShow() {
    if (Form_Main)
        Form_Main->Status_Meldung_Setzen(Statusfeld::Taetigkeit, "Messintervall_Auswaehlen");
    for (QComboBox* g : Genauigkeit)
        if (g->currentIndex() < 0)
            g->setCurrentIndex(0);
    Infozeilen_Format = T("Form_BD_Konfig", "InfoZeile");
    Anzahl_Berechnen(0);

    Stromversorgung->setVisible(true);
    Panel_Tastensperre->setVisible(true);
    Taste_TagNacht_Aktivieren->setVisible(true);
    Messergebnis_anzeigen->setVisible(true);
    Gruppe_Auswahl_Messung->setEnabled(true);

    if (!USB_Rekorder()) {
        Mit_Blutdruck->setChecked(true);
        Gruppe_Messung_SpO2->setVisible(false);
        Mit_SpO2->setEnabled(false);
        Akku->setEnabled(true);
        Batterie->setEnabled(true);
        // a firmware text that is no number is an old firmware
        Firmware_Nummer = MI::Firmware_Nummer(firmware_);
        const bool optionen = Firmware_Nummer >= MI::kFirmware_Mit_Optionen;
        Taste_TagNacht_Aktivieren->setEnabled(optionen);
        Messergebnis_anzeigen->setEnabled(optionen);
        if (optionen)
            Taste_TagNacht_Aktivieren->setVisible(MI_Anzahl[1]->isChecked());
        Min_Pumpdruck = optionen ? MI::kMin_Pumpdruck_Neu : MI::kMin_Pumpdruck_Alt;
    } else {
        Mit_SpO2->setEnabled(true);
        Gruppe_Messung_SpO2->setVisible(Mit_SpO2->isChecked());
        Taste_TagNacht_Aktivieren->setEnabled(true);
        Messergebnis_anzeigen->setEnabled(true);
        Taste_TagNacht_Aktivieren->setVisible(MI_Anzahl[1]->isChecked());
        Min_Pumpdruck = MI::kMin_Pumpdruck_Alt;
        Akku->setEnabled(true);
        Waehlen(Akku, true);
        Batterie->setEnabled(false);
    }
    // a pressure below the recorder's minimum is raised to it, so what is shown is what is sent
    for (Steuerelemente::TUpDown* u : UpDown_MaxPumpdruck) {
        u->Bereich_Setzen(Min_Pumpdruck, MI::kMax_Pumpdruck);
        if (u->Position() < Min_Pumpdruck)
            u->Position_Setzen(Min_Pumpdruck);
    }
    Panel_BD->setVisible(true);
    Gruppe_Messung_Blutdruck->setVisible(Mit_Blutdruck->isChecked());
    SpO2_Platzieren();
    Starten_Freigeben();
}

// ---- rows ---------------------------------------------------------------------------------------------

void TForm_BD_Konfig::Anzahl_Berechnen(int zeile) {
    const size_t k = size_t(zeile);
    const int n = MI::Anzahl(Zahl_Vorn(Von[k]->text()), Zahl_Vorn(Bis[k]->text()),
                             Messabstand[k]->text().trimmed().toInt());
    Anzahl[k]->setText(QStringLiteral("%1").arg(n, 3));
    Messungen_Gesamt = 0;
    const int benutzt = Zeilen_Benutzt();
    for (int i = 0; i < benutzt; ++i)
        Messungen_Gesamt += Anzahl[size_t(i)]->text().trimmed().toInt();
    if (!Infozeilen_Format.isEmpty())
        Infozeile->setText(
            QString(Infozeilen_Format).replace(QLatin1String("%d"), QString::number(Messungen_Gesamt)));
    Bild_Sonne->setVisible(benutzt == 2);
    Bild_Mond->setVisible(benutzt == 2);
}

void TForm_BD_Konfig::Alle_Zeilen_Berechnen() {
    for (int k = 0; k < 4; ++k)
        Anzahl_Berechnen(k);
}

void TForm_BD_Konfig::MI_AnzahlClick(int anzahl) {
    for (int k = 1; k < 4; ++k)
        MI[size_t(k)]->setVisible(k < anzahl);
    Taste_TagNacht_Aktivieren->setVisible(anzahl == 2);
    const bool spo2 = !Gruppe_Messung_SpO2->isHidden();
    if (anzahl == 1) {
        UpDown_Von[0]->Position_Setzen(6);
        UpDown_Bis[0]->Position_Setzen(5);
        if (spo2) {
            UpDown_SpO_Von->Position_Setzen(22);
            UpDown_SpO_Bis->Position_Setzen(UpDown_Bis[0]->Position());
        }
    } else if (anzahl == 2) {
        UpDown_Von[0]->Position_Setzen(6);
        UpDown_Bis[0]->Position_Setzen(21);
        UpDown_Von[1]->Position_Setzen(UpDown_Bis[0]->Position() + 1);
        UpDown_Bis[1]->Position_Setzen(UpDown_Von[0]->Position() - 1);
        if (spo2) {
            UpDown_SpO_Von->Position_Setzen(UpDown_Von[1]->Position());
            UpDown_SpO_Bis->Position_Setzen(UpDown_Bis[1]->Position());
        }
    }
    Alle_Zeilen_Berechnen();
}

// ---- measurement choice ---------------------------------------------------------------------------------

void TForm_BD_Konfig::SpO2_Platzieren() {
    const QRect bd = Gruppe_Messung_Blutdruck->geometry();
    const int oben = Mit_Blutdruck->isChecked() ? bd.bottom() + 1 + 5 : bd.top();
    Gruppe_Messung_SpO2->move(Gruppe_Messung_SpO2->x(), oben);
}

void TForm_BD_Konfig::Starten_Freigeben() {
    Taste_Starten->setEnabled(Mit_Blutdruck->isChecked() || (Mit_SpO2->isChecked() && Mit_SpO2->isEnabled()));
}

void TForm_BD_Konfig::Mit_BlutdruckClick() {
    Gruppe_Messung_Blutdruck->setVisible(Mit_Blutdruck->isChecked());
    SpO2_Platzieren();
    Starten_Freigeben();
}

void TForm_BD_Konfig::Mit_SpO2Click() {
    Gruppe_Messung_SpO2->setVisible(Mit_SpO2->isChecked() && Mit_SpO2->isEnabled());
    SpO2_Platzieren();
    Starten_Freigeben();
}

// ---- buttons ----------------------------------------------------------------------------------------------

void TForm_BD_Konfig::Taste_StandardClick() {
    // ticked as a click ticks them: the SpO2 group shows now, so its defaults below apply
    Mit_Blutdruck->setChecked(true);
    Mit_BlutdruckClick();
    Mit_SpO2->setChecked(true);
    Mit_SpO2Click();
    if (!Panel_BD->isHidden()) {
        MI_Anzahl[1]->setChecked(true);
        MI_AnzahlClick(2);
        UpDown_Messabstand[0]->Position_Setzen(15);
        UpDown_Messabstand[1]->Position_Setzen(30);
        UpDown_MaxPumpdruck[0]->Position_Setzen(200);
        UpDown_MaxPumpdruck[1]->Position_Setzen(200);
        if (Taste_TagNacht_Aktivieren->isEnabled())
            Taste_TagNacht_Aktivieren->setChecked(true);
        if (Messergebnis_anzeigen->isEnabled())
            Messergebnis_anzeigen->setChecked(true);
    }
    if (!Gruppe_Messung_SpO2->isHidden()) {
        SpO_Abtastrate->setCurrentIndex(kStandard_Abtastung);
        UpDown_SpO_Von->Position_Setzen(UpDown_Von[1]->Position());
        UpDown_SpO_Bis->Position_Setzen(UpDown_Bis[1]->Position());
    }
    Mit_BlutdruckClick();
    Mit_SpO2Click();
}

void TForm_BD_Konfig::Taste_AbbruchClick() {
    ModalResult_Setzen(Oberflaeche::Ergebnis::Abbruch);
}

void TForm_BD_Konfig::Taste_StartenClick() {
    const bool usb = USB_Rekorder();
    std::vector<MI::Zeile> zeilen;
    for (size_t k = 0; k < 4; ++k) {
        if (k > 0 && MI[k]->isHidden())
            break;
        zeilen.push_back({UpDown_Von[k]->Position(), UpDown_Bis[k]->Position(),
                          UpDown_Messabstand[k]->Position(), UpDown_MaxPumpdruck[k]->Position()});
    }
    const bool optionen = usb || Firmware_Nummer >= MI::kFirmware_Mit_Optionen;
    // the power supply chosen; nothing when neither is
    std::optional<bool> akku;
    if (Akku->isChecked() || Batterie->isChecked())
        akku = Akku->isChecked();
    // built on the held configuration: the recorder's bytes of each entry stay
    Rekorder::TKonfiguration_Wahl wahl{gehalten_, {}, akku};
    MI::Eintraege_Fuellen(
        wahl.Konfiguration, zeilen,
        optionen ? MI::Optionen(Taste_TagNacht_Aktivieren->isChecked(), Messergebnis_anzeigen->isChecked())
                 : uint8_t(0),
        Min_Pumpdruck);
    if (usb) {
        Rekorder::TSpO2_Konfiguration& s = wahl.SpO2;
        s.SpO_Von = uint8_t(UpDown_SpO_Von->Position());
        s.SpO_Bis = uint8_t(UpDown_SpO_Bis->Position());
        // SpO2 on with no sampling chosen takes the default item
        if (Mit_SpO2->isChecked() && SpO_Abtastrate->currentIndex() < 0)
            SpO_Abtastrate->setCurrentIndex(kStandard_Abtastung);
        s.Abtastrate = Mit_SpO2->isChecked() ? uint16_t(SpO_Abtastrate->currentText().toUInt()) : uint16_t(0);
        s.Mit_BD = Mit_Blutdruck->isChecked() ? 1 : 0;
    }
    wahl_ = wahl;

    if (Gruppe_Messung_Blutdruck->isHidden()) {
        ModalResult_Setzen(Oberflaeche::Ergebnis::OK);
        return;
    }
    int ergebnis = Oberflaeche::Ergebnis::OK;
    const QString crlf = QStringLiteral("\r\n");
    switch (MI::Pruefen(zeilen)) {
    case MI::Abdeckung::Lueckenlos:
        break;
    case MI::Abdeckung::Luecke:
        if (Oberflaeche::Dialog_Anzeigen(
                T("MELDUNG", "MessLuecke_Vorhanden") + crlf + T("MELDUNG", "Ist_es_beabsichtigt"),
                Oberflaeche::Warnung,
                Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein) != Oberflaeche::Ergebnis::Ja)
            ergebnis = 0;
        break;
    case MI::Abdeckung::Ueberlappung:
        Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Ueberlappung_Vorhanden"), Oberflaeche::Fehler,
                                     Oberflaeche::Tasten::OK);
        ergebnis = 0;
        break;
    }
    if (ergebnis == Oberflaeche::Ergebnis::OK && Messungen_Gesamt > MI::kMax_Messungen &&
        Oberflaeche::Dialog_Anzeigen(
            T("Neue_Texte", "Zu_viele_Messungen") + crlf + T("MELDUNG", "Ist_es_beabsichtigt"),
            Oberflaeche::Warnung,
            Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein) != Oberflaeche::Ergebnis::Ja)
        ergebnis = 0;
    if (ergebnis != 0)
        ModalResult_Setzen(ergebnis);
}
