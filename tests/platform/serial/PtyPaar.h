#pragma once
// A pseudo-terminal for the serial tests: the component opens the slave side by its path, the test
// plays the other end on the master side.
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace KwTest {

class PtyPaar {
public:
    PtyPaar() {
        int slave = -1;
        char name[256] = {};
        if (::openpty(&master_, &slave, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty");
        ::close(slave);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        pfad_ = QString::fromLocal8Bit(name);
    }
    ~PtyPaar() {
        if (master_ >= 0)
            ::close(master_);
    }
    PtyPaar(const PtyPaar&) = delete;
    PtyPaar& operator=(const PtyPaar&) = delete;

    const QString& Pfad() const { return pfad_; }
    int Master() const { return master_; }
    void Master_Schliessen() {
        ::close(master_);
        master_ = -1;
    }
    void Schreiben(const QByteArray& b) {
        qsizetype n = 0;
        while (n < b.size()) {
            ssize_t k = ::write(master_, b.constData() + n, size_t(b.size() - n));
            if (k > 0)
                n += k;
            else if (errno == EAGAIN)
                ::usleep(1000);
            else
                throw std::runtime_error("write");
        }
    }
    // What has arrived on the master side within the wait (real milliseconds), at most `max` bytes.
    QByteArray Lesen(qsizetype max, int warten_ms = 2000) {
        QByteArray r;
        QElapsedTimer t;
        t.start();
        while (r.size() < max && t.elapsed() < warten_ms) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char buf[4096];
                ssize_t k = ::read(master_, buf, sizeof buf);
                if (k > 0)
                    r.append(buf, k);
            }
        }
        return r;
    }

private:
    int master_ = -1;
    QString pfad_;
};

// Runs the event loop until the condition holds or the real-time limit passes.
template <typename F> bool Warten_Bis(F bedingung, int max_ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > max_ms)
            return false;
        QEventLoop schleife;
        QTimer::singleShot(5, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return true;
}

} // namespace KwTest
