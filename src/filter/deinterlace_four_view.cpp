#include <cstdlib>

#include "filter/deinterlace_rows.h"

namespace Ixo2::filter {
namespace {

// Where the samples of a pixel lie in a row of 4:2:2. A pixel just outside the row takes its pair from its reflection,
// but keeps its own place in the pair.
struct Site {
  size_t pair;
  size_t nextPair;  // Chroma lies halfway between the two, which for a pair's first pixel are the same.
  size_t luma;

  Site(int64_t x, int64_t width) {
    const auto pairOf = [&](int64_t pixel) {
      const int64_t folded = pixel < 0 ? -pixel : (pixel < width ? pixel : 2 * width - 1 - pixel);
      return static_cast<size_t>(std::max<int64_t>(folded, 0)) / 2 * 4;
    };
    const bool isSecond = x % 2 != 0;
    pair = pairOf(x);
    nextPair = isSecond ? pairOf(x + 1) : pair;
    luma = pair + (isSecond ? 3 : 1);
  }
};

struct Neighborhood {
  Site left;
  Site center;
  Site right;
};

int PixelDifference422(const uint8_t* a, const uint8_t* b, const Site& site) {
  const auto chroma = [&](const uint8_t* row, size_t i) { return Halfway(row[site.pair + i], row[site.nextPair + i]); };
  return std::abs(chroma(a, 0) - chroma(b, 0)) + std::abs(a[site.luma] - b[site.luma]) +
         std::abs(chroma(a, 2) - chroma(b, 2));
}

int FourViewMotion422(RowTriple first, RowTriple current, RowTriple third, const uint8_t* partner,
                      const Neighborhood& at) {
  return std::max({PixelDifference422(first.above, current.above, at.center),
                   PixelDifference422(third.above, current.above, at.center),
                   PixelDifference422(first.below, current.below, at.center),
                   PixelDifference422(third.below, current.below, at.center),
                   PixelDifference422(partner, current.current, at.left),
                   PixelDifference422(partner, current.current, at.center),
                   PixelDifference422(partner, current.current, at.right)});
}

// Interpolates along the direction in which the rows above and below agree best. Ties go to the vertical.
int EdgeDirectedLuma(RowTriple rows, const Neighborhood& at) {
  struct Direction {
    int difference;
    int mean;
  };
  const auto along = [&](const Site& from, const Site& to) {
    return Direction{std::abs(rows.above[from.luma] - rows.below[to.luma]),
                     Halfway(rows.above[from.luma], rows.below[to.luma])};
  };
  const Direction falling = along(at.left, at.right);
  const Direction rising = along(at.right, at.left);
  const Direction vertical = along(at.center, at.center);
  if (falling.difference < std::min(rising.difference, vertical.difference)) return falling.mean;
  return rising.difference < std::min(falling.difference, vertical.difference) ? rising.mean : vertical.mean;
}

}  // namespace

[[gnu::flatten]] void DeinterlaceRowFourView_C(RowTriple first, RowTriple current, RowTriple third,
                                               const uint8_t* partner, OutputRow output, KeyRule rule) {
  for (int64_t x = 0; x < output.width; ++x) {
    const Neighborhood at{{x - 1, output.width}, {x, output.width}, {x + 1, output.width}};
    const int key = rule.Key([&] { return FourViewMotion422(first, current, third, partner, at); });
    const auto blend = [&](int spatial, size_t i) {
      return BlendByKey(spatial, Halfway(current.current[i], partner[i]), key);
    };
    output.data[at.center.luma] = rule.showKey ? ShownLuma(key) : blend(EdgeDirectedLuma(current, at), at.center.luma);
    if (x % 2 != 0) continue;
    for (const size_t i : {at.center.pair, at.center.pair + 2}) {
      output.data[i] = rule.showKey ? kShownChroma : blend(Halfway(current.above[i], current.below[i]), i);
    }
  }
}

}  // namespace Ixo2::filter
