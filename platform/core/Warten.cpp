#include "platform/core/Warten.h"

#include "platform/core/Uhr.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace Warten {

bool Bis(const std::function<bool()>& fertig, const std::function<int64_t()>& frist) {
    QTimer blick; // wakes the wait to look at the clock when nothing else happens
    blick.start(kBlick_ms);
    while (!fertig()) {
        if (Uhr::Jetzt_ms() >= frist())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

} // namespace Warten
