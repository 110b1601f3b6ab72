#pragma once
// The program's windows as a test fixture: all fourteen created in their order, English texts from the
// source tree, and the message dialog answered from a script.
#include "app/Start.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Uebersetzung.h"
#include "basis/ui/Main.h"
#include "tests/support/Support.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace KwTest {

// The program's windows, created in their order, with the English texts of the source tree: where a window
// test of any layer, or a benchmark, hosts its window.
using Programm = std::unique_ptr<Start::Fensterliste>;
inline Programm Programm_Erzeugen() {
    Programm p = std::make_unique<Start::Fensterliste>();
    Start::Fenster_Erzeugen(*p);
    // the bootstrap took the test program's directory; the texts come from the source tree
    Sprachdateien_Aus_Quelle();
    InitForms::Texte_Alle_Formulare();
    return p;
}

class Programmfenster : public ::testing::Test {
protected:
    void SetUp() override {
        fenster = Programm_Erzeugen();
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = daten.Pfad();
    }
    void TearDown() override { fenster.reset(); }

    ScriptedDialog dialog;
    TempDir daten;
    Programm fenster;
};

// Runs f once the event loop that is about to start handles events.
inline void Danach(std::function<void()> f) {
    QTimer::singleShot(0, [f = std::move(f)] { f(); });
}

// Runs f once the panel shows (its run loop handles events then); long work before the run may
// handle timers, so a plain zero timer could come too early.
inline void Sobald(QWidget* panel, std::function<void()> f) {
    auto* t = new QTimer;
    t->setInterval(0);
    QObject::connect(t, &QTimer::timeout, [t, panel, f] {
        if (panel->isHidden())
            return;
        t->stop();
        t->deleteLater();
        f();
    });
    t->start();
}

} // namespace KwTest
