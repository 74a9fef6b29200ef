#pragma once

#include <cpuid.h>
#include <xmmintrin.h>

#include <cstdint>
#include <optional>
#include <string>

// The instructions that ask the processor about itself, and its control registers.
namespace Ixo2::simd {

struct CpuidLeaf {
  uint32_t eax = 0;
  uint32_t ebx = 0;
  uint32_t ecx = 0;
  uint32_t edx = 0;
};

inline constexpr uint32_t kVendorLeaf = 0;
inline constexpr uint32_t kFeatureLeaf = 1;
inline constexpr uint32_t kExtendedFeatureLeaf = 0x80000001;

// Bits of EDX in the feature leaf.
inline constexpr uint32_t kHasCmpxchg8b = 1u << 8;
inline constexpr uint32_t kHasMmx = 1u << 23;
inline constexpr uint32_t kHasFxsr = 1u << 24;
inline constexpr uint32_t kHasSse = 1u << 25;
inline constexpr uint32_t kHasSse2 = 1u << 26;
inline constexpr uint32_t kHasHyperThreading = 1u << 28;
// And in the extended feature leaf.
inline constexpr uint32_t kHasMmxExtensions = 1u << 22;

inline constexpr char kIntelVendor[] = "GenuineIntel";
inline constexpr char kAmdVendor[] = "AuthenticAMD";

/// Nothing when the processor lacks the instruction or the leaf.
inline std::optional<CpuidLeaf> Cpuid(uint32_t leaf) {
  CpuidLeaf result;
  if (!__get_cpuid(leaf, &result.eax, &result.ebx, &result.ecx, &result.edx)) return std::nullopt;
  return result;
}

inline bool HasCpuidBit(uint32_t leaf, uint32_t edxBit) { return Cpuid(leaf).value_or(CpuidLeaf{}).edx & edxBit; }

inline std::string ProcessorVendor() {
  const auto leaf = Cpuid(kVendorLeaf);
  if (!leaf) return {};
  const uint32_t words[] = {leaf->ebx, leaf->edx, leaf->ecx};
  return {reinterpret_cast<const char*>(words), sizeof words};
}

inline uint64_t ReadTimeStampCounter() { return __builtin_ia32_rdtsc(); }

inline uint32_t ReadSseControl() { return _mm_getcsr(); }
inline void LoadSseControl(uint32_t value) { _mm_setcsr(value); }

/// The floating-point and vector registers, as the processor saves them.
struct alignas(16) SavedState {
  uint16_t x87Control;
  uint16_t x87Status;
  uint8_t x87RegistersInUse;
  uint8_t lastInstruction[19];
  uint32_t sseControl;
  uint32_t sseControlMask;
  uint8_t registers[480];
};
static_assert(sizeof(SavedState) == 512);

inline SavedState SaveState() {
  SavedState state{};
  asm volatile("fxsave %0" : "+m"(state));
  return state;
}

/// The bits of the SSE control register that this processor has. Loading any other one faults.
inline uint32_t SseControlMask() {
  constexpr uint32_t kEarliestMask = 0xFFBF;  // Of the processors that report none: no denormals-are-zero.
  const uint32_t reported = SaveState().sseControlMask;
  return reported != 0 ? reported : kEarliestMask;
}

inline uint16_t ReadX87Control() {
  uint16_t value;
  asm volatile("fnstcw %0" : "=m"(value));
  return value;
}
inline void LoadX87Control(uint16_t value) { asm volatile("fldcw %0" : : "m"(value)); }

}  // namespace Ixo2::simd
