#pragma once

#include <cstdint>

#include "convert/scalar/pixel.h"
#include "runtime/sample_table.h"

namespace Ixo2::adjust {

// The codes about which luma and chroma are scaled and quantised.
using convert::kChromaZero;
using convert::kLumaZero;

/// The table of a set that serves each channel. The WhichChannelEnum types count in the same way.
enum Channel : uint32_t { kCb, kLuma, kCr, kAlpha, kChannels };
inline constexpr uint32_t kColorChannels = 3;

}  // namespace Ixo2::adjust
