#pragma once

#include <array>

#include "convert/simd/channels.h"
#include "convert/simd/frame.h"

// One load and one store for every layout whose pixels share their chroma in pairs.
namespace Ixo2::convert {

/// The bytes of V::kBytes pixels. Cb and Cr each fill the low half of their vector.
template <class V>
struct Samples422 {
  V luma, cb, cr;
};

template <class V>
using PairGroup = std::array<Pairs<V>, 2>;

template <class From, class V>
Pairs<V> SplitPairs(V bytes) {
  return kLumaFirst<From> ? Pairs<V>::FromYuy2(bytes) : Pairs<V>::FromUyvy(bytes);
}

template <class V, class From>
PairGroup<V> LoadPairs(const SourceRow& from) {
  return {SplitPairs<From>(V::Load(from.main)), SplitPairs<From>(V::Load(from.main + V::kBytes))};
}

// These two saturate. The chroma comes as Cb, Cr, Cb, Cr, ...
template <class V>
V LumaBytes(const PairGroup<V>& pairs) {
  return PackU8(pairs[0].luma, pairs[1].luma);
}

template <class V>
V ChromaBytes(const PairGroup<V>& pairs) {
  return PackU8(pairs[0].chroma, pairs[1].chroma);
}

/// Saturates 16-bit lanes into the low half of the vector.
template <class V>
V Narrow(V words) {
  return PackU8(words, words);
}

template <class V>
Samples422<V> SplitChroma(V luma, V chroma) {
  return {luma, Narrow(EvenBytes(chroma)), Narrow(OddBytes(chroma))};
}

template <class V, class From>
Samples422<V> LoadSamples(const SourceRow& from) {
  if constexpr (From::kPlanar) {
    return {V::Load(from.main), V::LoadHalf(from.cb), V::LoadHalf(from.cr + From::kCrShift)};
  } else {
    const PairGroup<V> pairs = LoadPairs<V, From>(from);
    return SplitChroma(LumaBytes(pairs), ChromaBytes(pairs));
  }
}

template <class To, class V>
void StorePacked(const TargetRow& to, V luma, V chroma) {
  const V even = kLumaFirst<To> ? luma : chroma;
  const V odd = kLumaFirst<To> ? chroma : luma;
  InterleaveLow8(even, odd).Store(to.main);
  InterleaveHigh8(even, odd).Store(to.main + V::kBytes);
}

template <class To, class V>
void StoreSamples(const TargetRow& to, const Samples422<V>& samples) {
  if constexpr (To::kPlanar) {
    samples.luma.Store(to.main);
    if (To::kSharedLines == 2 && !to.cb) return;
    samples.cb.StoreHalf(to.cb);
    samples.cr.StoreHalf(to.cr + To::kCrShift);
  } else {
    StorePacked<To>(to, samples.luma, InterleaveLow8(samples.cb, samples.cr));
  }
}

/// Saturates the two halves of a group of 4:4:4:4 into a packed layout. 4:2:2 keeps the even pixels' chroma.
template <class To, class V>
void StoreChannels(const TargetRow& to, const Channels<V>& first, const Channels<V>& second) {
  if constexpr (To::kGroupWidth == 1) {
    StorePixels(to.main, Interleave(SwapFirstTwo<kLumaFirst<To>>(first), SwapFirstTwo<kLumaFirst<To>>(second)));
  } else {
    const PairGroup<V> pairs{DropOddChroma(first), DropOddChroma(second)};
    StorePacked<To>(to, LumaBytes(pairs), ChromaBytes(pairs));
    if constexpr (To::kHasAlphaPlane) PackU8(first.a, second.a).Store(to.alpha);
  }
}

/// Digital video keeps 0 and 255 for synchronisation.
inline constexpr uint8_t kLowestVideoCode = 1;
inline constexpr uint8_t kHighestVideoCode = 254;

/// The bytes that a kernel's vector columns write: any, or only video codes.
enum class Range { Full, Video };

template <Range kRange, class V>
V LimitTo(V bytes) {
  return kRange == Range::Video ? ClampU8(bytes, V::Splat8(kLowestVideoCode), V::Splat8(kHighestVideoCode)) : bytes;
}

}  // namespace Ixo2::convert
