/*
 * Rebuilds one row of 4:2:2 from the rows around it and from a partner row. Motion against the
 * first, third and partner rows sets a key per pixel, which blends between a spatial guess from
 * the rows above and below and the average of the current and partner rows. RebuildPixels does
 * this pixel by pixel with reflection at the row's ends. RebuildVectors does it for the middle,
 * where neighbours can be read without reflection, and the SSE entry point joins the two.
 */
#include <cstdlib>

#include "filter/deinterlace_lanes.h"

namespace Ixo2::filter {
namespace {

using namespace simd;

// Where the samples of a pixel lie in a row of 4:2:2. A pixel just outside the row takes its pair from its reflection,
// but keeps its own place in the pair.
struct Site {
  size_t pair;
  size_t nextPair;  // Chroma lies halfway between the two, which for a pair's first pixel are the same.
  size_t luma;

  // In a row of 8, pixel 5 has pair 8, nextPair 12 and luma 11. Pixel -1 folds to 1 and gets luma
  // 3, while pixel 8 folds to 7 but, being even, gets luma 13.
  Site(int64_t x, int64_t width) {
    const auto pairOf = [&](int64_t pixel) {
      const int64_t folded = pixel < 0 ? -pixel : (pixel < width ? pixel : 2 * width - 1 - pixel);
      // In a row of one pixel, the right neighbour asks for the pair of pixel 2, which folds to
      // -1; the lower bound brings it back to 0.
      return static_cast<size_t>(std::max<int64_t>(folded, 0)) / 2 * 4;
    };
    // Compares with 0 and not with 1, because -1 % 2 is -1.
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

// Takes the largest difference, not a sum, so that motion in a single place is enough to raise the
// key. The partner row is compared at both neighbours too, which widens the key around moving
// detail.
int FourViewMotion422(FourViewRows rows, const Neighborhood& at) {
  const auto [first, current, third, partner] = rows;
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
  // Strict comparisons settle the ties: with differences of 5 falling, 5 rising and 20 vertical,
  // neither diagonal wins and the vertical mean is used.
  if (falling.difference < std::min(rising.difference, vertical.difference)) return falling.mean;
  return rising.difference < std::min(falling.difference, vertical.difference) ? rising.mean : vertical.mean;
}

void RebuildPixels(FourViewRows rows, OutputRow output, KeyRule rule, int64_t begin, int64_t end) {
  const RowTriple current = rows.current;
  for (int64_t x = begin; x < end; ++x) {
    const Neighborhood at{{x - 1, output.width}, {x, output.width}, {x + 1, output.width}};
    const int key = rule.Key([&] { return FourViewMotion422(rows, at); });
    const auto blend = [&](int spatial, size_t i) {
      return BlendByKey(spatial, Halfway(current.current[i], rows.partner[i]), key);
    };
    output.data[at.center.luma] = rule.showKey ? ShownLuma(key) : blend(EdgeDirectedLuma(current, at), at.center.luma);
    // A pair's chroma is written once, with the key of its first pixel. In a row of odd width the
    // last pixel still writes both chroma bytes, but not the luma byte of the absent second pixel.
    if (x % 2 != 0) continue;
    for (const size_t i : {at.center.pair, at.center.pair + 2}) {
      output.data[i] = rule.showKey ? kChromaZero : blend(Halfway(current.above[i], current.below[i]), i);
    }
  }
}

// The same rules for the vector at byte i. They read one pair before it and two beyond.
template <class V>
V MotionLanes(FourViewRows rows, size_t i) {
  const auto between = [](const uint8_t* a, const uint8_t* b, size_t at) { return Differences422<V>(a + at, b + at); };
  const auto aboveAndBelow = [&](RowTriple other) {
    return MaxS16(between(other.above, rows.current.above, i), between(other.below, rows.current.below, i));
  };
  const auto partner = [&](size_t at) { return between(rows.partner, rows.current.current, at); };
  // One neighbour of a pixel is in its own pair, the other in the pair before or after.
  const V own = partner(i);
  // For the pair of pixels 4 and 5, own holds the differences of 4 and 5, and outer those of 3 and
  // 6. With the swapped copy of own, pixel 4 gets the largest of 3, 4 and 5, and pixel 5 that of
  // 4, 5 and 6.
  const V outer = ShiftRightU32(partner(i - 4), 16) | ShiftLeft32(partner(i + 4), 16);
  const V inLine = MaxS16(MaxS16(own, Shuffle16<1, 0, 3, 2>(own)), outer);
  return MaxS16(inLine, MaxS16(aboveAndBelow(rows.first), aboveAndBelow(rows.third)));
}

template <class V>
V SpatialPairs(RowTriple rows) {
  struct Direction {
    V difference;
    V mean;
  };
  const auto along = [&](int bytes) {
    const V above = V::Load(rows.above - bytes);
    const V below = V::Load(rows.below + bytes);
    return Direction{OddBytes(AbsDiffU8(above, below)), AverageU8(above, below)};
  };
  const Direction falling = along(2);
  const Direction rising = along(-2);
  const Direction vertical = along(0);
  const auto wins = [&](const Direction& one, const Direction& other) {
    // The shift clears the mask's low byte, so a diagonal can win for luma only and chroma keeps
    // the vertical mean, as in RebuildPixels.
    return ShiftLeft16(GreaterS16(MinS16(other.difference, vertical.difference), one.difference), 8);
  };
  return Select(wins(falling, rising), falling.mean, Select(wins(rising, falling), rising.mean, vertical.mean));
}

// Returns the first pixel that is left.
template <class V>
size_t RebuildVectors(FourViewRows rows, OutputRow output, KeyRule rule, size_t x) {
  constexpr size_t kPixels = V::kBytes / 2;
  // Two pairs beyond the vector must begin within the row. With 16-byte vectors at x = 2, a width
  // of 13 is the least that passes: bytes 0 to 27 are read, which are exactly its 7 pairs.
  for (; x + kPixels + 2 < output.width; x += kPixels) {
    const size_t i = 2 * x;
    const V key = KeyLanes<V>(rule, [&] { return MotionLanes<V>(rows, i); });
    if (rule.showKey) {
      ShownPairs(key).Store(output.data + i);
    } else {
      const V temporal = AverageU8(V::Load(rows.current.current + i), V::Load(rows.partner + i));
      BlendBytesByKey(SpatialPairs<V>(Advanced(rows.current, i)), temporal, Shuffle16<0, 0, 2, 2>(key), key)
          .Store(output.data + i);
    }
  }
  return x;
}

}  // namespace

void DeinterlaceRowFourView_C(FourViewRows rows, OutputRow output, KeyRule rule) {
  RebuildPixels(rows, output, rule, 0, output.width);
}

void DeinterlaceRowFourView_SSE(FourViewRows rows, OutputRow output, KeyRule rule, Registers registers) {
  // The first pair is left to the scalar code because MotionLanes reads the pair before its
  // vector.
  size_t done = std::min(output.width, 2u);
  RebuildPixels(rows, output, rule, 0, done);
  WithRegisters(registers, [&]<class V>() { done = RebuildVectors<V>(rows, output, rule, done); });
  RebuildPixels(rows, output, rule, done, output.width);
}

}  // namespace Ixo2::filter
