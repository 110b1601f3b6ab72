// The preview window on a synthetic page list: its keys and buttons, how it is left (Mit_Tasten_Verlassen),
// and a failing print from it.
#include "reports/ui/MyPreview.h"
#include "basis/core/Definition.h"
#include "basis/core/Oberflaeche.h"
#include "basis/core/Text.h"
#include "tests/reports/ui/Seitenliste.h"
#include "tests/support/Support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class Vorschau : public ::testing::Test {
protected:
    void SetUp() override {
        KwTest::Sprachdateien_Aus_Quelle();
        v.resize(800, 600);
        v.Vorschau_Starten(KwTest::Leere_Seiten(3), 100);
        v.show();
        QApplication::processEvents();
    }
    QScrollBar* V() { return v.ScrollBox1->verticalScrollBar(); }
    QScrollBar* H() { return v.ScrollBox1->horizontalScrollBar(); }
    void Taste(int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, m, text);
        QApplication::sendEvent(&v, &e);
    }
    TForm_MyPreview v;
};

TEST_F(Vorschau, KeysPageAndScrollAsTheTableSays) {
    // where the vertical scroll bar stands: at the top, at its end, or one viewport further
    enum Stand { Oben, Ende, Eine_Hoehe, Mitte };
    struct Fall {
        const char* name;
        int seite;
        Stand vorher;
        int key;
        Qt::KeyboardModifiers mod;
        QString text;
        int seite_nachher;
        Stand nachher;
    };
    const Qt::KeyboardModifiers K = Qt::NoModifier, C = Qt::ControlModifier, S = Qt::ShiftModifier;
    const Fall faelle[] = {
        {"Page Down scrolls within the page", 1, Oben, Qt::Key_PageDown, K, {}, 1, Eine_Hoehe},
        {"Page Down at the page's end turns to the next page", 1, Ende, Qt::Key_PageDown, K, {}, 2, Oben},
        {"Page Down at the last page's end stays at its end", 3, Ende, Qt::Key_PageDown, K, {}, 3, Ende},
        {"Ctrl+Page Down acts too", 2, Ende, Qt::Key_PageDown, C, {}, 3, Oben},
        {"Shift+Page Down does nothing", 1, Oben, Qt::Key_PageDown, S, {}, 1, Oben},
        {"Page Up at the top turns back to the previous page's end", 2, Oben, Qt::Key_PageUp, K, {}, 1, Ende},
        {"Page Up at the first page's top stays", 1, Oben, Qt::Key_PageUp, K, {}, 1, Oben},
        {"Page Up scrolls back to the top", 2, Eine_Hoehe, Qt::Key_PageUp, K, {}, 2, Oben},
        {"End", 1, Oben, Qt::Key_End, K, {}, 1, Ende},
        {"Home", 1, Ende, Qt::Key_Home, K, {}, 1, Oben},
        {"Up at the top turns back to the previous page's end", 3, Oben, Qt::Key_Up, K, {}, 2, Ende},
        {"Up at the first page's top stays", 1, Oben, Qt::Key_Up, K, {}, 1, Oben},
        {"Down at the page's end turns to the next page", 1, Ende, Qt::Key_Down, K, {}, 2, Oben},
        {"Down at the last page's end stays", 3, Ende, Qt::Key_Down, K, {}, 3, Ende},
        {"Down scrolls by a step", 1, Oben, Qt::Key_Down, K, {}, 1, Mitte},
        {"'n' on the last page does nothing", 3, Oben, Qt::Key_N, K, "n", 3, Oben},
        {"'N' turns to the next page", 1, Oben, Qt::Key_N, S, "N", 2, Oben},
        {"'E' shows the last page", 1, Oben, Qt::Key_E, S, "E", 3, Oben},
        {"'e' too", 2, Oben, Qt::Key_E, K, "e", 3, Oben},
        {"'p' on the first page does nothing", 1, Oben, Qt::Key_P, K, "p", 1, Oben},
        {"'P' turns back", 2, Oben, Qt::Key_P, S, "P", 1, Oben},
        {"'X' does nothing", 2, Oben, Qt::Key_X, S, "X", 2, Oben},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        v.Seite_Zeigen(f.seite);
        QApplication::processEvents();
        ASSERT_GT(V()->maximum(), 0) << "the page must be taller than the window";
        const int ende = V()->maximum();
        const int hoehe = v.ScrollBox1->viewport()->height();
        V()->setValue(f.vorher == Oben ? 0 : f.vorher == Ende ? ende : hoehe);
        Taste(f.key, f.mod, f.text);
        EXPECT_EQ(v.Seite(), f.seite_nachher);
        switch (f.nachher) {
        case Oben:
            EXPECT_EQ(V()->value(), 0);
            break;
        case Ende:
            EXPECT_EQ(V()->value(), V()->maximum());
            break;
        case Eine_Hoehe:
            EXPECT_EQ(V()->value(), hoehe);
            break;
        case Mitte:
            EXPECT_EQ(V()->value(), V()->singleStep());
            break;
        }
        EXPECT_TRUE(v.isVisible());
    }
}

