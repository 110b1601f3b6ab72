#include "store/core/Aufnahmen.h"
#include "store/core/Datenbank.h"
#include "store/core/Sperrdatei.h"

namespace Datenbank {

void Zuruecksetzen() {
    Aufnahmen_Zuruecksetzen();
    Sperre_Zuruecksetzen();
    Datenbank_Zuruecksetzen();
}

} // namespace Datenbank
