#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/BitteWarten.h"
#include "basis/ui/DlgForm.h"
#include "tests/support/Programm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <vector>

namespace T = Oberflaeche::Tasten;

namespace {

class DlgFormTest : public ::testing::Test {
protected:
    void SetUp() override { KwTest::Sprachdateien_Aus_Quelle(); }
};

std::vector<int> Linke_Kanten(const TDlgFrm& d) {
    std::vector<int> l;
    for (int i = 0; i < d.Tastenzahl(); ++i)
        l.push_back(d.BitBtn[i]->x());
    return l;
}

} // namespace

TEST_F(DlgFormTest, ButtonRowIsCentredAndSizedByTheButtonCount) {
    struct Fall {
        uint16_t tasten;
        int breite;
        std::vector<int> links;
        std::vector<QString> beschriftung;
    };
    const Fall faelle[] = {
        {T::OK, 150, {15}, {"OK"}},                                          // 120 + 30
        {T::Ja | T::Nein, 270, {12, 137}, {"&Yes", "&No"}},                  // (270 - 245) / 2 rounded down
        {T::Abbruch | T::Wiederholen, 270, {12, 137}, {"Cancel", "&Retry"}}, // bit order, not argument order
        {T::Ja | T::Nein | T::Abbruch, 390, {10, 135, 260}, {"&Yes", "&No", "Cancel"}},
        {T::Ja | T::Nein | T::OK | T::Abbruch, 390, {10, 135, 260}, {"&Yes", "&No", "OK"}}, // at most three
    };
    for (const Fall& f : faelle) {
        TDlgFrm d;
        d.Aufbauen(QStringLiteral("Ok."), Oberflaeche::Information, f.tasten);
        SCOPED_TRACE(f.tasten);
        ASSERT_LT(d.Label1->height(), 34);
        EXPECT_EQ(d.width(), f.breite);
        EXPECT_EQ(d.height(), 34 + 33 + 10); // icon, button, margin
        EXPECT_EQ(Linke_Kanten(d), f.links);
        for (int i = 0; i < d.Tastenzahl(); ++i) {
            EXPECT_EQ(d.BitBtn[i]->text(), f.beschriftung[i]);
            EXPECT_EQ(d.BitBtn[i]->size(), QSize(120, 33));
            EXPECT_EQ(d.BitBtn[i]->mapTo(&d, QPoint(0, 0)).y(), d.height() - 38 + 4);
            EXPECT_FALSE(d.BitBtn[i]->isHidden());
        }
        for (int i = d.Tastenzahl(); i < 3; ++i)
            EXPECT_TRUE(d.BitBtn[i]->isHidden());
    }
}

TEST_F(DlgFormTest, LongAndMultiLineMessagesGrowTheWindow) {
    TDlgFrm d;
    // wider than the button row, narrower than the test's screen (wider lines break: see below)
    const QString lang = QString(40, QLatin1Char('W'));
    d.Aufbauen(lang + QStringLiteral("\r\nzweite Zeile\r\ndritte Zeile"), Oberflaeche::Fehler, T::OK);
    EXPECT_EQ(d.Label1->text().count(QLatin1Char('\n')), 2);
    EXPECT_FALSE(d.Label1->text().contains(QLatin1Char('\r')));
    EXPECT_GT(d.width(), 150);
    EXPECT_EQ(d.width(), 51 + d.Label1->width() + 10);
    EXPECT_GT(d.Label1->height(), 34);
    EXPECT_EQ(d.height(), 4 + d.Label1->height() + 33 + 10);
    EXPECT_EQ(d.BitBtn[0]->x(), (d.width() - 120) / 2);
    EXPECT_EQ(d.windowTitle(), "Error");
}

