#pragma once

#include "convert/float_lanes.h"
#include "convert/scalar/pixel.h"
#include "simd/simd.h"

// Premultiplying in vectors, and its inverse.
namespace Ixo2::convert {

/// For the even and the odd bytes of four-byte pixels; the factor of alpha itself is 255.
template <class V>
struct AlphaFactors {
  explicit AlphaFactors(V pixels) {
    const V alpha = ShiftRightU32(pixels, 24);
    even = alpha | ShiftLeft32(alpha, 16);
    odd = alpha | V::Repeat16(0, 255);
  }

  V even, odd;
};

/// Div255(distance * alpha) with flooring shifts, as a byte in each 16-bit lane. A product is signed or needs all 16
/// bits, never both, so the sign of the distance picks the kind of shift.
template <class V>
V ScaleDistances(V distance, V alpha) {
  const V u = MulLow16(distance, alpha) + V::Splat16(128);
  const V shifted = ShiftRightS16(u, 8) & (GreaterS16(V::Zero(), distance) | V::Splat16(0xFF));
  return OddBytes(u + shifted);
}

/// Premultiplies each byte's distance from its zero level.
template <class V>
V ShapeAroundZero(V samples, V zeroLevels, V evenAlpha, V oddAlpha) {
  const V even = ScaleDistances(EvenBytes(samples) - EvenBytes(zeroLevels), evenAlpha);
  const V odd = ScaleDistances(OddBytes(samples) - OddBytes(zeroLevels), oddAlpha);
  return Add8(JoinBytes(even, odd), zeroLevels);
}

/// Premultiplies BGRA pixels, to the nearest.
template <class V>
V ShapeBgraPixels(V pixels) {
  const V odd = OddBytes(pixels);
  const V alpha = simd::Shuffle16<1, 1, 3, 3>(odd);
  // Alpha stays as it is by being multiplied with 255.
  return JoinBytes(simd::Div255(MulLow16(EvenBytes(pixels), alpha)),
                   simd::Div255(MulLow16(odd | V::Repeat16(0, 255), alpha)));
}

/// Premultiplies UYVY pairs by one alpha in each 16-bit lane.
template <class V>
V ShapeUyvyPairs(V pairs, V alpha) {
  const V neutral = V::Splat16(kChromaZero), black = V::Splat16(kLumaZero);
  const V product = MulLow16(EvenBytes(pairs) - neutral, simd::Shuffle16<0, 0, 2, 2>(alpha));
  const V chroma = Div255Signed(product);
  return JoinBytes(chroma + neutral, ScaleDistances(OddBytes(pairs) - black, alpha) + black);
}

/// Alpha 0 counts as 1. A true division: the last bits of the processor's reciprocal estimate depend on its maker.
inline simd::Float4 ReciprocalOfAlpha(simd::Float4 alpha) {
  return simd::Float4::Splat(1) / Max(alpha, simd::Float4::Splat(1));
}

/// Un-premultiplies one byte of each 32-bit lane, and clears the others.
template <int kByte, class V>
V UnshapeByte(V lanes, int zero, simd::Float4 reciprocal) {
  const simd::Float4 distance = ByteAsFloat<kByte>(lanes) - simd::Float4::Splat(static_cast<float>(zero));
  return FloatAsByte<kByte, V>(distance * simd::Float4::Splat(255) * reciprocal, zero);
}

template <class V>
V UnshapeUyvyPairs(V pairs, V alpha) {
  const simd::Float4 first = ReciprocalOfAlpha(ByteAsFloat<0>(alpha));
  const simd::Float4 second = ReciprocalOfAlpha(ByteAsFloat<2>(alpha));
  return UnshapeByte<0>(pairs, kChromaZero, first) | UnshapeByte<1>(pairs, kLumaZero, first) |
         UnshapeByte<2>(pairs, kChromaZero, first) | UnshapeByte<3>(pairs, kLumaZero, second);
}

}  // namespace Ixo2::convert
