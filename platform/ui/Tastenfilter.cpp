#include "platform/ui/Tastenfilter.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace Tastenfilter {
namespace {

class TAlt_Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* empfaenger, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress || !empfaenger->isWidgetType())
            return false;
        // a menu takes Alt with a letter as the choice of an entry, never as text
        if (qobject_cast<QMenu*>(empfaenger) || qobject_cast<QMenuBar*>(empfaenger))
            return false;
        return Alt_Tippt(*static_cast<QKeyEvent*>(ereignis));
    }
};

} // namespace

bool Alt_Tippt(const QKeyEvent& taste) {
    const Qt::KeyboardModifiers m = taste.modifiers();
    if (!(m & Qt::AltModifier) || (m & Qt::GroupSwitchModifier))
        return false;
    for (const QChar c : taste.text())
        if (c.category() != QChar::Other_Control)
            return true;
    return false;
}

void Installieren() {
    static QPointer<TAlt_Filter> filter;
    if (filter || !qApp)
        return;
    filter = new TAlt_Filter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace Tastenfilter
