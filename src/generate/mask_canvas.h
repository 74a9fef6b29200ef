#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "generate/request.h"

// What the masks draw on. They place their edges in fixed point with 16 bits of fraction, and make one coverage byte
// for each pixel.
namespace Ixo2::generate {

inline constexpr int64_t kFixedOne = 65536;
inline constexpr int64_t kFullWeight = 65535;

/// Far beyond any picture, yet near enough for sums of fixed-point positions to fit 64 bits.
constexpr double WithinReach(double position) { return std::clamp(position, -0x1p40, 0x1p40); }
constexpr int64_t Fixed(double position) { return static_cast<int64_t>(WithinReach(position) * kFixedOne + 0.5); }
constexpr int64_t PixelOf(int64_t fixed) { return fixed >> 16; }
constexpr int64_t FractionOf(int64_t fixed) { return fixed & (kFixedOne - 1); }

/// Columns or rows of the picture, up to but not including `end`.
struct Span {
  ptrdiff_t begin;
  ptrdiff_t end;
};

class MaskCanvas {
 public:
  explicit MaskCanvas(const WGrMaskData& request);

  Span AllColumns() const { return {0, picture_.width}; }
  Span AllRows() const { return {0, picture_.height}; }

  /// Calls drawRow(coverage, y) for each row of the box, from the top. `coverage` is indexed by column; drawRow sets
  /// the box's columns, or leaves them to repeat the row before. The rest of the picture is cleared on request.
  template <class DrawRow>
  void Draw(Span columns, Span rows, DrawRow drawRow) {
    if (columns.begin == columns.end) rows = {0, 0};
    if (clearOutside_) ClearAllBut(rows);
    for (ptrdiff_t y = rows.begin; y < rows.end; ++y) {
      drawRow(coverage_.data(), y);
      Store(y, clearOutside_ ? AllColumns() : columns);
    }
  }

 private:
  void ClearAllBut(Span rows) const;
  void Store(ptrdiff_t y, Span columns) const;

  GreyPicture picture_;
  bool clearOutside_;
  std::vector<uint8_t> coverage_;
};

/// The part of a span that lies in begin..end; it may be empty.
inline Span Within(Span span, int64_t begin, int64_t end) {
  const int64_t first = std::clamp<int64_t>(begin, span.begin, span.end);
  return {static_cast<ptrdiff_t>(first), static_cast<ptrdiff_t>(std::clamp<int64_t>(end, first, span.end))};
}

/// The columns or rows that meet [from, to).
inline Span Covered(Span all, double from, double to) {
  return Within(all, PixelOf(Fixed(from)), PixelOf(Fixed(to) - 1) + 1);
}

}  // namespace Ixo2::generate
