#pragma once
// The evaluation of one recording: statistics of the whole recording and of its day and night phases,
// limit exceedances, SpO2 interval summaries and desaturations, hourly means, histograms and the day/night
// analysis, each as figures and as the texts the evaluation window and the reports show.
//
// Auswerten computes all of it from the records alone; Tagphase_Anwenden recomputes what depends on the
// day phase after the user changed it. Neither touches a window, a file or a global; whoever shows a
// result hands it on as a value (the evaluation window to the reports and the outputs).
#include "evaluation/core/Regeln.h"
#include "platform/core/Format.h"
#include "basis/core/Records.h"
#include "basis/core/Vorgaben.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace Auswertung {

using Definition::TAufnahme;
using Definition::TOxi_Aufnahme;

// ---- parameters -------------------------------------------------------------------------------------

// Phase limits in mmHg (settings); a value above the limit counts, one equal to it does not.
struct Grenzwerte {
    int Tag_Systole = Vorgaben::Grenzwert_Tag_Systole;
    int Tag_Diastole = Vorgaben::Grenzwert_Tag_Diastole;
    int Nacht_Systole = Vorgaben::Grenzwert_Nacht_Systole;
    int Nacht_Diastole = Vorgaben::Grenzwert_Nacht_Diastole;
};

// The SpO2 evaluation parameters of the open recording (its editors in the evaluation window).
struct SpO2_Parameter {
    uint8_t Basislinie = Vorgaben::Oxi_Basislinie;                   // percent
    uint8_t Schwankung = Vorgaben::Oxi_Schwankung;                   // percent
    uint8_t Dauer_Entsaettigung = Vorgaben::Oxi_Dauer_Entsaettigung; // seconds
    uint16_t Waehrend_BD_Messung = 0; // 1: samples taken during a blood-pressure measurement are used

    static SpO2_Parameter Aus_Aufnahme(const TOxi_Aufnahme& oxi);
};

// Language texts the figures are shown with.
struct Texte {
    QString Stunden;                 // after the duration
    QString Anzahl_Entsaettigung;    // caption of the desaturation count
    QString Dauer_Max_Entsaettigung; // caption of the longest desaturation

    // From the current language file.
    static Texte Aus_Sprachdatei();
};

struct Parameter {
    Grenzwerte Grenzen;
    SpO2_Parameter SpO2;
    // The settings' day phase, used when the phase given to the evaluation is not a valid one.
    Tagphase Tagphase_Einstellungen;
    QString Datumsformat = QStringLiteral("DD.MM.YYYY");
    QString Zeitformat = QStringLiteral("hh:mm");
    QChar Dezimal = Formatierung::Dezimaltrenner();
    Texte Sprache;
};

// ---- results ----------------------------------------------------------------------------------------

enum class Art { Leer, Nur_BD, BD_Mit_SpO2, Nur_SpO2 };

struct Kennwerte {
    double Minimum = 0;
    double Maximum = 0;
    double Mittelwert = 0;
    double StdAbw = 0; // sample standard deviation (N - 1); 0 below two values
    bool operator==(const Kennwerte&) const = default;
};

// Statistics of one scope (whole recording, day phase or night phase).
struct Statistik_Satz {
    double Beginn = 0; // whole recording only
    double Ende = 0;
    double Dauer = 0;
    int32_t Anzahl = 0;  // whole recording only: measurements (failed included), or samples without BP
    int32_t Gueltig = 0; // successful measurements; without blood pressure valid samples
    Kennwerte Sys_Werte;
    Kennwerte Dia_Werte;
    Kennwerte MD_Werte;
    Kennwerte HF_Werte; // with valid samples in the scope over pulse values and heart rates together
    Kennwerte SpO2_Werte;
    double Sys_Min_Zeit = 0, Sys_Min = 0; // day and night only
    double Sys_Max_Zeit = 0, Sys_Max = 0;
    double Dia_Min_Zeit = 0, Dia_Min = 0;
    double Dia_Max_Zeit = 0, Dia_Max = 0;
    int32_t Sys_Ueber_Grenzwert = 0; // day and night only
    int32_t Dia_Ueber_Grenzwert = 0;
    bool operator==(const Statistik_Satz&) const = default;
};

struct Kennwerte_Texte {
    QString Minimum, Mittelwert, Maximum, StdAbw;
};

// The texts of one statistics page; an empty text is an empty label.
struct Statistik_Texte {
    QString N;
    Kennwerte_Texte Sys, Dia, MD, HF, SpO2;
    // day and night only: extremes and their times
    QString Kl_Sys, Gr_Sys, Kl_Dia, Gr_Dia;
    QString Kl_Sys_Datum, Gr_Sys_Datum, Kl_Dia_Datum, Gr_Dia_Datum;
};

struct Uebersicht_Texte {
    QString Aufnahme_Beginn, Aufnahme_Ende, Aufnahme_Dauer;
    QString Anzahl_der_Messungen, Erfolgreiche_Messungen;
    bool Gruppe_TagNachtphase_Sichtbar = false;
};

// One row of the day/night analysis page.
struct Analyse_Zeile {
    QString SysDia, HF, Anzahl, GW, Sys_Gr_GW, Dia_Gr_GW, SpO2;
};

struct Analyse_Texte {
    Analyse_Zeile Gesamt, Tag, Nacht;
    QString SysDia_Abweichung, HF_Abweichung, SpO2_Abweichung; // night against day, percent
};

