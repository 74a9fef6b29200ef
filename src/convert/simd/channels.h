#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "convert/scalar/pixel.h"
#include "simd/simd.h"

// The shapes that samples take in vector registers on their way through a kernel. `Channels<V>` holds
// V::kBytes / 2 pixels, each channel in signed 16-bit lanes that need not lie in 0..255.
namespace Ixo2::convert {

/// The four bytes of each 32-bit lane as 16-bit lanes: bytes 0 and 2, and bytes 1 and 3.
template <class V>
struct Quads {
  V even, odd;

  static Quads Split(V bytes) { return {EvenBytes(bytes), OddBytes(bytes)}; }
  friend Quads operator+(Quads a, Quads b) { return {a.even + b.even, a.odd + b.odd}; }
};

/// V::kBytes / 2 pixels of packed 4:2:2 in 16-bit lanes: Cb, Cr, Cb, Cr, ... and Y0, Y1, Y2, Y3, ...
template <class V>
struct Pairs {
  V chroma, luma;

  static Pairs FromUyvy(V bytes) { return {EvenBytes(bytes), OddBytes(bytes)}; }
  static Pairs FromYuy2(V bytes) { return {OddBytes(bytes), EvenBytes(bytes)}; }
};

template <class V>
V Saturate(V words) {
  return ClampS16(words, V::Zero(), V::Splat16(255));
}

/// Saturates the colour and premultiplies it.
template <class V>
Channels<V> ShapeChannels(const Channels<V>& color) {
  const auto shape = [&](V channel) { return Div255(MulLow16(Saturate(channel), color.a)); };
  return {shape(color.c0), shape(color.c1), shape(color.c2), color.a};
}

/// Saturates the channels and makes two vectors of four-byte pixels of them.
template <class V>
std::array<V, 2> Interleave(const Channels<V>& channels) {
  const V even = PackU8(channels.c0, channels.c2);
  const V odd = PackU8(channels.c1, channels.a);
  const V front = InterleaveLow8(even, odd);
  const V back = InterleaveHigh8(even, odd);
  return {InterleaveLow16(front, back), InterleaveHigh16(front, back)};
}

/// Byte 3 of the pixels of two vectors, in 16-bit lanes.
template <class V>
V AlphaWords(V first, V second) {
  return PackS16(ShiftRightU32(first, 24), ShiftRightU32(second, 24));
}

/// The reverse of `Interleave`.
template <class V>
Channels<V> Deinterleave(V first, V second) {
  const V mask = V::Splat32(0xFF);
  const auto channel = [&](int bits) {
    return PackS16(ShiftRightU32(first, bits) & mask, ShiftRightU32(second, bits) & mask);
  };
  return {channel(0), channel(8), channel(16), AlphaWords(first, second)};
}

/// Between the orders Cb, Y, Cr and Y, Cb, Cr, if `kSwap`.
template <bool kSwap, class V>
Channels<V> SwapFirstTwo(const Channels<V>& channels) {
  return kSwap ? Channels<V>{channels.c1, channels.c0, channels.c2, channels.a} : channels;
}

/// Both pixels of a pair get its chroma.
template <class V>
Channels<V> RepeatChroma(Pairs<V> pairs, V alpha) {
  return {simd::Shuffle16<0, 0, 2, 2>(pairs.chroma), pairs.luma, simd::Shuffle16<1, 1, 3, 3>(pairs.chroma), alpha};
}

/// A pair gets the chroma of its first pixel.
template <class V>
Pairs<V> DropOddChroma(const Channels<V>& channels) {
  return {(channels.c0 & V::Splat32(0xFFFF)) | ShiftLeft32(channels.c2, 16), channels.c1};
}

/// V::kBytes pixels of four bytes.
template <class V>
using PixelGroup = std::array<V, 4>;

template <class V>
PixelGroup<V> Interleave(const Channels<V>& first, const Channels<V>& second) {
  const auto front = Interleave(first);
  const auto back = Interleave(second);
  return {front[0], front[1], back[0], back[1]};
}

template <class V, class Function>
auto MapPixels(const PixelGroup<V>& pixels, Function function) {
  return std::array{function(pixels[0]), function(pixels[1]), function(pixels[2]), function(pixels[3])};
}

template <class V>
V AlphaBytes(const PixelGroup<V>& pixels) {
  return PackU8(AlphaWords(pixels[0], pixels[1]), AlphaWords(pixels[2], pixels[3]));
}

/// Reads pixels of three or four bytes. The former get a fourth byte of no meaning.
template <class V, size_t kPixelBytes = 4>
PixelGroup<V> LoadPixels(const uint8_t* from) {
  constexpr size_t kStep = kPixelBytes * V::kBytes / 4;
  if constexpr (kPixelBytes == 4) {
    return {V::Load(from), V::Load(from + kStep), V::Load(from + 2 * kStep), V::Load(from + 3 * kStep)};
  } else {
    const V last = simd::ShiftBytesDown<V::kBytes / 4>(V::Load(from + 2 * V::kBytes));
    return {SpreadTriples(V::Load(from)), SpreadTriples(V::Load(from + kStep)),
            SpreadTriples(V::Load(from + 2 * kStep)), SpreadTriples(last)};
  }
}

template <size_t kPixelBytes = 4, class V>
void StorePixels(uint8_t* to, const PixelGroup<V>& pixels) {
  if constexpr (kPixelBytes == 4) {
    pixels[0].Store(to);
    pixels[1].Store(to + V::kBytes);
    pixels[2].Store(to + 2 * V::kBytes);
    pixels[3].Store(to + 3 * V::kBytes);
  } else {
    constexpr int kQuarter = V::kBytes / 4;
    const V second = GatherTriples(pixels[1]);
    const V third = GatherTriples(pixels[2]);
    (GatherTriples(pixels[0]) | ShiftBytesUp<3 * kQuarter>(second)).Store(to);
    (ShiftBytesDown<kQuarter>(second) | ShiftBytesUp<2 * kQuarter>(third)).Store(to + V::kBytes);
    (ShiftBytesDown<2 * kQuarter>(third) | ShiftBytesUp<kQuarter>(GatherTriples(pixels[3]))).Store(to + 2 * V::kBytes);
  }
}

}  // namespace Ixo2::convert
