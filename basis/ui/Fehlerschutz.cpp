#include "basis/ui/Fehlerschutz.h"

#include "platform/core/Globaler_Zustand.h"

#include <QDebug>

namespace Fehlerschutz {
namespace {
Anzeige_Funktion& Anzeige() {
    static Anzeige_Funktion f;
    return f;
}
Portfehler_Test& Port_Test() {
    static Portfehler_Test t;
    return t;
}

void Protokollieren(std::exception_ptr e) noexcept {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        qCritical("unhandled exception: %s", x.what());
    } catch (...) {
        qCritical("unhandled exception of unknown type");
    }
}
} // namespace

Anzeige_Funktion Anzeige_Setzen(Anzeige_Funktion f) {
    return std::exchange(Anzeige(), std::move(f));
}

void Melden(std::exception_ptr e) noexcept {
    if (!e)
        return;
    if (!Anzeige()) {
        Protokollieren(e);
        return;
    }
    try {
        Anzeige()(e);
    } catch (...) {
        // the display itself failed: log both and go on
        Protokollieren(e);
        Protokollieren(std::current_exception());
    }
}

void Zuruecksetzen() {
    Anzeige() = nullptr;
    Port_Test() = nullptr;
}

namespace {
const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Fehlerschutz"), &Zuruecksetzen);
} // namespace

void Portfehler_Test_Setzen(Portfehler_Test test) {
    Port_Test() = std::move(test);
}

bool Ist_Portfehler(const std::exception& e) {
    return Port_Test() && Port_Test()(e);
}

} // namespace Fehlerschutz

TAnwendung::TAnwendung(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAnwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (...) {
        Fehlerschutz::Melden(std::current_exception());
        return false;
    }
}
