#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>

namespace Ixo2::test {

/// Reads a byte string as a series of choices. Most of them come out ordinary, so that requests get past the checks of
/// an operation; the rest are extreme. Past the end, every byte is 0.
class Input {
 public:
  explicit Input(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t Byte() { return next_ < bytes_.size() ? bytes_[next_++] : 0; }
  uint32_t Below(uint32_t limit) { return (limit > 256 ? Word() : Byte()) % limit; }
  bool Flag() { return Below(2) != 0; }
  bool OneIn(uint32_t chances) { return Below(chances) == chances - 1; }

  uint32_t Word() {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word = word << 8 | Byte();
    return word;
  }

  template <class T>
  T OneOf(std::initializer_list<T> choices) {
    return choices.begin()[Below(static_cast<uint32_t>(choices.size()))];
  }

  /// Mostly low..high.
  int32_t Integer(int32_t low, int32_t high) {
    if (!OneIn(12)) return low + static_cast<int32_t>(Below(high - low + 1));
    if (Flag()) return static_cast<int32_t>(Word());
    return OneOf({0, -1, low - 1, high + 1, 255, 256, 32767, 65536, INT32_MAX, INT32_MIN});
  }

  uint32_t Count(int32_t high) { return static_cast<uint32_t>(Integer(0, high)); }

  /// Mostly one of the enumerators up to `last`.
  template <class Enum>
  Enum Enumerator(Enum last) {
    return static_cast<Enum>(Integer(0, static_cast<int32_t>(last)));
  }

  /// Mostly low..high.
  double Real(double low = 0, double high = 1) {
    using Limits = std::numeric_limits<double>;
    if (!OneIn(6)) return low + (high - low) * Byte() / 255;
    if (OneIn(4)) return std::bit_cast<float>(Word());
    const double size = OneOf({0.0, low, high, 1e-300, 1e-9, 257.0, 4e4, 3e9, 1e19, 1e38, Limits::max(),
                               Limits::infinity(), Limits::quiet_NaN()});
    return Flag() ? -size : size;
  }

  float Float(double low = 0, double high = 1) { return static_cast<float>(Real(low, high)); }

 private:
  std::span<const uint8_t> bytes_;
  size_t next_ = 0;
};

}  // namespace Ixo2::test