TEST_F(Vorschau, LeftAndRightScrollOnlyWithCtrl) {
    v.Taste_Zoom_PlusClick();
    v.Taste_Zoom_PlusClick();
    v.Taste_Zoom_PlusClick();
    QApplication::processEvents();
    ASSERT_GT(H()->maximum(), H()->singleStep());
    Taste(Qt::Key_Right);
    EXPECT_EQ(H()->value(), 0);
    Taste(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(H()->value(), H()->singleStep());
    Taste(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(H()->value(), std::min(H()->maximum(), H()->singleStep() + v.ScrollBox1->viewport()->width()));
    Taste(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    Taste(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(H()->value(), 0);
}

TEST_F(Vorschau, ButtonsPageAndZoom) {
    struct Fall {
        const char* name;
        QToolButton* TForm_MyPreview::*taste;
        int seite_vorher, seite, zoom;
    };
    using F = TForm_MyPreview;
    const Fall faelle[] = {
        {"last", &F::Taste_Last, 1, 3, 100},
        {"first", &F::Taste_First, 3, 1, 100},
        {"next", &F::Taste_Vor, 2, 3, 100},
        {"next on the last page", &F::Taste_Vor, 3, 3, 100},
        {"previous", &F::Taste_Zurueck, 2, 1, 100},
        {"previous on the first page", &F::Taste_Zurueck, 1, 1, 100},
        {"zoom in", &F::Taste_Zoom_Plus, 2, 2, 100 + F::Zoom_Schritt},
        {"zoom out", &F::Taste_Zoom_Minus, 2, 2, 100 - F::Zoom_Schritt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        v.Vorschau_Starten(KwTest::Leere_Seiten(3), 100);
        v.Seite_Zeigen(f.seite_vorher);
        const int breite = v.ScrollBox1->widget()->width();
        (v.*f.taste)->click();
        EXPECT_EQ(v.Seite(), f.seite);
        EXPECT_EQ(v.Zoom(), f.zoom);
        if (f.zoom != 100) {
            EXPECT_EQ(v.ScrollBox1->widget()->width() > breite, f.zoom > 100);
        }
        EXPECT_TRUE(v.isVisible());
    }
}

TEST_F(Vorschau, HowItIsLeftSetsTheFlag) {
    struct Fall {
        const char* name;
        std::function<void(TForm_MyPreview&)> verlassen;
        uint8_t beendet;
    };
    const Fall faelle[] = {
        {"its close button", [](TForm_MyPreview& f) { f.Taste_Abbruch->click(); }, 1},
        {"the frame's close box", [](TForm_MyPreview& f) { f.close(); }, 0},
        {"Esc",
         [](TForm_MyPreview& f) {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
             QApplication::sendEvent(&f, &e);
         },
         0},
        {"'x'",
         [](TForm_MyPreview& f) {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
             QApplication::sendEvent(&f, &e);
         },
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        v.show();
        f.verlassen(v);
        QApplication::processEvents();
        EXPECT_FALSE(v.isVisible());
        EXPECT_EQ(v.Mit_Tasten_Verlassen(), f.beendet == 1);
        // the page-change texts: the caption of the settings window's close button and the window's title
        EXPECT_EQ(v.Taste_Abbruch->text(), Text::T("Form_Einstellungen", "Taste_Abbrechen"));
        EXPECT_EQ(v.windowTitle(), Text::T("Form_MyPreview", "Titel"));
    }
}

TEST_F(Vorschau, PrintingFromItRunsThePrintAndClosesAFailedOneStaysOpen) {
    int gedruckt = 0;
    v.Drucken = [&gedruckt] { ++gedruckt; };
    v.Taste_Drucker->click();
    EXPECT_EQ(gedruckt, 1);
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(v.Mit_Tasten_Verlassen());

    KwTest::ScriptedDialog dialog;
    dialog.Erwarten(Oberflaeche::Fehler);
    v.show();
    v.Drucken = [] { throw Definition::Exception(QStringLiteral("the printer refused")); };
    v.Taste_Drucker->click();
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(v.Mit_Tasten_Verlassen());
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains("the printer refused"));
}

} // namespace
