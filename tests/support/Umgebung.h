#pragma once
// A fresh store for each test: globals at their start values, a temporary database directory.
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "store/core/Datenbank.h"
#include "tests/support/Support.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Datenbank::Sperre_Versuche = 3;
        Datenbank::Sperre_Pause_ms = 5;
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datenbank_Verzeichnis = dir.Pfad();
        Einstellungen_Modell::In_Kraft_Bearbeiten().Datumsformat = QStringLiteral("DD.MM.YYYY");
    }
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
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int schreib_ = -1;
};

// Runs the work in a child process and returns how it ended: its exit code, or minus the signal that
// ended it. The child's store state is its own.
inline int Im_Kind(const std::function<void()>& arbeit) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            arbeit();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Stands for a kill -9 at that moment.
inline void Jetzt_Getoetet() {
    ::kill(::getpid(), SIGKILL);
}
