#pragma once
// Chooses a stored patient as the program's windows do: the record found by its ID becomes
// Aktueller_Patient.
#include "basis/core/Definition.h"
#include "store/core/Datenbank.h"

namespace KwTest {

// The record's index; -1, with Aktueller_Patient left as it is, when no active patient has the ID.
inline int Patient_Laden(const QString& datei, const QString& id) {
    const std::optional<Datenbank::Patient_Stelle> gefunden = Datenbank::Patient_Finden(datei, id);
    if (!gefunden)
        return -1;
    Definition::Aktueller_Patient = gefunden->Patient;
    return gefunden->Index;
}

} // namespace KwTest
