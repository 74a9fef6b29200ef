#pragma once

#include <cstdint>

#include "image/video_levels.h"
#include "overlay/pair_span.h"
#include "runtime/arithmetic.h"
#include "runtime/block_copy.h"
#include "simd/simd.h"

// The samples of packed 4:2:2. The even pixel of a pair owns the bytes Cb, Y0 and Cr, the odd pixel only Y1.
namespace Ixo2::Mixup2 {

inline constexpr uint8_t kBlackPair[] = {kChromaZero, kLumaZero, kChromaZero, kLumaZero};

inline void FillBlack422(uint8_t* line, const PairSpan& span) {
  const auto fill = [&](uint32_t x, uint32_t pixels) {
    xmemfill32(reinterpret_cast<uint32_t*>(line + span.PairOffset(x)), LoadUnaligned<uint32_t>(kBlackPair), pixels / 2);
  };
  span.Split(fill, [&](uint32_t x) { span.PutPixel(line, x, kBlackPair); });
}

/// Calls `visit(byte, zero)` for each byte of a line that the pixel in column x owns.
template <class Visit>
void ForEachSampleOf(size_t x, Visit visit) {
  visit(2 * x + 1, kLumaZero);
  if (x % 2 != 0) return;
  visit(2 * x, kChromaZero);
  visit(2 * x + 2, kChromaZero);
}

/// The pixels of one vector of pairs.
template <class V>
inline constexpr uint32_t kYuvGroup = V::kBytes / 2;

/// The alphas of such a group, in 16-bit lanes.
template <class V>
V LoadAlphas(const uint8_t* from) {
  return simd::WidenLow8(V::LoadHalf(from));
}

/// The values of each pair's even pixel, which weigh both of its chroma samples.
template <class V>
V OfEvenPixels(V perPixel) {
  return simd::Shuffle16<0, 0, 2, 2>(perPixel);
}

/// zero + Div255(product) in the high byte of each lane, for a product of either sign that keeps the outcome in 0..255.
/// It may have wrapped in its 16-bit lane: adding 256 times the zero level makes it a true unsigned number again.
template <class V>
V AddDiv255High(V zero, V product) {
  const V biased = product + (ShiftLeft16(zero, 8) + V::Splat16(128));
  return biased + ShiftRightU16(biased, 8) - zero;
}

/// Pairs from chroma in the low bytes of one vector, and luma in the high bytes of another.
template <class V>
V JoinSamples(V chroma, V lumaHigh) {
  return chroma | (lumaHigh & V::Splat16(0xFF00));
}

/// Pairs from products of a distance from black and a weight.
template <class V>
V PairsAboutBlack(V chromaProduct, V lumaProduct) {
  return JoinSamples(Div255Signed(chromaProduct) + V::Splat16(kChromaZero),
                     AddDiv255High(V::Splat16(kLumaZero), lumaProduct));
}

/// Scales each sample's distance from black by its pixel's factor, over 255.
template <class V>
V ScalePairs(V pairs, V factors) {
  return PairsAboutBlack(MulLow16(simd::EvenBytes(pairs) - V::Splat16(kChromaZero), OfEvenPixels(factors)),
                         MulLow16(simd::OddBytes(pairs) - V::Splat16(kLumaZero), factors));
}

}  // namespace Ixo2::Mixup2
