#include "platform/ui/Eingabemaske.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(Eingabemaske, Translation) {
    struct Fall {
        const char *maske, *qt;
        bool speichern;
    };
    const Fall faelle[] = {
        {"LAAA;0; ", "ANNN; ", false},
        {"!99.99.0000;1;_", "00.00.9999;_", true},
        {"!99/99/0000;1;_", "00/00/9999;_", true},
        {">LLL;0;_", ">AAA;_", false},
        {"0\\A9;1;_", "9\\A0;_", true},
        {"<>cc", "!xx;_", true},
    };
    for (const auto& f : faelle) {
        auto m = Eingabemaske::Uebersetzen(f.maske);
        EXPECT_EQ(m.qt_maske, QString::fromLatin1(f.qt)) << f.maske;
        EXPECT_EQ(m.literale_speichern, f.speichern) << f.maske;
    }
}

TEST(Eingabemaske, ALetterThenAlphanumericsMaskTakesALetterFirst) {
    QLineEdit e;
    e.setInputMask(Eingabemaske::Uebersetzen("LAAA;0; ").qt_maske);
    e.setText("KARD");
    EXPECT_EQ(e.text(), "KARD");
    e.setText("1ABC"); // the first position takes letters only
    EXPECT_NE(e.text(), "1ABC");
}
