#pragma once
// Decoding of the USB recorder's two downloads, one 65-byte report at a time, without I/O.
//
// Blood pressure (0x06): the reports are put together into exactly the byte stream the serial recorder
// sends for its download, so that one parser turns both into measurements.
// SpO2 (0x05): the samples are decoded directly, with the progress of the download in hundredths.
//
// A report is looked at as the text T of its bytes 1-64 followed by one 0 byte, so position p of T is
// byte p of the report. Markers: FF-run = seven 0xFF bytes, FE-run = seven 0xFE bytes, FE-end = three
// 0xFE bytes; a run's position is that of its first byte, 0 when there is none.
#include "recorder/core/HID_Dekodieren.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace HID {

// First position (1..64) of `laenge` consecutive bytes `wert` in bytes 1-64, 0 when none.
int Lauf_Position(const TBericht& b, uint8_t wert, int laenge);

// Type of a blood-pressure report: 0 end of the download, 3 download header, 7 one measurement or a
// series' end marker, 14 series header; anything else (-1, or the FF-run's position - 1) is none.
int Blutdruck_Bericht_Typ(const TBericht& b, bool strom_leer);

// Type of an SpO2 report: 0 end, 9 count header, 14 series header, -1 sample report (fe_ende: the
// first group start 1, 6, ... 61 that holds an FE-end, 0 when none); other values are no sample report.
// A report whose groups end in an FE-end is a sample report even when samples without values (0xFF
// bytes) form an FF-run inside it, so such samples are never taken for the end of the download.
int SpO2_Bericht_Typ(const TBericht& b, int& fe_ende);

// The date plus the time of day in days since 1899-12-30; 0 when the values form no valid date or time.
double Datum_Zeit_Kodieren(int sekunden, int minuten, int stunden, int tag, int monat, int jahr_ab_2000);

class TBlutdruck_Sammler {
public:
    // Takes one accepted report of the download.
    void Bericht(const TBericht& b);
    // True once the end report has arrived.
    bool Ende() const { return ende_; }
    // The stream in the layout of the serial download packet: the code 0x06, the number of series, the
    // second header byte, per series a 16-byte header, 7-byte measurements and a 7 x 0xFF end marker,
    // then fourteen 0xFF.
    const QByteArray& Strom() const { return strom_; }

private:
    QByteArray strom_;
    bool ende_ = false;
};

class TSpO2_Sammler {
public:
    // abtastrate: seconds between two samples (of the SpO2 settings read before the download).
    explicit TSpO2_Sammler(uint16_t abtastrate);

    void Bericht(const TBericht& b);
    bool Ende() const { return ende_; }

    // Progress in hundredths of a series: the total from the count header, and 100 for each valid
    // series header.
    uint32_t Fortschritt_Max() const { return fortschritt_max_; }
    uint32_t Fortschritt_Pos() const { return fortschritt_pos_; }

    // The samples kept, in order. Each group of a sample report advances the time line by one interval,
    // also a group that is dropped as implausible; groups before the first valid series header have no
    // time and are dropped.
    const std::vector<Definition::Oxi_Messwert_Satz>& Messwerte() const { return messwerte_; }
    std::vector<Definition::Oxi_Messwert_Satz>& Messwerte() { return messwerte_; }
    uint16_t Messintervall() const { return messintervall_; } // number of the last valid series
    double Laufzeit() const;                                  // time of the last group

private:
    int64_t intervall_ms_;
    int64_t laufzeit_ms_ = 0;
    bool zeit_gueltig_ = false;
    uint16_t messintervall_ = 0;
    uint32_t fortschritt_max_ = 0;
    uint32_t fortschritt_pos_ = 0;
    bool ende_ = false;
    std::vector<Definition::Oxi_Messwert_Satz> messwerte_;
};

// Puts a finished SpO2 download into the recording: its samples, series number and time line, and the
// SpO2 settings it was recorded with. With an interval of 0 the recorder took no SpO2 samples and the
// recording stays without samples.
void Oxi_Aufnahme_Fuellen(Definition::TOxi_Aufnahme& ziel, TSpO2_Sammler&& sammler,
                          const Rekorder::TSpO2_Konfiguration& einstellungen);
// Takes what Oxi_Aufnahme_Fuellen put into `download` over into `ziel`; the rest of `ziel` stays.
void Oxi_Download_Uebernehmen(Definition::TOxi_Aufnahme& ziel, Definition::TOxi_Aufnahme&& download);

} // namespace HID
