#include "serial/ComDataPacket.h"

#include <algorithm>

namespace CPort {

TComDataPacket::TComDataPacket(QObject* owner) : QObject(owner) {
    link_.OnRxBuf = [this](TCustomComPort&, const char* buffer, int count) {
        AppendReceived(QByteArray(buffer, count));
    };
}

TComDataPacket::~TComDataPacket() {
    SetComPort(nullptr);
}

void TComDataPacket::SetComPort(TCustomComPort* port) {
    if (port == port_)
        return;
    if (port_)
        port_->UnregisterLink(&link_);
    port_ = port; // cleared by itself when the port is destroyed first
    if (port)
        port->RegisterLink(&link_);
}

void TComDataPacket::SetCaseInsensitive(bool v) {
    if (v != caseInsensitive_) {
        caseInsensitive_ = v;
        ResetBuffer();
    }
}
void TComDataPacket::SetStartString(const QByteArray& v) {
    if (v != startString_) {
        startString_ = v;
        ResetBuffer();
    }
}
void TComDataPacket::SetStopString(const QByteArray& v) {
    if (v != stopString_) {
        stopString_ = v;
        ResetBuffer();
    }
}
void TComDataPacket::SetSize(int v) {
    if (v != size_) {
        size_ = v;
        ResetBuffer();
    }
}

int TComDataPacket::Finden(const QByteArray& s, const QByteArray& t, qsizetype ab) const {
    if (s.isEmpty() || ab >= t.size())
        return 0;
    if (!caseInsensitive_)
        return int(t.indexOf(s, ab) + 1);
    auto gross = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    auto it = std::search(t.begin() + ab, t.end(), s.begin(), s.end(),
                          [&](char a, char b) { return gross(a) == gross(b); });
    return it == t.end() ? 0 : int(it - t.begin() + 1);
}

void TComDataPacket::AppendReceived(const QByteArray& str) {
    if (!HasStopCondition()) {
        if (OnPacket)
            OnPacket(*this, str);
        return;
    }
    buffer_.append(str);
    ProcessBuffer();
}

void TComDataPacket::ProcessBuffer() {
    struct Grenze {
        TComDataPacket& p;
        ~Grenze() {
            // also after a handler raised
            if (p.maxBufferSize_ > 0 && p.buffer_.size() >= p.maxBufferSize_)
                p.ResetBuffer();
        }
    };
    // several packets in one arrival are all delivered, in order
    for (;;) {
        Grenze grenze{*this};
        if (!inPacket_)
            FindPacketStart();
        if (!inPacket_)
            return;
        qsizetype vorher = buffer_.size();
        FindPacketEnd();
        if (inPacket_ || buffer_.isEmpty() || buffer_.size() == vorher)
            return;
    }
}

void TComDataPacket::FindPacketStart() {
    int pos = -1;
    if (OnCustomStart)
        OnCustomStart(*this, buffer_, pos);
    if (pos > 0) {
        DiscardBefore(pos);
    } else if (pos == -1) {
        if (startString_.isEmpty()) {
            inPacket_ = true;
            stopGesucht_ = 0;
        } else if (int p = Finden(startString_, buffer_); p > 0) {
            DiscardBefore(p);
        }
    }
}

void TComDataPacket::DiscardBefore(int p) {
    inPacket_ = true;
    stopGesucht_ = 0;
    if (p > 1) {
        QByteArray weg = buffer_.left(p - 1);
        buffer_.remove(0, p - 1);
        if (OnDiscard)
            OnDiscard(*this, weg);
    }
}

void TComDataPacket::FindPacketEnd() {
    int pos = -1;
    if (OnCustomStop)
        OnCustomStop(*this, buffer_, pos);
    int ende = 0;
    if (pos >= 1) {
        ende = pos;
    } else if (pos == -1) {
        if (size_ > 0 && size_ <= buffer_.size()) {
            ende = size_;
        } else if (!stopString_.isEmpty()) {
            // the stop string is looked for only after the start string, and only where it could not
            // have been found before (from the last stop-length - 1 bytes already searched on)
            qsizetype start = startString_.size();
            qsizetype ab = std::max(start, start + stopGesucht_ - (stopString_.size() - 1));
            if (int p = Finden(stopString_, buffer_, ab); p > 0)
                ende = p + int(stopString_.size()) - 1;
            else
                stopGesucht_ = std::max<qsizetype>(0, buffer_.size() - start);
        }
    }
    if (ende > 0) {
        inPacket_ = false;
        CutPacket(std::min<int>(ende, int(buffer_.size())));
    }
}

void TComDataPacket::CutPacket(int n) {
    QByteArray paket = buffer_.left(n);
    buffer_.remove(0, n);
    stopGesucht_ = 0;
    paket = StripFrameStrings(std::move(paket));
    if (OnPacket)
        OnPacket(*this, paket);
}

QByteArray TComDataPacket::StripFrameStrings(QByteArray packet) const {
    if (includeStrings_)
        return packet;
    if (Finden(startString_, packet) == 1)
        packet.remove(0, startString_.size());
    if (!stopString_.isEmpty() && Finden(stopString_, packet) == packet.size() - stopString_.size() + 1)
        packet.chop(stopString_.size());
    return packet;
}

void TComDataPacket::ResetBuffer() {
    if (buffer_.isEmpty())
        return;
    QByteArray weg = std::exchange(buffer_, QByteArray());
    inPacket_ = false;
    stopGesucht_ = 0;
    if (OnDiscard)
        OnDiscard(*this, weg);
}

} // namespace CPort
