#include <algorithm>
#include <cmath>

#include "generate/mask_canvas.h"
#include "generate/masks.h"
#include "generate/single_precision.h"
#include "runtime/arithmetic.h"

namespace Ixo2::generate {
namespace {

constexpr double kLevelRise = 0.0001f;    // A line that rises less from point to point is level.
constexpr double kMaxFixedReach = 32767;  // Of the band and the picture together, in columns.
constexpr int64_t kFullRamp = 255 << 8;   // Coverage has 8 bits of fraction along a ramp.

void DrawLevelEdge(MaskCanvas& canvas, const WGrMaskData& line) {
  const int64_t edge = Fixed(line.y0), partialRow = PixelOf(edge) + 1;
  canvas.Draw(canvas.AllColumns(), canvas.AllRows(), [&](uint8_t* coverage, ptrdiff_t y) {
    const int64_t above = y == partialRow ? FractionOf(edge) >> 8 : (y < partialRow ? 255 : 0);
    std::fill_n(coverage, line.width, static_cast<uint8_t>(line.x0 < line.x1 ? above : 255 - above));
  });
}

// Coverage rises from 0 at `from` to 255 at `to`, which is `band` further right; with `invert` 255 it falls instead. A
// column takes the value at its right edge.
void DrawRampRow(uint8_t* coverage, Span row, double from, double to, double band, uint8_t invert) {
  if (to < 0) from = to = 0;
  const int64_t start = Fixed(from), first = PixelOf(start), last = PixelOf(Fixed(to));
  const int64_t step = first == last ? kFullRamp : static_cast<int64_t>(kFullRamp / band);
  int64_t level = first >= 0 ? (kFixedOne - FractionOf(start)) * step >> 16
                             : static_cast<int64_t>(Single(static_cast<double>(kFixedOne - start)) / kFixedOne * step);

  const Span ramp = Within(row, first, last + 1);
  std::fill(coverage, coverage + ramp.begin, invert);
  for (ptrdiff_t x = ramp.begin; x < ramp.end; ++x, level += step) coverage[x] = ClampToByte(level >> 8) ^ invert;
  std::fill(coverage + ramp.end, coverage + row.end, static_cast<uint8_t>(~invert));
}

// The band of a nearly level line spans so many columns that a fixed-point step would vanish.
void DrawShallowEdge(MaskCanvas& canvas, const WGrMaskData& line, double thickness) {
  const double x0 = line.x0, y0 = line.y0, slope = (line.x1 - x0) / (line.y1 - y0);
  const double band = thickness * std::sqrt(1 + slope * slope), scale = line.y1 > y0 ? 255 : -255;
  const Span columns = canvas.AllColumns();
  canvas.Draw(columns, canvas.AllRows(), [&](uint8_t* coverage, ptrdiff_t y) {
    const double edge = (y - y0) * slope + x0;
    for (ptrdiff_t x = 0; x < columns.end; ++x) coverage[x] = TruncateToByte(scale * ((x + 1 - edge) / band));
  });
}

}  // namespace

void MaskHalfPlane(const WGrMaskData& line) {
  MaskCanvas canvas(line);
  const double run = Single(line.x1 - line.x0), rise = Single(line.y1 - line.y0);
  if (std::abs(rise) < kLevelRise) return DrawLevelEdge(canvas, line);

  // The soft band: its thickness across the line, and its width along a row.
  const double thickness = std::max(Single(Single(std::max(line.width, line.height)) * line.softness), 1.0);
  const double slope = Single(run / rise);
  const double band = Single(std::sqrt(Single(thickness * thickness * (1 + slope * slope))));
  const bool fitsFixedPoint = band + line.width <= kMaxFixedReach;  // Not when the slope has overflowed.
  if (!fitsFixedPoint) return DrawShallowEdge(canvas, line, thickness);

  canvas.Draw(canvas.AllColumns(), canvas.AllRows(), [&](uint8_t* coverage, ptrdiff_t y) {
    const double edge = Single((Single(static_cast<double>(y)) - line.y0) * slope + line.x0);
    if (rise > 0) {
      DrawRampRow(coverage, canvas.AllColumns(), edge, edge + band, band, 0);
    } else {
      DrawRampRow(coverage, canvas.AllColumns(), edge - band, edge, band, 255);
    }
  });
}

}  // namespace Ixo2::generate
