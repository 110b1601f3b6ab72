#pragma once
// The packet builder: attached to a port through a link, it collects the received bytes and cuts them
// into packets framed by a start string and a stop string, by a fixed size or by the application's own
// rules, raising OnPacket once per packet (in the order received) and OnDiscard for bytes that belong to
// no packet. A buffer that reaches MaxBufferSize bytes without a complete packet is discarded whole.
//
// Positions are 1-based as in the rules below; strings are raw bytes. Main thread only.
#include "serial/CPort.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>

namespace CPort {

class TComDataPacket : public QObject {
public:
    using TComStrEvent = std::function<void(TComDataPacket& sender, const QByteArray& str)>;
    // The handler sets pos: > 0 the packet starts (ends) there, -1 leave it to the strings, else not yet.
    using TCustPacketEvent = std::function<void(TComDataPacket& sender, const QByteArray& str, int& pos)>;

    explicit TComDataPacket(QObject* owner = nullptr);
    ~TComDataPacket() override;

    TCustomComPort* ComPort() const { return port_; }
    void SetComPort(TCustomComPort* port);

    bool CaseInsensitive() const { return caseInsensitive_; }
    void SetCaseInsensitive(bool v);
    bool IncludeStrings() const { return includeStrings_; }
    void SetIncludeStrings(bool v) { includeStrings_ = v; }
    int MaxBufferSize() const { return maxBufferSize_; }
    void SetMaxBufferSize(int v) { maxBufferSize_ = v; }
    const QByteArray& StartString() const { return startString_; }
    void SetStartString(const QByteArray& v);
    const QByteArray& StopString() const { return stopString_; }
    void SetStopString(const QByteArray& v);
    int Size() const { return size_; }
    void SetSize(int v);

    bool InPacket() const { return inPacket_; }
    const QByteArray& PacketBuffer() const { return buffer_; }

    TComStrEvent OnPacket;
    TComStrEvent OnDiscard;
    TCustPacketEvent OnCustomStart;
    TCustPacketEvent OnCustomStop;

    // Received bytes (the link's callback; tests feed bytes here directly).
    void AppendReceived(const QByteArray& str);
    // Discards what is buffered (OnDiscard) and forgets a started packet.
    void ResetBuffer();

private:
    bool HasStopCondition() const { return size_ > 0 || !stopString_.isEmpty() || OnCustomStop; }
    void ProcessBuffer();
    void FindPacketStart();
    void FindPacketEnd();
    void DiscardBefore(int p);
    void CutPacket(int n);
    QByteArray StripFrameStrings(QByteArray packet) const;
    // 1-based position of s in t from index `ab` (0-based), 0 when absent or s is empty.
    int Finden(const QByteArray& s, const QByteArray& t, qsizetype ab = 0) const;

    TComLink link_;
    QPointer<TCustomComPort> port_;
    QByteArray startString_, stopString_;
    int maxBufferSize_ = 1024;
    int size_ = 0;
    bool includeStrings_ = false;
    bool caseInsensitive_ = false;
    bool inPacket_ = false;
    QByteArray buffer_;
    // how far the stop string has been searched for in the current packet (bytes after the start
    // string); a stop string is never there, so a new arrival is searched only from its own bytes on
    qsizetype stopGesucht_ = 0;
};

} // namespace CPort
