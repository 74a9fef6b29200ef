#include "filter/deinterlace_rows.h"

#include <cstdlib>

#include "simd/simd.h"

namespace Ixo2::filter {
namespace {

using namespace simd;

RowTriple Advanced(RowTriple rows, size_t bytes) {
  return {rows.above + bytes, rows.current + bytes, rows.below + bytes};
}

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
  const auto chroma = [&](int i) { return std::abs(Halfway(a[i], a[i + next]) - Halfway(b[i], b[i + next])); };
  return chroma(0) + chroma(2) + std::abs(a[3] - b[3]);
}

uint8_t RebuiltByte(RowTriple rows, int i, int key) {
  return BlendByKey(Halfway(rows.above[i], rows.below[i]), rows.current[i], key);
}

// The same rules on vectors, with motion and keys in 16-bit lanes.
template <class V>
class VectorKeyRule {
 public:
  explicit VectorKeyRule(KeyRule rule)
      : threshold_(V::Splat16(rule.threshold)), gain_(V::Splat16(rule.gain)), force_(rule.forceInterpolation) {}

  template <class Difference>
  V Key(RowTriple reference, RowTriple current, Difference difference) const {
    const V full = V::Splat16(kFullKey);
    if (force_) return full;
    const V motion =
        MaxS16(MaxS16(difference(reference.above, current.above), difference(reference.below, current.below)),
               difference(reference.current, current.current));
    return MinS16(MulLow16(MinS16(SubSatU16(motion, threshold_), full), gain_), full);
  }

 private:
  V threshold_;
  V gain_;
  bool force_;
};

// The two keys are those of the even and of the odd bytes.
template <class V>
V RebuiltBytes(RowTriple rows, V evenKey, V oddKey) {
  const V moving = AverageU8(V::Load(rows.above), V::Load(rows.below));
  const V still = V::Load(rows.current);
  const auto blend = [](V to, V from, V key) { return from + ShiftRightS16(MulLow16(to - from, key), 7); };
  return JoinBytes(blend(EvenBytes(moving), EvenBytes(still), evenKey),
                   blend(OddBytes(moving), OddBytes(still), oddKey));
}

// In the low half of each pixel's 32 bits.
template <class V>
V Differences4444(const uint8_t* a, const uint8_t* b) {
  const V difference = AbsDiffU8(V::Load(a), V::Load(b));
  return MulAdd16(EvenBytes(difference) + OddBytes(difference), V::Splat16(1));
}

// One lane for each pixel. Reads one pair beyond the vector.
template <class V>
V Differences422(const uint8_t* a, const uint8_t* b) {
  const V pairsA = V::Load(a);
  const V pairsB = V::Load(b);
  const V own = AbsDiffU8(pairsA, pairsB);
  const V between = AbsDiffU8(AverageU8(pairsA, V::Load(a + 4)), AverageU8(pairsB, V::Load(b + 4)));
  const auto chroma = [](V bytes) { return MulAdd16(EvenBytes(bytes), V::Splat16(1)); };
  return OddBytes(own) + (chroma(own) | ShiftLeft32(chroma(between), 16));
}

// The vector kernels rebuild whole vectors from the left, and return how many pixels that made.
template <class V>
uint32_t RebuildVectors4444(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule) {
  const VectorKeyRule<V> vectorRule(rule);
  const uint32_t pixels = output.width - output.width % (V::kBytes / 4);
  for (size_t i = 0; i < size_t{pixels} * 4; i += V::kBytes) {
    const RowTriple rows = Advanced(current, i);
    const V key = Shuffle16<0, 0, 2, 2>(vectorRule.Key(Advanced(reference, i), rows, Differences4444<V>));
    if (rule.showKey) {
      const V shown = MinS16(key + key, V::Splat16(254));
      JoinBytes(shown, shown).Store(output.data + i);
    } else {
      RebuiltBytes(rows, key, key).Store(output.data + i);
    }
  }
  return pixels;
}

template <class V>
uint32_t RebuildVectors422(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule) {
  const VectorKeyRule<V> vectorRule(rule);
  // The last pair has no successor to read.
  const uint32_t pixels = (output.width - 1) - (output.width - 1) % (V::kBytes / 2);
  for (size_t i = 0; i < size_t{pixels} * 2; i += V::kBytes) {
    const RowTriple rows = Advanced(current, i);
    const V key = vectorRule.Key(Advanced(reference, i), rows, Differences422<V>);
    if (rule.showKey) {
      const V luma =
          ShiftRightU16(MulLow16(key, V::Splat16(kShownRange)) + V::Splat16(64), 7) + V::Splat16(kShownBlack);
      JoinBytes(V::Splat16(kShownChroma), luma).Store(output.data + i);
    } else {
      RebuiltBytes(rows, Shuffle16<0, 0, 2, 2>(key), key).Store(output.data + i);
    }
  }
  return pixels;
}

}  // namespace

void DeinterlaceRow4444_C(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule) {
  for (size_t x = 0; x < output.width; ++x) {
    const RowTriple rows = Advanced(current, 4 * x);
    const int key = rule.Key([&] { return Motion(Advanced(reference, 4 * x), rows, SumOfDifferences<4>); });
    const auto shown = static_cast<uint8_t>(std::min(2 * key, 254));
    for (int i = 0; i < 4; ++i) output.data[4 * x + i] = rule.showKey ? shown : RebuiltByte(rows, i, key);
  }
}

void DeinterlaceRow422_C(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule) {
  for (size_t x = 0; x < output.width; x += 2) {
    const RowTriple rows = Advanced(current, 2 * x);
    const auto keyOf = [&](auto difference) {
      return rule.Key([&] { return Motion(Advanced(reference, 2 * x), rows, difference); });
    };
    const bool isWhole = x + 1 < output.width;
    const int next = x + 2 < output.width ? 4 : 0;
    const int firstKey = keyOf(SumOfDifferences<3>);
    const int secondKey =
        isWhole ? keyOf([&](const uint8_t* a, const uint8_t* b) { return SecondPixelDifference(a, b, next); })
                : firstKey;
    for (int i = 0; i < 4; ++i) {
      if (!isWhole && i == output.secondLuma) continue;
      const int key = i == 3 ? secondKey : firstKey;
      const uint8_t shown = i % 2 ? ShownLuma(key) : kShownChroma;
      output.data[2 * x + i] = rule.showKey ? shown : RebuiltByte(rows, i, key);
    }
  }
}

void DeinterlaceRow4444_SSE(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule,
                            Registers registers) {
  size_t done = 0;
  WithRegisters(registers, [&]<class V>() { done = RebuildVectors4444<V>(reference, current, output, rule); });
  const OutputRow rest{output.data + 4 * done, static_cast<uint32_t>(output.width - done)};
  DeinterlaceRow4444_C(Advanced(reference, 4 * done), Advanced(current, 4 * done), rest, rule);
}

void DeinterlaceRow422_SSE(RowTriple reference, RowTriple current, OutputRow output, KeyRule rule,
                           Registers registers) {
  size_t done = 0;
  WithRegisters(registers, [&]<class V>() { done = RebuildVectors422<V>(reference, current, output, rule); });
  const OutputRow rest{output.data + 2 * done, static_cast<uint32_t>(output.width - done), output.secondLuma};
  DeinterlaceRow422_C(Advanced(reference, 2 * done), Advanced(current, 2 * done), rest, rule);
}

}  // namespace Ixo2::filter
