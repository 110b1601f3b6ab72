#pragma once
// The settings window: the settings page shown embedded in the main window, the editor of the settings in
// force (Einstellungen_Modell: every change of a control goes into it at once; the rest of the program reads
// its settings from there, never from a control of this window). Its creation, the last at start-up, is the
// settings bootstrap; its destruction, the first at the end, saves the recorder configuration and the print
// choices.
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Einstellungen_Speicher.h"
#include "basis/ui/Eingebettet.h"
#include "basis/ui/Teileboxen.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace Steuerelemente {
class TUpDown;
}

class TForm_Einstellungen : public TEingebettetes_Formular {
    Q_OBJECT
public:
    using Werte = Einstellungen_Speicher::Werte;

    explicit TForm_Einstellungen(QWidget* parent = nullptr);
    ~TForm_Einstellungen() override; // FormDestroy
    // Builds the page's ties to the other windows (the directory chooser opens over it). The settings
    // themselves are loaded by the program's start sequence through the steps below.
    void FormCreate();

    // ---- the program's start (run once, in this order, after every window exists) --------------------
    // Schnittstellen_Suchen, then Gespeicherte_Laden: the stored settings into the page and the model;
    // from now on the end of the program saves the recorder configuration and the print choices. Then
    // Datenbank_Anlegen (without a question on the first run) and Werte_Uebernehmen.
    void Gespeicherte_Laden();
    // Puts the directories and the date and time formats in force (Einstellungen_Modell::In_Kraft) and
    // shows or hides the main window's GDT and PDF export buttons.
    void Werte_Uebernehmen();

    // ---- the values the window holds (the same as Einstellungen_Modell's) ------------------------------
    // Every value as the controls hold it now (the recorder configuration as kept for the end save).
    Werte Aktuelle_Werte() const;
    // Limits in mmHg: diastolic and systolic, day and night.
    int Grenzwert_Tag_Diastole() const;
    int Grenzwert_Tag_Systole() const;
    int Grenzwert_Nacht_Diastole() const;
    int Grenzwert_Nacht_Systole() const;
    // The day phase in minutes after midnight: its first and its last minute (the spinners' tags).
    int Tagphase_Von() const;
    int Tagphase_Bis() const;
    // SpO2 evaluation: baseline %, fluctuation %, minimum duration of a desaturation in seconds, and
    // whether samples taken during a blood-pressure measurement count.
    int Oxi_Basislinie_Wert() const;
    int Oxi_Schwankung_Wert() const;
    int Oxi_Dauer_Wert() const;
    bool Oxi_Waehrend_BD_Messung() const;
    // The ticked report parts of the print page and of the PDF export.
    using Berichtsteile = Einstellungen_Modell::Berichtsteile;
    Berichtsteile Ausdruck_Teile() const;
    Berichtsteile PDF_Export_Teile() const;
    bool PDF_Export_Ist_Aktiv() const;
    bool GDT_Ist_Aktiv() const;
    // Directories, with '/' separators and no trailing '/'.
    QString Datenbank_Verzeichnis() const;
    QString PDF_Export_Verzeichnis() const;
    QString GDT_Verzeichnis() const;
    // The stored names of the chosen serial ports ("ttyUSB0", or a device path); empty when none.
    QString Anschluss() const;
    QString Anschluss_2() const;
    QStringList Anschluesse() const; // every port of the list
    std::array<QString, 6> Kopfzeilen() const;
    // The recorder configuration and the SpO2 recording choices, kept here for the end-of-program save;
    // the recorder configuration window reads and changes them.
    Werte& Rekorder_Konfiguration() { return Einstellungen_Modell::Bearbeiten(); }

