#pragma once
// The first-run values and the ranges of the evaluation settings, each written once: the settings store,
// the settings page, the recordings' SpO2 parameters and the evaluation take them from here.
namespace Vorgaben {

// SpO2 evaluation: baseline in percent, fluctuation in percent, minimum duration of a desaturation in
// seconds; and the ranges the settings page accepts.
constexpr int Oxi_Basislinie = 96;
constexpr int Oxi_Schwankung = 4;
constexpr int Oxi_Dauer_Entsaettigung = 10;
constexpr int Oxi_Basislinie_Min = 50, Oxi_Basislinie_Max = 100;
constexpr int Oxi_Schwankung_Min = 0, Oxi_Schwankung_Max = 20;
constexpr int Oxi_Dauer_Min = 1, Oxi_Dauer_Max = 99;

// The day phase in minutes after midnight: its first and its last minute (06:00 to 21:59); the latest
// start of the day the editors accept (23:45).
constexpr int Tagphase_Von = 360;
constexpr int Tagphase_Bis = 1319;
constexpr int Tagphase_Von_Max = 1425;

// Limits in mmHg, day and night, and the highest limit that can be set.
constexpr int Grenzwert_Tag_Systole = 140;
constexpr int Grenzwert_Tag_Diastole = 90;
constexpr int Grenzwert_Nacht_Systole = 130;
constexpr int Grenzwert_Nacht_Diastole = 80;
constexpr int Grenzwert_Max = 300;

} // namespace Vorgaben
