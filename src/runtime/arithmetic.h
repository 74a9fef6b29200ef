#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// The scalar arithmetic that kernels share.
namespace Ixo2 {

/// Limits a parameter to its range. NaN gives `low`.
template <std::floating_point T>
constexpr T ClampOrLow(T value, T low, T high) {
  return value > low ? (value < high ? value : high) : low;
}

template <std::floating_point T>
constexpr T ZeroIfNaN(T value) {
  return value == value ? value : T{0};
}

template <std::integral T>
constexpr uint8_t ClampToByte(T value) {
  return static_cast<uint8_t>(std::clamp<T>(value, 0, 255));
}

/// Clamps to 0..255 and drops the fraction. NaN gives 0.
template <std::floating_point T>
constexpr uint8_t TruncateToByte(T value) {
  return static_cast<uint8_t>(ClampOrLow<T>(value, 0, 255));
}

/// Clamps to the range of Int and drops the fraction. NaN gives 0.
template <std::integral Int = int32_t>
constexpr Int TruncateTo(double value) {
  using Limits = std::numeric_limits<Int>;
  if (value >= static_cast<double>(Limits::max())) return Limits::max();
  if (value <= static_cast<double>(Limits::min())) return Limits::min();
  return static_cast<Int>(ZeroIfNaN(value));
}

/// The same to the nearest, halves away from zero.
template <std::integral Int = int32_t>
constexpr Int RoundTo(double value) {
  return TruncateTo<Int>(value < 0 ? value - 0.5 : value + 0.5);
}

/// value / 255 to the nearest, for 0..255 * 255.
constexpr int32_t Div255(int32_t value) {
  const int32_t u = value + 128;
  return (u + (u >> 8)) >> 8;
}

/// (a * weight + b * (255 - weight)) / 255 to the nearest.
constexpr uint8_t Mix255(uint8_t a, uint8_t b, uint8_t weight) {
  return static_cast<uint8_t>(Div255(a * weight + b * (255 - weight)));
}

/// In 64 bits, so that sizes of 32 bits cannot wrap.
constexpr uint64_t DivideRoundingUp(uint64_t value, uint64_t divisor) { return (value + divisor - 1) / divisor; }
constexpr uint64_t RoundUp(uint64_t value, uint64_t multiple) { return DivideRoundingUp(value, multiple) * multiple; }
constexpr bool Fits32Bits(uint64_t value) { return value <= std::numeric_limits<uint32_t>::max(); }

inline bool IsAligned(const void* address, size_t alignment) {
  return reinterpret_cast<uintptr_t>(address) % alignment == 0;
}

template <class T>
T LoadUnaligned(const void* from) {
  T value;
  std::memcpy(&value, from, sizeof value);
  return value;
}

template <class T>
void StoreUnaligned(void* to, T value) {
  std::memcpy(to, &value, sizeof value);
}

}  // namespace Ixo2
