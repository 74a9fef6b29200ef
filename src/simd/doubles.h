#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "simd/sse2.h"

namespace Ixo2::simd {

/// Four double-precision lanes, in two registers.
struct Double4 {
  using V = Double4;

  __m128d low;
  __m128d high;

  static V Splat(double value) { return {_mm_set1_pd(value), _mm_set1_pd(value)}; }
  static V Set(double a, double b, double c, double d) { return {_mm_setr_pd(a, b), _mm_setr_pd(c, d)}; }

  friend V operator+(V a, V b) { return {_mm_add_pd(a.low, b.low), _mm_add_pd(a.high, b.high)}; }
  friend V operator-(V a, V b) { return {_mm_sub_pd(a.low, b.low), _mm_sub_pd(a.high, b.high)}; }
  friend V operator*(V a, V b) { return {_mm_mul_pd(a.low, b.low), _mm_mul_pd(a.high, b.high)}; }
  // Where either lane is NaN, these give b's.
  friend V Min(V a, V b) { return {_mm_min_pd(a.low, b.low), _mm_min_pd(a.high, b.high)}; }
  friend V Max(V a, V b) { return {_mm_max_pd(a.low, b.low), _mm_max_pd(a.high, b.high)}; }
};

/// From signed 32-bit lanes.
inline Double4 ToDouble(Sse2 a) { return {_mm_cvtepi32_pd(a.raw), _mm_cvtepi32_pd(_mm_shuffle_epi32(a.raw, 0xEE))}; }

/// The way back, towards zero. NaN and values out of range give INT32_MIN.
inline Sse2 TruncateToInt32(Double4 a) {
  return {_mm_unpacklo_epi64(_mm_cvttpd_epi32(a.low), _mm_cvttpd_epi32(a.high))};
}

/// TruncateToByte of four values, the first in the lowest byte. The compiler's own clamp is made of branches, which
/// saturated colours mispredict.
inline uint32_t TruncateToBytes(double a, double b, double c, double d) {
  // NaN passes the minimum and becomes INT32_MIN, as does anything too far below 0.
  const auto truncate = [](__m128d two) { return _mm_cvttpd_epi32(_mm_min_pd(_mm_set1_pd(255), two)); };
  const __m128i whole = _mm_unpacklo_epi64(truncate(_mm_setr_pd(a, b)), truncate(_mm_setr_pd(c, d)));
  const __m128i words = _mm_packs_epi32(whole, whole);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

}  // namespace Ixo2::simd
