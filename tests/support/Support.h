#pragma once
// Helpers shared by the test programs.
#include "platform/core/Uhr.h"
#include "basis/core/Oberflaeche.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <deque>
#include <map>
#include <gtest/gtest.h>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace KwTest {

// A fresh temporary directory, removed with its contents at the end of the test.
class TempDir {
public:
    TempDir();
    QString Pfad() const { return dir_.path(); }
    QString Datei(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Puts what the program finds in its own directory into ziel: the report layouts and, with sprachdateien,
// the language files.
void Programmdateien_Kopieren(const QString& ziel, bool sprachdateien = true);

// A clock that only moves when the test advances it.
class FakeClock {
public:
    explicit FakeClock(int64_t start_ms = 1'000'000);
    ~FakeClock();
    void Vorstellen(int64_t ms) { jetzt_ += ms; }
    int64_t Jetzt() const { return jetzt_; }

private:
    int64_t jetzt_;
    Uhr::Quelle vorher_;
};

// Answers the program's message dialog from a script and records every message shown. An error or a
// warning the test did not declare with Erwarten fails the test (it is still answered and recorded);
// information and questions never do. Without a ScriptedDialog the test programs' own dialog is in force:
// it answers cancel, as no dialog does, and fails the test on every error and warning.
class ScriptedDialog {
public:
    struct Meldung {
        QString text;
        int typ;
        uint16_t tasten;
    };
    ScriptedDialog();
    ~ScriptedDialog();
    // Answers given in order; when the script is empty the dialog answers Standard.
    void Antworten(std::initializer_list<int> antworten) { antworten_.insert(antworten_.end(), antworten); }
    int Standard = Oberflaeche::Ergebnis::OK;
    const std::vector<Meldung>& Meldungen() const { return meldungen_; }
    // Declares that the test expects anzahl more messages of the type (Oberflaeche::Fehler or Warnung).
    void Erwarten(int typ, int anzahl = 1) { erwartet_[typ] += anzahl; }
    // Declares any number of errors and warnings: the test checks every message it causes through
    // Meldungen().
    void Alle_Erwarten() { alle_erwartet_ = true; }

private:
    std::map<int, int> erwartet_;
    bool alle_erwartet_ = false;
    std::deque<int> antworten_;
    std::vector<Meldung> meldungen_;
    Oberflaeche::Dialog_Funktion vorher_;
};

// Points the user's settings, data, cache and runtime directories of this test process at a private
// temporary directory, so no test reads or writes the settings and data of the machine's user.
// Called by the test programs' main before the application object exists; calling it again puts a
// test's redirection back.
void Benutzerdaten_Abschirmen();
// Points the settings store and the user data directory at the given directories (one test's own).
void Benutzerdaten_Umleiten(const QString& konfig, const QString& daten);

// A test's own settings and data directories for the object's life; the redirection of the test process
// is back afterwards.
struct Eigene_Benutzerdaten {
    Eigene_Benutzerdaten() { Benutzerdaten_Umleiten(konfig.Pfad(), daten.Pfad()); }
    ~Eigene_Benutzerdaten() { Benutzerdaten_Abschirmen(); }
    Eigene_Benutzerdaten(const Eigene_Benutzerdaten&) = delete;
    Eigene_Benutzerdaten& operator=(const Eigene_Benutzerdaten&) = delete;
    TempDir konfig, daten;
};

// Resets the program-wide state of every module the test program links (Globaler_Zustand) before and
// after every test. The test programs' main installs it; a fixture needs no reset calls of its own.
class Zustand_Zuruecksetzer : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;
    std::function<void()> Grundzustand;

private:
    void Zuruecksetzen();
};
// Installs the reset around every test (the test programs' main, once); grundzustand runs after each
// reset (what the test program installs for every test, such as its error display).
void Zustand_Zuruecksetzer_Installieren(std::function<void()> grundzustand = {});
// Fails the running test when an error or a warning reaches it undeclared (the test programs' own dialog).
int Unerwartete_Meldung(const QString& text, int typ, uint16_t tasten);
// The installed reset, null before.
Zustand_Zuruecksetzer* Installierter_Zuruecksetzer();

// Points the program directory at the language files of the source tree.
void Sprachdateien_Aus_Quelle();

} // namespace KwTest
