#pragma once

#include <emmintrin.h>

#include "simd/mmx.h"
#include "simd/sse2.h"

namespace Ixo2::simd {

/// Four single-precision lanes.
struct Float4 {
  using V = Float4;

  __m128 raw;

  static V Zero() { return {_mm_setzero_ps()}; }
  static V Splat(float value) { return {_mm_set1_ps(value)}; }
  static V Set(float a, float b, float c, float d) { return {_mm_setr_ps(a, b, c, d)}; }
  static V Load(const float* from) { return {_mm_loadu_ps(from)}; }
  void Store(float* to) const { _mm_storeu_ps(to, raw); }
  // Past the cache, to a multiple of 16 bytes; Sse2::Fence must follow before the call returns.
  void Stream(float* to) const { _mm_stream_ps(to, raw); }
  friend float FirstLane(V a) { return _mm_cvtss_f32(a.raw); }

  friend V operator+(V a, V b) { return {_mm_add_ps(a.raw, b.raw)}; }
  friend V operator-(V a, V b) { return {_mm_sub_ps(a.raw, b.raw)}; }
  friend V operator*(V a, V b) { return {_mm_mul_ps(a.raw, b.raw)}; }
  friend V operator/(V a, V b) { return {_mm_div_ps(a.raw, b.raw)}; }
  friend V Sqrt(V a) { return {_mm_sqrt_ps(a.raw)}; }
  // Where either lane is NaN, these give b's.
  friend V Min(V a, V b) { return {_mm_min_ps(a.raw, b.raw)}; }
  friend V Max(V a, V b) { return {_mm_max_ps(a.raw, b.raw)}; }
  // Good to 12 bits; the last of them differ between processor vendors.
  friend V ReciprocalEstimate(V a) { return {_mm_rcp_ps(a.raw)}; }
  friend V ReciprocalSqrtEstimate(V a) { return {_mm_rsqrt_ps(a.raw)}; }

  // Comparisons set every bit of the lanes where they hold.
  friend V Equal(V a, V b) { return {_mm_cmpeq_ps(a.raw, b.raw)}; }
  friend V NotEqual(V a, V b) { return {_mm_cmpneq_ps(a.raw, b.raw)}; }
  friend V Less(V a, V b) { return {_mm_cmplt_ps(a.raw, b.raw)}; }
  friend V LessOrEqual(V a, V b) { return {_mm_cmple_ps(a.raw, b.raw)}; }
  friend V operator&(V a, V b) { return {_mm_and_ps(a.raw, b.raw)}; }
  friend V operator|(V a, V b) { return {_mm_or_ps(a.raw, b.raw)}; }
  friend V operator^(V a, V b) { return {_mm_xor_ps(a.raw, b.raw)}; }
  friend V AndNot(V a, V b) { return {_mm_andnot_ps(b.raw, a.raw)}; }  // a & ~b
  friend V Abs(V a) { return AndNot(a, Splat(-0.0f)); }

  friend V InterleaveLow(V a, V b) { return {_mm_unpacklo_ps(a.raw, b.raw)}; }
  friend V InterleaveHigh(V a, V b) { return {_mm_unpackhi_ps(a.raw, b.raw)}; }
};

/// Lanes k0 and k1 of a, then lanes k2 and k3 of b.
template <int k0, int k1, int k2, int k3>
Float4 Shuffle(Float4 a, Float4 b) {
  return {_mm_shuffle_ps(a.raw, b.raw, _MM_SHUFFLE(k3, k2, k1, k0))};
}

inline void Transpose(Float4& a, Float4& b, Float4& c, Float4& d) { _MM_TRANSPOSE4_PS(a.raw, b.raw, c.raw, d.raw); }

/// From the signed 32-bit lanes of an integer vector. A 64-bit vector fills the two low lanes and clears the others.
inline Float4 ToFloat(Sse2 a) { return {_mm_cvtepi32_ps(a.raw)}; }
template <bool kExtended>
Float4 ToFloat(Vector64<kExtended> a) {
  return {_mm_cvtpi32_ps(_mm_setzero_ps(), a.raw)};
}

/// To as many 32-bit lanes as V has: to the nearest, halves to even. NaN and values out of range give INT32_MIN.
template <class V = Sse2>
V RoundToInt32(Float4 a) {
  if constexpr (V::kBytes == Sse2::kBytes) {
    return {_mm_cvtps_epi32(a.raw)};
  } else {
    return {_mm_cvtps_pi32(a.raw)};
  }
}

/// The same, towards zero.
template <class V = Sse2>
V TruncateToInt32(Float4 a) {
  if constexpr (V::kBytes == Sse2::kBytes) {
    return {_mm_cvttps_epi32(a.raw)};
  } else {
    return {_mm_cvttps_pi32(a.raw)};
  }
}

}  // namespace Ixo2::simd
