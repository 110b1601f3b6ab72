#pragma once
// "Starten": programs the recorder for a new measuring period of the selected patient, or of one chosen
// in the patient search when none is selected (status panel 0 empty). Widget-free: questions go through
// Oberflaeche, the windows through TFenster.
//
// The steps, in order: the database exists; a patient is selected; the recorder is found (Befehl.h);
// the start sequence of the recorder (Rekorder::Messung_Starten: the configuration window, erasing,
// power supply, clock, configuration, patient). Failures of the link and the recorder are thrown for the
// caller's error guard; the status panels 0-3 are cleared and the serial port closed on every path.
#include "ablauf/Fenster.h"

namespace Rekorder {
class TRekorder_Operationen;
}

namespace Ablauf {

void Starten(Rekorder::TRekorder_Operationen& o, const TFenster& f);

} // namespace Ablauf
