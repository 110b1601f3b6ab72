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

    // Shows a recording as the callers do: the records in the current slots, then the pipeline.
    void Zeigen(const Aufnahme_Bauer& a, const Definition::BD_Konfiguration& konfig = {}) {
        Definition::Aktuelle_Aufnahme = a.bd;
        Definition::Aktuelle_Oxi_Aufnahme = a.oxi;
        Definition::Aktuelle_Konfiguration = konfig;
        fenster->FormShow();
        QApplication::processEvents();
    }
    QString L(const char* name) const { return fenster->Beschriftung(QLatin1String(name)); }
    static int Punkte(const Chart::TChartSeries* s) { return s->Count(); }

    TForm_Auswertung* fenster = nullptr;
};

} // namespace KwTest
