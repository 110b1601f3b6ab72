#pragma once
// Programs of this build started by a test as real processes, each with the environment set here;
// whatever still runs when the test ends is killed.
#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace KwTest {

class Prozesse {
public:
    Prozesse() = default;
    Prozesse(const Prozesse&) = delete;
    Prozesse& operator=(const Prozesse&) = delete;
    ~Prozesse() {
        for (auto& p : prozesse_)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    QProcessEnvironment Umgebung;

    // Starts the program of the build's bin/ directory.
    QProcess* Starten(const QString& programm, const QStringList& argumente = {}) {
        prozesse_.push_back(std::make_unique<QProcess>());
        QProcess* p = prozesse_.back().get();
        p->setProcessEnvironment(Umgebung);
        p->start(QStringLiteral(KW_BINARY_DIR "/bin/") + programm, argumente);
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }

private:
    std::vector<std::unique_ptr<QProcess>> prozesse_;
};

// Waits until the process has written text to its error channel (what it wrote is added to gelesen);
// false when it has not after ms milliseconds or has ended without it.
inline bool Warten_Auf(QProcess* p, QByteArray& gelesen, const char* text, int ms = 15000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!gelesen.contains(text) && uhr.elapsed() < ms && p->state() != QProcess::NotRunning) {
        p->waitForReadyRead(100);
        gelesen += p->readAllStandardError();
    }
    gelesen += p->readAllStandardError();
    return gelesen.contains(text);
}

} // namespace KwTest
