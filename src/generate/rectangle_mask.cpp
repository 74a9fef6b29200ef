/*
 * Draws a rectangle from two weights, one across and one down, which rise through soft bands
 * inside its sides. Where the bands meet a row, the two are joined into one weight, which becomes
 * 8-bit coverage for the canvas. Between the side bands a row has a single value and is filled in
 * one go.
 */
#include <algorithm>
#include <cmath>

#include "generate/mask_canvas.h"
#include "generate/masks.h"
#include "generate/smooth_edge.h"

namespace Ixo2::generate {
namespace {

// Two opposite sides of a rectangle, each with a soft band inside it. Positions are in fixed point.
class Sides {
 public:
  // With sides 100 pixels apart and softness 0.5, each band is 25 pixels wide; softness 1 makes
  // the bands meet in the middle. The rate spreads the weight over the band plus one pixel, so
  // softness 0 still has a divisor and gives kFixedOne - 1 per pixel.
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
      // The pixel that holds the side gets only its covered share of the rate, and each pixel
      // further in adds a whole one.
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
    // Measures how far both weights fall short of full: shortfalls of 0.3 and 0.4 give 0.5, so
    // half the weight remains. In a corner the distance can exceed the full weight, hence the
    // floor of 0.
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

}  // namespace

void MaskRectangle(const WGrMaskData& box) {
  MaskCanvas canvas(box);
  const MaskEdges edges = BuildMaskEdges(box);
  const Span columns = Covered(canvas.AllColumns(), box.x0, box.x1), rows = Covered(canvas.AllRows(), box.y0, box.y1);
  canvas.Draw(columns, rows, [&](uint8_t* coverage, ptrdiff_t y) {
    const uint32_t weight = edges.y.Weight(y);
    // A row of equal weight leaves the coverage as the previous row filled it. The first row has
    // no such predecessor and must be filled.
    if (y == rows.begin || weight != edges.y.Weight(y - 1)) {
      MaskRectangleRow(weight, edges.x, box.flags, columns, coverage);
    }
  });
}

}  // namespace Ixo2::generate
