// Closing the program while the evaluation holds unsaved changes: the question comes in every program
// state and for every kind of change; a save that fails keeps the program open.
#include "evaluation/ui/Auswertung.h"
#include "basis/ui/Main.h"
#include "tests/support/Programm.h"

#include <QPushButton>

namespace {

using Z = Definition::Zustand;
using KwTest::Programmfenster;

TEST_F(Programmfenster, ClosingAsksToSaveAnyPendingEvaluationChangeInEveryState) {
    struct Fall {
        Z zustand;
        bool TForm_Auswertung::*flag; // nullptr: nothing pending
        int antwort;                  // to the save question
        bool geschlossen;
    } faelle[] = {
        {Z::Einlesen, &TForm_Auswertung::Messwerte_Geaendert, Oberflaeche::Ergebnis::Nein, true},
        {Z::Auswerten_Suche, &TForm_Auswertung::Tagphase_Geaendert, Oberflaeche::Ergebnis::Nein, true},
        {Z::Auswerten_Patient, &TForm_Auswertung::SpO2_Parameter_Geaendert, Oberflaeche::Ergebnis::Nein,
         true},
        {Z::Auswerten_Patient, nullptr, 0, true},
        // no recording is open: the write fails, is reported, and the program stays
        {Z::Auswerten_Suche, &TForm_Auswertung::Tagphase_Geaendert, Oberflaeche::Ergebnis::Ja, false},
    };
    for (const Fall& f : faelle) {
        Definition::Programmzustand = f.zustand;
        Form_Auswertung->Taste_Speichern->show();
        if (f.flag)
            Form_Auswertung->*f.flag = true;
        const size_t vorher = dialog.Meldungen().size();
        dialog.Antworten({Oberflaeche::Ergebnis::OK});
        if (f.flag)
            dialog.Antworten({f.antwort});
        if (!f.geschlossen)
            dialog.Erwarten(Oberflaeche::Fehler);
        Form_Main->show();
        Form_Main->close();
        EXPECT_EQ(dialog.Meldungen().size() - vorher, f.flag ? (f.geschlossen ? 2u : 3u) : 1u)
            << int(f.zustand);
        if (f.flag) {
            EXPECT_EQ(dialog.Meldungen()[vorher + 1].text, "Do you want to save the changes?");
        }
        EXPECT_EQ(Form_Main->isVisible(), !f.geschlossen) << int(f.zustand);
        EXPECT_EQ(Definition::Programmzustand == Z::Beenden, f.geschlossen);
        if (f.flag)
            Form_Auswertung->*f.flag = false;
    }
}

} // namespace
