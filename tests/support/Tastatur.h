#pragma once
// A user at the keyboard: the main window shown and active, as on the desk, and keys sent as the keyboard
// sends them, to the window that has the focus (an open popup or message box when there is one), so the
// program's shortcuts see them first.
#include "basis/ui/Main.h"
#include "basis/ui/Formulare.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace KwTest {

// Shows the main window and makes it the active window.
inline void Hauptfenster_Aktivieren() {
    Form_Main->show();
    Form_Main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form_Main));
}

// Presses and releases a key where the keyboard sends it: to an open popup (a list's drop-down), else to
// the window that has the focus. When none has it (a message box or a drop-down closed), the main window gets
// it back first, as the window manager gives it.
inline void Druecken(Qt::Key taste, Qt::KeyboardModifiers umschalter = Qt::NoModifier) {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup->windowHandle(), taste, umschalter);
        return;
    }
    QWindow* fenster = QGuiApplication::focusWindow();
    if (!fenster || !fenster->isVisible() || fenster->type() == Qt::Popup) {
        ASSERT_NO_FATAL_FAILURE(Hauptfenster_Aktivieren());
        fenster = Form_Main->windowHandle();
    }
    QTest::keyClick(fenster, taste, umschalter);
}

} // namespace KwTest
