#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/arithmetic.h"
#include "simd/simd.h"

// RGB pixels in vectors, one in each 32-bit lane, with alpha in the top byte.
namespace Ixo2::Mixup2 {

inline constexpr size_t kAlphaByte = 3;
inline constexpr uint32_t kAlphaBits = 0xFF000000;

template <class V>
inline constexpr uint32_t kRgbGroup = V::kBytes / 4;

/// Reads one group and no byte more. The top byte of a 24-bit pixel's lane is arbitrary.
template <class V, size_t kPixelBytes>
V LoadPixels(const uint8_t* from) {
  if constexpr (kPixelBytes == 4) {
    return V::Load(from);
  } else {
    // Two halves that overlap, so that the second ends with the group.
    constexpr int kQuarter = V::kBytes / 4;
    return SpreadTriples(V::LoadHalf(from) | simd::ShiftBytesUp<kQuarter>(V::LoadHalf(from + kQuarter)));
  }
}

template <size_t kPixelBytes, class V>
void StorePixels(uint8_t* to, V pixels) {
  if constexpr (kPixelBytes == 4) {
    pixels.Store(to);
  } else {
    static_assert(kRgbGroup<V> == 4);
    const V triples = GatherTriples(pixels);
    triples.StoreHalf(to);
    StoreUnaligned(to + 8, Low32(simd::ShiftBytesDown<8>(triples)));
  }
}

template <class V>
V AlphaOf(V pixels) {
  return ShiftRightU32(pixels, 24);
}

/// A value of each 32-bit lane in both of its 16-bit lanes, to weigh the even and the odd bytes of a pixel.
template <class V>
V InBothHalves(V values) {
  return values | ShiftLeft32(values, 16);
}

/// Each byte of a pixel times its factor, over 255.
template <class V>
V ScalePixels(V pixels, V factors) {
  using namespace simd;
  const V both = InBothHalves(factors);
  return JoinBytes(Div255(MulLow16(EvenBytes(pixels), both)), Div255(MulLow16(OddBytes(pixels), both)));
}

}  // namespace Ixo2::Mixup2
