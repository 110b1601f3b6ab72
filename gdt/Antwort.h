#pragma once
// The answer to the practice software: one GDT record of type 6310 with the patient, the recording's
// start, optionally a reference to a PDF report of the evaluation, and as result lines (6228) a summary,
// a table of day and night means and limits, and the findings text, each part chosen in the settings.
//
// Lines, in this order:
//   8000 "6310"; 8100 the record's size in bytes, five digits; 8316 GDT ID; 9218 GDT version;
//   3000 ID; 3101 surname; 3102 first name; 3103 birth date ddmmyyyy; 8402 "BDM01";
//   6200 start ddmmyyyy; 6201 start hhmmss;
//   with the PDF: 6302 "000001", 6303 "PDF", 6304 "Datenanalyse", 6305 the PDF's full path;
//   6228 summary line; 6228 nine table lines; 6228 findings lines (wrapped at 60 columns).
// The record carries no field 9206: its character set is the settings' choice (OEM: code page 437).
//
// The line builders and Antwort_Bytes are pure. GDT_Export writes the file (see there).
#include "evaluation/core/Auswertung.h"
#include "gdt/GDT_Satz.h"
#include "basis/core/Records.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace GDT {

// Texts of the language section GDT_Export.
struct Antwort_Texte {
    QString LZBDM, Tag, Nacht;                              // summary
    QString BDM, Tagphase, Nachtphase, Differenz, TagNacht; // table head
    QString Mittelwerte, Ps, Pd, HF, Grenzwerte, SysGrGW, DiaGrGW;
    static Antwort_Texte Aus_Sprachdatei();
};

// The settings the answer uses.
struct Antwort_Einstellungen {
    QString Verzeichnis; // GDT directory
    QString Dateiname;   // answer file name
    QString GDT_ID, GDT_Version;
    bool PDF = false, Zusammenfassung = false, Tabelle = false, Befund = false;
    bool OEM = false; // character set: code page 437, else 1252
    static Antwort_Einstellungen Aus_Modell();
};

struct Mittelwerte {
    double Sys = 0, Dia = 0, HF = 0;
};

// What the answer reports of the recording being evaluated.
struct Antwort_Daten {
    Definition::Patient_Satz Patient; // birth date in the file form "DD.MM.YYYY"
    double Beginn = 0;                // start of the recording
    Mittelwerte Tag, Nacht;
    // "hh:mm" of the day and night phases as the evaluation shows them
    QString TagPhase_Von, TagPhase_Bis, NachtPhase_Von, NachtPhase_Bis;
    // the analysis page's limit and above-limit cells of the day and the night
    QString GW_Tag, GW_Nacht, SysGrGW_Tag, SysGrGW_Nacht, DiaGrGW_Tag, DiaGrGW_Nacht;
    QString Befund;   // findings text, lines separated by line breaks
    QString PDF_Pfad; // full path of the PDF named in 6305

    // From an evaluation result (statistics, day phase, analysis cells).
    static Antwort_Daten Aus_Auswertung(const Auswertung::Ergebnis& e,
                                        const Definition::Patient_Satz& patient, const QString& befund);
};

// Night against day in percent: (Round(night) / Round(day) - 1) * 100, halves rounded to even. Empty
// when either rounds to 0 (no day measurements, or no night measurements), which the answer writes as
// its fallback with deviation 0 rather than as -100 %.
std::optional<double> Nacht_Tag_Abweichung(double nacht, double tag);

// The 6228 lines' contents (without line prefix and field identifier).
QString GDT_Zusammenfassung_Zeile(const Antwort_Daten& d, const Antwort_Texte& t, QChar dezimal);
QStringList GDT_Tabelle_Zeilen(const Antwort_Daten& d, const Antwort_Texte& t, QChar dezimal);
// Every line of the text wrapped at 60 columns after a blank, tab, comma, hyphen or full stop, every piece
// trimmed. A word that runs past column 60 stays whole up to the break character after it; only a word
// with no break character after it is cut at 60. Break characters that open a piece never end it, so a
// "-" never becomes a line of its own. An empty text gives no lines.
QStringList GDT_Befund_Zeilen(const QString& befund);

// The record's lines, field 8100 holding the size of the encoded record.
QStringList Antwort_Zeilen(const Antwort_Daten& d, const Antwort_Einstellungen& e, const Antwort_Texte& t,
                           QChar dezimal);
// The record's file bytes in the settings' character set.
QByteArray Antwort_Bytes(const Antwort_Daten& d, const Antwort_Einstellungen& e, const Antwort_Texte& t,
                         QChar dezimal);

// Renders the evaluation's PDF report into the given path (a new file).
using PDF_Funktion = std::function<void(const QString& pfad)>;

// Writes the answer into the GDT directory:
//   1. a file of the answer's name (any letter case) still there: EFileExist, nothing is written; with
//      the PDF chosen, a PDF path longer than its 6305 line can hold: EPfad_Zu_Lang, nothing is written;
//   2. with the PDF chosen: the report is rendered fresh into a temporary file beside the target
//      directory + "/" + pdf_name and renamed over it (an older file of that name is replaced; a failed
//      rendering leaves it as it was); d.PDF_Pfad is set to that path;
//   3. the record goes to a temporary file, flushed to the disk, and takes the answer's name only if no
//      file has it meanwhile (else EFileExist; the temporary is removed).
// A file that cannot be written throws Datenbank::EDatei_Fehler; exceptions of the PDF function pass.
// Returns the answer's path.
QString GDT_Export(Antwort_Daten d, const Antwort_Einstellungen& e, const Antwort_Texte& t, QChar dezimal,
                   const QString& pdf_name, const PDF_Funktion& pdf);

// GDT_Export with the settings and texts in force. It shows nothing: what happened is the path returned
// or the exception thrown (EFileExist: GDT_Datei_Ungelesen, then Vorgang_wird_abgebrochen;
// EPfad_Zu_Lang: GDT_Pfad_zu_lang), and the command tells the user.
QString GDT_Export_Ausfuehren(const Antwort_Daten& d, const QString& pdf_name, const PDF_Funktion& pdf);

} // namespace GDT
