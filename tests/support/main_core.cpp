#include "tests/support/Support.h"

#include <gtest/gtest.h>
#ifdef KW_TEST_ZEICHNEN
// drawing with fonts (reports, charts) wants a GUI application, still without widgets
#include <QGuiApplication>
using Anwendung = QGuiApplication;
#else
#include <QCoreApplication>
using Anwendung = QCoreApplication;
#endif

int main(int argc, char** argv) {
#ifdef KW_TEST_ZEICHNEN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    KwTest::Benutzerdaten_Abschirmen();
    Anwendung app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    KwTest::Zustand_Zuruecksetzer_Installieren();
    return RUN_ALL_TESTS();
}
