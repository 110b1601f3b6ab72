#include "basis/core/Definition.h"
#include "basis/ui/Eingebettet.h"
#include "basis/ui/Fehlerschutz.h"
#include "tests/support/Programm.h"

#include <stdexcept>
#include <vector>

using Z = Definition::Zustand;
using KwTest::Danach;

namespace {

class EinbettungTest : public ::testing::Test {
protected:
    void SetUp() override { Definition::Programmzustand = Z::Leerlauf; }
};

} // namespace

TEST_F(EinbettungTest, NestedRunsEndOnTheirOwnModalResult) {
    int aussen = 0, innen = 0;
    int innen_ergebnis = -1;
    Danach([&] {
        Danach([&] { innen = 1; }); // only the inner run ends
        innen_ergebnis = Einbettung::Laufen(innen);
        EXPECT_EQ(Einbettung::Tiefe(), 1);
        Danach([&] { aussen = 2; });
    });
    EXPECT_EQ(Einbettung::Laufen(aussen), 2);
    EXPECT_EQ(innen_ergebnis, 1);
    EXPECT_EQ(Einbettung::Tiefe(), 0);
}

TEST_F(EinbettungTest, ClosingProgramEndsEveryNestedRunWithZero) {
    int aussen = 0, innen = 0;
    int innen_ergebnis = -1;
    Danach([&] {
        // set directly, as any handler may: the loops see it after the event
        Danach([] { Definition::Programmzustand = Z::Beenden; });
        innen_ergebnis = Einbettung::Laufen(innen);
    });
    EXPECT_EQ(Einbettung::Laufen(aussen), 0);
    EXPECT_EQ(innen_ergebnis, 0);
    EXPECT_EQ(Einbettung::Laufen(aussen), 0); // a closing program runs no new loop
}

TEST_F(EinbettungTest, FailingHandlerIsReportedAndTheRunGoesOn) {
    std::vector<std::string> gemeldet;
    auto vorher = Fehlerschutz::Anzeige_Setzen([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            gemeldet.push_back(x.what());
        }
    });
    int ergebnis = 0;
    QTimer::singleShot(0, Fehlerschutz::Geschuetzt([] { throw std::runtime_error("kaputt"); }));
    QTimer::singleShot(20, [&] { ergebnis = 1; });
    EXPECT_EQ(Einbettung::Laufen(ergebnis), 1);
    EXPECT_EQ(gemeldet, std::vector<std::string>{"kaputt"});
    Fehlerschutz::Anzeige_Setzen(vorher);
}

TEST_F(EinbettungTest, WindowShowsItsPanelWhileItRuns) {
    struct Fenster : TEingebettetes_Formular {
        Fenster() : TEingebettetes_Formular(nullptr, 200, 100) {}
        int gezeigt = 0;
        void FormShow() override {
            ++gezeigt;
            EXPECT_FALSE(AktFormular->isHidden());
            EXPECT_EQ(ModalResult(), 0);
            Danach([this] { ModalResult_Setzen(2); });
        }
    } fenster;
    fenster.ModalResult_Setzen(1); // a result left from the last run does not end the next one
    EXPECT_EQ(fenster.Anzeigen(), 2);
    EXPECT_EQ(fenster.gezeigt, 1);
    EXPECT_TRUE(fenster.AktFormular->isHidden());
}