    // ---- the registry side ---------------------------------------------------------------------------
    // Opens the store (defaults on the first run, additions after a version change) and loads the
    // window's values into the controls. A failed write is reported; the load still happens.
    void Registry_Initialisieren();
    // Puts the window's values into the controls (and, at the bootstrap, the recorder configuration and
    // print choices into their places).
    void Einstellungen_Lesen(const Werte& w);
    // Writes the window's values; throws Definition::Exception when the store cannot be written.
    void Einstellungen_Speichern();
    // Writes the recorder configuration, the SpO2 recording choices and the print choices.
    void Rekorder_Einstellungen_Speichern();
    // Fills both port lists with the serial ports that exist.
    void Schnittstellen_Suchen();
    // A serial port that appeared while the program runs: offered in both port lists when missing; the
    // settings count as changed.
    void Anschluss_Angekommen(const QString& port);
    // Creates the database file (with its directory) in the database directory when it is missing:
    // without a question on the first run only, otherwise when the user confirms it, whether the
    // directory is there or not (it may be a share not reached, or the empty mount point of one). The
    // question names the path.
    void Datenbank_Anlegen();

    // ---- controls --------------------------------------------------------------------------------------
    QTabWidget* Seiten;
    QWidget* Seite_System;
    QWidget* Seite_GDT;
    QWidget* Seite_Drucken_Export;
    QWidget* Seite_SPO2;

    // page System
    QGroupBox* Gruppe_System;
    QCheckBox* Scan_Automatisch;
    QLabel* Label_Rekorder_Anschluss;
    QComboBox* Rekorder_Anschluss; // the serial ports found; item data = the stored name
    QCheckBox* Rekorder_Anschluss2_Aktiv;
    QLabel* Label_Rekorder_Anschluss_2;
    QComboBox* Rekorder_Anschluss_2;
    QLabel* Label_Verzeichnis_Datenbank;
    QLabel* Verzeichnis_Datenbank;
    QPushButton* Taste_Datenbank_Auswahl;
    QPushButton* Taste_Export;
    QPushButton* Taste_Import;
    QGroupBox* GroupBox1;
    QLabel* Label_Sprache;
    QComboBox* Sprache;
    QLabel* Label_Datumsformat;
    QComboBox* Datumsformat;
    QLabel* Label_Zeitformat;
    QComboBox* Zeitformat;
    QGroupBox* Gruppe_Info;
    QLabel* Info_Titel;
    QLabel* Label_Info;

    // page GDT
    QGroupBox* Gruppe_GDT_Betrieb;
    QRadioButton* GDT_Betrieb_Aktiv;
    QRadioButton* GDT_Betrieb_Inaktiv;
    QCheckBox* GDT_Manuelle_Pat_Neuaufnahme;
    QGroupBox* Gruppe_GDT_ID;
    QLabel* Label_GDT_Programmname;
    QLineEdit* GDT_Programmname;
    QLabel* Label_GDT_ID;
    QLineEdit* GDT_ID;
    QLabel* Label_GDT_Version;
    QLineEdit* GDT_Version;
    QGroupBox* Gruppe_GDT_Dateinamen;
    QLabel* Label_GDT_Geraetekuerzel;
    QLineEdit* GDT_Geraete_Kuerzel;
    QLabel* Label_GDT_EDVKuerzel;
    QLineEdit* GDT_EDV_Kuerzel;
    QLabel* Label_GDT_Dateiname_Empfangen;
    QLabel* GDT_Dateiname_Empfangen;
    QLabel* Label_GDT_Dateiname_Senden;
    QLabel* GDT_Dateiname_Senden;
    QGroupBox* Gruppe_GDT_Dateityp; // hidden: stored, not used
    QRadioButton* GDT_DateiTyp_GDT;
    QRadioButton* GDT_DateiTyp_Laufend;
    QGroupBox* Gruppe_GDT_Verzeichnis;
    QLabel* GDT_Daten_Verzeichnis;
    QPushButton* Taste_Verzeichnis_GDT_Daten;
    QGroupBox* Gruppe_GDT_DatenTransfer;
    QCheckBox* GDT_Daten_Zusammenfassung;
    QCheckBox* GDT_Daten_Tabelle;
    QCheckBox* GDT_Daten_Befund;
    QCheckBox* GDT_Daten_PDF_Export;
    QGroupBox* Gruppe_GDT_Zeichensatz;
    QRadioButton* GDT_Zeichensatz_ASCII;
    QRadioButton* GDT_Zeichensatz_ANSI;

