#include <algorithm>
#include <cmath>

#include "generate/mask_canvas.h"
#include "generate/masks.h"
#include "generate/single_precision.h"
#include "generate/smooth_edge.h"
#include "runtime/arithmetic.h"

namespace Ixo2::generate {
namespace {

constexpr double kInset = 0.999f;     // Moves the outermost pixels a thousandth of a step inwards.
constexpr double kMinBand = 0x1p-13;  // As a share of the radius.

// From the centre to the middle of the outermost pixel. The outline lies one pixel further out.
double Radius(double from, double to) { return Single((to - from - 1) / 2); }

// The distances from the centre, as shares of that to the outline, of the pixels from `first` on.
RunningSum DistancesFrom(ptrdiff_t first, double from, double to) {
  const double step = Single(1 / (1 + Radius(WithinReach(from), WithinReach(to))));
  const int64_t start = Fixed(from);
  const double outermost = Single(1 - kInset * step * static_cast<double>(kFixedOne - FractionOf(start)) / kFixedOne);
  return {outermost - static_cast<double>(first - PixelOf(start)) * step, -step};
}

// Turns the depth inside the outline into a coverage byte, or into a weight for the smooth edge.
double EllipseGain(const WGrMaskData& box) {
  const double onePixel = Reciprocal(std::max({Radius(box.x0, box.x1), Radius(box.y0, box.y1), 1.0}));
  const double gain = Single(256 / std::max<double>({box.softness, onePixel, kMinBand}));
  return box.flags & kMaskSmoothEdge ? gain * 256 : gain;
}

}  // namespace

void MaskEllipse(const WGrMaskData& box) {
  MaskCanvas canvas(box);
  const Span columns = Covered(canvas.AllColumns(), box.x0, box.x1), rows = Covered(canvas.AllRows(), box.y0, box.y1);
  const double gain = EllipseGain(box);
  const bool smooth = box.flags & kMaskSmoothEdge;
  const RunningSum rowStart = DistancesFrom(columns.begin, box.x0, box.x1);
  RunningSum downs = DistancesFrom(rows.begin, box.y0, box.y1);
  canvas.Draw(columns, rows, [&](uint8_t* coverage, ptrdiff_t) {
    const double down = downs(), downSquared = Single(down * down);
    RunningSum acrosses = rowStart;
    for (ptrdiff_t x = columns.begin; x < columns.end; ++x) {
      const double across = acrosses();
      const double depth = Single(1 - std::sqrt(static_cast<float>(across * across + downSquared))) * gain;
      coverage[x] = smooth ? SmoothCoverage(TruncateTo<uint16_t>(depth)) : TruncateToByte(depth);
    }
  });
}

void MaskEllipseCone(WGrMaskData& box) {
  box.flags = 0;
  MaskCanvas canvas(box);
  const Span columns = Covered(canvas.AllColumns(), box.x0, box.x1), rows = Covered(canvas.AllRows(), box.y0, box.y1);
  const auto distance = [](double pixel, double from, double to) {
    return (pixel - (from + to) / 2) / (1 + (to - from) / 2);
  };
  canvas.Draw(columns, rows, [&](uint8_t* coverage, ptrdiff_t y) {
    const double down = distance(y, box.y0, box.y1);
    for (ptrdiff_t x = columns.begin; x < columns.end; ++x) {
      const double across = distance(x, box.x0, box.x1);
      const uint16_t fall = TruncateTo<uint16_t>(std::sqrt(across * across + down * down) * kFullWeight);
      coverage[x] = static_cast<uint8_t>((kFullWeight - fall) >> 8);
    }
  });
}

}  // namespace Ixo2::generate
