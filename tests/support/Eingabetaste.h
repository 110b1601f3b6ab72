#pragma once
// The program's real message box in a test: a step run on the box once it is up (Im_Dialog), the box in
// place of a test's scripted one (Echter_Dialog), and a user who answers every message by pressing Enter
// (Eingabetaste): each message shows in the real box and gets the Enter key at the button that has the
// focus, as the keyboard sends it. For the life of the object; the dialog in force before (a test's
// ScriptedDialog) is back afterwards.
#include "basis/core/Oberflaeche.h"
#include "basis/ui/DlgForm.h"
#include "basis/ui/Formulare.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace KwTest {

// Runs f on the program's message box once it is up and the active window (the event loop that shows it
// may start after other events); fails the test when none comes up.
inline void Im_Dialog(std::function<void(TDlgFrm*)> f, int versuch = 0) {
    QTimer::singleShot(versuch == 0 ? 0 : 10, [f = std::move(f), versuch]() mutable {
        TDlgFrm* d = DlgFrm;
        if (d && d->isVisible() && d->isActiveWindow())
            f(d);
        else if (versuch < 500)
            Im_Dialog(std::move(f), versuch + 1);
        else
            ADD_FAILURE() << "no message box came up";
    });
}

class Eingabetaste {
public:
    Eingabetaste() {
        vorher_ = Oberflaeche::Dialog_Setzen([this](const QString& meldung, int typ, uint16_t tasten) {
            texte_ << meldung;
            Im_Dialog([](TDlgFrm* d) {
                // at the button that has the focus, as the keyboard sends it
                QWidget* ziel = d->focusWidget() ? d->focusWidget() : d;
                QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(ziel, &druck);
                QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(ziel, &los);
            });
            const int ergebnis = DlgForm::Dialog_Anzeigen(meldung, typ, tasten);
            ergebnisse_.push_back(ergebnis);
            return ergebnis;
        });
    }
    ~Eingabetaste() { Oberflaeche::Dialog_Setzen(vorher_); }
    Eingabetaste(const Eingabetaste&) = delete;
    Eingabetaste& operator=(const Eingabetaste&) = delete;

    // The messages shown, in order, and what Enter answered to each.
    const QStringList& Texte() const { return texte_; }
    const std::vector<int>& Ergebnisse() const { return ergebnisse_; }

private:
    Oberflaeche::Dialog_Funktion vorher_;
    QStringList texte_;
    std::vector<int> ergebnisse_;
};

// The program's own message box in place of a test's scripted one, for the life of the object.
struct Echter_Dialog {
    Oberflaeche::Dialog_Funktion vorher = Oberflaeche::Dialog_Setzen(&DlgForm::Dialog_Anzeigen);
    ~Echter_Dialog() { Oberflaeche::Dialog_Setzen(vorher); }
    Echter_Dialog() = default;
    Echter_Dialog(const Echter_Dialog&) = delete;
    Echter_Dialog& operator=(const Echter_Dialog&) = delete;
};

} // namespace KwTest
