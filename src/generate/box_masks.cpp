// The rectangle, and the ellipse within it.

#include <algorithm>
#include <cmath>

#include "generate/mask_canvas.h"
#include "generate/masks.h"
#include "generate/single_precision.h"
#include "generate/smooth_edge.h"
#include "runtime/arithmetic.h"

namespace Ixo2::generate {
namespace {

// The columns or rows that meet [from, to).
Span Covered(Span all, double from, double to) { return Within(all, PixelOf(Fixed(from)), PixelOf(Fixed(to) - 1) + 1); }

// Two opposite sides of a rectangle, each with a soft band inside it. Positions are in fixed point.
class Sides {
 public:
  Sides(double from, double to, double softness)
      : start_(Fixed(from)),
        end_(Fixed(to)),
        band_(static_cast<int64_t>((WithinReach(to) - WithinReach(from)) * kFixedOne * 0.5 * softness)),
        rate_((kFixedOne * kFixedOne - 1) / (band_ + kFixedOne)) {}

  // The pixels between the bands.
  int64_t InnerBegin() const { return PixelOf(start_ + band_) + 1; }
  int64_t InnerEnd() const { return PixelOf(end_ - band_); }

  // Of a pixel that meets the rectangle. Where the bands overlap, the second one counts.
  uint32_t Weight(int64_t pixel) const {
    int64_t weight = kFullWeight;
    if (pixel >= InnerEnd()) {
      weight = (FractionOf(end_) * rate_ >> 16) + (PixelOf(end_) - pixel) * rate_;
    } else if (pixel < InnerBegin()) {
      weight = ((kFullWeight - FractionOf(start_)) * rate_ >> 16) + (pixel - PixelOf(start_)) * rate_;
    }
    return static_cast<uint32_t>(weight);
  }

 private:
  int64_t start_;
  int64_t end_;
  int64_t band_;
  int64_t rate_;  // The weight gained per pixel.
};

struct MaskEdges {
  Sides x;
  Sides y;
};

MaskEdges BuildMaskEdges(const WGrMaskData& box) {
  return {Sides(box.x0, box.x1, box.softness), Sides(box.y0, box.y1, box.softness2)};
}

uint8_t Coverage(uint32_t weight, uint32_t flags) {
  return flags & kMaskSmoothEdge ? SmoothCoverage(weight) : static_cast<uint8_t>(weight >> 8);
}

uint32_t CornerWeight(uint32_t across, uint32_t down, uint32_t flags) {
  if (flags & kMaskRoundCorners) {
    const double x = kFullWeight - across, y = kFullWeight - down;
    const auto distance = static_cast<int32_t>(std::sqrt(static_cast<float>(x * x + y * y)));
    return static_cast<uint32_t>(std::max<int64_t>(kFullWeight - distance, 0));
  }
  return flags & kMaskProductCorners ? across * down >> 16 : std::min(across, down);
}

void MaskRectangleRow(uint32_t rowWeight, const Sides& sides, uint32_t flags, Span columns, uint8_t* coverage) {
  const Span inner = Within(columns, sides.InnerBegin(), sides.InnerEnd());
  for (const Span band : {Span{columns.begin, inner.begin}, Span{inner.end, columns.end}}) {
    for (ptrdiff_t x = band.begin; x < band.end; ++x) {
      coverage[x] = Coverage(CornerWeight(sides.Weight(x), rowWeight, flags), flags);
    }
  }
  std::fill(coverage + inner.begin, coverage + inner.end, Coverage(rowWeight, flags));
}

// From the centre to the middle of the outermost pixel. The outline lies one pixel further out.
double Radius(double from, double to) { return Single((to - from - 1) / 2); }

// The distances from the centre, as shares of that to the outline, of the pixels from `first` on.
RunningSum DistancesFrom(ptrdiff_t first, double from, double to) {
  constexpr double kInset = 0.999f;
  const double step = Single(1 / (1 + Radius(from, to)));
  const int64_t start = Fixed(from);
  const double outermost = Single(1 - kInset * step * static_cast<double>(kFixedOne - FractionOf(start)) / kFixedOne);
  return {outermost - static_cast<double>(first - PixelOf(start)) * step, -step};
}

// Turns the depth inside the outline into a coverage byte, or into a weight for the smooth edge.
double EllipseGain(const WGrMaskData& box) {
  const double onePixel = Reciprocal(std::max({Radius(box.x0, box.x1), Radius(box.y0, box.y1), 1.0}));
  const double gain = Single(256 / std::max<double>({box.softness, onePixel, 0x1p-13}));
  return box.flags & kMaskSmoothEdge ? gain * 256 : gain;
}

}  // namespace

void MaskRectangle(const WGrMaskData& box) {
  MaskCanvas canvas(box);
  const MaskEdges edges = BuildMaskEdges(box);
  const Span columns = Covered(canvas.AllColumns(), box.x0, box.x1), rows = Covered(canvas.AllRows(), box.y0, box.y1);
  canvas.Draw(columns, rows, [&](uint8_t* coverage, ptrdiff_t y) {
    const uint32_t weight = edges.y.Weight(y);
    if (y == rows.begin || weight != edges.y.Weight(y - 1)) {
      MaskRectangleRow(weight, edges.x, box.flags, columns, coverage);
    }
  });
}

void MaskEllipse(const WGrMaskData& box) {
  MaskCanvas canvas(box);
  const Span columns = Covered(canvas.AllColumns(), box.x0, box.x1), rows = Covered(canvas.AllRows(), box.y0, box.y1);
  const double gain = EllipseGain(box);
  const bool smooth = box.flags & kMaskSmoothEdge;
  RunningSum downs = DistancesFrom(rows.begin, WithinReach(box.y0), WithinReach(box.y1));
  canvas.Draw(columns, rows, [&](uint8_t* coverage, ptrdiff_t) {
    const double down = downs(), downSquared = Single(down * down);
    RunningSum acrosses = DistancesFrom(columns.begin, WithinReach(box.x0), WithinReach(box.x1));
    for (ptrdiff_t x = columns.begin; x < columns.end; ++x) {
      const double across = acrosses();
      const double depth = (1 - std::sqrt(static_cast<float>(across * across + downSquared))) * gain;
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
