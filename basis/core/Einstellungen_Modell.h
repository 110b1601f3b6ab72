#pragma once
// The settings in force, without a window: what every part of the program reads its settings from. The
// settings window edits these values (a change takes effect at once, "Speichern" writes them to the store,
// a cancel loads the stored ones back); the recorder configuration window edits the measuring
// configuration in it. Main thread only.
//
// Two records, and nothing else holds a setting: Werte() is every setting as edited now (the printer,
// paper and bin chosen last among them); In_Kraft() is what the program works with. The directories and
// formats in it are applied only when the settings are saved (and at start-up), so
// Datenbank_Verzeichnis(), PDF_Verzeichnis() and the format texts name those, not the values still being
// edited.
#include "basis/core/Einstellungen_Speicher.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace Einstellungen_Modell {

// ---- the record ---------------------------------------------------------------------------------------
// Every value as edited now. Before the settings are loaded (and after Zuruecksetzen) the first-run
// values, with no directory and no port.
const Einstellungen_Speicher::Werte& Werte();
// Replaces every value (the settings window's load and its edits).
void Setzen(const Einstellungen_Speicher::Werte& w);
// The record for the windows that edit it in place (settings, recorder configuration).
Einstellungen_Speicher::Werte& Bearbeiten();
// True once the stored settings were loaded at start-up.
bool Geladen();
void Geladen_Setzen(bool geladen);

// ---- what the settings window derives -----------------------------------------------------------------
// Every serial port the settings offer (those found, and a stored one no longer found), stored names.
QStringList Anschluesse();
void Anschluesse_Setzen(const QStringList& ports);
// The chosen ports' stored names ("ttyUSB0", or a device path); empty when none.
QString Anschluss();
QString Anschluss_2();

// The choices of the date and time format lists, in the order of their stored index.
QStringList Datumsformate();
QStringList Zeitformate();

// ---- the settings in force ----------------------------------------------------------------------------
struct In_Kraft_Satz {
    // Set once at start-up: the directory of the language files and report layouts.
    QString Programm_Verzeichnis;
    // The language file in it, no directory; empty: every text from the English file. Set at start-up
    // and when a language is chosen on the settings page, which takes effect at once.
    QString Sprachdatei;
    // Applied at start-up and when the settings are saved: the database directory (database, recordings,
    // patient locks) and the PDF and text export directory, '/' separators and no trailing '/'; the date
    // format (one of Datumsformate()) and the time format (one of Zeitformate()), empty until applied.
    QString Datenbank_Verzeichnis;
    QString PDF_Verzeichnis;
    QString Datumsformat;
    QString Zeitformat;
    // The height of chart texts in print for the screen of the main window, which sets it as it is
    // made; 0: the reports' own.
    int32_t Druck_Schrifthoehe = 0;
};
const In_Kraft_Satz& In_Kraft();
// For those who set it: the start-up, the settings window, the language choice
// (Sprache::Sprachdatei_Bestimmen), the main window (and tests).
In_Kraft_Satz& In_Kraft_Bearbeiten();

// Readers of In_Kraft(): the program directory, the database directory and file, the PDF export
// directory, and the date and time formats, the first of each list while none is applied (the date's is
// the file form "DD.MM.YYYY").
QString Programm_Verzeichnis();
QString Datenbank_Verzeichnis();
QString Datenbank_Datei(); // Datenbank_Verzeichnis() + "/KARDILON.DB"
QString PDF_Verzeichnis();
QString Datumsformat_Text();
QString Zeitformat_Text();

// ---- small named readers of Werte() -------------------------------------------------------------------
// Limits in mmHg.
struct Grenzwerte_Satz {
    int Tag_Diastole = 0, Tag_Systole = 0, Nacht_Diastole = 0, Nacht_Systole = 0;
};
Grenzwerte_Satz Grenzwerte();
// The day phase in minutes after midnight: its first and its last minute.
int Tagphase_Von();
int Tagphase_Bis();
// SpO2 evaluation: baseline %, fluctuation %, minimum duration of a desaturation in seconds, and whether
// samples taken during a blood-pressure measurement count.
int Oxi_Basislinie();
int Oxi_Schwankung();
int Oxi_Dauer();
bool Oxi_Waehrend_BD_Messung();

// The ticked report parts of the print page and of the PDF export.
using Berichtsteile = Einstellungen_Speicher::Berichtsteile;
Berichtsteile Ausdruck_Teile();
Berichtsteile PDF_Export_Teile();
bool PDF_Export_Aktiv();
bool GDT_Aktiv();
// A new patient may be entered by hand (GDT off, or GDT with manual admission).
bool Neuaufnahme_Erlaubt();
// The GDT data directory of Werte().
QString GDT_Verzeichnis();
std::array<QString, 6> Kopfzeilen();

// Back to the state before the start-up load, nothing in force (between tests).
void Zuruecksetzen();

} // namespace Einstellungen_Modell
