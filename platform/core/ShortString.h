#pragma once
// A counted short string of at most N characters as stored in our records: one length byte followed by
// N character bytes in code page 1252 (N+1 bytes in all). The bytes past the length are kept as read,
// so a record read and written again is byte-identical.
#include "platform/core/Bytes.h"
#include "platform/core/Cp1252.h"

#include <QString>
#include <array>
#include <cstdint>

template <size_t N> class ShortString {
    static_assert(N >= 1 && N <= 255);

public:
    static constexpr size_t kGroesse = N + 1;

    ShortString() { roh_.fill(0); }

    // The text as stored (length byte honoured, at most N characters).
    QString Text() const {
        size_t n = roh_[0] > N ? N : roh_[0];
        return Cp1252::Nach_Unicode(reinterpret_cast<const char*>(roh_.data() + 1), qsizetype(n));
    }
    // The text with the blanks at both ends removed, as every reader compares and shows it.
    QString Getrimmt() const { return Text().trimmed(); }

    // Stores the text cut to N characters; the character bytes after it are zeroed.
    void Setzen(const QString& text) {
        QByteArray b = Cp1252::Von_Unicode(text.left(qsizetype(N)));
        roh_.fill(0);
        roh_[0] = uint8_t(b.size());
        std::copy(b.begin(), b.end(), roh_.begin() + 1);
    }
    // Stores the text left-justified and blank-padded to the full width ("%-Ns", cut to N).
    void Setzen_Aufgefuellt(const QString& text) {
        QString t = text.left(qsizetype(N));
        Setzen(t + QString(qsizetype(N) - t.size(), QChar(' ')));
    }

    const std::array<uint8_t, N + 1>& Roh() const { return roh_; }
    void Lesen(Bytes::Leser& l) { l.roh(roh_); }
    void Schreiben(Bytes::Schreiber& s) const { s.roh(roh_); }

    bool operator==(const ShortString&) const = default;

private:
    std::array<uint8_t, N + 1> roh_;
};
