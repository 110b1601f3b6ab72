#pragma once
// The store's own failures. Each carries a message from the language file followed by the file's path
// (and the system's reason where there is one), so the error display can say what went wrong where.
#include "shell/core/Definition.h"

#include <QString>

namespace Datenbank {

// A file could not be opened, read, written or replaced.
class EDatei_Fehler : public Definition::Exception {
public:
    using Exception::Exception;
    static EDatei_Fehler Lesen(const QString& pfad, const QString& grund);
    static EDatei_Fehler Schreiben(const QString& pfad, const QString& grund);
};

// A file's content does not match its layout (it ends inside a record, a count is impossible, ...).
class EDatei_Beschaedigt : public Definition::Exception {
public:
    using Exception::Exception;
    static EDatei_Beschaedigt Neu(const QString& pfad, const QString& grund);
};

// The patient database stays in use at another workstation; nothing was written.
class EDatenbank_Gesperrt : public Definition::Exception {
public:
    using Exception::Exception;
    static EDatenbank_Gesperrt Neu(const QString& pfad);
};

// Raised by the pure readers of the file layouts: the data does not fit the layout.
class EFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Datenbank
