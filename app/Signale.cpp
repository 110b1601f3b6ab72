#include "app/Signale.h"

#include "basis/ui/Fehlerschutz.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace Signale {
namespace {

int g_schreiben = -1; // write end of the socket pair; read by the handler only
int g_lesen = -1;

sigset_t Menge() {
    sigset_t m;
    sigemptyset(&m);
    sigaddset(&m, SIGTERM);
    sigaddset(&m, SIGHUP);
    return m;
}

extern "C" void Signal_Angekommen(int) {
    const int fehler = errno;
    const char b = 1;
    // a full socket already holds a wake-up; nothing more is needed
    [[maybe_unused]] const ssize_t n = ::write(g_schreiben, &b, 1);
    errno = fehler;
}

} // namespace

void Zurueckhalten() {
    const sigset_t m = Menge();
    pthread_sigmask(SIG_BLOCK, &m, nullptr);
}

Beenden_Bei_Signal::Beenden_Bei_Signal(std::function<void()> beenden) : beenden_(std::move(beenden)) {
    int paar[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paar) != 0)
        throw std::runtime_error("socketpair failed");
    g_schreiben = paar[0];
    g_lesen = paar[1];
    melder_ = new QSocketNotifier(g_lesen, QSocketNotifier::Read, this);
    connect(melder_, &QSocketNotifier::activated, this, [this] { Gelesen(); });

    struct sigaction a = {};
    a.sa_handler = &Signal_Angekommen;
    sigemptyset(&a.sa_mask);
    a.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &a, nullptr);
    sigaction(SIGHUP, &a, nullptr);
    const sigset_t m = Menge();
    pthread_sigmask(SIG_UNBLOCK, &m, nullptr);
}

Beenden_Bei_Signal::~Beenden_Bei_Signal() {
    const sigset_t m = Menge();
    pthread_sigmask(SIG_BLOCK, &m, nullptr);
    struct sigaction a = {};
    a.sa_handler = SIG_DFL;
    sigemptyset(&a.sa_mask);
    sigaction(SIGTERM, &a, nullptr);
    sigaction(SIGHUP, &a, nullptr);
    delete melder_;
    ::close(g_lesen);
    ::close(g_schreiben);
    g_lesen = g_schreiben = -1;
}

void Beenden_Bei_Signal::Gelesen() {
    char puffer[64];
    bool angekommen = false;
    while (::read(g_lesen, puffer, sizeof puffer) > 0)
        angekommen = true;
    if (angekommen && beenden_)
        Fehlerschutz::Ausfuehren(beenden_);
}

} // namespace Signale
