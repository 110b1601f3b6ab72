// Keys pressed with Alt type nothing into any kind of field; AltGr characters and the access keys of
// buttons still work.
#include "platform/ui/Tastenfilter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An ordinary dialog with one field of each kind and a button with the access key S.
struct Dialog {
    QDialog fenster;
    QLineEdit* zeile = new QLineEdit(&fenster);
    QSpinBox* zahl = new QSpinBox(&fenster);
    QComboBox* liste = new QComboBox(&fenster);
    QComboBox* auswahl = new QComboBox(&fenster);
    QTextEdit* text = new QTextEdit(&fenster);
    QPlainTextEdit* klartext = new QPlainTextEdit(&fenster);
    QPushButton* speichern = new QPushButton(QStringLiteral("&Save"), &fenster);
    int gedrueckt = 0;

    Dialog() {
        auto* spalte = new QVBoxLayout(&fenster);
        for (QWidget* w : std::initializer_list<QWidget*>{zeile, zahl, liste, auswahl, text, klartext, speichern})
            spalte->addWidget(w);
        zahl->setRange(0, 999);
        liste->setEditable(true);
        auswahl->addItems({QStringLiteral("alpha"), QStringLiteral("west"), QStringLiteral("9")});
        QObject::connect(speichern, &QPushButton::clicked, [this] { ++gedrueckt; });
        fenster.show();
        QApplication::setActiveWindow(&fenster);
    }
};

void Taste(QWidget* w, Qt::Key taste, const QString& text, Qt::KeyboardModifiers mit) {
    w->setFocus();
    QTest::sendKeyEvent(QTest::Click, w, taste, text, mit);
}

} // namespace

TEST(Tastenfilter, AltTypesNothingIntoAnyKindOfFieldWhileAltGrAndPlainKeysDo) {
    Tastenfilter::Installieren();
    Tastenfilter::Installieren(); // once is enough; a second call adds nothing
    Dialog d;
    struct Fall {
        const char* feld;
        QWidget* ziel;
        std::function<QString()> inhalt;
    };
    const Fall faelle[] = {
        {"line edit", d.zeile, [&] { return d.zeile->text(); }},
        {"spin box", d.zahl, [&] { return d.zahl->text(); }},
        {"editable combo box", d.liste, [&] { return d.liste->currentText(); }},
        {"combo box that searches as you type", d.auswahl, [&] { return d.auswahl->currentText(); }},
        {"text editor", d.text, [&] { return d.text->toPlainText(); }},
        {"plain text editor", d.klartext, [&] { return d.klartext->toPlainText(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.feld);
        const QString vorher = f.inhalt();
        Taste(f.ziel, Qt::Key_W, QStringLiteral("w"), Qt::AltModifier);
        Taste(f.ziel, Qt::Key_9, QStringLiteral("9"), Qt::AltModifier);
        Taste(f.ziel, Qt::Key_W, QStringLiteral("W"), Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_EQ(f.inhalt(), vorher);
        // the same keys without Alt, and a character typed with AltGr, arrive
        Taste(f.ziel, Qt::Key_9, QStringLiteral("9"), Qt::NoModifier);
        EXPECT_NE(f.inhalt(), vorher);
        const QString mit_neun = f.inhalt();
        if (f.ziel != d.zahl && f.ziel != d.auswahl) {
            Taste(f.ziel, Qt::Key_At, QStringLiteral("@"), Qt::GroupSwitchModifier);
            EXPECT_EQ(f.inhalt(), mit_neun + QStringLiteral("@"));
        }
    }
    EXPECT_EQ(d.gedrueckt, 0);
    // the access key presses its button (it shows itself pressed for a moment first)
    Taste(d.zeile, Qt::Key_S, QStringLiteral("s"), Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.gedrueckt == 1; }));
    EXPECT_EQ(d.zeile->text(), QStringLiteral("9@"));
}

// An open menu takes Alt with a letter as the choice of the entry with that access key.
TEST(Tastenfilter, AnOpenMenuStillTakesAltWithTheLetterOfAnEntry) {
    Tastenfilter::Installieren();
    QMenu menu;
    int gewaehlt = 0;
    QObject::connect(menu.addAction(QStringLiteral("&Undo")), &QAction::triggered, [&] { ++gewaehlt; });
    menu.popup(QPoint(0, 0));
    QTest::keyClick(&menu, Qt::Key_U, Qt::AltModifier);
    EXPECT_EQ(gewaehlt, 1);
}
