#pragma once
// The program-wide state of every module, reset in one place. Each module that keeps state between calls
// (globals, installed hooks, caches) has one reset routine and registers it here, in the source file that
// holds the state, so a program resets exactly the modules it links. The test programs reset everything
// before and after every test; the program itself never needs to.
#include <QString>
#include <QStringList>

namespace Globaler_Zustand {

// Registers a module's reset under its name (a second registration of the same name changes nothing).
// Used as a namespace-scope object in the module's source file:
//   const Globaler_Zustand::Anmeldung anmeldung(QStringLiteral("Definition"), &Globale_Zuruecksetzen);
class Anmeldung {
public:
    Anmeldung(const QString& modul, void (*zuruecksetzen)());
};

// Runs every registered reset, in the order of registration.
void Alle_Zuruecksetzen();

// The registered modules, in the order of registration.
QStringList Module();

} // namespace Globaler_Zustand
