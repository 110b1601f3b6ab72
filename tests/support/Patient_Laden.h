#pragma once
// Finds a stored patient as the program's windows do: the record of its ID.
#include "basis/core/Records.h"
#include "store/core/Datenbank.h"

namespace KwTest {

// The record's index, the record itself into `patient`; -1, with `patient` left as it is, when no active
// patient has the ID.
inline int Patient_Laden(const QString& datei, const QString& id, Definition::Patient_Satz& patient) {
    const std::optional<Datenbank::Patient_Stelle> gefunden = Datenbank::Patient_Finden(datei, id);
    if (!gefunden)
        return -1;
    patient = gefunden->Patient;
    return gefunden->Index;
}

// The record's index alone.
inline int Patient_Laden(const QString& datei, const QString& id) {
    Definition::Patient_Satz patient;
    return Patient_Laden(datei, id, patient);
}

} // namespace KwTest