    // page print / export
    QGroupBox* Gruppe_PDF_Verzeichnis;
    QLabel* PDF_Verzeichnis;
    QPushButton* Taste_PDF_Verzeichnis;
    QGroupBox* Gruppe_Anzeige;
    TTeileboxen* Ausdruck_Boxen; // Ausdruck_mit_Farbe ... Ausdruck_Histogramm_Nachtphase
    QLabel* Label_Kopfzeilen;
    QLineEdit* Kopfzeile1;
    QLineEdit* Kopfzeile2;
    QLineEdit* KopfZeile3;
    QLineEdit* KopfZeile4;
    QLineEdit* KopfZeile5;
    QLineEdit* KopfZeile6;
    QGroupBox* Gruppe_PDF_Export;
    QRadioButton* PDF_Export_Aktiv;
    QRadioButton* PDF_Export_Inaktiv;
    TTeileboxen* PDF_Export_Boxen; // PDF_Export_Zusammenfassung ... PDF_Export_Histogramm_Nachtphase

    // page parameters
    QGroupBox* Gruppe_Grenzwerte;
    QLabel* Label_Tagphase;
    QLabel* Label_Nachtphase;
    QLabel* Label_Diastole;
    QLabel* Label_Systole;
    QLabel* Label_Diastole_Nacht;
    QLabel* Label_Systole_Nacht;
    QLabel* Label_Bis1;
    QLabel* Label_Bis2;
    QLabel* Grenzwert_TagPhase_Von;
    QLabel* Grenzwert_Tagphase_Bis;
    QLabel* Grenzwert_Nachtphase_Von;
    QLabel* Grenzwert_NachtPhase_Bis;
    Steuerelemente::TUpDown* UpDown_GWTagVon;
    Steuerelemente::TUpDown* UpDown_GWTagBis;
    Steuerelemente::TUpDown* UpDown_GWNachtVon;
    Steuerelemente::TUpDown* UpDown_GWNachtBis;
    QGroupBox* Gruppe_TagNachtphase;
    QLabel* Label_Tagphase2;
    QLabel* Label_Nachtphase2;
    QLabel* Label_Bis3;
    QLabel* Label_Bis4;
    QLabel* TagPhase_Von;
    QLabel* TagPhase_Bis;
    QLabel* NachtPhase_Von;
    QLabel* NachtPhase_Bis;
    // Minutes after midnight. The two visible spinners are edited; the two hidden ones follow them. The
    // tags of the day spinners are the day phase in force.
    Steuerelemente::TUpDown* UpDown_TagPhase_Von;
    Steuerelemente::TUpDown* UpDown_TagPhase_Bis; // hidden
    Steuerelemente::TUpDown* UpDown_NachtPhase_Von;
    Steuerelemente::TUpDown* UpDown_NachtPhase_Bis; // hidden
    QGroupBox* Gruppe_SpO2_Bewertung;
    QLabel* Label_SpO2_Basislinie;
    QLabel* Label_SpO2_Schwankungsbreite;
    QLabel* Label_SpO2_Dauer_Entsaettigung;
    QLabel* Label_SpO2_waehrend_BD_Messung;
    QLabel* Oxi_Basislinie;
    QLabel* Oxi_Schwankung;
    QLabel* Oxi_Dauer_Entsaettigung;
    Steuerelemente::TUpDown* UpDown_Oxi_Basislinie;
    Steuerelemente::TUpDown* UpDown_Oxi_Schwankung;
    Steuerelemente::TUpDown* UpDown_Oxi_Dauer_Entsaettigung;
    QCheckBox* Oxi_waehrend_BD_Messung;

    QPushButton* Taste_Speichern;
    QPushButton* Taste_Abbruch;

    // The language was changed since the page was shown, and its index then.
    bool Sprache_Geaendert = false;
    int Sprache_Index_Bei_Anzeige = 0;

