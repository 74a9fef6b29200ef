#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Ixo2::simd {

/// A 128-bit integer vector. Mmx and MmxSse have the same operations, so a kernel is a template over the three.
/// A name ends in the lane's bits, after U or S where the sign matters. Lane 0 comes first in memory.
struct Sse2 {
  using V = Sse2;
  static constexpr uint32_t kBytes = 16;

  __m128i raw;

  static V Zero() { return {_mm_setzero_si128()}; }
  static V Splat8(int value) { return {_mm_set1_epi8(static_cast<char>(value))}; }
  static V Splat16(int value) { return {_mm_set1_epi16(static_cast<int16_t>(value))}; }
  static V Splat32(uint32_t value) { return {_mm_set1_epi32(static_cast<int>(value))}; }
  // Fill the vector with a repeating run of lanes.
  static V Repeat16(int a, int b) { return Repeat16(a, b, a, b); }
  static V Repeat16(int a, int b, int c, int d) { return {_mm_setr_epi16(a, b, c, d, a, b, c, d)}; }
  static V Repeat32(int32_t a, int32_t b) { return {_mm_setr_epi32(a, b, a, b)}; }

  // Loads and stores take any address. The short forms move the low bytes; a short load clears the rest.
  static V Load(const void* from) { return {_mm_loadu_si128(static_cast<const __m128i_u*>(from))}; }
  static V LoadHalf(const void* from) { return LoadLow<kBytes / 2>(from); }
  template <size_t kCount>
  static V LoadLow(const void* from) {
    static_assert(kCount <= 8);
    uint64_t low = 0;
    std::memcpy(&low, from, kCount);
    return {_mm_set_epi64x(0, static_cast<int64_t>(low))};
  }
  void Store(void* to) const { _mm_storeu_si128(static_cast<__m128i_u*>(to), raw); }
  void StoreHalf(void* to) const { StoreLow(to, kBytes / 2); }
  void StoreLow(void* to, size_t count) const { std::memcpy(to, &raw, count); }
  friend uint32_t Low32(V a) { return static_cast<uint32_t>(_mm_cvtsi128_si32(a.raw)); }

  // Stream stores past the cache, to a multiple of kBytes; Fence must follow before the call returns.
  void Stream(void* to) const { _mm_stream_si128(static_cast<__m128i*>(to), raw); }
  static void Fence() { _mm_sfence(); }
  static void Prefetch(const void* address) { _mm_prefetch(static_cast<const char*>(address), _MM_HINT_NTA); }

  // Bits.
  friend V operator&(V a, V b) { return {_mm_and_si128(a.raw, b.raw)}; }
  friend V operator|(V a, V b) { return {_mm_or_si128(a.raw, b.raw)}; }
  friend V operator^(V a, V b) { return {_mm_xor_si128(a.raw, b.raw)}; }
  friend V AndNot(V a, V b) { return {_mm_andnot_si128(b.raw, a.raw)}; }  // a & ~b

  // Wrapping sums and differences. The operators work on 16-bit lanes.
  friend V operator+(V a, V b) { return {_mm_add_epi16(a.raw, b.raw)}; }
  friend V operator-(V a, V b) { return {_mm_sub_epi16(a.raw, b.raw)}; }
  friend V Add8(V a, V b) { return {_mm_add_epi8(a.raw, b.raw)}; }
  friend V Sub8(V a, V b) { return {_mm_sub_epi8(a.raw, b.raw)}; }
  friend V Add32(V a, V b) { return {_mm_add_epi32(a.raw, b.raw)}; }
  friend V Sub32(V a, V b) { return {_mm_sub_epi32(a.raw, b.raw)}; }

  // Saturating sums and differences.
  friend V AddSatU8(V a, V b) { return {_mm_adds_epu8(a.raw, b.raw)}; }
  friend V SubSatU8(V a, V b) { return {_mm_subs_epu8(a.raw, b.raw)}; }
  friend V AddSatU16(V a, V b) { return {_mm_adds_epu16(a.raw, b.raw)}; }
  friend V SubSatU16(V a, V b) { return {_mm_subs_epu16(a.raw, b.raw)}; }
  friend V AddSatS16(V a, V b) { return {_mm_adds_epi16(a.raw, b.raw)}; }
  friend V SubSatS16(V a, V b) { return {_mm_subs_epi16(a.raw, b.raw)}; }

  // Products. MulAdd16 sums the signed products of each two neighbouring lanes into one 32-bit lane.
  friend V MulLow16(V a, V b) { return {_mm_mullo_epi16(a.raw, b.raw)}; }
  friend V MulHighS16(V a, V b) { return {_mm_mulhi_epi16(a.raw, b.raw)}; }
  friend V MulAdd16(V a, V b) { return {_mm_madd_epi16(a.raw, b.raw)}; }

  // Comparisons set every bit of the lanes where they hold.
  friend V Equal8(V a, V b) { return {_mm_cmpeq_epi8(a.raw, b.raw)}; }
  friend V Equal16(V a, V b) { return {_mm_cmpeq_epi16(a.raw, b.raw)}; }
  friend V Equal32(V a, V b) { return {_mm_cmpeq_epi32(a.raw, b.raw)}; }
  friend V GreaterS8(V a, V b) { return {_mm_cmpgt_epi8(a.raw, b.raw)}; }
  friend V GreaterS16(V a, V b) { return {_mm_cmpgt_epi16(a.raw, b.raw)}; }
  friend V GreaterS32(V a, V b) { return {_mm_cmpgt_epi32(a.raw, b.raw)}; }

