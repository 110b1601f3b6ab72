#pragma once
// The evaluation window where users meet it: inside the program's own main window, with all the program's
// windows created in their order, over recordings built in the test or read from files.
#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "basis/core/Definition.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"
#include "tests/support/Aufnahme_Bauer.h"
#include "tests/support/Programm.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

namespace KwTest {

class Auswertungsfenster : public Programmfenster {
protected:
    void SetUp() override {
        Programmfenster::SetUp();
        fenster = Form_Auswertung;
        // the panel lives in the main window's panel, as in the program
        Form_Main->resize(1366, 768);
        Form_Main->show();
        fenster->AktFormular->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        fenster = nullptr;
        Programmfenster::TearDown();
    }

    // The open recording of the records, as an opening hands it to the window.
    static Datenbank::Offene_Aufnahme Offen(const Aufnahme_Bauer& a,
                                            const Definition::BD_Konfiguration& konfig = {},
                                            const Definition::Patient_Satz& patient = {}) {
        Datenbank::Offene_Aufnahme o;
        o.Patient = patient;
        o.Aufnahme = a.bd;
        o.Proben = a.oxi;
        o.Konfiguration = konfig;
        o.Schreibbar = true;
        return o;
    }
    // Shows a recording as the opening builds it: the window takes it, then the pipeline.
    void Zeigen(const Aufnahme_Bauer& a, const Definition::BD_Konfiguration& konfig = {},
                const Definition::Patient_Satz& patient = {}) {
        fenster->Aufnahme_Setzen(Offen(a, konfig, patient));
        fenster->FormShow();
        QApplication::processEvents();
    }
    // The open recording changed as `aendern` says and shown anew, as another opening of it would.
    void Aendern(const std::function<void(Datenbank::Offene_Aufnahme&)>& aendern) {
        Datenbank::Offene_Aufnahme o = fenster->Aufnahme();
        aendern(o);
        fenster->Aufnahme_Setzen(std::move(o));
        fenster->FormShow();
    }
    QString L(const char* name) const { return fenster->Beschriftung(QLatin1String(name)); }
    static int Punkte(const Chart::TChartSeries* s) { return s->Count(); }

    TForm_Auswertung* fenster = nullptr;
};

} // namespace KwTest