    // ---- handlers --------------------------------------------------------------------------------------
    void Taste_SpeichernClick();
    void Taste_AbbruchClick();
    // While the page runs: a value changed and not saved.
    bool Aenderungen_Ausstehend() const override;
    void Aenderungen_Speichern() override { Taste_SpeichernClick(); }
    void Taste_Datenbank_AuswahlClick();
    void Taste_Verzeichnis_GDT_DatenClick();
    void Taste_PDF_VerzeichnisClick();
    void Taste_ExportClick();
    void Taste_ImportClick();
    void SpracheChange();
    void Scan_AutomatischClick();
    void Rekorder_Anschluss2_AktivClick();
    void GDT_BetriebClick();
    void GDT_KuerzelChange(QLineEdit* bearbeitet);
    bool UpDown_TagPhase_VonChangingEx(int v);
    bool UpDown_NachtPhase_VonChangingEx(int v);
    bool UpDown_TagPhase_BisChangingEx(int v);
    bool UpDown_NachtPhase_BisChangingEx(int v);
    bool UpDown_GrenzwertChangingEx(int v);
    bool UpDown_Oxi_BasislinieChangingEx(int v);
    bool UpDown_Oxi_SchwankungChangingEx(int v);
    bool UpDown_Oxi_Dauer_EntsaettigungChangingEx(int v);

    // A GDT code as its edit holds it (a stored code as stored).
    static QString Kuerzel(const QLineEdit* edit);
    // A character a GDT code takes at that place (0 to 3). The codes name the request and answer files
    // the practice software reads and writes: a letter first, then letters or digits (0-9), all of code
    // page 1252.
    static bool Kuerzel_Zeichen(QChar c, qsizetype stelle);
    // A code that names files: four such characters, no place empty.
    static bool Kuerzel_Vollstaendig(const QString& kuerzel);
    // Whether a change of a code's edit from `vorher` to `nachher` (a key, a paste, a drop; `stelle`: the
    // cursor after it) is taken: whole, or refused whole when it brings a character the code does not
    // take at its place or makes the code longer than four characters. Characters a stored code held
    // already (a blank) do not count against a change that keeps them. A character typed into a full
    // code takes the place of the one at the cursor, as in the four places of a form (`nachher` becomes
    // that code); one typed after the fourth place is refused without a word (Voll).
    enum class Kuerzel_Pruefung { Genommen, Voll, Abgelehnt };
    static Kuerzel_Pruefung Kuerzel_Aenderung(const QString& vorher, QString& nachher, int stelle);
    // Two codes that would give the request and the answer file one name (letter case ignored, as on a
    // share), whole or not; an empty code names nothing.
    static bool Kuerzel_Gleich(const QString& geraet, const QString& edv);

    // A time of the phase spinners as the page shows it ("hh:mm").
    static QString Zeit_Text(int minuten);

protected:
    QPoint Platz() const override;
    void FormShow() override;

private:
    void Aufbauen();
    void Verbinden();
    void Aenderung();
    void Anschluesse_Sichtbar();
    void Abhaengige_Freigeben();
    void Tagphase_Setzen(int von, int bis);
    // Puts the controls' values into Einstellungen_Modell (after every change of a control).
    void Modell_Schreiben();
    // Runs the directory chooser opened at `pfad` (the current choice); on OK, `pfad` is the one chosen.
    bool Verzeichnis_Waehlen(const QString& titel, bool dateien, const QString& ausgeschlossen,
                             QString& pfad);
    void Verzeichnis_Setzen(QLabel* ziel, const QString& pfad);

    // the controls exist and are connected: their changes go into the model
    bool modell_folgt_ = false;
    // the bootstrap has loaded the settings (only then does the end save write anything)
    bool gestartet_ = false;
    // the database may be made without a question: on the first run
    bool ohne_frage_anlegen_ = false;
    // the stored language index, kept when the language list does not offer it
    uint32_t sprache_geladen_ = 1;
    // a value other than the GDT codes was changed since the page was loaded
    bool andere_aenderungen_ = false;
    // The two GDT codes (device, practice software) and the two file names (request, answer) as loaded:
    // codes that end as loaded, by whatever keys, give back these names and count as no change.
    std::array<QString, 2> kuerzel_geladen_, namen_geladen_;
    // The two GDT codes as the load or the last edit taken left them (a refused edit goes back to them).
    std::array<QString, 2> kuerzel_bisher_;
    // Puts the file names and the save button in line with the two codes.
    void Kuerzel_Folgen();
    // Nothing changed since the load: the save button off.
    void Unveraendert();
};
