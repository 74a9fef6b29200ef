/*
 * Wraps one MMX register as a value type, so that a kernel written once over a vector type can
 * also run on processors without SSE2. The basic operations are thin friends over a single
 * instruction, found through their arguments. Where SSE added a better instruction, kExtended
 * picks at compile time between it and a short sequence that gives the same lanes. Data enters
 * through a load or a splat, passes between operations by value and leaves through a store; an
 * MmxScope around the whole run then clears the state shared with x87 code.
 */
#pragma once

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>

namespace Ixo2::simd {

/// A 64-bit integer vector with the operations of Sse2, where they are described. With kExtended it uses the integer
/// instructions that SSE added to MMX; without, it makes the same values from plain MMX.
///
/// These registers overlay the x87 stack: hold an MmxScope while they are in use.
template <bool kExtended>
struct Vector64 {
  using V = Vector64;
  // Load and Store copy this many bytes, and templates over the vector type test it to tell 64-bit
  // registers from 128-bit ones.
  static constexpr uint32_t kBytes = 8;

  __m64 raw;

  static V Zero() { return {_mm_setzero_si64()}; }
  static V Splat8(int value) { return {_mm_set1_pi8(static_cast<char>(value))}; }
  static V Splat16(int value) { return {_mm_set1_pi16(static_cast<int16_t>(value))}; }
  static V Splat32(uint32_t value) { return {_mm_set1_pi32(static_cast<int>(value))}; }
  static V Repeat16(int a, int b) { return Repeat16(a, b, a, b); }
  static V Repeat16(int a, int b, int c, int d) { return {_mm_setr_pi16(a, b, c, d)}; }
  static V Repeat32(int32_t a, int32_t b) { return {_mm_setr_pi32(a, b)}; }

  static V Load(const void* from) {
    V loaded;
    std::memcpy(&loaded.raw, from, kBytes);
    return loaded;
  }
  static V LoadHalf(const void* from) {
    uint32_t low;
    std::memcpy(&low, from, sizeof low);
    return FromLow32(low);
  }
  static V FromLow32(uint32_t low) { return {_mm_cvtsi32_si64(static_cast<int>(low))}; }
  void Store(void* to) const { std::memcpy(to, &raw, kBytes); }
  void StoreHalf(void* to) const {
    const uint32_t low = Low32(*this);
    std::memcpy(to, &low, sizeof low);
  }
  friend uint32_t Low32(V a) { return static_cast<uint32_t>(_mm_cvtsi64_si32(a.raw)); }

  // Plain MMX has no streaming store, fence or prefetch. There Stream becomes an ordinary store
  // and the other two compile to nothing, so a kernel can call all three whatever its vector type.
  void Stream(void* to) const {
    if constexpr (kExtended) {
      _mm_stream_pi(static_cast<__m64*>(to), raw);
    } else {
      Store(to);
    }
  }
  static void Fence() {
    if constexpr (kExtended) _mm_sfence();
  }
  static void Prefetch([[maybe_unused]] const void* address) {
    if constexpr (kExtended) _mm_prefetch(static_cast<const char*>(address), _MM_HINT_NTA);
  }

  friend V operator&(V a, V b) { return {_mm_and_si64(a.raw, b.raw)}; }
  friend V operator|(V a, V b) { return {_mm_or_si64(a.raw, b.raw)}; }
  friend V operator^(V a, V b) { return {_mm_xor_si64(a.raw, b.raw)}; }
  // The instruction complements its first operand, so the operands are swapped to give a & ~b.
  friend V AndNot(V a, V b) { return {_mm_andnot_si64(b.raw, a.raw)}; }

  friend V operator+(V a, V b) { return {_mm_add_pi16(a.raw, b.raw)}; }
  friend V operator-(V a, V b) { return {_mm_sub_pi16(a.raw, b.raw)}; }
  friend V Add8(V a, V b) { return {_mm_add_pi8(a.raw, b.raw)}; }
  friend V Sub8(V a, V b) { return {_mm_sub_pi8(a.raw, b.raw)}; }
  friend V Add32(V a, V b) { return {_mm_add_pi32(a.raw, b.raw)}; }
  friend V Sub32(V a, V b) { return {_mm_sub_pi32(a.raw, b.raw)}; }

  friend V AddSatU8(V a, V b) { return {_mm_adds_pu8(a.raw, b.raw)}; }
  friend V SubSatU8(V a, V b) { return {_mm_subs_pu8(a.raw, b.raw)}; }
  friend V AddSatU16(V a, V b) { return {_mm_adds_pu16(a.raw, b.raw)}; }
  friend V SubSatU16(V a, V b) { return {_mm_subs_pu16(a.raw, b.raw)}; }
  friend V AddSatS16(V a, V b) { return {_mm_adds_pi16(a.raw, b.raw)}; }
  friend V SubSatS16(V a, V b) { return {_mm_subs_pi16(a.raw, b.raw)}; }

