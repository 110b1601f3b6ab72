#pragma once
// The evaluation window alone, at its design size, over recordings built in the test or read from files.
#include "chart/ChartWidget.h"
#include "evaluation/ui/Auswertung.h"
#include "shell/core/Definition.h"
#include "shell/ui/Formulare.h"
#include "tests/evaluation/core/Aufnahme_Bauer.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace KwTest {

// tests/support (its header's printer of QString is also in the recordings' builder)
void Sprachdateien_Aus_Quelle();

class Auswertungsfenster : public ::testing::Test {
protected:
    void SetUp() override {
        Sprachdateien_Aus_Quelle();
        fenster = std::make_unique<TForm_Auswertung>();
        Form_Auswertung = fenster.get();
        // without a main window the panel lives in the window itself
        fenster->resize(1000, 680);
        fenster->AktFormular->setGeometry(0, 0, 1000, 680);
        fenster->show();
        fenster->AktFormular->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        Form_Auswertung = nullptr;
        fenster.reset();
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

    std::unique_ptr<TForm_Auswertung> fenster;
};

} // namespace KwTest
