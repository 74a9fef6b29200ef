#pragma once

#include "simd/simd.h"

// Between the bytes of 32-bit lanes and floats.
namespace Ixo2::convert {

template <int kByte, class V>
simd::Float4 ByteAsFloat(V lanes) {
  return ToFloat(ShiftRightU32(lanes, 8 * kByte) & V::Splat32(0xFF));
}

/// Clamps to -zero..255 - zero, rounds halves to even, adds `zero` and puts the result into a byte. NaN gives 0.
template <int kByte, class V>
V FloatAsByte(simd::Float4 value, int zero = 0) {
  using simd::Float4;
  const Float4 low = Float4::Splat(static_cast<float>(-zero)), high = Float4::Splat(static_cast<float>(255 - zero));
  return ShiftLeft32(Add32(simd::RoundToInt32<V>(Min(Max(value, low), high)), V::Splat32(zero)), 8 * kByte);
}

}  // namespace Ixo2::convert
