#pragma once
// The recorder configuration panel: what the recorder measures in the new measuring period (blood
// pressure, SpO2), up to four measuring intervals with their spacing and maximum pump pressure, the
// power supply, the two recorder options and the SpO2 hours and sampling. "Starten" checks the intervals
// (gaps, overlaps, more than 200 measurements) and fills in the configuration and, for the USB recorder,
// the SpO2 settings, which the start sequence sends: the run returns them (Konfiguration_Waehlen), built on
// the held configuration it is given (whose recorder byte of each entry stays) and written nowhere else. What
// the window offers follows the recorder it is run for, handed to the run: its link (the SpO2 settings and
// the power supply of the USB recorder) and its firmware (the options and the lowest pump pressure of a
// serial recorder).
//
// The controls show the measuring configuration of the settings (Einstellungen_Modell) and give it back
// at the end of every run, so the settings store saves what was chosen last.
//
//   BDKonfig.cpp           construction and texts
//   BDKonfig_Handler.cpp   the run, the preparation for the connected recorder, the row editors,
//                          defaults and "Starten"
#include "recorder/core/Auslesungen.h"
#include "recorder/core/Messintervalle.h"
#include "recorder/core/Verbindung.h"
#include "basis/ui/Eingebettet.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace Steuerelemente {
class TUpDown;
}

class TForm_BD_Konfig : public TEingebettetes_Formular {
    Q_OBJECT
public:
    explicit TForm_BD_Konfig(QWidget* parent = nullptr);

    // measurement choice
    QGroupBox* Gruppe_Auswahl_Messung;
    QCheckBox *Mit_Blutdruck, *Mit_SpO2;
    // power supply
    QGroupBox* Stromversorgung;
    QRadioButton *Akku, *Batterie;
    // blood pressure
    QWidget *Panel_BD, *Panel3;
    QGroupBox* Gruppe_Messung_Blutdruck;
    QLabel *Titel_Anzahl_Messintervalle, *Titel_Von, *Titel_Bis, *Titel_Messabstand, *Titel_Minuten,
        *Titel_Max_Druck, *Titel_Anzahl;
    std::array<QRadioButton*, 4> MI_Anzahl{};
    std::array<QWidget*, 4> MI{};
    std::array<QLineEdit*, 4> Von{}, Bis{}, Messabstand{}, MaxPumpdruck{};
    std::array<Steuerelemente::TUpDown*, 4> UpDown_Von{}, UpDown_Bis{}, UpDown_Messabstand{},
        UpDown_MaxPumpdruck{};
    std::array<QComboBox*, 4> Genauigkeit{};
    std::array<QLabel*, 4> Anzahl{};
    QLabel *Bild_Sonne, *Bild_Mond, *Infozeile;
    QWidget* Panel_Tastensperre;
    QCheckBox *Taste_TagNacht_Aktivieren, *Messergebnis_anzeigen;
    // SpO2
    QGroupBox* Gruppe_Messung_SpO2;
    QLabel *Titel_SpO_Von, *Titel_SpO_Bis, *Titel_SpO_Abtastrate;
    QLineEdit *SpO_Von, *SpO_Bis;
    Steuerelemente::TUpDown *UpDown_SpO_Von, *UpDown_SpO_Bis;
    QComboBox* SpO_Abtastrate;
    // what lies above the buttons (scrolled in a lower window)
    QWidget* Panel_Inhalt;
    // buttons
    QWidget* Panel_Tasten;
    QPushButton *Taste_Standard, *Taste_Starten, *Taste_Abbruch;

    // unit state
    QString Infozeilen_Format;
    int Min_Pumpdruck = Messintervalle::kMin_Pumpdruck_Alt;
    int Firmware_Nummer = 0;
    int Messungen_Gesamt = 0;

    // The run for the recorder `rekorder` (who it is and the link it was read over, TKennung::Weg), on the
    // held configuration `gehalten` (TForm_Main::Gehaltene_Konfiguration): its result (1 start, 2 cancel,
    // 0 the program closes) and what its last "Starten" filled in. The controls go back to the settings on
    // every path.
    Rekorder::TKonfiguration_Lauf Konfiguration_Waehlen(const Rekorder::TKennung& rekorder,
                                                        const Definition::BD_Konfiguration& gehalten);

    // handlers
    void Anzahl_Berechnen(int zeile);
    void Alle_Zeilen_Berechnen();
    void MI_AnzahlClick(int anzahl); // 1..4
    void Mit_BlutdruckClick();
    void Mit_SpO2Click();
    void Taste_StandardClick();
    void Taste_StartenClick();
    void Taste_AbbruchClick();

    // The rows in use (1..4) as the interval-count buttons choose them.
    int Zeilen_Benutzt() const;
    // The run is for the USB recorder.
    bool USB_Rekorder() const { return weg_ == Rekorder::Transport::USB; }

protected:
    void FormShow() override;

private:
    // The window runs only through Konfiguration_Waehlen, which tells it the recorder.
    using TEingebettetes_Formular::Anzeigen;

    void Erzeugen_Auswahl();
    void Erzeugen_Blutdruck();
    void Erzeugen_SpO2();
    void Erzeugen_Tasten();
    void Verbinden();
    void SpO2_Platzieren();
    void Starten_Freigeben();
    void Aus_Einstellungen();
    void In_Einstellungen() const;

    // The recorder of this run: its link and its firmware version; the configuration it builds on.
    Rekorder::Transport weg_ = Rekorder::Transport::Seriell;
    QByteArray firmware_;
    Definition::BD_Konfiguration gehalten_;
    // What the last "Starten" of this run filled in.
    std::optional<Rekorder::TKonfiguration_Wahl> wahl_;
};
