#pragma once
// The main window's recorder commands "Starten" and "Einlesen", the recorder operations object they
// share, and the device changes (the USB recorder and serial ports coming and going). Connected once all
// windows exist (Start::Fenster_Erzeugen).
class THauptfenster;

namespace Rekorder {
class TRekorder_Operationen;
}

namespace Rekorder_Befehle {

void Anbinden(THauptfenster& haupt);

// TForm_Main.Taste_Messung_startenClick: programs the recorder for a new measuring period of the selected
// patient (or one chosen in the patient search). Failures reach the caller (the button's error guard).
// The GDT request 6302 calls this after it imported the patient.
void Starten();
// TForm_Main.Taste_EinlesenClick: reads the recorder out, stores the recording of its patient and opens
// the evaluation on it.
void Einlesen();

// The recorder link the program creates once (Anbinden): the operations over the link in force, with the
// serial link and its watchdog (for tests).
Rekorder::TRekorder_Operationen& Operationen();
// The main window's show: the link takes the serial port of the settings unless it is open. Nothing
// before Anbinden.
void Anschluss_Uebernehmen();
// The program ends: the serial link's watchdog stops. Nothing before Anbinden.
void Waechter_Anhalten();

// TForm_Main.WMDeviceChange for serial ports: the ports present now compared with those seen before;
// an arrival is offered in the settings' port lists. Called by the /dev watcher.
void Schnittstellen_Pruefen();

} // namespace Rekorder_Befehle
