#pragma once

#include <array>
#include <cstdint>

#include "convert/scalar/pixel.h"

namespace Ixo2::adjust {

/// The codes about which luma and chroma are scaled and quantised.
inline constexpr int kLumaCenter = convert::kLumaZero;
inline constexpr int kChromaCenter = convert::kChromaZero;

/// The table of a set that serves each channel. The WhichChannelEnum types count in the same way.
enum Channel : uint32_t { kCb, kLuma, kCr, kAlpha, kChannels };

inline constexpr uint32_t kSampleValues = 256;
using SampleTable = std::array<uint8_t, kSampleValues>;

/// The table of `uint8_t function(int sample)`.
template <class Function>
SampleTable Tabulate(Function function) {
  SampleTable table;
  for (uint32_t i = 0; i < kSampleValues; ++i) table[i] = function(static_cast<int>(i));
  return table;
}

}  // namespace Ixo2::adjust
