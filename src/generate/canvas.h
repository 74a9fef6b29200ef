#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "generate/request.h"
#include "generate/single_precision.h"
#include "runtime/arithmetic.h"

// What the wipes draw on. They think in fractions from 0 to 1, and give columns as doubles: a column that a formula
// puts far outside the picture then needs no care.
namespace Ixo2::generate {

inline constexpr double kRowEnd = std::numeric_limits<double>::infinity();

inline double HalfRoundedUp(double count) { return std::ceil(count / 2); }
inline double NearestColumn(double position) { return std::trunc(position + 0.5); }

/// The column in which two sides of a shape cross, and how far into it, to 1/65536. Negative positions count as 0.
struct Crossing {
  explicit Crossing(double position) {
    const double fixed = position > 0 ? std::trunc(position * 65536 + 0.5) / 65536 : 0;
    fraction = std::modf(fixed, &column);
  }

  double column;
  double fraction;
};

/// Writes a row as a series of runs. Each goes on from where the last one stopped, up to but not including the column
/// `end`; it is empty when the pen is past that column, and stops at the end of the row.
class Pen {
 public:
  Pen(const GreyPicture& picture, uint8_t* row, ptrdiff_t columns)
      : row_(row), columns_(columns), wide_(picture.sampleBytes == 2), maxValue_(picture.maxValue) {}

  double Column() const { return static_cast<double>(column_); }
  /// Lets the next run overwrite the columns from this one on.
  void BackTo(double column) { column_ = static_cast<ptrdiff_t>(ClampOrLow(column, 0.0, Column())); }

  /// Calls `fractions` once for each column, and returns it as it then stands.
  template <class Fractions>
  Fractions Paint(double end, Fractions fractions) {
    const double maxValue = maxValue_;
    Write(end, [&] { return ToSample(fractions(), maxValue); });
    return fractions;
  }

  /// Returns the fraction that the next column would have had.
  double Ramp(double end, double start, double step);
  void Flat(double end, double fraction);
  void FlatSample(double end, uint16_t sample);

 private:
  static uint16_t ToSample(double fraction, double maxValue) {
    return static_cast<uint16_t>(ClampOrLow(Single(fraction) * maxValue + 0.5, 0.0, maxValue));
  }

  template <class Samples>
  void Write(double end, Samples samples) {
    const auto stop = static_cast<ptrdiff_t>(ClampOrLow(end, Column(), static_cast<double>(columns_)));
    uint8_t* const row = row_;
    ptrdiff_t x = std::exchange(column_, stop);
    if (wide_) {
      for (; x < stop; ++x) StoreUnaligned<uint16_t>(row + 2 * x, samples());
    } else {
      for (; x < stop; ++x) row[x] = static_cast<uint8_t>(samples());
    }
  }

  uint8_t* row_;
  ptrdiff_t columns_;
  ptrdiff_t column_ = 0;
  bool wide_;
  uint16_t maxValue_;
};

/// Which columns a wipe draws, and how they fill the width. A half includes the middle of an odd size.
enum class Across {
  Rightwards,
  Leftwards,
  Mirrored,  ///< The left half, rightwards; the right half is its mirror image.
  Outwards,  ///< From column width / 2 leftwards; the rest is mirrored about that column.
  Turned,    ///< The left half; the right half is mirrored about its last edge, and upside down.
};

/// The same for the rows.
enum class Down {
  Downwards,
  Upwards,
  Mirrored,
  Turned,    ///< The upper half; the lower half is the same, turned by half a turn.
  Repeated,  ///< One row for all.
};

constexpr Across LeftwardsIf(bool flip) { return flip ? Across::Leftwards : Across::Rightwards; }
constexpr Down UpwardsIf(bool flip) { return flip ? Down::Upwards : Down::Downwards; }

/// A checked request, with its parameters clamped.
class Canvas {
 public:
  explicit Canvas(const WGrGradientData& request);

  double Width() const { return Single(static_cast<double>(picture_.width)); }
  double Height() const { return Single(static_cast<double>(picture_.height)); }
  double HalfWidth() const { return HalfRoundedUp(static_cast<double>(picture_.width)); }
  double HalfHeight() const { return HalfRoundedUp(static_cast<double>(picture_.height)); }
  /// The width of a pixel on the display, in rows.
  double PixelAspect() const { return Single(Height() * aspect_ / Width()); }
  double SizeFraction() const { return sizeFraction_; }
  const GreyPicture& Picture() const { return picture_; }

  /// Calls drawRow(pen, r) for the rows r = 0, 1, ... that need drawing, and fills the picture from them.
  template <class DrawRow>
  void Draw(Across across, Down down, DrawRow drawRow) const {
    const ptrdiff_t columns = DrawnColumns(across), rows = DrawnRows(down);
    for (ptrdiff_t r = 0; r < rows; ++r) {
      const ptrdiff_t y = down == Down::Upwards ? picture_.height - 1 - r : r;
      Pen pen(picture_, picture_.plane.Row(y), columns);
      drawRow(pen, static_cast<double>(r));
      SpreadAcross(across, y);
      SpreadDown(down, y);
    }
  }

  /// Copies row y into the rows below it, up to but not including `end`.
  void RepeatRow(ptrdiff_t y, ptrdiff_t end) const;

 private:
  ptrdiff_t DrawnColumns(Across across) const;
  ptrdiff_t DrawnRows(Down down) const;
  void SpreadAcross(Across across, ptrdiff_t y) const;
  void SpreadDown(Down down, ptrdiff_t y) const;
  /// The two runs of samples are either the same or apart.
  void Reverse(const uint8_t* from, uint8_t* to, ptrdiff_t count) const;

  GreyPicture picture_;
  double aspect_;
  double sizeFraction_;
};

}  // namespace Ixo2::generate
