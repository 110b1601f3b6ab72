#include "tests/support/Support.h"

#include "basis/ui/Fehlerschutz.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KwTest::Benutzerdaten_Abschirmen();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // a handler that fails outside the main window (which shows its failures as an error message) is an
    // error message too: the test must declare it
    KwTest::Zustand_Zuruecksetzer_Installieren([] {
        Fehlerschutz::Anzeige_Setzen([](std::exception_ptr e) {
            QString text;
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& x) {
                text = QString::fromLocal8Bit(x.what());
            } catch (...) {
                text = QStringLiteral("exception of unknown type");
            }
            Oberflaeche::Dialog_Anzeigen(text, Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
        });
    });
    return RUN_ALL_TESTS();
}
