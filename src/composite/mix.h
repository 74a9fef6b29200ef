#pragma once

#include <cstdint>

#include "composite/operands.h"
#include "runtime/arithmetic.h"
#include "simd/simd.h"

// The mixing of two words by an alpha: 0 gives the first, 255 the second.
namespace Ixo2::composite {

inline constexpr uint32_t kAlphaBits = 0xFF000000;
inline constexpr uint32_t kEvenBytes = 0x00FF00FF;

constexpr uint8_t ByteOf(uint32_t word, uint32_t index) { return static_cast<uint8_t>(word >> 8 * index); }
constexpr uint8_t AlphaOf(uint32_t pixel) { return ByteOf(pixel, 3); }

/// The word whose byte k is `byte(k)`, cut to 8 bits.
template <class Byte>
constexpr uint32_t WordOf(Byte byte) {
  const auto at = [&](uint32_t k) { return uint32_t{static_cast<uint8_t>(byte(k))} << 8 * k; };
  return at(0) | at(1) | at(2) | at(3);
}

/// Mix255 on all four bytes, two at a time.
constexpr uint32_t MixWord(uint32_t word0, uint32_t word1, uint32_t alpha) {
  const auto mixEven = [alpha](uint32_t a, uint32_t b) {
    const uint32_t sums = (a & kEvenBytes) * (255 - alpha) + (b & kEvenBytes) * alpha + 0x00800080;
    return (sums + (sums >> 8 & kEvenBytes)) >> 8 & kEvenBytes;
  };
  return mixEven(word0, word1) | mixEven(word0 >> 8, word1 >> 8) << 8;
}

/// (byte0 * (256 - weight) + byte1 * weight) / 256 on all four bytes, halves rounded up. The weight is 0 to 256.
constexpr uint32_t BlendWord(uint32_t word0, uint32_t word1, uint32_t weight) {
  const auto blendEven = [weight](uint32_t a, uint32_t b) {
    return ((a & kEvenBytes) * (256 - weight) + (b & kEvenBytes) * weight + 0x00800080) >> 8 & kEvenBytes;
  };
  return blendEven(word0, word1) | blendEven(word0 >> 8, word1 >> 8) << 8;
}

/// A fraction of 0 to 1 as a whole number of parts, to the nearest.
constexpr uint32_t ToWeight(double fraction, uint32_t parts) {
  return static_cast<uint32_t>(parts * ClampOrLow(fraction, 0.0, 1.0) + 0.5);
}

/// A 4:2:2 pair from the results for each of its pixels: chroma goes with the first.
constexpr uint32_t JoinPair(uint32_t first, uint32_t secondLuma) { return (first & ~kAlphaBits) | secondLuma << 24; }

/// MixWord on every word. Each 16-bit lane of `alphas` weighs the two bytes that lie in it.
template <class V>
V MixWords(V words0, V words1, V alphas) {
  using namespace simd;
  return JoinBytes(simd::Mix255(EvenBytes(words1), EvenBytes(words0), alphas),
                   simd::Mix255(OddBytes(words1), OddBytes(words0), alphas));
}

/// Byte 3 of each pixel, in both of the pixel's 16-bit lanes.
template <class V>
V AlphasOf(V pixels) {
  const V alphas = ShiftRightU32(pixels, 24);
  return alphas | ShiftLeft32(alphas, 16);
}

/// Mixes words by one control byte each. `alphasOf` turns 16-bit lanes of control bytes into alphas.
template <class V, class AlphasOfControl>
void MixByControl(const Operands& planes, AlphasOfControl alphasOf) {
  constexpr uint32_t kGroupWords = 64;
  // The alphas of a group come first, as two short chains of dependent operations run faster than a long one.
  const auto mix = [alphasOf](const uint8_t* from0, const uint8_t* from1, const uint8_t* control, uint8_t* to) {
    constexpr uint32_t kVectorWords = V::kBytes / kWordBytes, kVectors = kGroupWords / kVectorWords;
    V alphas[kVectors];
#pragma GCC unroll 2
    for (uint32_t i = 0; i < kVectors; i += 2) {
      const V lanes = alphasOf(simd::WidenLow8(V::LoadHalf(control + i * kVectorWords)));
      alphas[i] = InterleaveLow16(lanes, lanes);
      alphas[i + 1] = InterleaveHigh16(lanes, lanes);
    }
#pragma GCC unroll 2
    for (uint32_t i = 0; i < kVectors; ++i) {
      const uint32_t offset = i * V::kBytes;
      MixWords(V::Load(from0 + offset), V::Load(from1 + offset), alphas[i]).Store(to + offset);
    }
  };
  ForEachWordGroup<kGroupWords, 1>(planes, mix);
}

}  // namespace Ixo2::composite
