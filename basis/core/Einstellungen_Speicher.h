#pragma once
// Persistence of the settings: one value per setting in the user's store "KardilonWin/KardilonWin"
// (QSettings, native format: ~/.config/KardilonWin/KardilonWin.conf), with first-run defaults, additions
// after a version change and the fallbacks used when a value is missing or unreadable. The settings window
// copies these values into its controls and back; nothing else reads the stored values.
#include "basis/core/Vorgaben.h"

#include <QSettings>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace Einstellungen_Speicher {

inline const QString kProgramm_Version = QStringLiteral("KardilonWin 8.1 english");

// One measuring interval of the recorder configuration window.
struct Messintervall {
    uint32_t MI = 0;           // 1 when this many intervals are chosen (radio buttons MI_Anzahl1..4)
    uint32_t Von = 0;          // start hour
    uint32_t Bis = 0;          // end hour
    uint32_t Genauigkeit = 0;  // combo index
    uint32_t Messabstand = 0;  // minutes
    uint32_t MaxPumpdruck = 0; // mmHg
    bool operator==(const Messintervall&) const = default;
};

// The report parts of a print or PDF run: which of the nine reports it produces (a histogram only under
// the histogram box), whether the single-values table lists failed measurements, and for printing the
// colour and the preview. One value for the settings, the print and PDF dialogs and the report run.
struct Berichtsteile {
    bool Farbe = false, Vorschau = false; // print only
    bool Zusammenfassung = false, Einzelwerte_Grafik = false, Einzelwerte_Tabelle = false,
         Mit_Fehlmessungen = false, Stundenmittelwerte_Grafik = false, Stundenmittelwerte_Tabelle = false,
         Statistik = false, Histogramme = false, Histogramm_Gesamt = false, Histogramm_Tagphase = false,
         Histogramm_Nachtphase = false;

    // A report is chosen: one of the six sections, or the histograms with one of their three parts. The
    // colour, the preview and the failed measurements choose nothing.
    bool Gewaehlt() const {
        return Zusammenfassung || Einzelwerte_Grafik || Einzelwerte_Tabelle || Stundenmittelwerte_Grafik ||
               Stundenmittelwerte_Tabelle || Statistik ||
               (Histogramme && (Histogramm_Gesamt || Histogramm_Tagphase || Histogramm_Nachtphase));
    }
    bool operator==(const Berichtsteile&) const = default;
};

struct Werte {
    // system and language
    QString Sprach_Datei;
    uint32_t Sprache = 1;
    uint32_t Datumsformat = 0;
    uint32_t Zeitformat = 0;
    QString Verzeichnis_Datenbank;
    QString Rekorder_Anschluss;
    QString Rekorder_Anschluss_2;
    bool Rekorder_Anschluss2_Aktiv = false;
    bool Scan_Automatisch = true;
    // limits, mmHg
    uint32_t Grenzwert_TagPhase_Von = Vorgaben::Grenzwert_Tag_Diastole;
    uint32_t Grenzwert_TagPhase_Bis = Vorgaben::Grenzwert_Tag_Systole;
    uint32_t Grenzwert_NachtPhase_Von = Vorgaben::Grenzwert_Nacht_Diastole;
    uint32_t Grenzwert_NachtPhase_Bis = Vorgaben::Grenzwert_Nacht_Systole;
    // day phase, minutes after midnight (start, last minute)
    uint32_t TagPhase_Von = Vorgaben::Tagphase_Von;
    uint32_t TagPhase_Bis = Vorgaben::Tagphase_Bis;
    // print: the report parts of the print page, with the colour and the preview
    Berichtsteile Ausdruck_Teile{.Vorschau = true, .Zusammenfassung = true};
    std::array<QString, 6> KopfZeile;
    QString DruckerName;
    QString PapierFormat; // the keyword (older versions kept the name shown)
    QString PapierZufuhr; // the keyword (older versions kept the name shown)
    // The bin's name as the queue showed it when it was chosen: how the bin is named to the user once
    // the queue no longer offers it. Empty in settings of older versions (the bin is then named as stored).
    QString PapierZufuhr_Name;
    // PDF and text export
    bool PDF_Export = false;
    QString PDF_Verzeichnis;
    // the report parts of the PDF export (never colour or preview)
    Berichtsteile PDF_Export_Teile{.Zusammenfassung = true};
    bool Text_Export = false;
    // GDT
    bool GDT_Betrieb_Aktiv = false;
    bool GDT_Betrieb_Inaktiv = true;
    bool GDT_Manuelle_Pat_Neuaufnahme = false;
    bool GDT_Zeichensatz_ASCII = false;
    bool GDT_Zeichensatz_ANSI = true;
    QString GDT_ProgrammName;
    QString GDT_ID;
    QString GDT_Version;
    QString GDT_Geraete_Kuerzel;
    QString GDT_EDV_Kuerzel;
    QString GDT_Dateiname_Empfangen;
    QString GDT_Dateiname_Senden;
    bool GDT_DateiTyp_GDT = true;
    bool GDT_DateiTyp_Laufend = false;
    QString GDT_Daten_Verzeichnis;
    bool GDT_Daten_Zusammenfassung = true;
    bool GDT_Daten_Tabelle = false;
    bool GDT_Daten_Befund = false;
    bool GDT_Daten_PDF_Export = false;
    // recorder measuring configuration
    std::array<Messintervall, 4> Intervall{};
    bool Akku = true;
    bool Batterie = false;
    bool Tastensperre = true;
    bool Messung_nicht_Anzeigen = true;
    uint32_t SpO_Von = 22;
    uint32_t SpO_Bis = 5;
    uint32_t SpO_Abtastrate = 1;
    bool Mit_BD = true;
    bool Mit_SpO = false;
    // SpO2 evaluation parameters
    uint32_t Oxi_Basislinie = Vorgaben::Oxi_Basislinie;
    uint32_t Oxi_Schwankung = Vorgaben::Oxi_Schwankung;
    uint32_t Oxi_Dauer_Entsaettigung = Vorgaben::Oxi_Dauer_Entsaettigung;
    bool Oxi_waehrend_BD_Messung = false;