  friend V MulLow16(V a, V b) { return {_mm_mullo_pi16(a.raw, b.raw)}; }
  friend V MulHighS16(V a, V b) { return {_mm_mulhi_pi16(a.raw, b.raw)}; }
  friend V MulAdd16(V a, V b) { return {_mm_madd_pi16(a.raw, b.raw)}; }

  friend V Equal8(V a, V b) { return {_mm_cmpeq_pi8(a.raw, b.raw)}; }
  friend V Equal16(V a, V b) { return {_mm_cmpeq_pi16(a.raw, b.raw)}; }
  friend V Equal32(V a, V b) { return {_mm_cmpeq_pi32(a.raw, b.raw)}; }
  friend V GreaterS8(V a, V b) { return {_mm_cmpgt_pi8(a.raw, b.raw)}; }
  friend V GreaterS16(V a, V b) { return {_mm_cmpgt_pi16(a.raw, b.raw)}; }
  friend V GreaterS32(V a, V b) { return {_mm_cmpgt_pi32(a.raw, b.raw)}; }

  friend V PackU8(V a, V b) { return {_mm_packs_pu16(a.raw, b.raw)}; }
  friend V PackS8(V a, V b) { return {_mm_packs_pi16(a.raw, b.raw)}; }
  friend V PackS16(V a, V b) { return {_mm_packs_pi32(a.raw, b.raw)}; }

  friend V InterleaveLow8(V a, V b) { return {_mm_unpacklo_pi8(a.raw, b.raw)}; }
  friend V InterleaveHigh8(V a, V b) { return {_mm_unpackhi_pi8(a.raw, b.raw)}; }
  friend V InterleaveLow16(V a, V b) { return {_mm_unpacklo_pi16(a.raw, b.raw)}; }
  friend V InterleaveHigh16(V a, V b) { return {_mm_unpackhi_pi16(a.raw, b.raw)}; }
  friend V InterleaveLow32(V a, V b) { return {_mm_unpacklo_pi32(a.raw, b.raw)}; }
  friend V InterleaveHigh32(V a, V b) { return {_mm_unpackhi_pi32(a.raw, b.raw)}; }

  friend V ShiftLeft16(V a, int bits) { return {_mm_slli_pi16(a.raw, bits)}; }
  friend V ShiftRightU16(V a, int bits) { return {_mm_srli_pi16(a.raw, bits)}; }
  friend V ShiftRightS16(V a, int bits) { return {_mm_srai_pi16(a.raw, bits)}; }
  friend V ShiftLeft32(V a, int bits) { return {_mm_slli_pi32(a.raw, bits)}; }
  friend V ShiftRightU32(V a, int bits) { return {_mm_srli_pi32(a.raw, bits)}; }
  friend V ShiftRightS32(V a, int bits) { return {_mm_srai_pi32(a.raw, bits)}; }
  friend V ShiftLeft64(V a, int bits) { return {_mm_slli_si64(a.raw, bits)}; }
  friend V ShiftRightU64(V a, int bits) { return {_mm_srli_si64(a.raw, bits)}; }

  // The vector is a single 64-bit lane, so a lane shift already moves the whole of it. A kCount of
  // 8 leaves zero.
  template <int kCount>
  V ShiftBytesUp() const {
    return ShiftLeft64(*this, 8 * kCount);
  }
  template <int kCount>
  V ShiftBytesDown() const {
    return ShiftRightU64(*this, 8 * kCount);
  }
  friend V JoinLowHalves(V a, V b) { return InterleaveLow32(a, b); }
  friend V JoinHighHalves(V a, V b) { return InterleaveHigh32(a, b); }
  // There is just one even and one odd 32-bit lane here, so these match the two joins of halves.
  friend V JoinEven32(V a, V b) { return InterleaveLow32(a, b); }
  friend V JoinOdd32(V a, V b) { return InterleaveHigh32(a, b); }
  template <int k0, int k1, int k2, int k3>
  V Shuffle16() const {
    if constexpr (kExtended) return {_mm_shuffle_pi16(raw, _MM_SHUFFLE(k3, k2, k1, k0))};
    // Each byte shift brings the wanted lane down to lane 0, and the interleaves then collect the
    // four lane 0s in order. For <3, 2, 1, 0> the shifts are 6, 4, 2 and 0 bytes, which reverses
    // the lanes.
    return InterleaveLow32(InterleaveLow16(ShiftBytesDown<2 * k0>(), ShiftBytesDown<2 * k1>()),
                           InterleaveLow16(ShiftBytesDown<2 * k2>(), ShiftBytesDown<2 * k3>()));
  }

