#include "platform/core/Globaler_Zustand.h"

#include <utility>
#include <vector>

namespace Globaler_Zustand {
namespace {

std::vector<std::pair<QString, void (*)()>>& Liste() {
    static std::vector<std::pair<QString, void (*)()>> liste;
    return liste;
}

} // namespace

Anmeldung::Anmeldung(const QString& modul, void (*zuruecksetzen)()) {
    for (const auto& [name, f] : Liste())
        if (name == modul)
            return;
    Liste().emplace_back(modul, zuruecksetzen);
}

void Alle_Zuruecksetzen() {
    for (const auto& eintrag : Liste())
        eintrag.second();
}

QStringList Module() {
    QStringList l;
    for (const auto& eintrag : Liste())
        l << eintrag.first;
    return l;
}

} // namespace Globaler_Zustand
