#include "tests/support/Support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    KwTest::Benutzerdaten_Abschirmen();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    KwTest::Zustand_Zuruecksetzer_Installieren();
    return RUN_ALL_TESTS();
}
