/*
 * Rebuilds one row from a reference and a current frame, in 4:4:4:4 or 4:2:2. The largest
 * difference between the frames over three rows becomes a key, and the key blends the current row
 * with the mean of the rows above and below it. The vector kernels start at the left and report
 * how far they came, and the scalar functions finish the row from there. Between calls,
 * KeptDifferences carries the differences of the row below, which the next call uses as those of
 * its row above.
 */
#include "filter/deinterlace_rows.h"

#include <cstdlib>
#include <utility>

#include "filter/deinterlace_lanes.h"

namespace Ixo2::filter {
namespace {

using namespace simd;

// 4:4:4:4 shows the key doubled, up to this.
constexpr int kLargestShownByte = 254;

// The largest difference between the reference and the current frame in the three rows.
template <class Difference>
int Motion(RowTriple reference, RowTriple current, Difference difference) {
  return std::max({difference(reference.above, current.above), difference(reference.current, current.current),
                   difference(reference.below, current.below)});
}

template <int kBytes>
int SumOfDifferences(const uint8_t* a, const uint8_t* b) {
  int sum = 0;
  for (int i = 0; i < kBytes; ++i) sum += std::abs(a[i] - b[i]);
  return sum;
}

// The chroma of a pair's second pixel lies halfway to that of the pair `next` bytes on.
int SecondPixelDifference(const uint8_t* a, const uint8_t* b, int next) {
  // With next at 0 both halves of the average are the same bytes, so the last pair is compared by
  // its own chroma.
  const auto chroma = [&](int i) { return std::abs(Halfway(a[i], a[i + next]) - Halfway(b[i], b[i + next])); };
  return chroma(0) + chroma(2) + std::abs(a[3] - b[3]);
}

uint8_t RebuiltByte(RowTriple rows, int i, int key) {
  return BlendByKey(Halfway(rows.above[i], rows.below[i]), rows.current[i], key);
}

template <class V>
V RebuiltBytes(RowTriple rows, V evenKey, V oddKey) {
  return BlendBytesByKey(AverageU8(V::Load(rows.above), V::Load(rows.below)), V::Load(rows.current), evenKey, oddKey);
}

// In the low half of each pixel's 32 bits.
template <class V>
V Differences4444(const uint8_t* a, const uint8_t* b) {
  // Adding even and odd bytes leaves two 16-bit sums per pixel, and the multiply-add by 1 joins
  // them into one of at most 4 * 255 = 1020. The upper 16 bits stay 0.
  const V difference = AbsDiffU8(V::Load(a), V::Load(b));
  return MulAdd16(EvenBytes(difference) + OddBytes(difference), V::Splat16(1));
}

// Calls `rebuild(i, key)` for the vector at each byte i of a row's first `bytes`.
template <class V, class Difference, class Rebuild>
void ForEachKey(RowTriple reference, RowTriple current, size_t bytes, KeyRule rule, KeptDifferences& kept,
                Difference difference, Rebuild rebuild) {
  // Takes the size left by the previous call while setting the one for the next. This holds only
  // if that call's row below is this call's row above. The rule must stay the same too: under
  // forceInterpolation KeyLanes never calls motion, so the size is set although no differences are
  // stored.
  const size_t known = std::exchange(kept.size, std::min(bytes, KeptDifferences::kCapacity));
  for (size_t i = 0; i < bytes; i += V::kBytes) {
    const auto motion = [&] {
      const V above = i < known ? V::Load(kept.bytes + i) : difference(reference.above + i, current.above + i);
      const V below = difference(reference.below + i, current.below + i);
      // Must follow the load of above, since it overwrites the same bytes.
      if (i < KeptDifferences::kCapacity) below.Store(kept.bytes + i);
      return MaxS16(MaxS16(above, below), difference(reference.current + i, current.current + i));
    };
    rebuild(i, KeyLanes<V>(rule, motion));
  }
}

// The vector kernels rebuild whole vectors from the left, and return how many pixels that made.
template <class V>
uint32_t RebuildVectors4444(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule,
                            KeptDifferences& kept) {
  const uint32_t pixels = output.width - output.width % (V::kBytes / 4);
  ForEachKey<V>(reference, current, size_t{pixels} * 4, rule, kept, Differences4444<V>, [&](size_t i, V lowKey) {
    // The sum sits in the low half of each pixel, so its key is copied to the high half to cover
    // all four bytes.
    const V key = Shuffle16<0, 0, 2, 2>(lowKey);
    if (rule.showKey) {
      const V shown = MinS16(key + key, V::Splat16(kLargestShownByte));
      JoinBytes(shown, shown).Store(output.data + i);
    } else {
      RebuiltBytes(Advanced(current, i), key, key).Store(output.data + i);
    }
  });
  return pixels;
}

// Counts from width - 1 so that a pair always follows the last vector. With 16-byte vectors, a
// width of 16 gives 8 pixels and a width of 17 gives 16.
template <class V>
uint32_t RebuildVectors422(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule,
                           KeptDifferences& kept) {
  // The last pair has no successor to read.
  const uint32_t pixels = (output.width - 1) - (output.width - 1) % (V::kBytes / 2);
  ForEachKey<V>(reference, current, size_t{pixels} * 2, rule, kept, Differences422<V>, [&](size_t i, V key) {
    // Both chroma bytes of a pair follow the key of its first pixel, while luma keeps a key per
    // pixel.
    const V chromaKey = Shuffle16<0, 0, 2, 2>(key);
    (rule.showKey ? ShownPairs(key) : RebuiltBytes(Advanced(current, i), chromaKey, key)).Store(output.data + i);
  });
  return pixels;
}

}  // namespace

void DeinterlaceRow4444_C(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule) {
  for (size_t x = 0; x < output.width; ++x) {
    const RowTriple rows = Advanced(current, 4 * x);
    const int key = rule.Key([&] { return Motion(Advanced(reference, 4 * x), rows, SumOfDifferences<4>); });
    const auto shown = static_cast<uint8_t>(std::min(2 * key, kLargestShownByte));
    for (int i = 0; i < 4; ++i) output.data[4 * x + i] = rule.showKey ? shown : RebuiltByte(rows, i, key);
  }
}

// Works pair by pair, so the rows must start at a pair's first byte. The first key comes from
// bytes 0 to 2 and governs them; the second governs byte 3.
void DeinterlaceRow422_C(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule) {
  for (size_t x = 0; x < output.width; x += 2) {
    const RowTriple rows = Advanced(current, 2 * x);
    const auto keyOf = [&](auto difference) {
      return rule.Key([&] { return Motion(Advanced(reference, 2 * x), rows, difference); });
    };
    const bool isWhole = x + 1 < output.width;
    const int next = x + 2 < output.width ? 4 : 0;
    const int firstKey = keyOf(SumOfDifferences<3>);
    // Half a pair at the end has no second pixel to measure, but byte 3 is still written when
    // secondLuma names another byte, so it borrows the first key.
    const int secondKey =
        isWhole ? keyOf([&](const uint8_t* a, const uint8_t* b) { return SecondPixelDifference(a, b, next); })
                : firstKey;
    for (int i = 0; i < 4; ++i) {
      // In a row of odd width, the luma byte of the absent pixel is left as it was.
      if (!isWhole && i == output.secondLuma) continue;
      const int key = i == 3 ? secondKey : firstKey;
      const uint8_t shown = i % 2 ? ShownLuma(key) : kChromaZero;
      output.data[2 * x + i] = rule.showKey ? shown : RebuiltByte(rows, i, key);
    }
  }
}

void DeinterlaceRow4444_SSE(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule,
                            KeptDifferences& kept, Registers registers) {
  size_t done = 0;
  WithRegisters(registers, [&]<class V>() { done = RebuildVectors4444<V>(reference, current, output, rule, kept); });
  // A row narrower than one vector leaves done at 0, and the scalar code then does all of it.
  const OutputRow rest{output.data + 4 * done, static_cast<uint32_t>(output.width - done)};
  DeinterlaceRow4444_C(Advanced(reference, 4 * done), Advanced(current, 4 * done), rest, rule);
}

void DeinterlaceRow422_SSE(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule,
                           KeptDifferences& kept, Registers registers) {
  size_t done = 0;
  WithRegisters(registers, [&]<class V>() { done = RebuildVectors422<V>(reference, current, output, rule, kept); });
  // The vectors cover a multiple of 4 or 8 pixels, so the rest begins on a whole pair. It takes
  // secondLuma along because the row's odd end, if there is one, falls in this part.
  const OutputRow rest{output.data + 2 * done, static_cast<uint32_t>(output.width - done), output.secondLuma};
  DeinterlaceRow422_C(Advanced(reference, 2 * done), Advanced(current, 2 * done), rest, rule);
}

}  // namespace Ixo2::filter