TEST_F(DlgFormTest, ResultIsTheClickedButtonAndTwoWhenClosedByTheFrame) {
    enum { Rahmen = -1, Esc = -2, Eingabe = -3 };
    struct Fall {
        uint16_t tasten;
        int taste; // a button's index, or how the window is left without a click
        int ergebnis;
    };
    const Fall faelle[] = {
        {T::Ja | T::Nein, 0, Oberflaeche::Ergebnis::Ja},
        {T::Ja | T::Nein, 1, Oberflaeche::Ergebnis::Nein},
        {T::Ja | T::Nein, Rahmen, Oberflaeche::Ergebnis::Abbruch},
        // Esc is cancel, never the no of a yes/no question: the caller can tell "go back" from "discard"
        {T::Ja | T::Nein, Esc, Oberflaeche::Ergebnis::Abbruch},
        {T::Ja | T::Nein, Eingabe, Oberflaeche::Ergebnis::Ja},
        {T::Abbruch | T::Alle, 1, Oberflaeche::Ergebnis::Alle},
        {T::OK, Rahmen, Oberflaeche::Ergebnis::Abbruch},
        {T::OK | T::Abbruch, Eingabe, Oberflaeche::Ergebnis::OK},
        // cancel as the default: Enter alone does not confirm
        {T::OK | T::Abbruch | T::Vorgabe_Abbruch, Eingabe, Oberflaeche::Ergebnis::Abbruch},
        {T::OK | T::Abbruch | T::Vorgabe_Abbruch, 0, Oberflaeche::Ergebnis::OK},
        {T::OK | T::Abbruch | T::Vorgabe_Abbruch, Esc, Oberflaeche::Ergebnis::Abbruch},
        // a question whose yes deletes: Enter answers no, the yes still takes a click
        {T::Ja | T::Nein | T::Vorgabe_Nein, Eingabe, Oberflaeche::Ergebnis::Nein},
        {T::Ja | T::Nein | T::Vorgabe_Nein, 0, Oberflaeche::Ergebnis::Ja},
        {T::Ja | T::Nein | T::Vorgabe_Nein, Esc, Oberflaeche::Ergebnis::Abbruch},
        {T::Abbrechen | T::Alle | T::Vorgabe_Abbruch, Eingabe, Oberflaeche::Ergebnis::Abbrechen},
    };
    for (const Fall& f : faelle) {
        KwTest::Danach([&] {
            auto* d = qobject_cast<TDlgFrm*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(DlgFrm, d);
            EXPECT_EQ(d->Tastenzahl(), 2 - (f.tasten == T::OK));
            if (f.taste == Rahmen) {
                d->close();
            } else if (f.taste == Esc || f.taste == Eingabe) {
                // to the button that has the focus, as the keyboard sends it
                QWidget* ziel = d->focusWidget() ? d->focusWidget() : d;
                QKeyEvent druck(QEvent::KeyPress, f.taste == Esc ? Qt::Key_Escape : Qt::Key_Return,
                                Qt::NoModifier);
                QApplication::sendEvent(ziel, &druck);
            } else {
                d->BitBtn[f.taste]->click();
            }
        });
        EXPECT_EQ(DlgForm::Dialog_Anzeigen(QStringLiteral("Frage?"), Oberflaeche::Bestaetigung, f.tasten),
                  f.ergebnis)
            << f.tasten << " " << f.taste;
        EXPECT_EQ(DlgFrm, nullptr);
    }
}

TEST_F(DlgFormTest, OffersOnlyACloseButtonAndComesBackWhenMinimised) {
    bool zurueck = false;
    KwTest::Danach([&] {
        auto* d = qobject_cast<TDlgFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // a window manager that offers minimising anyway: the message must not vanish while the
        // windows behind it wait for it
        d->setWindowState(Qt::WindowMinimized);
        KwTest::Danach([&, d] {
            zurueck = !d->isMinimized() && d->isVisible();
            d->BitBtn[0]->click();
        });
    });
    EXPECT_EQ(DlgForm::Dialog_Anzeigen(QStringLiteral("Ok."), Oberflaeche::Information, T::OK),
              Oberflaeche::Ergebnis::OK);
    EXPECT_TRUE(zurueck);
}

