#pragma once

#include <concepts>

#include "simd/mmx.h"
#include "simd/sse2.h"

// Operations that are made of the basic ones, and so are written once for every vector type.
namespace Ixo2::simd {

template <class V>
concept IntegerVector = std::same_as<V, Mmx> || std::same_as<V, MmxSse> || std::same_as<V, Sse2>;

/// In each run of four 16-bit lanes, lanes k0, k1, k2 and k3 of that run.
template <int k0, int k1, int k2, int k3, IntegerVector V>
V Shuffle16(V a) {
  return a.template Shuffle16<k0, k1, k2, k3>();
}

template <int kCount, IntegerVector V>
V ShiftBytesUp(V a) {
  return a.template ShiftBytesUp<kCount>();
}

template <int kCount, IntegerVector V>
V ShiftBytesDown(V a) {
  return a.template ShiftBytesDown<kCount>();
}

/// The bits of `set` where the mask has ones, and those of `clear` elsewhere. Serves Float4 too.
template <class V>
V Select(V mask, V set, V clear) {
  return (set & mask) | AndNot(clear, mask);
}

// Bytes as 16-bit lanes: those of one half, or every second one.
template <IntegerVector V>
V WidenLow8(V a) {
  return InterleaveLow8(a, V::Zero());
}

template <IntegerVector V>
V WidenHigh8(V a) {
  return InterleaveHigh8(a, V::Zero());
}

template <IntegerVector V>
V EvenBytes(V a) {
  return a & V::Splat16(0xFF);
}

template <IntegerVector V>
V OddBytes(V a) {
  return ShiftRightU16(a, 8);
}

/// The inverse of EvenBytes and OddBytes, for lanes of 0..255.
template <IntegerVector V>
V JoinBytes(V even, V odd) {
  return even | ShiftLeft16(odd, 8);
}

// Unsigned 16-bit lanes as 32-bit lanes.
template <IntegerVector V>
V WidenLow16(V a) {
  return InterleaveLow16(a, V::Zero());
}

template <IntegerVector V>
V WidenHigh16(V a) {
  return InterleaveHigh16(a, V::Zero());
}

/// Widens the pixels in the low three quarters of a vector from three bytes to four. The fourth is left undefined.
template <IntegerVector V>
V SpreadTriples(V triples) {
  if constexpr (V::kBytes == 16) triples = JoinLowHalves(triples, ShiftBytesDown<6>(triples));
  return Select(V::Repeat32(-1, 0), triples, ShiftLeft64(triples, 8));
}

/// The reverse; the top quarter of the result is zero.
template <IntegerVector V>
V GatherTriples(V pixels) {
  const V lanes = (pixels & V::Repeat32(0xFFFFFF, 0)) | ShiftRightU64(pixels & V::Repeat32(0, 0xFFFFFF), 8);
  if constexpr (V::kBytes == 8) return lanes;
  return JoinLowHalves(lanes, V::Zero()) | ShiftBytesDown<2>(JoinHighHalves(V::Zero(), lanes));
}

template <IntegerVector V>
V ClampU8(V a, V low, V high) {
  return MinU8(MaxU8(a, low), high);
}

template <IntegerVector V>
V ClampS16(V a, V low, V high) {
  return MinS16(MaxS16(a, low), high);
}

/// Limits unsigned 16-bit lanes to 255.
template <IntegerVector V>
V LimitToByte(V a) {
  return a - SubSatU16(a, V::Splat16(255));
}

template <IntegerVector V>
V AbsDiffU8(V a, V b) {
  return SubSatU8(a, b) | SubSatU8(b, a);
}

/// a / 255 to the nearest, for unsigned 16-bit lanes up to 255 * 255: (u + (u >> 8)) >> 8 with u = a + 128.
template <IntegerVector V>
V Div255(V a) {
  const V u = a + V::Splat16(128);
  if constexpr (std::same_as<V, Mmx>) return ShiftRightU16(u + ShiftRightU16(u, 8), 8);
  return MulHighU16(u, V::Splat16(257));
}

/// The same formula, with flooring shifts, for signed lanes such as a chroma distance times a weight.
template <IntegerVector V>
V Div255Signed(V a) {
  return MulHighS16(a + V::Splat16(128), V::Splat16(257));
}

/// (a * weight + b * (255 - weight)) / 255 to the nearest, for 16-bit lanes of 0..255.
template <IntegerVector V>
V Mix255(V a, V b, V weight) {
  return Div255(MulLow16(a, weight) + MulLow16(b, V::Splat16(255) - weight));
}

}  // namespace Ixo2::simd
