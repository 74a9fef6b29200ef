#pragma once

#include "filter/deinterlace_rows.h"
#include "simd/simd.h"

// The deinterlacers' arithmetic on vectors. Motion and keys are 16-bit lanes.
namespace Ixo2::filter {

template <class V, class Motion>
V KeyLanes(KeyRule rule, Motion motion) {
  const V full = V::Splat16(kFullKey);
  if (rule.forceInterpolation) return full;
  const V excess = MinS16(SubSatU16(motion(), V::Splat16(rule.threshold)), full);
  return MinS16(MulLow16(excess, V::Splat16(rule.gain)), full);
}

/// The two keys are those of the even and of the odd bytes.
template <class V>
V BlendBytesByKey(V moving, V still, V evenKey, V oddKey) {
  const auto blend = [](V to, V from, V key) { return from + ShiftRightS16(MulLow16(to - from, key), 7); };
  return JoinBytes(blend(EvenBytes(moving), EvenBytes(still), evenKey),
                   blend(OddBytes(moving), OddBytes(still), oddKey));
}

template <class V>
V ShownPairs(V key) {
  const V luma = ShiftRightU16(MulLow16(key, V::Splat16(kShownRange)) + V::Splat16(64), 7) + V::Splat16(kLumaZero);
  return JoinBytes(V::Splat16(kChromaZero), luma);
}

/// How far two rows of 4:2:2 differ at each pixel. Reads one pair beyond the vector.
template <class V>
V Differences422(const uint8_t* a, const uint8_t* b) {
  const V pairsA = V::Load(a);
  const V pairsB = V::Load(b);
  const V own = AbsDiffU8(pairsA, pairsB);
  const V between = AbsDiffU8(AverageU8(pairsA, V::Load(a + 4)), AverageU8(pairsB, V::Load(b + 4)));
  const auto chroma = [](V bytes) { return MulAdd16(EvenBytes(bytes), V::Splat16(1)); };
  return OddBytes(own) + (chroma(own) | ShiftLeft32(chroma(between), 16));
}

}  // namespace Ixo2::filter
