#pragma once
// A HID device of another process, reached over a local stream socket: the simulator tool serves its
// simulated recorder this way, so the program can be tried over "USB" without a recorder (no virtual
// HID device can be made without special rights). Every report travels as its 65 bytes, both ways.
//
// Program side: Socket_Backend enumerates one device while the socket file exists, with the IDs it is
// given, and opens it by connecting; its monitor wakes when the file is made or removed (inotify on
// the file's folder, which must exist when the watcher starts; else the watcher looks periodically).
// A read waits in poll on the socket and on an eventfd that Unterbrechen raises.
// Tool side: TSocket_Bruecke serves one device of an in-process backend (the simulated bus) to one
// connected program at a time, on threads of its own.
#include "hid/HidBackend.h"

#include <QString>
#include <atomic>
#include <memory>
#include <thread>

namespace Hid {

std::shared_ptr<TBackend> Socket_Backend(const QString& pfad, uint16_t vendor_id, uint16_t product_id);

class TSocket_Bruecke {
public:
    // Listens on `pfad` (a file left by an earlier run is replaced). The socket is made as `pfad`~ and
    // moved to `pfad` once it listens, so a program that sees the file there can connect at once.
    // Throws std::runtime_error when the socket cannot be made.
    TSocket_Bruecke(std::shared_ptr<TBackend> backend, TGeraete_Beschreibung geraet, const QString& pfad);
    ~TSocket_Bruecke(); // stops serving and removes the socket file

    TSocket_Bruecke(const TSocket_Bruecke&) = delete;
    TSocket_Bruecke& operator=(const TSocket_Bruecke&) = delete;

private:
    void Dienen();
    void Verbindung(int client);

    std::shared_ptr<TBackend> backend_;
    TGeraete_Beschreibung geraet_;
    QString pfad_;
    int lauscher_ = -1;
    std::atomic<bool> ende_{false};
    std::thread dienst_;
};

} // namespace Hid
