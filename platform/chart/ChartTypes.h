#pragma once
// Shared small types of the chart layer: the error class, the class library's named colours and
// the enumerations of chart look and layout.
#include <QColor>
#include <stdexcept>
#include <string>

namespace Chart {

// Raised when the chart refuses a setting (an axis minimum above its maximum, a negative
// increment, a data source that would form a cycle, ...). The program's error display shows it.
class EChartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The named colours of the class library, as the Parts use them. clTeeColor ("no colour of its
// own") is the invalid QColor: a point added with it is drawn in its series' colour.
inline constexpr QColor clTeeColor{};
inline constexpr QColor clBlack{0, 0, 0};
inline constexpr QColor clWhite{255, 255, 255};
inline constexpr QColor clRed{255, 0, 0};
inline constexpr QColor clGreen{0, 128, 0};
inline constexpr QColor clBlue{0, 0, 255};
inline constexpr QColor clFuchsia{255, 0, 255};
inline constexpr QColor clTeal{0, 128, 128};
inline constexpr QColor clAqua{0, 255, 255};
inline constexpr QColor clGray{128, 128, 128};
inline constexpr QColor clSilver{192, 192, 192};
inline constexpr QColor clBtnFace{240, 240, 240};

// Which side of the plotting area an axis belongs to.
enum class TAxisKind { Left, Right, Bottom };

// Outer frame of the chart panel (print look: none; screen look: raised).
enum class TBevel { None, Raised, Lowered };

// Alignment of a chart inside its parent panel (honoured by Chart::TChartPanel).
enum class TAlign { None, Top, Bottom, Client };

// How a picture of the chart fills a target rectangle of another shape.
enum class TPictureFit {
    Stretch,   // both directions scaled to the target
    KeepAspect // one scale factor, centred in the target
};

} // namespace Chart
