#include "basis/ui/Eingebettet.h"

#include "basis/core/Definition.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Main.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <vector>

namespace Einbettung {
namespace {

struct Lauf {
    QEventLoop* schleife;
    const int* modal_result;
};

std::vector<Lauf>& Laeufe() {
    static std::vector<Lauf> l;
    return l;
}

bool Beendet(const Lauf& l) {
    return *l.modal_result != 0 || Definition::Programmzustand == Definition::Zustand::Beenden;
}

} // namespace

void Pruefen() {
    for (const Lauf& l : Laeufe())
        if (Beendet(l))
            l.schleife->exit(0);
}

int Tiefe() {
    return static_cast<int>(Laeufe().size());
}

QScrollArea* Rollbereich(QWidget* inhalt, QWidget* eltern) {
    auto* bereich = new QScrollArea(eltern);
    bereich->setObjectName(inhalt->objectName() + QStringLiteral("_Rollbereich"));
    bereich->setFrameShape(QFrame::NoFrame);
    bereich->setWidgetResizable(true); // the content takes the area's size, never less than it needs
    bereich->setWidget(inhalt);
    // the panel's own background shows through
    bereich->viewport()->setAutoFillBackground(false);
    inhalt->setAutoFillBackground(false);
    return bereich;
}

int Laufen(const int& modal_result) {
    QEventLoop schleife;
    Lauf lauf{&schleife, &modal_result};
    if (!Beendet(lauf)) {
        Laeufe().push_back(lauf);
        // the dispatcher announces each wait for new events: every event handled so far may have
        // set the modal result or the program state
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                         &schleife, Fehlerschutz::Geschuetzt([] { Pruefen(); }));
        struct Austragen {
            QEventLoop* s;
            ~Austragen() {
                auto& l = Laeufe();
                l.erase(std::remove_if(l.begin(), l.end(), [this](const Lauf& x) { return x.schleife == s; }),
                        l.end());
            }
        } austragen{&schleife};
        // an application that is quitting ends the loop at once; so does the closing program
        while (!Beendet(lauf) && schleife.exec() == 0 && !Beendet(lauf)) {
        }
    }
    return modal_result;
}

} // namespace Einbettung