using WartenUndMeldung = KwTest::Programmfenster;

// A message shown while the wait window is up (a damaged file found during a long opening) must not sit
// behind it, where nobody could answer it: the wait window steps aside and comes back afterwards.
TEST_F(WartenUndMeldung, AMessageIsNeverHiddenBehindTheWaitWindow) {
    // the program's own message dialog and wait window, as it installs them
    const Oberflaeche::Dialog_Funktion vorher = Oberflaeche::Dialog_Setzen(&DlgForm::Dialog_Anzeigen);
    const Oberflaeche::Warten_Funktionen warten_vorher = Oberflaeche::Warten_Setzen(Form_BitteWarten->Funktionen());
    Oberflaeche::Warten_Zeigen(QStringLiteral("Bitte warten"));
    ASSERT_TRUE(Form_BitteWarten->isVisible());
    bool warten_sichtbar = true;
    KwTest::Danach([&] {
        auto* d = qobject_cast<TDlgFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        warten_sichtbar = Form_BitteWarten->isVisible();
        d->BitBtn[0]->click();
    });
    EXPECT_EQ(Oberflaeche::Dialog_Anzeigen(QStringLiteral("Datei beschädigt"), Oberflaeche::Fehler, T::OK),
              Oberflaeche::Ergebnis::OK);
    EXPECT_FALSE(warten_sichtbar);
    EXPECT_TRUE(Form_BitteWarten->isVisible()) << "the long work goes on under its wait window";
    Oberflaeche::Warten_Schliessen();
    Oberflaeche::Warten_Setzen(warten_vorher);
    Oberflaeche::Dialog_Setzen(vorher);
}

// A message wider than the screen (the "recording file was replaced" message runs to about 1,440 pixels in
// one line) is broken into lines, so the window fits on the screen it opens on and every word is shown;
// so is a path without a blank. A message that fits keeps its one line.
TEST_F(DlgFormTest, ALongMessageIsBrokenToFitTheScreen) {
    const QString satz = QStringLiteral(
        "The recording file /daten/praxis/KARDILON/Patient_4711_12.VEX was replaced at another workstation "
        "while it was open here. It is shown as it was opened; save it under its name only if your changes "
        "are meant to replace the other one, otherwise close it: your changes are still shown");
    const QString pfad = QStringLiteral("/daten/") + QString(60, QLatin1Char('x')) + QStringLiteral("/") +
                         QString(60, QLatin1Char('y')) + QStringLiteral(".VEX");
    struct Fall {
        QString text;
        bool umbrochen;
    };
    const Fall faelle[] = {{satz + QStringLiteral(" ") + satz, true},
                           {pfad + pfad + pfad, true},
                           {QStringLiteral("Short line.\r\nSecond line."), false}};
    for (const Fall& f : faelle) {
        TDlgFrm d;
        d.Aufbauen(f.text, Oberflaeche::Warnung, T::OK);
        SCOPED_TRACE(f.text.left(20).toStdString());
        const QString gezeigt = d.Label1->text();
        EXPECT_LE(d.width(), d.Hoechste_Breite());
        EXPECT_EQ(d.width(), std::max(51 + d.Label1->width() + 10, 150));
        EXPECT_EQ(d.height(), std::max(4 + d.Label1->height(), 34) + 33 + 10);
        const int zeilen = gezeigt.count(QLatin1Char('\n')) + 1;
        if (f.umbrochen)
            EXPECT_GT(zeilen, 2);
        else
            EXPECT_EQ(zeilen, 2);
        // nothing lost: the same characters apart from the breaks
        QString ohne = gezeigt;
        ohne.remove(QLatin1Char('\n'));
        QString erwartet = f.text;
        erwartet.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        EXPECT_EQ(ohne.remove(QLatin1Char(' ')), erwartet.remove(QLatin1Char(' ')));
    }
}
