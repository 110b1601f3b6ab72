#pragma once
// The store's own failures. Each carries a message from the language file followed by the file's path
// and, where there is one, the reason, also from the language file, so the error display can say what
// went wrong where in the user's language.
#include "platform/core/Neue_Datei.h"
#include "basis/core/Definition.h"
#include "basis/core/Records.h"
#include "store/core/Datenbankort.h"

#include <QString>

namespace Datenbank {

// Raised by the pure readers of the file layouts: the data does not fit the layout. what() is an
// English text for logs and fuzzers; the user sees the text of Art() from the language file.
class EFormat : public std::runtime_error {
public:
    enum Art {
        Datenbank_ohne_Datensatz, // not even the header and one whole record
        Datenbank_endet_im_Datensatz,
        Anzahl_unmoeglich, // a negative count
        Werte_fehlen,      // the file ends before the values its count announces
        Aufnahme_Kopf,     // a recording ends inside its header
        SpO2_Kopf,         // an SpO2 file ends inside its header
        Befund,            // the findings stream is damaged
    };
    EFormat(Art art, const std::string& text) : std::runtime_error(text), art_(art) {}
    Art Grund() const { return art_; }

private:
    Art art_;
};

// The reason texts of the language file.
QString Grundtext(EFormat::Art art);
// For a system error number (errno); empty for 0.
QString Grundtext(int fehler);

// A file could not be opened, read, written or replaced.
class EDatei_Fehler : public Definition::Exception {
public:
    using Exception::Exception;
    // fehler: the system's error number (errno), 0 when there is none
    static EDatei_Fehler Lesen(const QString& pfad, int fehler);
    static EDatei_Fehler Schreiben(const QString& pfad, int fehler);
    // the file writer's failure, with its path and reason
    static EDatei_Fehler Schreiben(const DateiSperre::ESchreiben& e) { return Schreiben(e.Pfad(), e.Fehler()); }
    // A change names a record the database does not hold; nothing was written.
    static EDatei_Fehler Kein_Datensatz(const QString& pfad);
};

// A file's content does not match its layout (it ends inside a record, a count is impossible, ...).
class EDatei_Beschaedigt : public Definition::Exception {
public:
    using Exception::Exception;
    static EDatei_Beschaedigt Neu(const QString& pfad, const EFormat& grund);
};

// The patient database stays in use at another workstation. For a change or an append this means
// that nothing was written.
class EDatenbank_Gesperrt : public Definition::Exception {
public:
    using Exception::Exception;
    static EDatenbank_Gesperrt Neu(const QString& pfad, bool schreiben);
};

// The database path no longer leads to the database this program showed (Datenbankort.h): its
// directory cannot be reached, its file is gone, or another database stands there. Nothing was read
// from it and nothing was written.
class EDatenbank_Nicht_Verfuegbar : public Definition::Exception {
public:
    static EDatenbank_Nicht_Verfuegbar Neu(Ort_Zustand zustand, const QString& datei);
    Ort_Zustand Zustand() const { return zustand_; }

private:
    EDatenbank_Nicht_Verfuegbar(const QString& meldung, Ort_Zustand zustand)
        : Exception(meldung), zustand_(zustand) {}
    Ort_Zustand zustand_;
};

// Another active patient's recordings would share this patient's file names (the IDs differ only in
// letter case or in characters a file name cannot hold). Nothing was written.
class EPraefix_Belegt : public Definition::Exception {
public:
    // `anderer`: the other patient; `id`: the ID refused. The text names letter case when the two IDs
    // differ in it alone.
    static EPraefix_Belegt Neu(const Definition::Patient_Satz& anderer, const QString& id);
    const Definition::Patient_Satz& Anderer() const { return anderer_; }

private:
    EPraefix_Belegt(const QString& meldung, const Definition::Patient_Satz& anderer)
        : Exception(meldung), anderer_(anderer) {}
    Definition::Patient_Satz anderer_;
};

// The ID refused differs from the other patient's in letter case alone (not also in characters a file
// name cannot hold).
bool Nur_Schreibweise(const Definition::Patient_Satz& anderer, const QString& id);
// A patient as a refusal or a question names him: "surname, first name (ID ...)", each part trimmed.
QString Patient_Genannt(const QString& name, const QString& vorname, const QString& id);
QString Patient_Genannt(const Definition::Patient_Satz& patient);

// The record a change was meant for holds another patient now (or was deleted meanwhile), changed at
// another workstation. Nothing was written.
class EPatient_Geaendert : public Definition::Exception {
public:
    using Exception::Exception;
    static EPatient_Geaendert Neu(const QString& pfad);
};

// The path of an opened recording (or its .SPO) no longer leads to the file that was opened as it stood
// then (replaced, moved, deleted or written in place meanwhile). Nothing was written.
class EAufnahme_Ersetzt : public Definition::Exception {
public:
    using Exception::Exception;
    static EAufnahme_Ersetzt Neu(const QString& pfad);
};

// A recording could not be deleted (nothing of it was deleted), or its .SPO stayed behind after the
// .VEX went. Pfad() is the file that stays; the text names it after the language file's message.
class EAufnahme_Nicht_Geloescht : public Definition::Exception {
public:
    static EAufnahme_Nicht_Geloescht Neu(const QString& pfad);
    const QString& Pfad() const { return pfad_; }

private:
    EAufnahme_Nicht_Geloescht(const QString& meldung, const QString& pfad)
        : Exception(meldung), pfad_(pfad) {}
    QString pfad_;
};

// A backup or a restore failed for a reason of its own (an archive the program does not take, a
// patient open at another workstation, ...); the text says why. See Datenbank_Exportieren and
// Datenbank_Importieren for what is left as it was.
class EArchiv_Fehler : public Definition::Exception {
public:
    using Exception::Exception;
};

} // namespace Datenbank
