#include "tests/support/Support.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KwTest::Benutzerdaten_Abschirmen();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    KwTest::Zustand_Zuruecksetzer_Installieren();
    return RUN_ALL_TESTS();
}
