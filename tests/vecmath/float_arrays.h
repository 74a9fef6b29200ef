#pragma once

#include <algorithm>
#include <random>
#include <vector>

#include "support/guarded_memory.h"

namespace Ixo2::test {

using Floats = std::vector<float>;

/// Values of -10 to 10.
inline Floats RandomFloats(size_t count) {
  std::mt19937 random(static_cast<uint32_t>(count));
  Floats values(count);
  for (float& value : values) value = std::uniform_real_distribution<float>(-10, 10)(random);
  return values;
}

/// An array that ends at an inaccessible page, so its alignment changes with its size.
class GuardedFloats {
 public:
  explicit GuardedFloats(const Floats& values) : memory_(values.size() * sizeof(float)) {
    std::copy(values.begin(), values.end(), data());
  }
  explicit GuardedFloats(size_t count) : GuardedFloats(Floats(count)) {}

  float* data() const { return reinterpret_cast<float*>(memory_.data()); }
  Floats Values() const { return {data(), data() + memory_.size() / sizeof(float)}; }

 private:
  GuardedMemory memory_;
};

}  // namespace Ixo2::test