  friend V MinU8(V a, V b) {
    if constexpr (kExtended) return {_mm_min_pu8(a.raw, b.raw)};
    // The saturated difference is the excess of a over b, or 0. With a = 200 and b = 50 it is 150,
    // leaving 50; with the two exchanged it is 0, leaving a = 50.
    return Sub8(a, SubSatU8(a, b));
  }
  friend V MaxU8(V a, V b) {
    if constexpr (kExtended) return {_mm_max_pu8(a.raw, b.raw)};
    // The same excess added to b: 50 + 150 = 200, or b itself when a is not larger. Neither this
    // sum nor the difference in MinU8 can wrap.
    return Add8(b, SubSatU8(a, b));
  }
  friend V MinS16(V a, V b) {
    if constexpr (kExtended) return {_mm_min_pi16(a.raw, b.raw)};
    // Where a > b the mask keeps a ^ b, and a ^ (a ^ b) is b; elsewhere a is left as it was.
    // MaxS16 starts from b instead and so gets the other one.
    return a ^ ((a ^ b) & GreaterS16(a, b));
  }
  friend V MaxS16(V a, V b) {
    if constexpr (kExtended) return {_mm_max_pi16(a.raw, b.raw)};
    return b ^ ((a ^ b) & GreaterS16(a, b));
  }
  friend V MulHighU16(V a, V b) {
    if constexpr (kExtended) return {_mm_mulhi_pu16(a.raw, b.raw)};
    // The signed product reads a lane with its top bit set as 65536 too small, so its high half
    // lacks the other factor once. The shifts by 15 make masks that add it back. For 0xFFFF * 2
    // the signed high half is 0xFFFF, and adding 2 wraps to 1, the high half of 0x1FFFE.
    return MulHighS16(a, b) + (ShiftRightS16(a, 15) & b) + (ShiftRightS16(b, 15) & a);
  }
  friend V AverageU8(V a, V b) {
    if constexpr (kExtended) return {_mm_avg_pu8(a.raw, b.raw)};
    // Rounds up without a ninth bit, as a | b less half of a ^ b: for 5 and 8, 13 - 6 = 7. The
    // shift works on 16-bit lanes, so the mask removes the bit that each upper byte drops into the
    // byte below.
    return Sub8(a | b, ShiftRightU16(a ^ b, 1) & Splat8(0x7F));
  }
  friend V AverageU16(V a, V b) {
    if constexpr (kExtended) return {_mm_avg_pu16(a.raw, b.raw)};
    return (a | b) - ShiftRightU16(a ^ b, 1);
  }
  friend V SumAbsDiffU8(V a, V b) {
    if constexpr (kExtended) return {_mm_sad_pu8(a.raw, b.raw)};
    // One of the two saturated differences is zero in every byte, so their OR is the absolute
    // difference.
    const V difference = SubSatU8(a, b) | SubSatU8(b, a);
    // Adds neighbouring bytes into 16-bit lanes, at most 510 each, and multiplies by 1 to add
    // those in pairs into two 32-bit lanes.
    const V halves = MulAdd16((difference & Splat16(0xFF)) + ShiftRightU16(difference, 8), Splat16(1));
    // The upper lane receives the total, at most 8 * 255 = 2040. Shifting it down also clears the
    // upper half.
    return ShiftRightU64(Add32(halves, ShiftLeft64(halves, 32)), 32);
  }

  template <class Entry>
  friend V LookUp16(V a, const Entry* table) {
    // The lanes are unsigned so that 0x8000 and above index forwards. The table must have an entry
    // for every lane value that can occur.
    uint16_t lanes[4];
    a.Store(lanes);
    return Repeat16(table[lanes[0]], table[lanes[1]], table[lanes[2]], table[lanes[3]]);
  }
};

using Mmx = Vector64<false>;
using MmxSse = Vector64<true>;

// Marks the x87 registers as empty. Without it, later x87 loads would find the stack full and
// produce NaN.
inline void ClearMmxState() { _mm_empty(); }

/// Clears the MMX state when it ends, if V needs that. A 32-bit program returns `float` and `double` on the x87 stack,
/// so no function that returns one, those of <cmath> included, may be called between an MMX operation and that end.
template <class V = Mmx>
class MmxScope {
 public:
  MmxScope() = default;
  // The destructor of a copy would clear the state while the first scope still covers MMX work.
  MmxScope(const MmxScope&) = delete;
  MmxScope& operator=(const MmxScope&) = delete;
  ~MmxScope() {
    // True for both 64-bit types. Sse2 uses separate registers, so its scope does nothing.
    if constexpr (V::kBytes == Mmx::kBytes) ClearMmxState();
  }
};

}  // namespace Ixo2::simd