// Desaturations counted in one clock hour (SpO2-only) or in one blood-pressure interval (at the time of the
// interval's measurement).
struct Entsaettigung_Ereignis {
    double Zeit = 0;
    int32_t Anzahl = 0;
    bool operator==(const Entsaettigung_Ereignis&) const = default;
};

struct Entsaettigung_Zustand {
    uint8_t Schwelle = 0;   // percent: Basislinie - Schwankung
    int32_t Min_Laenge = 0; // samples a run below the threshold needs
    int32_t Anzahl = 0;     // desaturations of the whole recording
    int32_t Max_Dauer = 0;  // seconds of the longest desaturation
    std::vector<Entsaettigung_Ereignis> Ereignisse;
    std::vector<int32_t> Enden; // index of the sample at which each desaturation was counted
    // overview texts
    QString Anzahl_Text, Dauer_Max_Text, Label_Anzahl, Label_Dauer_Max;
};

// What the SpO2 samples of one blood-pressure interval contained: from the row's measurement up to the
// next measurement; the first row also takes the samples before it, the last row all samples after it.
struct SpO2_Intervall {
    bool Werte = false; // at least one valid sample
    int SpO2_Min = 0, SpO2_Max = 0, Puls_Min = 0, Puls_Max = 0;
    int32_t Entsaettigungen = 0;
    std::vector<int32_t> Fehlercodes; // distinct non-zero status words, in order of first appearance
    QString SpO2_Text, Puls_Text, Entsaettigung_Text;
};

// One row of the hourly table. Rows of blood-pressure recordings stand for hours with successful
// measurements; rows of SpO2-only recordings for hours with valid samples.
struct Stunden_Zeile {
    double Beginn = 0, Ende = 0;
    int32_t Anzahl = 0; // successful measurements, or valid samples in SpO2-only recordings
    double Systole = 0, Diastole = 0, HF = 0, MD = 0;
    bool Mit_SpO2 = false; // pulse and SpO2 means of the hour's valid samples are known
    double Puls = 0, SpO2 = 0;
    int32_t Entsaettigungen = 0;
    // cells
    QString Zeit_Text, Systole_Text, Diastole_Text, HF_Text, MD_Text, SpO2_Text, Entsaettigung_Text,
        Anzahl_Text;
};

// Pulse and SpO2 means of a clock hour with valid samples (the hourly SpO2 and pulse charts).
struct SpO2_Stunde {
    double Beginn = 0, Ende = 0;
    int32_t Anzahl = 0;
    double Puls = 0, SpO2 = 0;
    int32_t Entsaettigungen = 0;
    int32_t Zeile = -1; // index into Stunden_Zeilen, -1 when the hour has no row
};

// Share in percent of the values per class of 10: class k (1..29) holds rounded values 10k..10k+9 and is
// drawn at x = 10k. Values below 10 or from 300 up fall into no class but still count in N.
struct Histogramm {
    static constexpr int kKlassen = 29;
    int32_t N = 0;
    std::array<int32_t, kKlassen> Anzahl{};
    std::array<double, kKlassen> Prozent{};
    static constexpr int X(int klasse_index) { return 10 * (klasse_index + 1); }
    bool operator==(const Histogramm&) const = default;
};

struct Histogramm_Satz {
    Histogramm Systole, Diastole, HF;
};

struct Punkt {
    double X = 0, Y = 0;
    bool operator==(const Punkt&) const = default;
};

struct Ergebnis {
    Art Aufnahme_Art = Art::Leer;
    Tagphase Tagphase_Fenster;

    Statistik_Satz Statistik_Gesamt, Statistik_Tag, Statistik_Nacht;
    Statistik_Texte Texte_Gesamt, Texte_Tag, Texte_Nacht;
    Uebersicht_Texte Uebersicht;
    Analyse_Texte Analyse;

    Entsaettigung_Zustand Entsaettigung;
    std::vector<SpO2_Intervall> SpO2_Intervalle; // one per measurement of a combined recording

    std::vector<Stunden_Zeile> Stunden_Zeilen;
    std::vector<SpO2_Stunde> SpO2_Stunden;

    // The pulse curve: integer means (truncated) of the pulse over windows of valid samples, each at the time
    // of the window's last sample. Windows of 300 s, or of 60 s when the recording is too short for more
    // than one 300-s window.
    std::vector<Punkt> Pulsmittel;

    Histogramm_Satz Histogramm_Gesamt, Histogramm_Tag, Histogramm_Nacht;
};

Art Art_Der_Aufnahme(const TAufnahme& bd, const TOxi_Aufnahme& oxi);

// The whole evaluation of a recording with the given day phase (an invalid phase is replaced by the
// settings' one). A recording with neither measurements nor samples gives an empty result.
Ergebnis Auswerten(const TAufnahme& bd, const TOxi_Aufnahme& oxi, const Parameter& par,
                   const Tagphase& phase);

// Splits day and night anew after a change of the day phase: day and night statistics, their limit
// counts, the analysis page and the day and night histograms. The rest of the result stays.
void Tagphase_Anwenden(Ergebnis& erg, const TAufnahme& bd, const TOxi_Aufnahme& oxi, const Parameter& par,
                       const Tagphase& phase);

} // namespace Auswertung
