/*
 * Computes window means directly: every output pixel visits all the source pixels under its window
 * again, and nothing is carried over to the next. FilterShape serves windows of whole pixels,
 * walking the offsets around a centre while a predicate picks those that count. The fractional
 * filter instead weights each source pixel by the share of it that the window covers, as given by
 * Coverage. Both read through MirroredPixel, so a window may overhang the picture, and both finish
 * in StoreMean.
 */
#include <array>
#include <cmath>

#include "filter/box_filter.h"
#include "runtime/arithmetic.h"

namespace Ixo2::filter {
namespace {

using Sums = std::array<uint64_t, 4>;

const uint8_t* MirroredPixel(const BoxFilterJob& job, int64_t x, int64_t y) {
  return job.source.Row(Mirror(y, job.size.height)) + 4 * Mirror(x, job.size.width);
}

void StoreMean(uint8_t* pixel, const Sums& sums, double area) {
  const double reciprocal = 1 / area;
  for (size_t i = 0; i < 4; ++i) pixel[i] = TruncateToByte(static_cast<double>(sums[i]) * reciprocal + 0.5);
}

template <class Body>
void ForEachPixel(const BoxFilterJob& job, Body body) {
  const Span columns = job.Columns();
  const Span rows = job.Rows();
  for (ptrdiff_t y = rows.begin; y < rows.end; ++y) {
    for (ptrdiff_t x = columns.begin; x < columns.end; ++x) body(x, y, job.target.Row(y) + 4 * x);
  }
}

// The mean over those offsets from the window's centre that the shape holds.
template <class Shape>
Status FilterShape(const BoxFilterJob& job, Size window, Shape holds) {
  if (const Status status = CheckWindow(job.size, window)) return status;
  // Halving drops the remainder, so widths of 2 and 3 both reach from -1 to 1.
  const int64_t radiusX = window.width / 2;
  const int64_t radiusY = window.height / 2;
  ForEachPixel(job, [&](int64_t x, int64_t y, uint8_t* target) {
    Sums sums = {};
    uint64_t count = 0;
    for (int64_t dy = -radiusY; dy <= radiusY; ++dy) {
      for (int64_t dx = -radiusX; dx <= radiusX; ++dx) {
        if (!holds(dx, dy)) continue;
        const uint8_t* pixel = MirroredPixel(job, x + dx, y + dy);
        for (size_t i = 0; i < 4; ++i) sums[i] += pixel[i];
        ++count;
      }
    }
    // Divides by the offsets counted, not by the window's area, since a circle of radius 1 holds
    // just 5 of 9. The centre is in both shapes, so the count is never 0.
    StoreMean(target, sums, static_cast<double>(count));
  });
  return kOk;
}

// The pixels of one line that a window of real length touches.
class Coverage {
 public:
  Coverage(int64_t center, double length)
      : low_(static_cast<double>(center) + 0.5 - length / 2), high_(static_cast<double>(center) + 0.5 + length / 2) {}

  // Near the left or top edge low_ can be negative, where a plain cast would round up towards zero
  // and skip a pixel.
  int64_t first() const { return static_cast<int64_t>(std::floor(low_)); }
  int64_t last() const { return static_cast<int64_t>(high_); }
  // Pixel i spans i to i + 1. A length of 2.5 at center 10 runs from 9.25 to 11.75 and gives 0.75,
  // 1 and 0.75. Lengths below 1 would break this, as both ends could lie in one pixel and the
  // first branch would ignore high_.
  double Weight(int64_t index) const {
    if (index == first()) return static_cast<double>(index + 1) - low_;
    return index == last() ? high_ - static_cast<double>(index) : 1;
  }

 private:
  double low_;
  double high_;
};

}  // namespace

Status DefocusBoxFilterReference(const BoxFilterJob& job, Size window) {
  return FilterShape(job, window, [](int64_t, int64_t) { return true; });
}

Status DefocusBoxFilterCircular(const BoxFilterJob& job, Size window) {
  const int64_t radius = window.width / 2;
  return FilterShape(job, window, [=](int64_t dx, int64_t dy) { return dx * dx + dy * dy <= radius * radius; });
}

Status DefocusBoxFilterFractional(const BoxFilterJob& job, double windowWidth, double windowHeight) {
  // The negated test refuses NaN as well, which the comparisons on the next line would let
  // through.
  if (!(windowWidth >= 1 && windowHeight >= 1)) return DeepDefocus::kEmptyWindow;
  if (windowWidth >= job.size.width || windowHeight >= job.size.height) return DeepDefocus::kWindowTooLarge;
  if (const Status status = CheckRegion(job.size)) return status;
  ForEachPixel(job, [&](int64_t x, int64_t y, uint8_t* target) {
    const Coverage columns(x, windowWidth);
    const Coverage rows(y, windowHeight);
    Sums sums = {};
    for (int64_t row = rows.first(); row <= rows.last(); ++row) {
      for (int64_t column = columns.first(); column <= columns.last(); ++column) {
        const uint8_t* pixel = MirroredPixel(job, column, row);
        // Each share is rounded by itself, so the mean of white can pass 255.
        for (size_t i = 0; i < 4; ++i) {
          sums[i] += TruncateToByte(pixel[i] * columns.Weight(column) * rows.Weight(row) + 0.5);
        }
      }
    }
    StoreMean(target, sums, windowWidth * windowHeight);
  });
  return kOk;
}

}  // namespace Ixo2::filter
