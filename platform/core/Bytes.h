#pragma once
// Explicit little-endian reading and writing of file and wire layouts.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace Bytes {

// Thrown when a layout is read past the end of its data.
class EKurz : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Schreiber {
public:
    explicit Schreiber(QByteArray& ziel) : ziel_(ziel) {}
    void u8(uint8_t v) { ziel_.append(static_cast<char>(v)); }
    void u16(uint16_t v) {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f64(double v) {
        uint64_t b;
        std::memcpy(&b, &v, 8);
        u32(uint32_t(b));
        u32(uint32_t(b >> 32));
    }
    void roh(const void* p, size_t n) {
        ziel_.append(static_cast<const char*>(p), static_cast<qsizetype>(n));
    }
    template <size_t N> void roh(const std::array<uint8_t, N>& a) { roh(a.data(), N); }
    void null(size_t n) { ziel_.append(static_cast<qsizetype>(n), '\0'); }

private:
    QByteArray& ziel_;
};

class Leser {
public:
    Leser(const char* daten, size_t laenge) : p_(reinterpret_cast<const uint8_t*>(daten)), n_(laenge) {}
    explicit Leser(const QByteArray& b) : Leser(b.constData(), static_cast<size_t>(b.size())) {}
    size_t rest() const { return n_ - pos_; }
    size_t position() const { return pos_; }
    void ueberspringen(size_t n) {
        pruefen(n);
        pos_ += n;
    }
    uint8_t u8() {
        pruefen(1);
        return p_[pos_++];
    }
    uint16_t u16() {
        uint16_t lo = u8();
        return uint16_t(lo | (uint16_t(u8()) << 8));
    }
    uint32_t u32() {
        uint32_t lo = u16();
        return lo | (uint32_t(u16()) << 16);
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    double f64() {
        uint64_t lo = u32();
        uint64_t b = lo | (uint64_t(u32()) << 32);
        double v;
        std::memcpy(&v, &b, 8);
        return v;
    }
    void roh(void* ziel, size_t n) {
        pruefen(n);
        std::memcpy(ziel, p_ + pos_, n);
        pos_ += n;
    }
    template <size_t N> void roh(std::array<uint8_t, N>& a) { roh(a.data(), N); }

private:
    void pruefen(size_t n) const {
        if (n > n_ - pos_)
            throw EKurz("data ends inside a record");
    }
    const uint8_t* p_;
    size_t n_;
    size_t pos_ = 0;
};

} // namespace Bytes
