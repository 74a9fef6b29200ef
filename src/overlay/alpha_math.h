#pragma once

#include <cstdint>

#include "runtime/arithmetic.h"
#include "simd/simd.h"

// What the alphas of a foreground and a background make together.
namespace Ixo2::Mixup2 {

/// What a blend knows of its inputs. Premultiplied serves backgrounds with and without alpha.
enum class Blend { Premultiplied, StraightOverOpaque, StraightOverAlpha };

/// The alpha of the result. It is never below either of the two.
constexpr uint8_t JointAlpha(int32_t fore, int32_t back) {
  return static_cast<uint8_t>(fore + back - Div255(fore * back));
}

template <simd::IntegerVector V>
V JointAlpha(V fore, V back) {
  return fore + back - simd::Div255(MulLow16(fore, back));
}

/// The weight of a straight foreground's colour in the result, 0..255, rounded down.
constexpr uint8_t ForegroundShare(int32_t fore, int32_t joint) {
  return static_cast<uint8_t>(joint > 0 ? 255 * fore / joint : 0);
}

enum class Division { Exact, Estimated };

/// The same to the nearest, in 32-bit lanes.
template <Division kDivision, class V>
V ForegroundShare(V fore, V joint) {
  using namespace simd;
  const Float4 dividend = ToFloat(MulLow16(fore, V::Splat16(255)));
  const Float4 divisor = ToFloat(joint) + Float4::Splat(0.0001f);  // Never 0.
  return RoundToInt32<V>(kDivision == Division::Exact ? dividend / divisor : dividend * ReciprocalEstimate(divisor));
}

}  // namespace Ixo2::Mixup2