namespace {

// Runs a routine after every size change of the widget it watches.
class Groessenwaechter : public QObject {
public:
    Groessenwaechter(QWidget* beobachtet, QObject* eltern, std::function<void()> f)
        : QObject(eltern), f_(std::move(f)) {
        beobachtet->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            Fehlerschutz::Ausfuehren(f_);
        return false;
    }

private:
    std::function<void()> f_;
};

// Gives the focus to the panel's first control that takes Tab, unless the window's focus already lies
// inside the panel.
void Fokus_Hineinholen(QWidget* panel) {
    if (!panel->isVisible())
        return;
    if (QWidget* f = panel->window()->focusWidget();
        f && panel->isAncestorOf(f) && f->isVisible() && f->isEnabled())
        return;
    QWidget* w = panel;
    for (int schritt = 0; schritt < 10000; ++schritt) {
        w = w->nextInFocusChain();
        if (!w || w == panel)
            return;
        if (panel->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Whether the Esc being pressed now was pressed into an open popup (a list's drop-down). A drop-down that
// could not take the keyboard (another program holds it) gets its keys through the main window: there the
// check for shortcuts that comes before the key already closes the drop-down, and the key then goes on to
// the list box itself and up to the panel, where it must not cancel as well. Watches that check for every
// Esc on the application; the key's release ends it.
class Esc_In_Popup : public QObject {
public:
    static bool Jetzt() {
        static Esc_In_Popup* w = new Esc_In_Popup(qApp); // lives as long as the application
        return w->in_popup_;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyRelease)
            return false;
        const auto* taste = static_cast<QKeyEvent*>(e);
        if (taste->key() != Qt::Key_Escape)
            return false;
        if (e->type() == QEvent::KeyRelease)
            in_popup_ = false;
        else if (QApplication::activePopupWidget())
            in_popup_ = true;
        return false;
    }

private:
    explicit Esc_In_Popup(QObject* anwendung) : QObject(anwendung) { anwendung->installEventFilter(this); }
    bool in_popup_ = false;
};

// Esc as the Cancel of a panel. A key goes to the control that has the focus and, when that control does
// not take it, on to its parents: an Esc that no control inside the panel took reaches the panel and
// clicks its Cancel button. An open list's popup and a message box get the keys first and take their Esc
// themselves, so it never cancels the panel then. The panel also keeps the keyboard: shown again within a
// run (after a panel that took its place), the control that had the focus has it again; otherwise, with
// the focus outside the panel, its first control gets it.
class Abbruch_Waechter : public QObject {
public:
    Abbruch_Waechter(QWidget* panel, QAbstractButton* taste) : QObject(panel), panel_(panel), taste_(taste) {
        panel->installEventFilter(this);
        (void)Esc_In_Popup::Jetzt(); // watching from now on
    }
    // A new run starts from its own show handler's focus.
    void Fokus_Vergessen() { zuletzt_ = nullptr; }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) {
            QWidget* f = panel_->window()->focusWidget();
            zuletzt_ = f && panel_->isAncestorOf(f) ? f : nullptr;
            return false;
        }
        if (e->type() == QEvent::Show) {
            Fehlerschutz::Ausfuehren([this] {
                if (zuletzt_ && zuletzt_->isVisible() && zuletzt_->isEnabled())
                    zuletzt_->setFocus(Qt::OtherFocusReason);
                else
                    Fokus_Hineinholen(panel_);
            });
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* taste = static_cast<QKeyEvent*>(e);
        // a held key ends one panel, not the one behind it as well
        if (taste->key() != Qt::Key_Escape || taste->modifiers() != Qt::NoModifier || taste->isAutoRepeat() ||
            Esc_In_Popup::Jetzt())
            return false;
        if (!taste_ || !taste_->isEnabled() || !taste_->isVisible())
            return false;
        taste_->click(); // its handler runs inside the error guard
        return true;
    }

private:
    QWidget* panel_;
    QPointer<QAbstractButton> taste_;
    QPointer<QWidget> zuletzt_; // had the focus when the panel was hidden
};

} // namespace

TEingebettetes_Formular::TEingebettetes_Formular(QWidget* parent, int breite, int hoehe)
    : QWidget(parent, Qt::Window), entwurf_(breite, hoehe) {
    QWidget* wirt = Form_Main ? Form_Main->Panel_Main : static_cast<QWidget*>(this);
    AktFormular = new QGroupBox(wirt);
    AktFormular->setObjectName(QStringLiteral("AktFormular"));
    AktFormular->resize(breite, hoehe);
    AktFormular->hide();
    // in the main window the panel follows its host; a window without one is placed by its owner
    if (wirt != this)
        waechter_ = new Groessenwaechter(wirt, this, [this] { Anordnen(); });
}

TEingebettetes_Formular::~TEingebettetes_Formular() {
    delete waechter_; // the host's size changes concern this window no more
    // the panel lives in the main window's host panel; it goes with its window
    if (AktFormular && AktFormular->parent() != this)
        delete AktFormular;
}

void TEingebettetes_Formular::Abbruch_Taste_Setzen(QAbstractButton* taste) {
    delete abbruch_;
    abbruch_ = new Abbruch_Waechter(AktFormular, taste);
}

void TEingebettetes_Formular::ModalResult_Setzen(int ergebnis) {
    modal_result_ = ergebnis;
    if (ergebnis != 0)
        Einbettung::Pruefen();
}

QSize TEingebettetes_Formular::Panelgroesse(const QSize& wirt) const {
    QSize g = entwurf_;
    if (g.height() > wirt.height())
        g.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent); // room for the scroll bar
    return g.boundedTo(wirt);
}

QPoint TEingebettetes_Formular::Platz() const {
    QWidget* wirt = AktFormular->parentWidget();
    return {(wirt->width() - AktFormular->width()) / 2, (wirt->height() - AktFormular->height()) / 2};
}

void TEingebettetes_Formular::Anordnen() {
    QWidget* wirt = AktFormular->parentWidget();
    if (wirt != this)
        AktFormular->resize(Panelgroesse(wirt->size()));
    const QPoint p = Platz();
    const QSize frei = wirt->size() - AktFormular->size();
    AktFormular->move(std::max(0, std::min(p.x(), frei.width())),
                      std::max(0, std::min(p.y(), frei.height())));
}

int TEingebettetes_Formular::Anzeigen() {
    modal_result_ = 0;
    Anordnen();
    // the panel goes on every path out, also when filling it or a handler of its run fails: a panel
    // left on screen would take commands while the main window is idle again
    struct Verbergen {
        QWidget* panel;
        ~Verbergen() { panel->hide(); }
    } verbergen{AktFormular};
    if (abbruch_)
        static_cast<Abbruch_Waechter*>(abbruch_.data())->Fokus_Vergessen();
    AktFormular->show();
    AktFormular->raise();
    FormShow();
    if (abbruch_) // into what the show handler left enabled and visible
        Fokus_Hineinholen(AktFormular);
    return Einbettung::Laufen(modal_result_);
}
