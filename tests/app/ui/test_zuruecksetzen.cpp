// One reset of the program-wide state: every module registers its reset, and the test programs run all of
// them around every test, so whatever one test leaves behind, the next starts from a fresh state.
#include "platform/core/Globaler_Zustand.h"
#include "platform/core/Uhr.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Uebersetzung.h"
#include "store/core/Datenbank.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>

namespace {

void Eigene_Anzeige(std::exception_ptr) {}

// Leaves something behind in every module.
void Alles_Veraendern() {
    Definition::Programmzustand = Definition::Zustand::Auswerten_Patient;
    Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = QStringLiteral("/anderswo");
    Einstellungen_Modell::Bearbeiten().Oxi_Basislinie = 90;
    Einstellungen_Modell::Anschluesse_Setzen({QStringLiteral("ttyUSB0")});
    Einstellungen_Modell::Geladen_Setzen(true);
    Uhr::Quelle_Setzen([] { return int64_t{42}; });
    Oberflaeche::Dialog_Setzen([](const QString&, int, uint16_t) { return Oberflaeche::Ergebnis::Ja; });
    Fehlerschutz::Anzeige_Setzen(&Eigene_Anzeige);
    InitForms::Uebersetzung_Setzen([] {});
    Datenbank::Sperre_Versuche = 1;
}

void Frisch_Pruefen() {
    EXPECT_EQ(Definition::Programmzustand, Definition::Zustand::Anlauf);
    EXPECT_TRUE(Einstellungen_Modell::Datenbank_Verzeichnis().isEmpty());
    EXPECT_EQ(Einstellungen_Modell::Werte(), Einstellungen_Speicher::Standardwerte(QString()));
    EXPECT_TRUE(Einstellungen_Modell::Anschluesse().isEmpty());
    EXPECT_FALSE(Einstellungen_Modell::Geladen());
    EXPECT_NE(Uhr::Jetzt_ms(), 42);
    // no dialog installed: the message box answers cancel
    EXPECT_EQ(Oberflaeche::Dialog_Anzeigen(QStringLiteral("?"), Oberflaeche::Bestaetigung,
                                           Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein),
              Oberflaeche::Ergebnis::Abbruch);
    // the error display is the test program's own again
    Fehlerschutz::Anzeige_Funktion anzeige = Fehlerschutz::Anzeige_Setzen(nullptr);
    using Zeiger = void (*)(std::exception_ptr);
    EXPECT_FALSE(anzeige.target<Zeiger>() && *anzeige.target<Zeiger>() == &Eigene_Anzeige);
    Fehlerschutz::Anzeige_Setzen(anzeige);
    EXPECT_FALSE(InitForms::Uebersetzung_Setzen(nullptr));
    EXPECT_EQ(Datenbank::Sperre_Versuche, 40);
}

} // namespace

TEST(Zuruecksetzen, EveryModuleRegistersItsReset) {
    const QStringList module = Globaler_Zustand::Module();
    for (const char* m : {"Uhr", "Definition", "Einstellungen_Modell", "Oberflaeche", "Fehlerschutz",
                          "InitForms", "Datenbank"})
        EXPECT_TRUE(module.contains(QLatin1String(m))) << m;
}

// What the test programs run after a test (and before the next) leaves every module fresh.
TEST(Zuruecksetzen, AFreshStateFollowsAnyTest) {
    KwTest::Zustand_Zuruecksetzer* zuruecksetzer = KwTest::Installierter_Zuruecksetzer();
    ASSERT_NE(zuruecksetzer, nullptr); // installed by the test program's main
    Alles_Veraendern();
    zuruecksetzer->OnTestEnd(*::testing::UnitTest::GetInstance()->current_test_info());
    Frisch_Pruefen();
}
