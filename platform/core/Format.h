#pragma once
// The small subset of printf-like formatting the program uses for its stored and shown texts:
//   %[-][width][.precision]s   text, precision cuts, width pads with blanks (left-justified with '-')
//   %[-][width][.precision]d   integer, precision = minimum digits (zero-padded); 0 always prints "0"
//   %[-][width][.precision]f   fixed-point, halves rounded to even, with the given decimal separator
//   %%                         a percent sign
// A language text must never be passed as the pattern; pass it as an argument of "%s".
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <variant>

namespace Formatierung {

class Arg {
public:
    Arg(int v) : wert_(static_cast<long long>(v)) {}
    Arg(unsigned v) : wert_(static_cast<long long>(v)) {}
    Arg(long v) : wert_(static_cast<long long>(v)) {}
    Arg(unsigned long v) : wert_(static_cast<long long>(v)) {}
    Arg(long long v) : wert_(v) {}
    Arg(double v) : wert_(v) {}
    Arg(const QString& v) : wert_(v) {}
    Arg(const char* v) : wert_(QString::fromUtf8(v)) {}
    const std::variant<long long, double, QString>& wert() const { return wert_; }

private:
    std::variant<long long, double, QString> wert_;
};

// The system's decimal separator (from the locale), used by default for %f.
QChar Dezimaltrenner();

// Throws std::invalid_argument on a malformed pattern or an argument of the wrong kind.
QString Format(const QString& muster, std::initializer_list<Arg> args, QChar dezimal = Dezimaltrenner());

// Rounds to the nearest integer, halves to the even integer.
long long Runden(double wert);

} // namespace Formatierung