    bool operator==(const Werte&) const = default;
};

// The first-run values; dir is the directory under which the database, export and GDT directories lie,
// port the first serial port found (empty when there is none).
Werte Standardwerte(const QString& dir, const QString& port = QString());

// The program's own settings store (QSettings, native format, "KardilonWin/KardilonWin"). While it holds
// nothing, the values of the store of earlier versions ("Software/KardilonWin") are copied into it, once;
// that store is left as it is.
std::unique_ptr<QSettings> Oeffnen();

// True when the key holds any value.
bool Vorhanden(const QSettings& s);

// Writes every first-run value.
void Standardwerte_Schreiben(QSettings& s, const QString& dir, const QString& port = QString());

// What the start-up found: the loaded values, and the language file name to use in this run (empty
// when the stored one was empty, so every text comes from the English fallback).
struct Ergebnis {
    Werte werte;
    QString sprachdatei;
    bool sprache_hinzugefuegt = false; // the language index was added after a version change
    bool erststart = false;
};

// Opens (creates) the key, writes defaults on the first run or the additions after a version change,
// and loads everything. Throws Definition::Exception when the store cannot be written.
Ergebnis Registry_Initialisieren(QSettings& s, const QString& dir, const QString& port = QString());

// Loads every value. A missing or unreadable value never stops the load: it takes its fallback (the
// first-run value, or the group fallback), and the rest loads.
Werte Einstellungen_Lesen(const QSettings& s, const QString& dir, const QString& port = QString());

// Writes the values the settings window edits; creates the key when missing. Throws
// Definition::Exception when the write fails.
void Einstellungen_Speichern(QSettings& s, const Werte& w);

// Writes the measuring configuration, the SpO2 recording choices and the print choices (at the end of
// the program); writes nothing when the key does not exist.
void Rekorder_Einstellungen_Speichern(QSettings& s, const Werte& w);

// The two halves of it, written as soon as the choice is made: the measuring configuration with the SpO2
// recording choices (when the recorder configuration window ends), and the printer, paper and bin (when a
// print run ends). Both write nothing when the key does not exist, and throw as Einstellungen_Speichern.
void Messkonfiguration_Speichern(QSettings& s, const Werte& w);
void Druckwahl_Speichern(QSettings& s, const Werte& w);

// A day phase (start minute, last minute) that can be loaded.
bool Tagphase_Gueltig(uint32_t von, uint32_t bis);

} // namespace Einstellungen_Speicher