  // Narrow the signed lanes of a, then those of b, to the type named, saturating.
  friend V PackU8(V a, V b) { return {_mm_packus_epi16(a.raw, b.raw)}; }
  friend V PackS8(V a, V b) { return {_mm_packs_epi16(a.raw, b.raw)}; }
  friend V PackS16(V a, V b) { return {_mm_packs_epi32(a.raw, b.raw)}; }

  // a0, b0, a1, b1, ... from the low or the high halves.
  friend V InterleaveLow8(V a, V b) { return {_mm_unpacklo_epi8(a.raw, b.raw)}; }
  friend V InterleaveHigh8(V a, V b) { return {_mm_unpackhi_epi8(a.raw, b.raw)}; }
  friend V InterleaveLow16(V a, V b) { return {_mm_unpacklo_epi16(a.raw, b.raw)}; }
  friend V InterleaveHigh16(V a, V b) { return {_mm_unpackhi_epi16(a.raw, b.raw)}; }
  friend V InterleaveLow32(V a, V b) { return {_mm_unpacklo_epi32(a.raw, b.raw)}; }
  friend V InterleaveHigh32(V a, V b) { return {_mm_unpackhi_epi32(a.raw, b.raw)}; }

  // Shifts within each lane.
  friend V ShiftLeft16(V a, int bits) { return {_mm_slli_epi16(a.raw, bits)}; }
  friend V ShiftRightU16(V a, int bits) { return {_mm_srli_epi16(a.raw, bits)}; }
  friend V ShiftRightS16(V a, int bits) { return {_mm_srai_epi16(a.raw, bits)}; }
  friend V ShiftLeft32(V a, int bits) { return {_mm_slli_epi32(a.raw, bits)}; }
  friend V ShiftRightU32(V a, int bits) { return {_mm_srli_epi32(a.raw, bits)}; }
  friend V ShiftRightS32(V a, int bits) { return {_mm_srai_epi32(a.raw, bits)}; }
  friend V ShiftLeft64(V a, int bits) { return {_mm_slli_epi64(a.raw, bits)}; }
  friend V ShiftRightU64(V a, int bits) { return {_mm_srli_epi64(a.raw, bits)}; }

  // Shifts of the whole vector: up moves bytes to higher lanes.
  template <int kCount>
  V ShiftBytesUp() const {
    return {_mm_slli_si128(raw, kCount)};
  }
  template <int kCount>
  V ShiftBytesDown() const {
    return {_mm_srli_si128(raw, kCount)};
  }
  // The low (high) half of a, then that of b.
  friend V JoinLowHalves(V a, V b) { return {_mm_unpacklo_epi64(a.raw, b.raw)}; }
  friend V JoinHighHalves(V a, V b) { return {_mm_unpackhi_epi64(a.raw, b.raw)}; }
  // The even (odd) 32-bit lanes of a, then those of b.
  friend V JoinEven32(V a, V b) { return Pick32<_MM_SHUFFLE(2, 0, 2, 0)>(a, b); }
  friend V JoinOdd32(V a, V b) { return Pick32<_MM_SHUFFLE(3, 1, 3, 1)>(a, b); }
  template <int k0, int k1, int k2, int k3>
  V Shuffle16() const {
    constexpr int kOrder = _MM_SHUFFLE(k3, k2, k1, k0);
    return {_mm_shufflehi_epi16(_mm_shufflelo_epi16(raw, kOrder), kOrder)};
  }

  friend V MinU8(V a, V b) { return {_mm_min_epu8(a.raw, b.raw)}; }
  friend V MaxU8(V a, V b) { return {_mm_max_epu8(a.raw, b.raw)}; }
  friend V MinS16(V a, V b) { return {_mm_min_epi16(a.raw, b.raw)}; }
  friend V MaxS16(V a, V b) { return {_mm_max_epi16(a.raw, b.raw)}; }
  friend V MulHighU16(V a, V b) { return {_mm_mulhi_epu16(a.raw, b.raw)}; }
  // (a + b + 1) >> 1.
  friend V AverageU8(V a, V b) { return {_mm_avg_epu8(a.raw, b.raw)}; }
  friend V AverageU16(V a, V b) { return {_mm_avg_epu16(a.raw, b.raw)}; }
  // The sum of |a - b| over each eight bytes, in their 64-bit lane.
  friend V SumAbsDiffU8(V a, V b) { return {_mm_sad_epu8(a.raw, b.raw)}; }

  // Replaces each unsigned 16-bit lane by the entry that it indexes.
  template <class Entry>
  friend V LookUp16(V a, const Entry* table) {
    return {_mm_setr_epi16(table[_mm_extract_epi16(a.raw, 0)], table[_mm_extract_epi16(a.raw, 1)],
                           table[_mm_extract_epi16(a.raw, 2)], table[_mm_extract_epi16(a.raw, 3)],
                           table[_mm_extract_epi16(a.raw, 4)], table[_mm_extract_epi16(a.raw, 5)],
                           table[_mm_extract_epi16(a.raw, 6)], table[_mm_extract_epi16(a.raw, 7)])};
  }

 private:
  template <int kOrder>
  static V Pick32(V a, V b) {
    return {_mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a.raw), _mm_castsi128_ps(b.raw), kOrder))};
  }
};

}  // namespace Ixo2::simd
