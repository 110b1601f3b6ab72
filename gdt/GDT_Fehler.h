#pragma once
// The failures of the GDT exchange. Each carries its message from the language file, built when it is
// raised; the GDT routines catch them and show the message themselves.
#include "basis/core/Definition.h"

#include <QString>

namespace GDT {

// The request's record type (field 8000) is none of 6301, 6302, 6311.
class EUnknown : public Definition::Exception {
public:
    using Exception::Exception;
    static EUnknown Neu(const QString& satzart);
};

// The previous answer is still in the GDT directory: the practice software has not read it yet.
class EFileExist : public Definition::Exception {
public:
    using Exception::Exception;
    static EFileExist Neu();
};

// The request has no patient number (field 3000).
class EMissingKennung : public Definition::Exception {
public:
    using Exception::Exception;
    static EMissingKennung Neu();
};

// The request's patient number is longer than the 10 characters a patient record holds; cutting it
// could select another patient.
class EKennung_Zu_Lang : public Definition::Exception {
public:
    using Exception::Exception;
    static EKennung_Zu_Lang Neu(const QString& kennung);
};

// The request has no surname (field 3101).
class EMissingName : public Definition::Exception {
public:
    using Exception::Exception;
    static EMissingName Neu();
};

// A field of the request that reaches the patient record (ID, names, birth date, sex, height, weight)
// holds a control character (a NUL byte, a tab, a lone CR or LF inside its line, ...); or any other field
// holds a CR or LF inside its line (Zeilenumbruch: the file's lines cannot be told apart for sure). The
// request is not taken, so nothing of it reaches the database. The message names the field.
class ESteuerzeichen : public Definition::Exception {
public:
    using Exception::Exception;
    static ESteuerzeichen Neu(const QString& feld);
    static ESteuerzeichen Zeilenumbruch(const QString& feld);
};

// The lines of the request cannot be told apart for sure, or a field it holds only once appears twice:
// the request is not taken, so nothing of it reaches the database. The message names the field.
class EZeilen_Unklar : public Definition::Exception {
public:
    using Exception::Exception;
    // The line's three-digit length does not fit those of the file's other lines.
    static EZeilen_Unklar Zeilenlaenge(const QString& feld);
    // A second 8000, 8100 or 3000.
    static EZeilen_Unklar Feld_Doppelt(const QString& feld);
};

// The answer would name its PDF file by a path longer than a GDT line holds: nothing is written.
class EPfad_Zu_Lang : public Definition::Exception {
public:
    using Exception::Exception;
    static EPfad_Zu_Lang Neu();
};

// Message texts of the GDT exchange that are no exception: a text followed by a line break and
// "Vorgang_wird_abgebrochen", and a text with its value after it.
QString Mit_Abbruch(const QString& text);
QString Mit_Wert(const QString& text, const QString& wert);

} // namespace GDT
