#pragma once

#include <array>
#include <cstdint>

// Tables with one entry for each value of an 8-bit sample.
namespace Ixo2 {

inline constexpr int kSampleValues = 256;
using SampleTable = std::array<uint8_t, kSampleValues>;

/// The results of `function(int sample)`.
template <class Function>
auto Tabulate(Function function) {
  std::array<decltype(function(0)), kSampleValues> table;
  for (int sample = 0; sample < kSampleValues; ++sample) table[sample] = function(sample);
  return table;
}

}  // namespace Ixo2
