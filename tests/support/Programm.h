#pragma once
// The program's windows as a test fixture: all fourteen created in their order, English texts from the
// source tree, and the message dialog answered from a script.
#include "app/Start.h"
#include "basis/core/Definition.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/InitForms.h"
#include "basis/ui/Main.h"
#include "tests/support/Support.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace KwTest {

class Programmfenster : public ::testing::Test {
protected:
    void SetUp() override {
        fenster = std::make_unique<Start::Fensterliste>();
        Start::Fenster_Erzeugen(*fenster);
        // the bootstrap took the test program's directory; the texts come from the source tree
        Sprachdateien_Aus_Quelle();
        InitForms::Texte_Alle_Formulare();
        Definition::Datenbank_Pfad = daten.Pfad();
    }
    void TearDown() override { fenster.reset(); }

    ScriptedDialog dialog;
    TempDir daten;
    std::unique_ptr<Start::Fensterliste> fenster;
};

// Runs f once the event loop that is about to start handles events.
inline void Danach(std::function<void()> f) {
    QTimer::singleShot(0, [f = std::move(f)] { f(); });
}

} // namespace KwTest
