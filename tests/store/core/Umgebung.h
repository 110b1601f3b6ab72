#pragma once
// A fresh store for each test: globals at their start values, a temporary database directory.
#include "shell/core/Definition.h"
#include "store/core/Datenbank.h"
#include "tests/support/Support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Definition::Globale_Zuruecksetzen();
        Datenbank::Zuruecksetzen();
        Datenbank::Sperre_Versuche = 3;
        Datenbank::Sperre_Pause_ms = 5;
        Definition::Datenbank_Pfad = dir.Pfad();
        Definition::Datumsformat_Text = QStringLiteral("DD.MM.YYYY");
    }
    void TearDown() override { Datenbank::Zuruecksetzen(); }
    QString Datei(const QString& name) const { return dir.Pfad() + QChar('/') + name; }
    KwTest::TempDir dir;
    KwTest::ScriptedDialog dialog;
};

// A second process that holds an already opened file until told to end: the open file description
// (and with it its locks) lives on in the child after the parent closes its descriptor.
class Halter {
public:
    template <typename Datei> explicit Halter(Datei& d) {
        int p[2];
        if (::pipe(p) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(p[1]);
            char c;
            ssize_t r = ::read(p[0], &c, 1);
            (void)r;
            ::_exit(0);
        }
        ::close(p[0]);
        schreib_ = p[1];
        d.Schliessen(); // only the child holds it now
    }
    void Beenden() {
        if (pid_ > 0) {
            ::close(schreib_);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    ~Halter() { Beenden(); }

private:
    pid_t pid_ = -1;
    int schreib_ = -1;
};
