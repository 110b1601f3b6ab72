#pragma once
// A user who answers every message by pressing Enter: each message shows in the program's real message
// box and gets the Enter key at the button that has the focus, as the keyboard sends it. For the life of
// the object; the dialog in force before (a test's ScriptedDialog) is back afterwards.
#include "basis/core/Oberflaeche.h"
#include "basis/ui/DlgForm.h"
#include "basis/ui/Formulare.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace KwTest {

class Eingabetaste {
public:
    Eingabetaste() {
        vorher_ = Oberflaeche::Dialog_Setzen([this](const QString& meldung, int typ, uint16_t tasten) {
            texte_ << meldung;
            Druecken(0);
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
    // Presses Enter once the box is up (the event loop that shows it may start after other events).
    static void Druecken(int versuch) {
        QTimer::singleShot(versuch == 0 ? 0 : 10, [versuch] {
            TDlgFrm* d = DlgFrm;
            if (!d || !d->isVisible()) {
                if (versuch < 500)
                    Druecken(versuch + 1);
                return;
            }
            QWidget* ziel = d->focusWidget() ? d->focusWidget() : d;
            QKeyEvent druck(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(ziel, &druck);
            QKeyEvent los(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(ziel, &los);
        });
    }

    Oberflaeche::Dialog_Funktion vorher_;
    QStringList texte_;
    std::vector<int> ergebnisse_;
};

} // namespace KwTest
