#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace Ixo2::simd {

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
